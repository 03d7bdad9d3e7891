// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kernel_folders.h"

#include <QByteArray>
#include <QStorageInfo>
#include <array>
#include <string_view>

namespace {

// Tells kernel-made file systems by comparing the type name of the volume that holds a folder with
// a fixed list.
constexpr std::array<std::string_view, 16> kernelFileSystems = {
    "proc",       "sysfs",  "devtmpfs", "devpts",     "debugfs", "tracefs",
    "securityfs", "cgroup", "cgroup2",  "configfs",   "pstore",  "bpf",
    "efivarfs",   "mqueue", "fusectl",  "binfmt_misc"};

}  // namespace

// The match is exact, which is why cgroup and cgroup2 are both listed. A folder whose volume
// cannot be determined has an empty type, matches nothing and gives false.
bool isKernelFolder(const QString& folder) {
  const QByteArray type = QStorageInfo(folder).fileSystemType();
  for (const std::string_view known : kernelFileSystems)
    if (type == QByteArrayView(known.data(), static_cast<qsizetype>(known.size()))) return true;
  return false;
}
