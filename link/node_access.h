// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace hidlink {

// What the file system says about a device node, as far as it decides who may open it.
struct NodeAccess {
  bool exists = false;
  bool mayReadAndWrite = false;  // for this process
  std::string owner;             // names, or the numbers when the system has no name
  std::string group;
  unsigned mode = 0;  // permission bits
  bool hasAcl = false;
  int openError = 0;  // errno of opening it for reading and writing; 0 when it opened
};

[[nodiscard]] NodeAccess nodeAccess(const std::string& path);

}  // namespace hidlink
