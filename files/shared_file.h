// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <variant>

#include "file_failure.h"

namespace files {

// A file that processes append to, or that stands for a lock between them. It is opened once,
// before the work that needs it, so that a wrong name shows before anything else is done;
// opening never waits on a named pipe.
class SharedFile {
 public:
  // Created with `permissions` (less the umask) when missing; anything but a regular file is
  // refused.
  [[nodiscard]] static std::variant<SharedFile, FileFailure> open(const QString& path,
                                                                  int permissions);
  // Only to lock: a file that exists already, of any kind (a device node as well), opened for
  // reading, as anyone allowed near it may, and never made the controlling terminal.
  [[nodiscard]] static std::variant<SharedFile, FileFailure> openToLock(const QString& path);

  SharedFile(SharedFile&& other) noexcept;
  SharedFile& operator=(SharedFile&&) = delete;
  SharedFile(const SharedFile&) = delete;
  SharedFile& operator=(const SharedFile&) = delete;
  ~SharedFile();

  // Every other open of the file, in any process, waits while one of these lives. Threads
  // that share one SharedFile are not kept apart by it: they take turns by their own mutex.
  class Lock {
   public:
    explicit Lock(int descriptor) : descriptor_(descriptor) {}
    Lock(Lock&& other) noexcept;
    Lock& operator=(Lock&&) = delete;
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    ~Lock();

   private:
    int descriptor_;
  };
  [[nodiscard]] std::variant<Lock, FileFailure> lock() const;
  // The lock without waiting for it: nothing while another open of the file holds it.
  [[nodiscard]] std::variant<std::optional<Lock>, FileFailure> tryLock() const;

  // The file's size now, or why it cannot be told.
  [[nodiscard]] std::variant<qint64, FileFailure> size() const;
  // The bytes at the end, in one write that no other appender comes between; not synced.
  [[nodiscard]] std::optional<FileFailure> append(const QByteArray& bytes) const;

  [[nodiscard]] const QString& path() const { return path_; }

 private:
  SharedFile(int descriptor, QString path);

  int descriptor_;
  QString path_;
};

}  // namespace files
