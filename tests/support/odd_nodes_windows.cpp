// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <QAtomicInt>
#include <QDir>

#include "support/odd_nodes.h"

namespace support {

namespace {
QAtomicInt pipesMade;
}

// The server's ends wait for clients the whole time, as a reader's pipe would. A look at a
// pipe's name (Qt's or the system's) connects to it as a client and takes an instance up, so
// there are a few, as a server that takes several clients offers.
NamedPipe::NamedPipe(const QString& folder, const QString& name)
    : path_(QStringLiteral("\\\\.\\pipe\\pelnovo-test-%1-%2-")
                .arg(::GetCurrentProcessId())
                .arg(pipesMade.fetchAndAddRelaxed(1)) +
            name) {
  (void)folder;  // a pipe lives only in the system's namespace
  constexpr int instances = 8;
  for (int i = 0; i < instances; ++i) {
    const HANDLE handle =
        ::CreateNamedPipeW(reinterpret_cast<const wchar_t*>(path_.utf16()), PIPE_ACCESS_DUPLEX,
                           PIPE_TYPE_BYTE | PIPE_WAIT, instances, 512, 512, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) break;
    handles_.push_back(reinterpret_cast<std::intptr_t>(handle));
  }
  made_ = handles_.size() == instances;
}

NamedPipe::~NamedPipe() {
  for (const std::intptr_t handle : handles_) ::CloseHandle(reinterpret_cast<HANDLE>(handle));
}

QString deviceName() { return QStringLiteral("NUL"); }

namespace {
std::wstring wide(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }
}  // namespace

bool makeHardLink(const QString& target, const QString& link) {
  return ::CreateHardLinkW(wide(link).c_str(), wide(target).c_str(), nullptr) != FALSE;
}

// Without administrator rights only where the developer mode allows it. Some systems say yes
// and make nothing (Wine 8), so the link must be there after.
bool makeSymbolicLink(const QString& target, const QString& link) {
  return ::CreateSymbolicLinkW(wide(link).c_str(), wide(target).c_str(),
                               SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != FALSE &&
         ::GetFileAttributesW(wide(link).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace support
