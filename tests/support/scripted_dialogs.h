// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

#include "app/user_dialogs.h"

// Answers the window's questions from a script and records what it was shown.
class ScriptedDialogs : public UserDialogs {
 public:
  QStringList messages;
  QStringList errors;
  QStringList questions;
  std::deque<bool> answers;                  // Yes/No, in order; empty: No
  std::deque<std::optional<QString>> files;  // chosen file names; nullopt or empty: Cancel
  std::deque<QString> filters;               // filters chosen on OK, in order; empty: as offered
  std::vector<FileChoice> openSetups;        // each dialog's settings as it was shown
  std::vector<FileChoice> saveSetups;

  void showMessage(const QString& text) override { messages << text; }
  void showError(const QString& text) override { errors << text; }
  bool askYesNo(const QString& question) override {
    questions << question;
    if (answers.empty()) return false;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }
  bool chooseOpenFile(FileChoice& choice) override {
    openSetups.push_back(choice);
    return choose(choice);
  }
  bool chooseSaveFile(FileChoice& choice) override {
    saveSetups.push_back(choice);
    return choose(choice);
  }

 private:
  bool choose(FileChoice& choice) {
    if (files.empty()) return false;
    const auto file = files.front();
    files.pop_front();
    if (!file) return false;
    choice.fileName = *file;
    if (!filters.empty()) {
      choice.selectedNameFilter = filters.front();
      filters.pop_front();
    }
    return true;
  }
};
