// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_failure.h"

#include <system_error>

namespace files {

QString systemText(int code) {
  return QString::fromLocal8Bit(std::generic_category().message(code));
}

}  // namespace files
