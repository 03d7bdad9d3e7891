// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

namespace cli {

// Where the administrator's own rules go; a file there takes the place of the packaged one.
inline constexpr char adminRuleFolder[] = "/etc/udev/rules.d";

// The programmer's udev rule on this machine.
struct UdevRule {
  std::optional<QString> installed;  // where udev reads it from
  std::optional<QString> copy;       // an absolute path to install it from, when one exists
};

// Looks in udev's folders, and beside this program where an install puts the rule (the build
// folder mirrors that place).
[[nodiscard]] UdevRule findUdevRule();

}  // namespace cli
