// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "address_list.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

#include "chip/hex_text.h"

namespace cli {

// Turns byte addresses into one line of space-separated hex words, cut to a limit and ending with
// the number left out.
QString addressList(const std::vector<std::size_t>& addresses, std::size_t shown) {
  QStringList words;
  for (std::size_t i = 0; i < std::min(shown, addresses.size()); ++i)
    words << "0x" +
                 QString::fromStdString(chip::hexText(static_cast<std::uint32_t>(addresses[i]), 4));
  // Subtracting the smaller value keeps the unsigned result from wrapping: 20 addresses with 16
  // shown leave 4, and 5 leave 0.
  if (const auto more = static_cast<int>(addresses.size() - std::min(shown, addresses.size()));
      more > 0)
    words << QCoreApplication::translate("pelnovo-cli", "(and %n more)", "", more);
  return words.join(' ');
}

}  // namespace cli
