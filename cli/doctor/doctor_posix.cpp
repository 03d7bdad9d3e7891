// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "doctor/doctor.h"

#include <QCoreApplication>
#include <cstring>

#include "doctor/doctor_verdict.h"
#include "doctor/node_holders.h"
#include "link/hidapi_backend.h"
#include "link/node_access.h"
#include "link/open_check.h"
#include "link/programmer_identity.h"

namespace cli {

namespace {

// Gathers the facts for the doctor report on a POSIX system and leaves the wording of the verdict
// to doctorVerdict. For each HID device with the programmer's USB IDs, examine adds lines to the
// report and files the outcome in DoctorFindings. The udev rule and the session's seat are looked
// up afterwards, and all three go into the verdict, which has to be the last line added. The exit
// code rests on the findings alone.
QString accessLine(const hidlink::NodeAccess& node) {
  return QCoreApplication::translate("pelnovo-cli", "  node: owner %1, group %2, mode %3, ACL %4")
      .arg(QString::fromStdString(node.owner), QString::fromStdString(node.group),
           QStringLiteral("%1").arg(node.mode, 4, 8, QLatin1Char('0')),
           node.hasAcl ? QCoreApplication::translate("pelnovo-cli", "yes")
                       : QCoreApplication::translate("pelnovo-cli", "no"));
}

// Both output parameters grow across calls: the lines in the order of enumeration, the findings by
// outcome. Each call adds to exactly one of usable, denied, failed or otherUsage.
void examine(hidlink::HidBackend& backend, const hidlink::HidDeviceInfo& info,
             DoctorFindings& findings, QStringList& lines) {
  const QString path = QString::fromStdString(info.path);
  const bool programmer = hidlink::hasProgrammerIdentity(info);
  lines << deviceLine(info, programmer);
  const hidlink::NodeAccess node = hidlink::nodeAccess(info.path);
  // A node that does not exist has no owner or mode to show, so this line is left out while the
  // checks go on.
  if (node.exists) lines << accessLine(node);
  // A device that shares the IDs but has another usage is counted and left unopened.
  if (!programmer) {
    ++findings.otherUsage;
    return;
  }
  const hidlink::OpenProblem problem = hidlink::openProblem(backend, info);
  if (problem == hidlink::OpenProblem::none) {
    lines << QCoreApplication::translate("pelnovo-cli", "  opens: yes");
    findings.usable << path;
    return;
  }
  // An error number of 0 means the node check itself met no error, so the refusal is laid to
  // hidapi.
  lines << QCoreApplication::translate("pelnovo-cli", "  opens: no (%1)")
               .arg(node.openError != 0
                        ? QString::fromLocal8Bit(std::strerror(node.openError))
                        : QCoreApplication::translate("pelnovo-cli", "hidapi refused it"));
  // Looked up after a failed open, where another program holding the node may be the reason.
  const QStringList others = nodeHolders(path);
  if (!others.isEmpty())
    lines << QCoreApplication::translate("pelnovo-cli", "  held by: %1").arg(others.join(", "));
  (problem == hidlink::OpenProblem::noAccess ? findings.denied : findings.failed) << path;
}

}  // namespace

DoctorReport diagnose(hidlink::HidBackend& backend) {
  DoctorReport report;
  report.lines << QCoreApplication::translate("pelnovo-cli", "hidapi %1")
                      .arg(QString::fromStdString(hidlink::HidapiBackend::libraryVersion()));
  DoctorFindings findings;
  {
    // Each failed open is told once, in the node's lines and the verdict.
    const hidlink::QuietOpenFailures quiet;
    // The loop has to stay inside this scope, because examine makes its open attempts while the
    // quiet object lives.
    for (const hidlink::HidDeviceInfo& info : backend.enumerate())
      if (info.vendorId == hidlink::programmerVendorId &&
          info.productId == hidlink::programmerProductId)
        examine(backend, info, findings, report.lines);
  }
  // Looked up even when a programmer opened, as the report states the rule in each case.
  const UdevRule rule = findUdevRule();
  report.lines
      << (rule.installed
              ? QCoreApplication::translate("pelnovo-cli", "udev rule: %1").arg(*rule.installed)
              : QCoreApplication::translate("pelnovo-cli", "udev rule: %1 is not installed")
                    .arg(QLatin1String(hidlink::programmerRuleFile)));
  // Unset and empty are treated alike, as a session without a seat.
  const QString seat = qEnvironmentVariable("XDG_SEAT");
  report.lines << (seat.isEmpty()
                       ? QCoreApplication::translate(
                             "pelnovo-cli",
                             "seat: none (uaccess rules give this session no access)")
                       : QCoreApplication::translate("pelnovo-cli", "seat: %1").arg(seat));
  report.lines << doctorVerdict(findings, rule, !seat.isEmpty());
  // A single usable node is enough for success, even if others were denied or failed.
  report.code = findings.usable.isEmpty() ? ExitCode::noProgrammer : ExitCode::success;
  return report;
}

}  // namespace cli
