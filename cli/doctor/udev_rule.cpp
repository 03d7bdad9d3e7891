// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "doctor/udev_rule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "link/open_check.h"

namespace cli {

namespace {

const QString ruleFile = QLatin1String(hidlink::programmerRuleFile);

// Where udev reads rules from, the administrator's folders first.
const QStringList& ruleFolders() {
  static const QStringList folders{adminRuleFolder, "/run/udev/rules.d",
                                   "/usr/local/lib/udev/rules.d", "/usr/lib/udev/rules.d",
                                   "/lib/udev/rules.d"};
  return folders;
}

std::optional<QString> installedRule() {
  for (const QString& folder : ruleFolders()) {
    const QString file = folder + '/' + ruleFile;
    if (QFileInfo::exists(file)) return file;
  }
  return std::nullopt;
}

// An install under a prefix udev does not read (/opt, a home folder) still holds the rule.
std::optional<QString> ruleBesideProgram() {
#ifdef PELNOVO_RULES_FROM_PROGRAM
  const QString file = QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                                           .filePath(PELNOVO_RULES_FROM_PROGRAM "/" + ruleFile));
  if (QFileInfo(file).isFile()) return file;
#endif
  return std::nullopt;
}

}  // namespace

UdevRule findUdevRule() {
  UdevRule rule{installedRule(), ruleBesideProgram()};
  if (!rule.copy) rule.copy = rule.installed;
  return rule;
}

}  // namespace cli
