// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "doctor/doctor_verdict.h"

#include <QCoreApplication>

#include "link/open_check.h"

namespace cli {

namespace {

// Words the report's device lines and its closing verdict from facts gathered elsewhere; nothing
// here touches a device or a file. doctorVerdict ranks the findings and picks one message, handing
// the two cases with several answers to readyVerdict and deniedVerdict. A denied node is split
// further: no rule installed, a rule but no seat, or both present. The commands in the texts are
// meant to be pasted into a shell, so paths are filled in while $USER is left for the shell to
// expand.
const QString ruleFile = QLatin1String(hidlink::programmerRuleFile);

// Just the digits are upper-cased, which keeps the x of the prefix small: 0xffab gives "0xFFAB".
QString hex4(unsigned value) {
  return QStringLiteral("0x") + QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

// Needs at least one usable node, which doctorVerdict has tested before the call.
QString readyVerdict(const DoctorFindings& findings) {
  // Denied and failed programmers count as present too: one usable and one denied make 2, so the
  // user is told to choose although a single one opens. Devices with another usage are not
  // counted.
  const qsizetype programmers =
      findings.usable.size() + findings.denied.size() + findings.failed.size();
  if (programmers == 1)
    return QCoreApplication::translate("pelnovo-cli",
                                       "verdict: ready; the programmer at %1 can be used")
        .arg(findings.usable.front());
  // A chip command refuses to guess among several.
  return QCoreApplication::translate(
             "pelnovo-cli",
             "verdict: ready, with several programmers present: a chip command needs --device "
             "PATH (or SERIAL) to choose one, or --all to run on each; usable: %1")
      .arg(findings.usable.join(QStringLiteral(", ")));
}

QString noRuleVerdict(const QString& node, const UdevRule& rule) {
  // With a copy of the rule at hand the fix can be a complete command; without one the text has to
  // say where the file is to be found.
  if (rule.copy)
    return QCoreApplication::translate(
               "pelnovo-cli",
               "verdict: no access to %1; fix: sudo cp %2 %3/ && sudo udevadm control "
               "--reload-rules && sudo udevadm trigger --subsystem-match=hidraw (then plug the "
               "programmer in again)")
        .arg(node, *rule.copy, QLatin1String(adminRuleFolder));
  return QCoreApplication::translate(
             "pelnovo-cli",
             "verdict: no access to %1; fix: put the udev rule %2 (Pelnovo's package installs it "
             "in /usr/lib/udev/rules.d, its source holds it in link/linux) into %3, then: sudo "
             "udevadm control --reload-rules && sudo udevadm trigger --subsystem-match=hidraw "
             "(then plug the programmer in again)")
      .arg(node, ruleFile, QLatin1String(adminRuleFolder));
}

// udev gives the seat's user access; a session without a seat (ssh, a container) needs a group.
QString noSeatVerdict(const QString& node, const QString& installed) {
  const QString adminRule = QLatin1String(adminRuleFolder) + '/' + ruleFile;
  // A rule already in the administrator's folder can be edited in place. One found elsewhere, say
  // in /usr/lib/udev/rules.d, is copied there first: udev prefers the file of the same name in
  // /etc, and a package update does not overwrite the change.
  if (installed == adminRule)
    return QCoreApplication::translate(
               "pelnovo-cli",
               "verdict: no access to %1: the rule gives access to the user at the seat, and "
               "this session has none; fix: run Pelnovo from the desktop session, or give the "
               "group plugdev access: add GROUP=\"plugdev\", MODE=\"0660\" to the rule's line "
               "in %2, then: sudo udevadm control --reload-rules && sudo udevadm trigger "
               "--subsystem-match=hidraw && sudo usermod -aG plugdev $USER, and log in again")
        .arg(node, adminRule);
  // %2 stands twice in this text and both places get the installed path. Filling all four in one
  // call also keeps a percent sign within a path from being taken for a placeholder.
  return QCoreApplication::translate(
             "pelnovo-cli",
             "verdict: no access to %1: the rule gives access to the user at the seat, and this "
             "session has none; fix: run Pelnovo from the desktop session, or give the group "
             "plugdev access: sudo cp %2 %3/, add GROUP=\"plugdev\", MODE=\"0660\" to the "
             "rule's line in %4 (that copy takes the place of %2), then: sudo udevadm control "
             "--reload-rules && sudo udevadm trigger --subsystem-match=hidraw && sudo usermod "
             "-aG plugdev $USER, and log in again")
      .arg(node, installed, QLatin1String(adminRuleFolder), adminRule);
}

// The order of the tests matters: the first ensures that there is an installed path to dereference
// in the second. Past both, rule and seat are in place, and what remains is to have udev apply the
// rule to a node that was there before it.
QString deniedVerdict(const QString& node, const UdevRule& rule, bool atSeat) {
  if (!rule.installed) return noRuleVerdict(node, rule);
  if (!atSeat) return noSeatVerdict(node, *rule.installed);
  return QCoreApplication::translate(
             "pelnovo-cli",
             "verdict: no access to %1 although the rule is installed; fix: sudo udevadm "
             "trigger --subsystem-match=hidraw, then plug the programmer in again")
      .arg(node);
}

}  // namespace

// The caller passes in whether this is the programmer; the usage numbers are printed either way,
// so a mismatch can be seen against those named in the verdict.
QString deviceLine(const hidlink::HidDeviceInfo& info, bool programmer) {
  return QCoreApplication::translate("pelnovo-cli", "%1  usage page %2, usage %3  %4")
      .arg(QString::fromStdString(info.path), hex4(info.usagePage), hex4(info.usage),
           programmer
               ? QCoreApplication::translate("pelnovo-cli", "programmer")
               : QCoreApplication::translate(
                     "pelnovo-cli", "not the programmer: another device on the same USB IDs"));
}

// The first group that is not empty decides, from the best outcome to the worst. Denied comes
// before failed, so with one node of each the user is told how to gain access first.
QString doctorVerdict(const DoctorFindings& findings, const UdevRule& rule, bool atSeat) {
  if (!findings.usable.isEmpty()) return readyVerdict(findings);
  // Just the first denied node is named; the rule and seat advice does not depend on which node it
  // is.
  if (!findings.denied.isEmpty()) return deniedVerdict(findings.denied.front(), rule, atSeat);
  if (!findings.failed.isEmpty())
    return QCoreApplication::translate(
               "pelnovo-cli",
               "verdict: %1 cannot be opened; fix: close the program that holds it, or plug "
               "the programmer in again")
        .arg(findings.failed.front());
  // Reached when no node with the programmer's usage was seen at all, so the hint is about what is
  // plugged in and not about access.
  if (findings.otherUsage > 0)
    return QCoreApplication::translate(
        "pelnovo-cli",
        "verdict: a device with the programmer's USB IDs is present, but its usage is "
        "not the programmer's; fix: connect the programmer itself (it reports usage page "
        "0xFFAB, usage 0x0200)");
  return QCoreApplication::translate(
      "pelnovo-cli",
      "verdict: no programmer found; fix: plug it in and check that `lsusb -d 16c0:0480` "
      "lists it");
}

}  // namespace cli
