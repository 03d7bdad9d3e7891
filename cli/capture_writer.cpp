// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture_writer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <utility>

#include "file_messages.h"
#include "files/file_failure.h"
#include "files/file_system.h"

namespace cli {

namespace {

// Records programmer traffic as it happens. RecordingChannel wraps a real channel and reports each
// request and answer to CaptureWriter::exchanged(), which keeps the line in body_ and appends it
// to the open file. start() opens that file and writes the first header; record() numbers the
// programmers; finish() then writes the completed header and body_ over it. One mutex guards the
// state that channels on several threads share.
class RecordingChannel : public chip::ReportChannel {
 public:
  RecordingChannel(CaptureWriter& writer, int programmer,
                   std::unique_ptr<chip::ReportChannel> inner)
      : writer_(writer), programmer_(programmer), inner_(std::move(inner)) {}

  int exchange(chip::ProgrammerReport& report, std::chrono::milliseconds answerTimeout) override {
    // Written before the inner exchange, because the same buffer comes back holding the answer and
    // because a run that dies waiting still leaves its request.
    writer_.exchanged(programmer_, '>', report, true);
    const int bytes = inner_->exchange(report, answerTimeout);
    // Zero and negative results are both recorded as no answer.
    writer_.exchanged(programmer_, '<', report, bytes > 0);
    return bytes;
  }

 private:
  // Held by reference, so the writer must outlive every channel it gave out.
  CaptureWriter& writer_;
  int programmer_;
  std::unique_ptr<chip::ReportChannel> inner_;
};

}  // namespace

CaptureWriter::CaptureWriter(QString path, Capture header, NamesWithoutFolders names)
    : path_(std::move(path)), names_(std::move(names)), header_(std::move(header)) {
  for (QString& argument : header_.arguments) argument = names_(argument);
}

CaptureWriter::~CaptureWriter() {
  // Still open only when finish() did not run.
  if (descriptor_ >= 0) files::system::closeDescriptor(descriptor_);
}

std::variant<std::unique_ptr<CaptureWriter>, QString> CaptureWriter::start(
    const QString& path, Capture header, NamesWithoutFolders names) {
  const auto failed = [&](int error) {
    return QCoreApplication::translate("pelnovo-cli", "%1: %2").arg(path, files::systemText(error));
  };
  const QString notRegular = notRegularFileText(path);
  // Looked at first so that a named pipe is never opened; the open descriptor decides.
  if (existsButNotRegular(path)) return notRegular;
  const files::system::OpenedFile opened = files::system::openForWriting(path);
  if (opened.descriptor < 0) return failed(opened.error);
  // The path may have changed since the first look. No writer owns the descriptor yet, so it is
  // closed by hand.
  if (opened.kind != files::NodeKind::regular) {
    files::system::closeDescriptor(opened.descriptor);
    return notRegular;
  }
  std::unique_ptr<CaptureWriter> writer(
      new CaptureWriter(path, std::move(header), std::move(names)));
  // From here the writer's destructor closes the descriptor, also when the header cannot be
  // written.
  writer->descriptor_ = opened.descriptor;
  if (const int error = writer->append(captureHeader(writer->header_)); error != 0)
    return failed(error);
  return writer;
}

int CaptureWriter::append(const QByteArray& text) {
  if (descriptor_ < 0) return EBADF;
  return files::system::writeBytes(descriptor_, text);
}

std::unique_ptr<chip::ReportChannel> CaptureWriter::record(
    const hidlink::HidDeviceInfo& info, std::unique_ptr<chip::ReportChannel> inner) {
  // Held throughout, so that header_.programmers and paths_ grow in step and an index means the
  // same device in both.
  const std::scoped_lock lock(mutex_);
  const auto number = static_cast<int>(header_.programmers.size());
  hidlink::HidDeviceInfo named = info;
  // A virtual programmer's serial number and path name its chip file.
  named.serialNumber = names_(QString::fromStdString(info.serialNumber)).toStdString();
  named.path = names_(QString::fromStdString(info.path)).toStdString();
  header_.programmers.push_back(named);
  paths_.push_back(info.path);
  Capture one;
  one.programmers = {named};
  // Only its programmer line: the rest of the header is in the file already.
  const QByteArray header = captureHeader(one);
  // Cuts out one line with its line feed: a tag at 30 and a line feed at 59 give 59 - 30 + 1 = 30
  // bytes.
  const qsizetype at = header.indexOf("# programmer: ");
  (void)append(header.mid(at, header.indexOf('\n', at) - at + 1));
  return std::make_unique<RecordingChannel>(*this, number, std::move(inner));
}

void CaptureWriter::exchanged(int programmer, char direction, const chip::ProgrammerReport& report,
                              bool answered) {
  const std::chrono::duration<double> since = std::chrono::steady_clock::now() - start_;
  const QByteArray line = exchangeLine(since.count(), programmer, direction, report, answered);
  const std::scoped_lock lock(mutex_);
  // A failed append does not stop the run; the line stays in body_ for finish() to write.
  body_ += line;
  (void)append(line);
}

void CaptureWriter::setInput(QByteArray bytes) {
  const std::scoped_lock lock(mutex_);
  // Reaches the file only through finish(), as the output lines do.
  header_.input = std::move(bytes);
}

void CaptureWriter::output(const QString& line) {
  const std::scoped_lock lock(mutex_);
  header_.output << names_(line);
}

void CaptureWriter::serialStamped(const hidlink::HidDeviceInfo& info, std::uint64_t number) {
  const std::scoped_lock lock(mutex_);
  // Programmers are numbered in the order they were recorded, by their unchanged paths.
  const auto found = std::ranges::find(paths_, info.path);
  // A device that was never passed to record() has no number to file the serial under.
  if (found == paths_.end()) return;
  const auto programmer = static_cast<int>(found - paths_.begin());
  // Kept in the header rather than in body_, so the final file does not repeat the line appended
  // below.
  header_.serials[programmer].push_back(number);
  (void)append(serialLine(programmer, number));
}

std::optional<QString> CaptureWriter::finish(int exitCode, const QString& readSha256) {
  const std::scoped_lock lock(mutex_);
  header_.exitCode = exitCode;
  header_.readSha256 = readSha256;
  // Closed before the path is written anew. The -1 keeps the destructor from closing it twice and
  // makes later appends return EBADF.
  files::system::closeDescriptor(std::exchange(descriptor_, -1));
  return writeOutputFile(path_, captureHeader(header_) + body_);
}

QStringList replayArguments(const QStringList& arguments, const QString& file) {
  QStringList kept;
  bool optionsEnded = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (!optionsEnded) {
      // The "--" itself is kept, and whatever follows it is copied even if it looks like an
      // option.
      if (argument == QLatin1String("--")) optionsEnded = true;
      if (argument == QLatin1String("--trace") || argument.startsWith(QLatin1String("--trace=")) ||
          argument.startsWith(QLatin1String("--programmer=")))
        continue;
      if (argument == QLatin1String("--programmer")) {
        // The value is a separate argument and goes too: "--programmer", "replay:a", "x.bin"
        // leaves only "x.bin".
        ++i;
        continue;
      }
    }
    kept << argument;
  }
  // FILE is the last positional argument, so the last one that spells it.
  if (!file.isEmpty() && file != QLatin1String("-")) {
    // The match is on the exact spelling: with file "d/x.bin", the arguments "write", "d/x.bin"
    // become "write", "x.bin".
    const qsizetype at = kept.lastIndexOf(file);
    if (at >= 0) kept[at] = QFileInfo(file).fileName();
  }
  return kept;
}

}  // namespace cli
