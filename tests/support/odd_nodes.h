// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// What a file name can lead to besides a file, each platform's own, in
// odd_nodes_<platform>.cpp.
namespace support {

// A named pipe that no one reads or writes, for as long as this lives: a FIFO in the folder on
// POSIX, a pipe of the system's pipe namespace on Windows. Its path ends in the name given.
class NamedPipe {
 public:
  NamedPipe(const QString& folder, const QString& name);
  ~NamedPipe();
  NamedPipe(const NamedPipe&) = delete;
  NamedPipe& operator=(const NamedPipe&) = delete;

  [[nodiscard]] bool made() const { return made_; }
  [[nodiscard]] const QString& path() const { return path_; }

 private:
  QString path_;
  bool made_ = false;
  std::vector<std::intptr_t> handles_;  // the server's ends, where the system needs them
};

// A device that takes writes but is no file: /dev/full, or NUL on Windows.
[[nodiscard]] QString deviceName();

// Another name for the file `target`, in the same folder; false where this system or user
// cannot make it (a symbolic link on Windows needs the developer mode or an administrator).
[[nodiscard]] bool makeHardLink(const QString& target, const QString& link);
[[nodiscard]] bool makeSymbolicLink(const QString& target, const QString& link);

}  // namespace support
