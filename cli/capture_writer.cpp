// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture_writer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "file_messages.h"
#include "files/file_failure.h"
#include "files/native_name.h"

namespace cli {

namespace {

class RecordingChannel : public chip::ReportChannel {
 public:
  RecordingChannel(CaptureWriter& writer, int programmer,
                   std::unique_ptr<chip::ReportChannel> inner)
      : writer_(writer), programmer_(programmer), inner_(std::move(inner)) {}

  int exchange(chip::ProgrammerReport& report, std::chrono::milliseconds answerTimeout) override {
    writer_.exchanged(programmer_, '>', report, true);
    const int bytes = inner_->exchange(report, answerTimeout);
    writer_.exchanged(programmer_, '<', report, bytes > 0);
    return bytes;
  }

 private:
  CaptureWriter& writer_;
  int programmer_;
  std::unique_ptr<chip::ReportChannel> inner_;
};

}  // namespace

CaptureWriter::CaptureWriter(QString path, Capture header)
    : path_(std::move(path)), header_(std::move(header)) {}

CaptureWriter::~CaptureWriter() {
  if (file_ != nullptr) std::fclose(file_);
}

std::variant<std::unique_ptr<CaptureWriter>, QString> CaptureWriter::start(const QString& path,
                                                                           Capture header) {
  std::unique_ptr<CaptureWriter> writer(new CaptureWriter(path, std::move(header)));
  writer->file_ = std::fopen(files::nativeName(path).constData(), "wb");
  if (writer->file_ == nullptr)
    return QCoreApplication::translate("pelnovo-cli", "%1: %2").arg(path, files::systemText(errno));
  writer->append(captureHeader(writer->header_));
  return writer;
}

void CaptureWriter::append(const QByteArray& text) {
  if (file_ == nullptr) return;
  std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), file_);
  std::fflush(file_);
}

std::unique_ptr<chip::ReportChannel> CaptureWriter::record(
    const hidlink::HidDeviceInfo& info, std::unique_ptr<chip::ReportChannel> inner) {
  const std::scoped_lock lock(mutex_);
  const auto number = static_cast<int>(header_.programmers.size());
  header_.programmers.push_back(info);
  Capture one;
  one.programmers = {info};
  // Only its programmer line: the rest of the header is in the file already.
  const QByteArray header = captureHeader(one);
  const qsizetype at = header.indexOf("# programmer: ");
  append(header.mid(at, header.indexOf('\n', at) - at + 1));
  return std::make_unique<RecordingChannel>(*this, number, std::move(inner));
}

void CaptureWriter::exchanged(int programmer, char direction, const chip::ProgrammerReport& report,
                              bool answered) {
  const std::chrono::duration<double> since = std::chrono::steady_clock::now() - start_;
  const QByteArray line = exchangeLine(since.count(), programmer, direction, report, answered);
  const std::scoped_lock lock(mutex_);
  body_ += line;
  append(line);
}

void CaptureWriter::setInput(QByteArray bytes) {
  const std::scoped_lock lock(mutex_);
  header_.input = std::move(bytes);
}

void CaptureWriter::output(const QString& line) {
  const std::scoped_lock lock(mutex_);
  header_.output << line;
}

std::optional<QString> CaptureWriter::finish(int exitCode, const QString& readSha256) {
  const std::scoped_lock lock(mutex_);
  header_.exitCode = exitCode;
  header_.readSha256 = readSha256;
  std::fclose(std::exchange(file_, nullptr));
  return writeOutputFile(path_, captureHeader(header_) + body_);
}

QStringList replayArguments(const QStringList& arguments, const QString& file) {
  QStringList kept;
  bool optionsEnded = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (!optionsEnded) {
      if (argument == QLatin1String("--")) optionsEnded = true;
      if (argument == QLatin1String("--trace") || argument.startsWith(QLatin1String("--trace=")) ||
          argument.startsWith(QLatin1String("--programmer=")))
        continue;
      if (argument == QLatin1String("--programmer")) {
        ++i;
        continue;
      }
    }
    kept << argument;
  }
  // FILE is the last positional argument, so the last one that spells it.
  if (!file.isEmpty() && file != QLatin1String("-")) {
    const qsizetype at = kept.lastIndexOf(file);
    if (at >= 0) kept[at] = QFileInfo(file).fileName();
  }
  return kept;
}

}  // namespace cli
