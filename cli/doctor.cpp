// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "doctor.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <optional>

#include "link/hidapi_backend.h"
#include "link/node_access.h"
#include "link/open_check.h"
#include "link/programmer_identity.h"

namespace cli {

namespace {

// Finds out why a programmer cannot be used on this Linux system and words the answer as report
// lines. diagnose walks the HID devices with the programmer's USB IDs and lets examine describe
// each one and sort it into Findings. It then adds the udev rule and the seat, and verdict turns
// these three into the closing line. The order matters: verdict needs the findings of all devices,
// and the exit code depends on whether one of them was usable.
QString tr(const char* text) { return QCoreApplication::translate("pelnovo-cli", text); }

// The prefix is added after the upper-casing so that its x stays small: 0xffab becomes "0xFFAB",
// and 0x200 is padded to "0x0200".
QString hex4(unsigned value) {
  return QStringLiteral("0x") + QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

// Where udev reads rules from, the administrator's folders first.
const QStringList& ruleFolders() {
  static const QStringList folders{"/etc/udev/rules.d", "/run/udev/rules.d",
                                   "/usr/local/lib/udev/rules.d", "/usr/lib/udev/rules.d",
                                   "/lib/udev/rules.d"};
  return folders;
}

// Gives the first hit in folder order. Among rule files of the same name udev uses the one in /etc
// before those in /run and /usr/lib, so the path reported is the one that counts.
std::optional<QString> installedRule() {
  for (const QString& folder : ruleFolders()) {
    const QString file = folder + '/' + QLatin1String(hidlink::programmerRuleFile);
    if (QFileInfo::exists(file)) return file;
  }
  return std::nullopt;
}

// Other processes with the node open, as "pid (name)". Matched by device number, not by name:
// the node may be open under another name, and resolving names needs no realpath this way.
QStringList holders(const QString& node) {
  struct stat wanted {};
  QStringList found;
  // The device number compared below has a meaning just for device nodes, so a path that is gone
  // or is no character device yields an empty list.
  if (::stat(QFile::encodeName(node).constData(), &wanted) != 0 || !S_ISCHR(wanted.st_mode))
    return found;
  const QString self = QString::number(::getpid());
  for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    // /proc also has folders that are no processes, such as "sys", and the digit test drops them.
    // This process is left out so that it is not reported as a holder itself.
    if (pid == self || !pid.front().isDigit()) continue;
    const QDir fds("/proc/" + pid + "/fd");
    // The entries are links to whatever is open; the System filter is what lets links to device
    // files through. Another user's fd folder cannot be listed without privileges and comes out
    // empty, so an empty result does not prove that nobody holds the node.
    for (const QString& fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
      struct stat open {};
      // stat follows the link to the open file itself. A descriptor closed since the listing fails
      // here and is passed over.
      if (::stat(QFile::encodeName(fds.filePath(fd)).constData(), &open) != 0 ||
          !S_ISCHR(open.st_mode) || open.st_rdev != wanted.st_rdev)
        continue;
      // The kernel ends the name with a newline, hence the trimming. If the process has ended
      // meanwhile, the name stays empty and the pid is still reported.
      QFile comm("/proc/" + pid + "/comm");
      const QString name =
          comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : "";
      found << QStringLiteral("%1 (%2)").arg(pid, name);
      // One match is enough: a process with several descriptors on the node is listed once.
      break;
    }
  }
  return found;
}

// The mode is shown as four octal digits, as chmod takes them: 432 decimal gives "0660".
QString accessLine(const hidlink::NodeAccess& node) {
  return tr("  node: owner %1, group %2, mode %3, ACL %4")
      .arg(QString::fromStdString(node.owner), QString::fromStdString(node.group),
           QStringLiteral("%1").arg(node.mode, 4, 8, QLatin1Char('0')),
           node.hasAcl ? tr("yes") : tr("no"));
}

// Filled by examine, which puts each device in exactly one place: a path in one of the three
// lists, or a count in otherUsage. The verdict names the first path of the list it picks.
struct Findings {
  QStringList usable;
  QStringList denied;
  QStringList failed;
  int otherUsage = 0;
};

// Appends the device's lines and records its outcome. The usage decides before any opening is
// tried, because other devices can share the USB IDs; such a device is counted and not opened.
void examine(hidlink::HidBackend& backend, const hidlink::HidDeviceInfo& info, Findings& findings,
             QStringList& lines) {
  const QString path = QString::fromStdString(info.path);
  const bool programmer = hidlink::hasProgrammerIdentity(info);
  lines << tr("%1  usage page %2, usage %3  %4")
               .arg(path, hex4(info.usagePage), hex4(info.usage),
                    programmer ? tr("programmer")
                               : tr("not the programmer: another device on the same USB IDs"));
  const hidlink::NodeAccess node = hidlink::nodeAccess(info.path);
  if (node.exists) lines << accessLine(node);
  if (!programmer) {
    ++findings.otherUsage;
    return;
  }
  const hidlink::OpenProblem problem = hidlink::openProblem(backend, info);
  if (problem == hidlink::OpenProblem::none) {
    lines << tr("  opens: yes");
    findings.usable << path;
    return;
  }
  // The system's own reason is given when the node check recorded an error number. Zero means that
  // check met no error although the open failed, so the refusal is put down to hidapi.
  lines << tr("  opens: no (%1)")
               .arg(node.openError != 0 ? QString::fromLocal8Bit(std::strerror(node.openError))
                                        : tr("hidapi refused it"));
  const QStringList others = holders(path);
  if (!others.isEmpty()) lines << tr("  held by: %1").arg(others.join(", "));
  (problem == hidlink::OpenProblem::noAccess ? findings.denied : findings.failed) << path;
}

// Picks one verdict by rank: usable, denied, failed, other usage, nothing found. With one usable
// node and two denied ones the answer is still "ready".
QString verdict(const Findings& findings, bool ruleInstalled, bool atSeat) {
  if (!findings.usable.isEmpty())
    return tr("verdict: ready; the programmer at %1 can be used").arg(findings.usable.front());
  if (!findings.denied.isEmpty()) {
    // A missing rule is told before a missing seat, since the seat matters just through the access
    // that the rule grants.
    if (!ruleInstalled)
      return tr("verdict: no access to %1; fix: sudo cp link/linux/%2 /etc/udev/rules.d/ && "
                "sudo udevadm control --reload-rules && sudo udevadm trigger "
                "--subsystem-match=hidraw (then plug the programmer in again)")
          .arg(findings.denied.front(), QLatin1String(hidlink::programmerRuleFile));
    if (!atSeat)
      return tr("verdict: no access to %1: the rule gives access to the user at the seat, and "
                "this session has none; fix: run Pelnovo from the desktop session, or add a "
                "rule with GROUP=\"plugdev\", MODE=\"0660\" and: sudo usermod -aG plugdev $USER")
          .arg(findings.denied.front());
    return tr("verdict: no access to %1 although the rule is installed; fix: sudo udevadm "
              "trigger --subsystem-match=hidraw, then plug the programmer in again")
        .arg(findings.denied.front());
  }
  if (!findings.failed.isEmpty())
    return tr("verdict: %1 cannot be opened; fix: close the program that holds it, or plug "
              "the programmer in again")
        .arg(findings.failed.front());
  if (findings.otherUsage > 0)
    return tr(
        "verdict: a device with the programmer's USB IDs is present, but its usage is "
        "not the programmer's; fix: connect the programmer itself (it reports usage page "
        "0xFFAB, usage 0x0200)");
  return tr(
      "verdict: no programmer found; fix: plug it in and check that `lsusb -d 16c0:0480` "
      "lists it");
}

}  // namespace

DoctorReport diagnose(hidlink::HidBackend& backend) {
  DoctorReport report;
  report.lines
      << tr("hidapi %1").arg(QString::fromStdString(hidlink::HidapiBackend::libraryVersion()));
  Findings findings;
  // A device with other USB IDs leaves no trace in the report, so with no match at all the verdict
  // is "no programmer found".
  for (const hidlink::HidDeviceInfo& info : backend.enumerate())
    if (info.vendorId == hidlink::programmerVendorId &&
        info.productId == hidlink::programmerProductId)
      examine(backend, info, findings, report.lines);
  const std::optional<QString> rule = installedRule();
  report.lines << (rule ? tr("udev rule: %1").arg(*rule)
                        : tr("udev rule: %1 is not installed")
                              .arg(QLatin1String(hidlink::programmerRuleFile)));
  // An unset variable reads as empty too, which is the usual case in an ssh session.
  const QString seat = qEnvironmentVariable("XDG_SEAT");
  report.lines << (seat.isEmpty() ? tr("seat: none (uaccess rules give this session no access)")
                                  : tr("seat: %1").arg(seat));
  report.lines << verdict(findings, rule.has_value(), !seat.isEmpty());
  // One usable programmer makes the run a success, whatever happened with the others.
  report.code = findings.usable.isEmpty() ? ExitCode::noProgrammer : ExitCode::success;
  return report;
}

}  // namespace cli
