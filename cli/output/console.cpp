// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "output/console.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "output/terminal.h"

namespace cli {

namespace {

constexpr auto redrawInterval = std::chrono::milliseconds(100);
constexpr int barWidth = 24;

QString kib(std::size_t bytes) {
  return QString::number(static_cast<double>(bytes) / 1024.0, 'f', 1);
}

}  // namespace

// One programmer's progress. Its counters are guarded by the console's mutex, because
// progressLine() adds up the tasks of all programmers whichever of them reported last.
class Console::Task : public chip::Progress {
 public:
  Task(Console& console, QString programmer)
      : programmer_(std::move(programmer)), console_(console) {}

  void begin(chip::Phase phase, std::size_t totalBytes) override {
    {
      const std::scoped_lock lock(console_.mutex_);
      // Kept untranslated: the JSON lines carry it as it is, and progressLine() translates it for
      // display.
      phase_ = QString::fromLatin1(phaseName(phase));
      total_ = totalBytes;
      done_ = 0;
      started_ = std::chrono::steady_clock::now();
    }
    // Called after the block has released the lock, since both calls take the same mutex. true
    // makes the start of a phase show even within the redraw interval.
    console_.tellJson(*this, true);
    console_.progressChanged(true);
  }

  void advance(std::size_t bytes) override {
    {
      const std::scoped_lock lock(console_.mutex_);
      done_ += bytes;
    }
    console_.tellJson(*this, false);
    console_.progressChanged(false);
  }

  const QString programmer_;
  QString phase_;
  std::size_t total_ = 0;
  std::size_t done_ = 0;
  std::chrono::steady_clock::time_point started_{};
  std::chrono::steady_clock::time_point toldJson_{};

 private:
  Console& console_;
};

Console::Console(bool liveProgress) : live_(liveProgress) {}

Console::~Console() { endProgress(); }

void Console::out(const QString& line) {
  write(stdout, line);
  // The copy is handed on after write() has released the mutex.
  if (copy_) copy_(line);
}
void Console::err(const QString& line) { write(stderr, line); }

void Console::write(std::FILE* stream, const QString& line) {
  const std::scoped_lock lock(mutex_);
  // Both streams may reach one terminal or pipe: what the other holds goes first, whole.
  std::fflush(stream == stdout ? stderr : stdout);
  // Return to the first column and clear to the end of the line, so the text does not land behind
  // a drawn bar. The next progressChanged() draws it again.
  if (drawn_) std::fputs("\r\033[K", stderr);
  drawn_ = false;
  writeText(stream, line + '\n');
  std::fflush(stream);
}

chip::Progress& Console::task(const QString& programmer) {
  const std::scoped_lock lock(mutex_);
  // Each task is a heap object of its own, so the returned reference stays valid when tasks_
  // grows.
  return *tasks_.emplace_back(std::make_unique<Task>(*this, programmer));
}

void Console::tellProgressAsJson() {
  const std::scoped_lock lock(mutex_);
  json_ = true;
  // The bar is switched off because it would share standard error with the JSON lines.
  live_ = false;
}

// The start and the end of every phase, and between them a line at most every redraw
// interval: a wrapper learns everything it needs without a line per block.
void Console::tellJson(Task& task, bool force) {
  QJsonObject object;
  {
    const std::scoped_lock lock(mutex_);
    if (!json_) return;
    const auto now = std::chrono::steady_clock::now();
    // A step that brings done up to total is told regardless of the interval, so the end of a
    // phase is not lost.
    if (!force && task.done_ < task.total_ && now - task.toldJson_ < redrawInterval) return;
    task.toldJson_ = now;
    object = {{"programmer", task.programmer_},
              {"phase", task.phase_},
              {"done", static_cast<qint64>(task.done_)},
              {"total", static_cast<qint64>(task.total_)}};
  }
  // Outside the block, since err() takes the mutex itself.
  err(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

void Console::endProgress() {
  const std::scoped_lock lock(mutex_);
  if (drawn_) std::fputs("\r\033[K", stderr);
  drawn_ = false;
  // Later progress reports return at once, so no bar appears after this. JSON lines do not depend
  // on live_.
  live_ = false;
}

void Console::progressChanged(bool force) {
  const std::scoped_lock lock(mutex_);
  if (!live_) return;
  const auto now = std::chrono::steady_clock::now();
  // lastDraw_ belongs to the console, so all programmers together cause at most one unforced
  // redraw per 100 ms.
  if (!force && now - lastDraw_ < redrawInterval) return;
  lastDraw_ = now;
  writeText(stderr, "\r\033[K" + progressLine());
  std::fflush(stderr);
  drawn_ = true;
}

// All programmers together: the first one's phase, a bar, bytes, rate and time left.
QString Console::progressLine() const {
  // The caller holds the mutex. The time is that of the task running longest, as the programmers
  // work side by side.
  std::size_t done = 0;
  std::size_t total = 0;
  double seconds = 0;
  for (const auto& task : tasks_) {
    done += task->done_;
    total += task->total_;
    seconds = std::max(
        seconds,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - task->started_).count());
  }
  const QString phase = tasks_.empty()
                            ? QString()
                            : QCoreApplication::translate(
                                  "pelnovo-cli", tasks_.front()->phase_.toLatin1().constData());
  // For 2048 of 8192 bytes after 2 seconds, 2048 * 24 / 8192 fills 6 of 24 places, the rate is 1.0
  // KiB/s and 6.0 s are left. A total of 0 shows a full bar instead of dividing by zero.
  const int filled = total == 0 ? barWidth : static_cast<int>(done * barWidth / total);
  const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
  const QString left = rate > 0 ? QString::number(static_cast<double>(total - done) / rate, 'f', 1)
                                : QStringLiteral("-");
  return QCoreApplication::translate("pelnovo-cli", "%1 [%2%3] %4/%5 KiB %6 KiB/s %7 s left")
      .arg(phase, QString(filled, '#'), QString(barWidth - filled, '.'), kib(done), kib(total),
           kib(static_cast<std::size_t>(rate)), left);
}

}  // namespace cli
