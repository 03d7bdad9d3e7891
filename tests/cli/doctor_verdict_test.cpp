// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// doctor's last line for each situation: the fix it gives must work as written, from any folder.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "cli/doctor/doctor_verdict.h"

namespace {

// Runs the function that words doctor's verdict on made-up findings, so no programmer, udev or
// seat is needed. Each row gives the device paths found, where the udev rule is and whether the
// user is at a seat, then lists fragments the verdict must and must not contain. Fragments are
// looked up one by one, so their order in the text is not checked.
struct VerdictCase {
  const char* name;
  cli::DoctorFindings findings;
  cli::UdevRule rule;
  bool atSeat;
  std::vector<const char*> says;
  std::vector<const char*> neverSays;
  friend void PrintTo(const VerdictCase& c, std::ostream* out) { *out << c.name; }
};

class DoctorVerdict : public testing::TestWithParam<VerdictCase> {};

// The commands are only compared as text, nothing here runs them; a change of wording in the
// verdict has to be matched in the table.
TEST_P(DoctorVerdict, GivesAFixThatWorksAsWritten) {
  const VerdictCase& c = GetParam();
  const QString verdict = cli::doctorVerdict(c.findings, c.rule, c.atSeat);
  for (const char* part : c.says)
    EXPECT_TRUE(verdict.contains(QString::fromUtf8(part))) << part << "\n" << verdict.toStdString();
  // The forbidden fragments catch advice that belongs to another situation, such as a copy command
  // when there is no file to copy.
  for (const char* part : c.neverSays)
    EXPECT_FALSE(verdict.contains(QString::fromUtf8(part))) << part << "\n"
                                                            << verdict.toStdString();
}

// udev reads both this folder and /etc/udev/rules.d, and a file in /etc replaces one of the same
// name here. That is why the copy in the fix keeps the file name.
const QString packaged = "/usr/lib/udev/rules.d/70-pelnovo-programmer.rules";
const QString administrators = "/etc/udev/rules.d/70-pelnovo-programmer.rules";
// udev does not read this folder, so a rule lying here has no effect until it is copied.
const QString underOpt = "/opt/pelnovo/lib/udev/rules.d/70-pelnovo-programmer.rules";

// In the findings the first list holds the usable paths and the second the denied ones. With
// hidraw1 usable and hidraw0 denied there are still two programmers, so the verdict asks for
// --device but offers hidraw1 alone. In the rule, the first path is the installed one and the
// second the copy to take: empty plus underOpt gives a sudo cp from /opt. Without a seat the fix
// goes through the plugdev group, and the copy step drops out when the rule is already in /etc.
INSTANTIATE_TEST_SUITE_P(
    Situations, DoctorVerdict,
    testing::Values(
        VerdictCase{"oneProgrammer",
                    {{"/dev/hidraw0"}, {}, {}, 0},
                    {packaged, packaged},
                    true,
                    {"verdict: ready; the programmer at /dev/hidraw0 can be used"},
                    {"--device"}},
        VerdictCase{"twoProgrammersNeedDeviceOrAll",
                    {{"/dev/hidraw0", "/dev/hidraw1"}, {}, {}, 0},
                    {packaged, packaged},
                    true,
                    {"verdict: ready, with several programmers", "--device PATH", "--all",
                     "usable: /dev/hidraw0, /dev/hidraw1"},
                    {}},
        VerdictCase{"aSecondProgrammerDeniedStillNeedsDevice",
                    {{"/dev/hidraw1"}, {"/dev/hidraw0"}, {}, 0},
                    {packaged, packaged},
                    true,
                    {"several programmers", "--device", "usable: /dev/hidraw1"},
                    {"/dev/hidraw0"}},
        VerdictCase{"noRuleCopiesTheOneBesideTheProgram",
                    {{}, {"/dev/hidraw0"}, {}, 0},
                    {{}, underOpt},
                    true,
                    {"verdict: no access to /dev/hidraw0; fix: sudo cp "
                     "/opt/pelnovo/lib/udev/rules.d/70-pelnovo-programmer.rules "
                     "/etc/udev/rules.d/ && sudo udevadm control --reload-rules"},
                    {"link/linux/70"}},
        VerdictCase{"noRuleAndNoCopySaysWhereToPutIt",
                    {{}, {"/dev/hidraw0"}, {}, 0},
                    {},
                    true,
                    {"70-pelnovo-programmer.rules", "into /etc/udev/rules.d",
                     "sudo udevadm control --reload-rules"},
                    {"sudo cp"}},
        VerdictCase{"noSeatCopiesThePackagedRuleToTheAdministratorsFolder",
                    {{}, {"/dev/hidraw0"}, {}, 0},
                    {packaged, packaged},
                    false,
                    {"sudo cp /usr/lib/udev/rules.d/70-pelnovo-programmer.rules /etc/udev/rules.d/",
                     "GROUP=\"plugdev\", MODE=\"0660\" to the rule's line in "
                     "/etc/udev/rules.d/70-pelnovo-programmer.rules",
                     "sudo usermod -aG plugdev $USER"},
                    {}},
        VerdictCase{"noSeatWithTheRuleInTheAdministratorsFolderEditsIt",
                    {{}, {"/dev/hidraw0"}, {}, 0},
                    {administrators, administrators},
                    false,
                    {"GROUP=\"plugdev\", MODE=\"0660\" to the rule's line in "
                     "/etc/udev/rules.d/70-pelnovo-programmer.rules",
                     "sudo usermod -aG plugdev $USER"},
                    {"sudo cp"}},
        VerdictCase{"ruleAndSeatButNoAccess",
                    {{}, {"/dev/hidraw0"}, {}, 0},
                    {packaged, packaged},
                    true,
                    {"although the rule is installed", "sudo udevadm trigger"},
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
