// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <utility>
#include <vector>

#include "app/application_title.h"
#include "app/error_box_text.h"
#include "app/image_file_dialogs.h"
#include "app/qt_user_dialogs.h"
#include "app/ui_texts.h"
#include "support/qt_printers.h"

namespace {

// Runs `inspect` on the modal window of type Window as soon as it is up, inside the window's
// own event loop; `inspect` closes it.
template <typename Window, typename Inspect>
void whenShown(Inspect inspect) {
  // On the heap because it outlives this function: whenShown returns before the window exists, and
  // the caller then makes the blocking dialog call whose event loop fires the timer.
  auto* timer = new QTimer;
  // An interval of 0 fires on each pass of the event loop, so the window is polled for rather than
  // awaited for a guessed time.
  timer->setInterval(0);
  // The timer pointer and `inspect` are captured by value since this frame is gone when the lambda
  // runs. What `inspect` itself captures by reference stays alive, as the test is still blocked
  // inside the dialog call.
  QObject::connect(timer, &QTimer::timeout, [timer, inspect]() mutable {
    auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
    // No modal window yet, or one of another type: keep the timer going and look again on the next
    // pass.
    if (window == nullptr) return;
    // Stopped before `inspect` runs: inspectors that wait with qWaitFor process events, and a
    // timer still running would call `inspect` a second time from inside the first call.
    timer->stop();
    // Deleted later rather than at once, because its own timeout signal is still being delivered
    // here.
    timer->deleteLater();
    inspect(window);
  });
  timer->start();
}

// One row of the table below: `text` goes into errorBoxText and `shown` is what must come out,
// both in UTF-8. `name` becomes the test's suffix.
struct FullStopCase {
  const char* name;
  const char* text;
  const char* shown;
  // GoogleTest finds this friend by argument lookup and prints the case's name in place of the
  // struct's raw bytes.
  friend void PrintTo(const FullStopCase& c, std::ostream* out) { *out << c.name; }
};

class ErrorBoxText : public testing::TestWithParam<FullStopCase> {};

// The rule is a comparison of character codes: a full stop is added when the last character's code
// is greater than that of the full stop, 0x2E. Other closing marks are not looked for by name;
// they stay as they are because their codes are lower.
TEST_P(ErrorBoxText, EndsInAFullStopWhenTheLastCharacterIsAboveIt) {
  EXPECT_EQ(errorBoxText(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().shown));
}

// The cases sit around the limit 0x2E. The hyphen is 0x2D and stays bare, the slash is 0x2F and
// gains a full stop, and the full stop itself is not doubled. The bracket (0x29) and the
// exclamation mark (0x21) are below it, Cyrillic letters far above. An empty text has no last
// character and stays empty.
INSTANTIATE_TEST_SUITE_P(
    Texts, ErrorBoxText,
    testing::Values(FullStopCase{"Letter", "Stream write error", "Stream write error."},
                    FullStopCase{"FullStop", "Cannot save readonly file a.bin.",
                                 "Cannot save readonly file a.bin."},
                    FullStopCase{"Bracket", "Cannot open a.\r\n(No such file.)",
                                 "Cannot open a.\r\n(No such file.)"},
                    FullStopCase{"Exclamation", "Disk full!", "Disk full!"},
                    FullStopCase{"HyphenJustBelow", "Ends in -", "Ends in -"},
                    FullStopCase{"SlashJustAbove", "Ends in /", "Ends in /."},
                    FullStopCase{"Cyrillic", "Ошибка", "Ошибка."}, FullStopCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// showError blocks until the box closes, so the inspector copies the box's properties into locals
// while it is up, and the expectations run on the copies after the call returns.
TEST(ErrorBox, IsModalWithTheErrorIconOkAndTheProgramsTitle) {
  QtUserDialogs dialogs;
  bool modal = false;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QString title;
  QString text;
  whenShown<QMessageBox>([&](QMessageBox* box) {
    modal = box->isModal();
    icon = box->icon();
    buttons = box->standardButtons();
    title = box->windowTitle();
    text = box->text();
    // The click ends the box's event loop; without it showError would not return and the test
    // would hang.
    box->button(QMessageBox::Ok)->click();
  });

  // Passed without a full stop and expected with one below, which shows that the box's text goes
  // through the errorBoxText rule.
  dialogs.showError(QStringLiteral("Stream write error"));

  EXPECT_TRUE(modal);
  EXPECT_EQ(icon, QMessageBox::Critical);
  // Compares the whole set of buttons, so a further button beside OK would fail here.
  EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_EQ(title, applicationTitle());
  EXPECT_EQ(text, QStringLiteral("Stream write error."));
}

// Reads the names in the folder the dialog shows. It finds the view by the object name that Qt's
// own widget dialog gives it; without such a view the list is empty, so a wait on it times out
// instead of crashing. The names are sorted, so that comparisons do not depend on the order in the
// view.
QStringList listedFiles(QFileDialog* dialog) {
  auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
  QStringList names;
  if (list == nullptr) return names;
  // Rows are counted under the view's root index, which is the folder shown, and not under the
  // model's top, which is the root of the file system.
  for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
    names << list->model()->index(row, 0, list->rootIndex()).data().toString();
  names.sort();
  return names;
}

// Gives each test a fresh temporary folder and a `choice` prepared for loading. `choice` carries
// data both ways: the dialog takes its title, folder and filters from it, and the tests read the
// picked name and filter back from it.
class FileDialog : public testing::Test {
 protected:
  QTemporaryDir folder;
  QtUserDialogs dialogs;
  UserDialogs::FileChoice choice;

  void SetUp() override {
    // One file the first filter matches, one with an extension that none of the specific filters
    // has, and one with no extension. The temporary QFile closes at the end of the statement and
    // leaves an empty file behind.
    for (const char* name : {"dump.bin", "notes.txt", "nodot"})
      QFile(folder.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
    prepareImageFileDialog(choice, ui::loadDialogTitle);
    // Set after prepareImageFileDialog, so that the temporary folder holds whatever the
    // preparation put there.
    choice.directory = folder.path();
  }
};

TEST_F(FileDialog, ShowsTheFilterCaptionsAndListsEveryFileUnderAllFiles) {
  QString title;
  QStringList captions;
  QStringList binaries;
  QStringList everything;
  whenShown<QFileDialog>([&](QFileDialog* dialog) {
    title = dialog->windowTitle();
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    // The null check is part of the loop condition: without the combo box the captions stay empty
    // and the comparison below fails, rather than the loop crashing.
    for (int i = 0; types != nullptr && i < types->count(); ++i) captions << types->itemText(i);
    // The dialog's model fills in the background, so the listing is polled. Each attempt assigns
    // `binaries`, which leaves the last listing for the exact comparison after the dialog has
    // closed.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return (binaries = listedFiles(dialog)).contains(u"dump.bin"); }));
    // Under the first filter `nodot` is hidden, so its appearance tells that the listing under the
    // second filter has arrived.
    dialog->selectNameFilter(choice.nameFilters[1]);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return (everything = listedFiles(dialog)).contains(u"nodot"); }));
    dialog->reject();
  });

  // The inspector rejects the dialog, and a rejected dialog must report false.
  EXPECT_FALSE(dialogs.chooseOpenFile(choice));

  EXPECT_EQ(title, QString::fromUtf8("Загрузить файл в буфер"));
  EXPECT_EQ(captions,
            (QStringList{QStringLiteral("binaries(*.bin)"), QStringLiteral("All Files(*.*)"),
                         QStringLiteral("Intel HEX(*.hex;*.ihx)"),
                         QStringLiteral("Motorola S-record(*.srec;*.s19;*.s28;*.s37;*.mot)")}));
  // Equality and not mere presence: notes.txt and nodot must be absent under the first filter.
  EXPECT_EQ(binaries, QStringList{QStringLiteral("dump.bin")});
  EXPECT_EQ(everything, (QStringList{QStringLiteral("dump.bin"), QStringLiteral("nodot"),
                                     QStringLiteral("notes.txt")}));
}

// Two dialogs in a row share one `choice`. The first is accepted with the second filter picked,
// which must be written back to `choice`; the second is opened after a new preparation and must
// start on that filter.
TEST_F(FileDialog, TypedNameGetsTheSuffixAndTheChosenFilterComesBackNextTime) {
  QString offeredFilter;
  whenShown<QFileDialog>([&](QFileDialog* dialog) {
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (types != nullptr) QTest::keyClick(types, Qt::Key_Down);  // as the user picks it
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // Closes the dialog when the field is missing, so that the test fails at the assertion below
    // instead of hanging in the dialog.
    if (name == nullptr) return dialog->reject();
    QTest::keyClicks(name, QStringLiteral("picked"));
    QTest::keyClick(name, Qt::Key_Return);
  });
  ASSERT_TRUE(dialogs.chooseSaveFile(choice));
  // "All Files" has no extension to give, yet the bare name `picked` comes back as `picked.bin`.
  EXPECT_EQ(choice.fileName, folder.filePath(QStringLiteral("picked.bin")));
  EXPECT_EQ(choice.selectedNameFilter, choice.nameFilters[1]);

  // Run on the same `choice`: the preparation may replace the title, but must keep the
  // selectedNameFilter the first dialog left.
  prepareImageFileDialog(choice, ui::saveDialogTitle);
  whenShown<QFileDialog>([&](QFileDialog* dialog) {
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    // Read from the combo box, so it is the filter the user would see and not just the value held
    // in `choice`.
    if (types != nullptr) offeredFilter = types->currentText();
    dialog->reject();
  });
  EXPECT_FALSE(dialogs.chooseSaveFile(choice));
  EXPECT_EQ(offeredFilter, QStringLiteral("All Files(*.*)"));
}

// Picked as the user picks it, a text format's filter names the file typed without an
// extension after that format.
TEST_F(FileDialog, TypedNameTakesTheExtensionOfATextFormatsFilter) {
  whenShown<QFileDialog>([&](QFileDialog* dialog) {
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (types == nullptr || name == nullptr) return dialog->reject();
    // Two steps down from the first filter: index 0 to 1 is "All Files", 1 to 2 is Intel HEX.
    QTest::keyClick(types, Qt::Key_Down);
    QTest::keyClick(types, Qt::Key_Down);
    QTest::keyClicks(name, QStringLiteral("picked"));
    QTest::keyClick(name, Qt::Key_Return);
  });
  ASSERT_TRUE(dialogs.chooseSaveFile(choice));
  // The Intel HEX filter lists *.hex before *.ihx, and the name gets the first of them.
  EXPECT_EQ(choice.fileName, folder.filePath(QStringLiteral("picked.hex")));
  EXPECT_EQ(choice.selectedNameFilter, choice.nameFilters[2]);
}

// One name typed into the load dialog and the file that must come back, both relative to the
// fixture's folder.
struct TypedLoadCase {
  const char* name;
  const char* typed;  // in the dialog's folder
  const char* loaded;
  friend void PrintTo(const TypedLoadCase& c, std::ostream* out) { *out << c.name; }
};

// Adds the parameter through WithParamInterface because FileDialog already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class TypedLoadName : public FileDialog, public testing::WithParamInterface<TypedLoadCase> {};

// A load takes the file named when there is one; the extension is added only to a name of
// no file, and only when the name with it is a file.
TEST_P(TypedLoadName, LoadsTheFileNamedAndAddsTheExtensionOnlyForAFileThatHasIt) {
  // Added to the files from SetUp. `both` and `both.bin` exist side by side, to show which one
  // wins; `eeprom` has no twin with an extension.
  for (const char* name : {"eeprom", "both", "both.bin"})
    QFile(folder.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
  whenShown<QFileDialog>([&](QFileDialog* dialog) {
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name == nullptr) return dialog->reject();
    QTest::keyClicks(name, QString::fromLatin1(GetParam().typed));
    QTest::keyClick(name, Qt::Key_Return);
  });
  // True is required for `missing` as well: the dialog accepts a name of no file and hands it
  // back, rather than refusing it.
  ASSERT_TRUE(dialogs.chooseOpenFile(choice));
  EXPECT_EQ(choice.fileName, folder.filePath(QString::fromLatin1(GetParam().loaded)));
}

// `both` is a file, so `both.bin` is not taken. `dump` is no file but `dump.bin` is, so the
// extension is added. Neither `missing` nor `missing.bin` exists, so the name comes back as typed.
INSTANTIATE_TEST_SUITE_P(
    Names, TypedLoadName,
    testing::Values(TypedLoadCase{"AFileWithoutAnExtension", "eeprom", "eeprom"},
                    TypedLoadCase{"AFileBesideOneWithTheExtension", "both", "both"},
                    TypedLoadCase{"ANameOfNoFileWhoseExtendedNameIsOne", "dump", "dump.bin"},
                    TypedLoadCase{"ANameOfNoFileAtAll", "missing", "missing"},
                    TypedLoadCase{"ANameWithItsExtension", "dump.bin", "dump.bin"}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever the session's locale, the columns read in the program's, and none is cut short.
TEST_F(FileDialog, ColumnsReadInTheDefaultLocaleAndNoneIsCutShort) {
  // A default-constructed QLocale is the default of this moment; it is kept to be put back after
  // the dialog.
  const QLocale before;
  const QLocale russian(QLocale::Russian, QLocale::Russia);
  QLocale::setDefault(russian);
  QFile sized(folder.filePath(QStringLiteral("dump.bin")));
  ASSERT_TRUE(sized.open(QIODevice::WriteOnly));
  // Replaces the empty dump.bin from SetUp, so that the size column has a known value to show.
  ASSERT_EQ(sized.write(QByteArray(300, '\0')), 300);
  // Closed before the dialog opens, so that the bytes are on disk and the size and date it reads
  // are final.
  sized.close();
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
  QString size;
  QString folderType;
  QString date;
  // For each cell checked, the width it has and the width its text needs. Both are measured while
  // the dialog is up and compared after it has closed.
  std::vector<std::pair<int, int>> widthAndNeed;
  whenShown<QFileDialog>([&](QFileDialog* dialog) {
    auto* details = dialog->findChild<QTreeView*>();
    if (details == nullptr) return dialog->reject();
    // Finds a row by the name in column 0 and returns that row's cell in `column`, or an invalid
    // index while the row is not there. It searches afresh on every call, since rows may come and
    // move while the folder is being read.
    const auto cellOf = [details](const char* name, int column) {
      const QModelIndex root = details->rootIndex();
      for (int row = 0; row < details->model()->rowCount(root); ++row) {
        const QModelIndex index = details->model()->index(row, column, root);
        if (index.siblingAtColumn(0).data().toString() == QLatin1String(name)) return index;
      }
      return QModelIndex();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return cellOf("sub", 0).isValid(); }));
    // The file model's columns after the name are 1 for the size, 2 for the type and 3 for the
    // date.
    size = cellOf("dump.bin", 1).data().toString();
    folderType = cellOf("sub", 2).data().toString();
    date = cellOf("dump.bin", 3).data().toString();
    for (const char* name : {"dump.bin", "sub"})
      for (int column = 1; column < 4; ++column) {
        const QModelIndex index = cellOf(name, column);
        // The need is the bare advance of the text without the cell's margins, so the check asks
        // for the least room in which the text is not cut.
        widthAndNeed.emplace_back(
            details->visualRect(index).width(),
            details->fontMetrics().horizontalAdvance(index.data().toString()));
      }
    dialog->reject();
  });
  EXPECT_FALSE(dialogs.chooseOpenFile(choice));
  // Put back before the expectations, which name `russian` outright and do not lean on the
  // default.
  QLocale::setDefault(before);

  EXPECT_EQ(size, russian.formattedDataSize(300, 2, QLocale::DataSizeTraditionalFormat));
  EXPECT_EQ(folderType, QString::fromUtf8("Папка"));
  EXPECT_EQ(date, russian.toString(QFileInfo(sized).lastModified(), QLocale::ShortFormat));
  // Two names times columns 1 to 3 makes six pairs. Without this check an empty list would pass
  // the loop below with nothing measured.
  ASSERT_EQ(widthAndNeed.size(), 6u);
  for (const auto& [width, need] : widthAndNeed) EXPECT_GE(width, need);
}

// The type column comes from the name: a file is never read to describe it, as one that
// blocks on read (/proc/kmsg) would hang the listing and then the window.
TEST_F(FileDialog, TypeColumnComesFromTheNameAlone) {
  // Gives the existing `nodot` the content of a PDF: its name says nothing of a type while its
  // bytes do, so the two ways of telling a type give different answers.
  QFile pdf(folder.filePath(QStringLiteral("nodot")));
  ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
  ASSERT_GT(pdf.write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n"), 0);
  pdf.close();
  choice.selectedNameFilter = choice.nameFilters[1];  // every file
  const QMimeDatabase mimeTypes;
  // The default lookup also reads the content, and must say PDF here. If it did not, a dialog that
  // reads files could pass unnoticed.
  ASSERT_EQ(mimeTypes.mimeTypeForFile(pdf.fileName()).name(), QStringLiteral("application/pdf"))
      << "this Qt does not tell the content's type, so the test shows nothing";
  QString type;
  whenShown<QFileDialog>([&](QFileDialog* dialog) {
    auto* details = dialog->findChild<QTreeView*>();
    if (details == nullptr) return dialog->reject();
    // Empty both while the row is missing and while its type is not known yet, so one wait covers
    // the two.
    const auto typeOf = [details](const QString& name) {
      const QModelIndex root = details->rootIndex();
      for (int row = 0; row < details->model()->rowCount(root); ++row) {
        const QModelIndex index = details->model()->index(row, 2, root);
        if (index.siblingAtColumn(0).data().toString() == name) return index.data().toString();
      }
      return QString();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return !typeOf(QStringLiteral("nodot")).isEmpty(); }));
    type = typeOf(QStringLiteral("nodot"));
    dialog->reject();
  });
  EXPECT_FALSE(dialogs.chooseOpenFile(choice));

