// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QJsonArray>
#include <QStringList>

#include "link/hid_backend.h"

namespace cli {

struct DeviceListing {
  std::size_t count = 0;
  QStringList lines;  // for people
  QJsonArray json;    // for scripts
};

// Every programmer present: path, serial number, manufacturer, product, and whether it can
// be opened (when not, why).
[[nodiscard]] DeviceListing listProgrammers(hidlink::HidBackend& backend);

}  // namespace cli
