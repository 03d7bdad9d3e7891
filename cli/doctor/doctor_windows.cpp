// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCoreApplication>

#include "doctor.h"
#include "doctor_verdict.h"
#include "link/hid_devices_windows.h"
#include "link/node_access.h"
#include "link/open_check.h"
#include "link/programmer_identity.h"

// On Windows every user reaches the HID class's devices: no rule, seat or rights to look at.
// What stands in the way is another program holding the device, or a device that fails.
namespace cli {

namespace {

// The number sits in brackets after the system's text, so an error of 5 reads as that text
// followed by "[5]". It stays readable even where the text is in another language.
QString openError(const hidlink::NodeAccess& node) {
  const auto error = static_cast<unsigned long>(node.openError);
  return QStringLiteral("%1 [%2]")
      .arg(QString::fromStdString(hidlink::windows::errorText(error)))
      .arg(error);
}

// Puts one device in exactly one group of the findings: counted in otherUsage, listed in usable or
// listed in failed. verdict() and the exit code rest on these groups, so each path through here
// has to fill one.
void examine(hidlink::HidBackend& backend, const hidlink::HidDeviceInfo& info,
             DoctorFindings& findings, QStringList& lines) {
  const QString path = QString::fromStdString(info.path);
  const bool programmer = hidlink::hasProgrammerIdentity(info);
  lines << deviceLine(info, programmer);
  // The vendor and product numbers match but the identity does not, so the device is counted and
  // left unopened.
  if (!programmer) {
    ++findings.otherUsage;
    return;
  }
  if (hidlink::openProblem(backend, info) == hidlink::OpenProblem::none) {
    lines << QCoreApplication::translate("pelnovo-cli", "  opens: yes");
    findings.usable << path;
    return;
  }
  // openProblem() says only that the open failed; the error number comes from a separate
  // nodeAccess() query on the same path.
  lines << QCoreApplication::translate("pelnovo-cli", "  opens: no (%1)")
               .arg(openError(hidlink::nodeAccess(info.path)));
  findings.failed << path;
}

// "Nothing found" needs all three groups empty: a device counted under otherUsage alone still goes
// to doctorVerdict(). The UdevRule passed there is empty, as Windows has no udev.
QString verdict(const DoctorFindings& findings) {
  const bool nothingFound =
      findings.usable.isEmpty() && findings.failed.isEmpty() && findings.otherUsage == 0;
  if (!nothingFound) return doctorVerdict(findings, UdevRule{}, true);
  return QCoreApplication::translate(
      "pelnovo-cli",
      "verdict: no programmer found; fix: plug it in and check that Device Manager lists it "
      "under Human Interface Devices (hardware ID HID\\VID_16C0&PID_0480)");
}

}  // namespace

DoctorReport diagnose(hidlink::HidBackend& backend) {
  DoctorReport report;
  report.lines << QCoreApplication::translate(
      "pelnovo-cli", "HID: the system's own HID class driver (hid.dll, setupapi.dll)");
  DoctorFindings findings;
  for (const hidlink::HidDeviceInfo& info : backend.enumerate())
    if (info.vendorId == hidlink::programmerVendorId &&
        info.productId == hidlink::programmerProductId)
      examine(backend, info, findings, report.lines);
  report.lines << verdict(findings);
  // One usable programmer is enough for success, even when others are listed as failed.
  report.code = findings.usable.isEmpty() ? ExitCode::noProgrammer : ExitCode::success;
  return report;
}

}  // namespace cli