  EXPECT_NE(type, mimeTypes.mimeTypeForName(QStringLiteral("application/pdf")).comment());
  // MatchExtension looks at the name alone, which makes this the description a dialog that leaves
  // the content unread would show.
  EXPECT_EQ(
      type,
      mimeTypes.mimeTypeForFile(QStringLiteral("nodot"), QMimeDatabase::MatchExtension).comment());
}

// A generous bound: a dialog that reads the files under /proc hangs rather than lags.
TEST_F(FileDialog, ListsAKernelFolderWithinABound) {
  if (!QFileInfo::exists(QStringLiteral("/proc/version"))) GTEST_SKIP() << "no /proc here";
  choice.directory = QStringLiteral("/proc");
  choice.selectedNameFilter = choice.nameFilters[1];  // every file
  bool listed = false;
  whenShown<QFileDialog>([&](QFileDialog* dialog) {
    auto* details = dialog->findChild<QTreeView*>();
    if (details == nullptr) return dialog->reject();
    // Done when there are rows, each has a type text, and `version` is among them. The row count
    // rules out an empty listing, and `version` shows that the listing is really of /proc.
    const auto everyTypeShown = [details] {
      const QModelIndex root = details->rootIndex();
      const int rows = details->model()->rowCount(root);
      for (int row = 0; row < rows; ++row)
        if (details->model()->index(row, 2, root).data().toString().isEmpty()) return false;
      return rows > 0 && listedFiles(qobject_cast<QFileDialog*>(details->window()))
                             .contains(QStringLiteral("version"));
    };
    // Up to 20 seconds, in milliseconds. The result is kept and the dialog is rejected in either
    // case, so a slow listing ends in a failed expectation.
    listed = QTest::qWaitFor(everyTypeShown, 20'000);
    dialog->reject();
  });
  EXPECT_FALSE(dialogs.chooseOpenFile(choice));
  EXPECT_TRUE(listed);
}

// Qt remembers the last folder for all Qt programs of the user; a kernel folder remembered
// there would be listed at once by the next dialog of any of them.
TEST_F(FileDialog, LeavesNoKernelFolderAsTheLastVisited) {
  if (!QFileInfo::exists(QStringLiteral("/proc/version"))) GTEST_SKIP() << "no /proc here";
  QTemporaryDir settings;
  // Points the user's settings at a temporary folder, so the test neither reads nor changes the
  // real ones. It must come before the dialog, as it affects QSettings objects created later.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  whenShown<QFileDialog>([&](QFileDialog* dialog) {
    // Goes to /proc within the open dialog, as a user browsing there would, and then cancels; a
    // cancelled dialog must leave no trace of the folder either.
    dialog->setDirectory(QStringLiteral("/proc"));
    dialog->reject();
  });
  EXPECT_FALSE(dialogs.chooseOpenFile(choice));

  // Qt keeps its file dialog's state under the organization name QtProject, in the key read below.
  // If nothing was stored, the URL is empty and the check holds.
  const QSettings remembered(QSettings::UserScope, QStringLiteral("QtProject"));
  const QUrl lastVisited = remembered.value(QStringLiteral("FileDialog/lastVisited")).toUrl();
  EXPECT_FALSE(lastVisited.toLocalFile().startsWith(QStringLiteral("/proc")))
      << lastVisited.toString().toStdString();
}

}  // namespace
