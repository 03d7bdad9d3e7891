// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt_user_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>

#include "application_title.h"
#include "error_box_text.h"
#include "image_file_dialogs.h"
#include "kernel_folders.h"
#include "localised_file_columns.h"
#include "name_only_file_icons.h"
#include "ui_texts.h"

namespace {

// Qt's own translation gives the buttons their Russian names; without it, name them here.
void sayInWindowLanguage(QAbstractButton* button, const char* english, const char* russian) {
  if (button != nullptr && button->text().remove(u'&') == QLatin1String(english))
    button->setText(ui::text(russian));
}

// With the filters' details hidden, some Qt versions hand back only the caption shown.
QString chosenNameFilter(const QFileDialog& dialog, const QStringList& filters) {
  const QString chosen = dialog.selectedNameFilter();
  for (const QString& filter : filters)
    if (filter == chosen || filter.startsWith(chosen + QStringLiteral(" ("))) return filter;
  return chosen;
}

// The extension of the filter chosen, for a name typed without one; the filter of every file
// has none of its own and gives the dialog's.
QString filterSuffix(const QFileDialog& dialog, const UserDialogs::FileChoice& choice) {
  const QString first = firstFilterPattern(chosenNameFilter(dialog, choice.nameFilters));
  const QString suffix = first.startsWith(QLatin1String("*.")) ? first.mid(2) : QString();
  return suffix.isEmpty() || suffix.contains(u'*') ? choice.defaultSuffix : suffix;
}

// A name typed without an extension takes the one of the filter chosen, so that a file saved
// as Intel HEX is named as one.
void followFilterSuffix(QFileDialog& dialog, const UserDialogs::FileChoice& choice) {
  const auto follow = [&dialog, &choice] { dialog.setDefaultSuffix(filterSuffix(dialog, choice)); };
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
  follow();
}

// A file to load is the one named when it exists, whatever its name; only a name of no file
// gets the extension, and only when that names one.
QString fileToLoad(const QString& named, const QString& suffix) {
  const QString withSuffix = named + u'.' + suffix;
  if (QFileInfo::exists(named) || suffix.isEmpty() || QFileInfo(named).fileName().contains(u'.') ||
      !QFileInfo::exists(withSuffix))
    return named;
  return withSuffix;
}

// Wide enough for a name, a size, a type and a date side by side, none cut short.
constexpr QSize fileDialogSize{760, 440};
constexpr int placesWidth = 160;  // room for "Компьютер" and a user name

// Qt's own dialog keeps fixed column widths that cut a date short; fit them to their contents
// and give the name the rest. A native dialog has no such widgets, and nothing happens.
void fitColumns(QFileDialog& dialog) {
  if (auto* details = dialog.findChild<QTreeView*>()) {
    QHeaderView* header = details->header();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  if (auto* split = dialog.findChild<QSplitter*>())
    split->setSizes({placesWidth, fileDialogSize.width() - placesWidth});
}

// Qt remembers the last folder for every Qt program of the user. A kernel folder left there
// would make the next dialog list it at once; the folder this one opened in is remembered
// instead.
void rememberNoKernelFolder(QFileDialog& dialog, const QString& openedIn) {
  if (isKernelFolder(dialog.directory().absolutePath())) dialog.setDirectory(openedIn);
}

bool runFileDialog(QWidget* parent, UserDialogs::FileChoice& choice, QFileDialog::AcceptMode mode) {
  // Qt's own dialog, whose types come from the names alone: a native one may read each file
  // to describe it. The icons outlive the dialog, which asks for them until it is gone.
  NameOnlyFileIcons icons;
  QFileDialog dialog(parent, choice.title, choice.directory);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setIconProvider(&icons);
  dialog.setProxyModel(new LocalisedFileColumns(&dialog));
  dialog.resize(fileDialogSize);
  fitColumns(dialog);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setOption(QFileDialog::HideNameFilterDetails);  // filters are "caption (patterns)"
  dialog.setNameFilters(choice.nameFilters);
  if (!choice.selectedNameFilter.isEmpty()) dialog.selectNameFilter(choice.selectedNameFilter);
  // The dialog itself would add the extension to any name typed without one, an existing
  // file's too; a load adds it here, once the name is known to name no file.
  if (mode == QFileDialog::AcceptSave) followFilterSuffix(dialog, choice);
  if (!choice.fileName.isEmpty()) dialog.selectFile(choice.fileName);
  const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  rememberNoKernelFolder(dialog, choice.directory);
  if (!accepted) return false;
  choice.fileName = dialog.selectedFiles().constFirst();
  if (mode == QFileDialog::AcceptOpen)
    choice.fileName = fileToLoad(choice.fileName, filterSuffix(dialog, choice));
  choice.selectedNameFilter = chosenNameFilter(dialog, choice.nameFilters);
  return true;
}

}  // namespace

void QtUserDialogs::showMessage(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, window_);
  box.exec();
}

void QtUserDialogs::showError(const QString& text) {
  QMessageBox box(QMessageBox::Critical, applicationTitle(), errorBoxText(text), QMessageBox::Ok,
                  window_);
  box.exec();
}

bool QtUserDialogs::askYesNo(const QString& question) {
  QMessageBox box(QMessageBox::Question, applicationTitle(), question,
                  QMessageBox::Yes | QMessageBox::No, window_);
  sayInWindowLanguage(box.button(QMessageBox::Yes), "Yes", ui::yesText);
  sayInWindowLanguage(box.button(QMessageBox::No), "No", ui::noText);
  return box.exec() == QMessageBox::Yes;
}

bool QtUserDialogs::chooseOpenFile(FileChoice& choice) {
  return runFileDialog(window_, choice, QFileDialog::AcceptOpen);
}

bool QtUserDialogs::chooseSaveFile(FileChoice& choice) {
  return runFileDialog(window_, choice, QFileDialog::AcceptSave);
}
