// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "image_file/file_checks.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>

#include "support/fuzz_check.h"
#include "view/image_file.h"

namespace fuzz {

// Checks loading and saving of a document against what the disk holds before and after each call.
// The checked functions take a snapshot with stateOf and contentOf, run the operation, then
// require either the full expected result or no change at all. Special files go another way:
// makeSpecialNames creates them, and checkedRefusedLoad requires a refusal within a deadline. The
// snapshots must come before the operation, which may change both document and files.
DocumentState stateOf(const view::HexDocument& document) {
  return {document.bytes(), document.fileName(), document.isReadOnly(), document.isModified()};
}

// Reads the file without the code under test. Nothing means no regular file or one that cannot be
// opened; an empty file gives an empty array.
std::optional<QByteArray> contentOf(const QString& path) {
  const std::filesystem::path native = path.toStdString();
  std::error_code error;
  // Tested before opening, because opening a pipe for reading would wait for a writer. Links are
  // followed, and the error argument makes a failed lookup false instead of an exception.
  if (!std::filesystem::is_regular_file(native, error)) return std::nullopt;
  std::ifstream in(native, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

bool writableFile(const QString& path) {
  // Without O_CREAT or O_TRUNC the probe neither creates a missing file nor changes an existing
  // one.
  const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Loads and requires the document to match the file, or to stay as it was when the file cannot be
// read.
void checkedLoad(view::HexDocument& document, const QString& path) {
  const DocumentState before = stateOf(document);
  const std::optional<QByteArray> content = contentOf(path);
  const bool writable = content && writableFile(path);
  const view::FileError error = view::loadFromFile(document, path);
  if (!content) {
    FUZZ_CHECK(error.has_value());
    FUZZ_CHECK(error->startsWith(QStringLiteral("Cannot open ")));
    FUZZ_CHECK(stateOf(document) == before);
    return;
  }
  FUZZ_CHECK(!error.has_value());
  FUZZ_CHECK(document.bytes() == *content);
  FUZZ_CHECK(document.fileName() == path);
  FUZZ_CHECK(!document.isModified());
  // A file that can be read but not written must still load, as read-only.
  FUZZ_CHECK(document.isReadOnly() == !writable);
  for (qsizetype i = 0; i < document.size(); ++i) FUZZ_CHECK(!document.isMarked(i));
}

// Saves and checks the document, the file and its ".bak" neighbour, whether the save is refused or
// succeeds.
void checkedSave(view::HexDocument& document, const QString& path) {
  const DocumentState before = stateOf(document);
  const QString backup = path + QStringLiteral(".bak");
  const std::optional<QByteArray> fileBefore = contentOf(path);
  const std::optional<QByteArray> backupBefore = contentOf(backup);
  // Compared with the name before the call, since a successful save gives the document the new
  // one.
  const bool sameName = path == before.fileName;
  const bool folderExists = QFileInfo(path).absoluteDir().exists();
  const view::FileError error = view::saveToFile(document, path);

  // Being read-only blocks only a save under the document's own name; another name is accepted if
  // its folder exists.
  if ((sameName && before.readOnly) || !folderExists) {
    FUZZ_CHECK(error.has_value());
    // The wording is fixed only for the read-only case; for a missing folder any error will do.
    if (folderExists)
      FUZZ_CHECK(*error == QStringLiteral("Cannot save readonly file %1.").arg(path));
    FUZZ_CHECK(stateOf(document) == before);
    FUZZ_CHECK(contentOf(path) == fileBefore);
    FUZZ_CHECK(contentOf(backup) == backupBefore);
    return;
  }
  FUZZ_CHECK(!error.has_value());
  FUZZ_CHECK(contentOf(path) == before.bytes);
  // Saving a read-only document under another name also clears its read-only state.
  FUZZ_CHECK(stateOf(document) == (DocumentState{before.bytes, path, false, false}));
  // A backup is due only when a modified document replaces its own existing file. In every other
  // case the ".bak" file must be as before, absent included.
  const bool backedUp = sameName && before.modified && fileBefore.has_value();
  FUZZ_CHECK(contentOf(backup) == (backedUp ? fileBefore : backupBefore));
}

namespace {

namespace fs = std::filesystem;

// Far beyond what a refusal takes even under the sanitizers on a busy machine, and short of
// libFuzzer's own timeout, so that a load that waits is named as such.
constexpr std::chrono::seconds loadDeadline{10};

// Leaves a socket file at the path, which must not exist yet or bind fails.
void bindSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly less, to leave room for the terminating zero that the copy below includes.
  FUZZ_CHECK(path.size() < sizeof address.sun_path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  FUZZ_CHECK(fd >= 0);
  // The socket file stays after the socket is closed.
  FUZZ_CHECK(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
  ::close(fd);
}

// Every entry under the folder: its own type (links not followed), and a regular file's
// content or a link's target.
using FolderState = std::map<std::string, std::pair<fs::file_type, std::optional<QByteArray>>>;

// Keyed by path, so two states compare equal whatever order the folder is walked in.
FolderState folderState(const QDir& folder) {
  FolderState state;
  for (const fs::directory_entry& entry :
       fs::recursive_directory_iterator(folder.path().toStdString())) {
    const std::string path = entry.path().string();
    // The type of the entry itself; following links would report the link to the pipe as a pipe.
    const fs::file_type type = entry.symlink_status().type();
    std::optional<QByteArray> content;
    // Pipes, sockets and folders keep an empty content and are not opened, so taking the state
    // cannot block on them.
    if (type == fs::file_type::regular) content = contentOf(QString::fromStdString(path));
    if (type == fs::file_type::symlink)
      content = QByteArray::fromStdString(fs::read_symlink(entry.path()).string());
    state.emplace(path, std::pair{type, std::move(content)});
  }
  return state;
}

// The load, failed with the name of the load unless it returns within the deadline.
view::FileError loadWithin(view::HexDocument& document, const QString& path) {
  // When the load returns, the thread's destructor requests a stop and joins, which wakes the wait
  // below at once. The captured path therefore outlives the thread.
  std::jthread watchdog([&path](std::stop_token returned) {
    std::mutex mutex;
    // The _any variant is the one whose wait takes a stop token. With a predicate that is never
    // true, only the stop or the deadline ends the wait.
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    (void)wake.wait_for(lock, returned, loadDeadline, [] { return false; });
    if (returned.stop_requested()) return;
    std::fprintf(stderr, "loading %s still waits after %lld s\n", path.toLocal8Bit().constData(),
                 static_cast<long long>(loadDeadline.count()));
    // A load blocked in a system call cannot be cancelled from here, so the whole process ends.
    std::abort();
  });
  return view::loadFromFile(document, path);
}

}  // namespace

// Relies on the order of `specialNames`: pipe, socket, folder, link to the pipe. The folder must
// not hold these names yet, since each creation fails on an existing entry.
void makeSpecialNames(const QDir& folder) {
  const auto pathOf = [&folder](const SpecialName& special) {
    return folder.filePath(QString::fromLatin1(special.name)).toStdString();
  };
  const std::string pipe = pathOf(specialNames[0]);
  FUZZ_CHECK(::mkfifo(pipe.c_str(), 0600) == 0);
  bindSocket(pathOf(specialNames[1]));
  FUZZ_CHECK(fs::create_directory(pathOf(specialNames[2])));
  // The target is the bare file name, which resolves beside the link wherever the folder lies.
  fs::create_symlink(fs::path(pipe).filename(), pathOf(specialNames[3]));
}

// Requires the load to fail with the reason listed for this name and to leave the document and the
// whole folder untouched, so that a stray new file is noticed as well.
void checkedRefusedLoad(view::HexDocument& document, const QDir& folder,
                        const SpecialName& special) {
  const QString path = folder.filePath(QString::fromLatin1(special.name));
  const DocumentState before = stateOf(document);
  const FolderState folderBefore = folderState(folder);
  const view::FileError error = loadWithin(document, path);
  FUZZ_CHECK(error.has_value());
  FUZZ_CHECK(
      *error ==
      QStringLiteral("Cannot open %1.\r\n(%2.)").arg(path, QString::fromLatin1(special.reason)));
  FUZZ_CHECK(stateOf(document) == before);
  FUZZ_CHECK(folderState(folder) == folderBefore);
}

}  // namespace fuzz
