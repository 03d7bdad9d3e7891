// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <map>
#include <numeric>
#include <optional>
#include <system_error>

#include "app/chip_words.h"
#include "app/panel_status_bar.h"
#include "app/tform1.h"
#include "chip/checksum.h"
#include "file_commands_fixture.h"
#include "support/no_hid_devices.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"
#include "support/unwritable_file.h"
#include "view/hex_document.h"

namespace {

// Checks the load and save commands through the state they leave behind: view, chip image,
// checksum, document flags, error boxes and the full contents of the folder. Two parameterised
// tests run tables of cases for loading and for saving with the backup rule. Separate tests follow
// a read-only file through a refused and two successful saves, and the settings that pass between
// the window and its file dialogs. Each dialog takes its answer from dialogs.files, so answers
// must be queued in the order the dialogs open.
struct LoadCase {
  const char* name;
  std::optional<qsizetype> fileBytes;  // none: there is no such file
  bool cancel = false;
  friend void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }
};

// FileCommands already derives from testing::Test, so only the parameter interface is added here.
class LoadCommand : public FileCommands, public testing::WithParamInterface<LoadCase> {};

TEST_P(LoadCommand, TakesTheFileOrLeavesEverythingAsItWas) {
  const LoadCase& c = GetParam();
  const QString file = path(QStringLiteral("image.bin"));
  const QByteArray content = pattern(c.fileBytes.value_or(0), 5);
  if (c.fileBytes) write(QStringLiteral("image.bin"), content);
  // Makes the document modified, so the checks below can tell whether a load that took nothing
  // left the edit and its flag alone.
  ASSERT_TRUE(form.document().overwriteByte(0, 0x11));
  form.images().EditImage[1] = 0x22;  // out of step with the view until it is copied again
  const QByteArray viewBefore = form.document().bytes();
  const QString checksumBefore = shownChecksum();

  trigger("mLoadFromFile", c.cancel ? std::nullopt : std::optional(file));

  // The dialog was shown exactly once, in the cancelled case too.
  ASSERT_EQ(dialogs.openSetups.size(), 1u);
  if (c.fileBytes && !c.cancel) {
    EXPECT_EQ(dialogs.errors, QStringList());
    // The view is not cut to the chip: a 65537-byte file stays whole in it, while the image takes
    // only the first 256 bytes. An empty file leaves the view empty and the image all 0xFF.
    EXPECT_TRUE(form.document().bytes() == content) << "view holds the whole file";
    EXPECT_TRUE(editImage() == imageFrom(content));
    EXPECT_EQ(shownChecksum(), checksumOf(imageFrom(content)));
    EXPECT_EQ(form.document().fileName(), file);
    EXPECT_FALSE(form.document().isModified());
    EXPECT_FALSE(form.document().isReadOnly());
    // Saving must write the view and not the image, or the 65537-byte file would come back as 256
    // bytes and the 100-byte one padded.
    saveAs(QStringLiteral("image.bin"));
    EXPECT_EQ(contentOf(QStringLiteral("image.bin")), content) << "the whole length again";
    return;
  }
  const QStringList expectedErrors =
      c.cancel ? QStringList()
               : QStringList{QStringLiteral("Cannot open ") + file + QStringLiteral(".\r\n(") +
                             QString::fromStdString(std::generic_category().message(ENOENT)) +
                             QStringLiteral(".)")};
  EXPECT_EQ(dialogs.errors, expectedErrors);
  EXPECT_TRUE(form.document().bytes() == viewBefore);
  EXPECT_EQ(form.document().fileName(), view::HexDocument::noFileName);
  EXPECT_TRUE(form.document().isModified());
  // After a cancel the view is copied into the image again; after a failed load it is not.
  QByteArray notCopiedAgain = imageFrom(viewBefore);
  // 0x22 was put into the image only, so its survival shows that the failed load did not copy the
  // view across.
  notCopiedAgain[1] = 0x22;
  EXPECT_TRUE(editImage() == (c.cancel ? imageFrom(viewBefore) : notCopiedAgain));
  // The sum after a cancel includes the 0x11 and no 0x22; after a failed load the panel keeps the
  // text it had before the command.
  EXPECT_EQ(shownChecksum(), c.cancel ? checksumOf(imageFrom(viewBefore)) : checksumBefore);
}

INSTANTIATE_TEST_SUITE_P(Files, LoadCommand,
                         testing::Values(LoadCase{"ExactSize", capacity},
                                         LoadCase{"LongerThanAllImages", 65536 + 1},
                                         LoadCase{"Shorter", 100}, LoadCase{"Empty", 0},
                                         LoadCase{"Missing", std::nullopt},
                                         LoadCase{"Cancelled", capacity, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SaveCase {
  const char* name;
  bool loadDump;       // dump.bin loaded first
  bool edit;           // then one byte changed in the view
  bool readChip;       // then the view reloaded by a read, and the save is the read's offer
  const char* saveAs;  // dump.bin and other.bin exist, and dump.bin.bak from an earlier save
  bool backupMade;
  bool undoEdit = false;  // the edit undone again before the save
  friend void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }
};

class SaveCommand : public FileCommands, public testing::WithParamInterface<SaveCase> {};

TEST_P(SaveCommand, WritesTheViewAndBacksUpOnlyUnderTheRule) {
  const SaveCase& c = GetParam();
  const QString dump = QStringLiteral("dump.bin");
  const QString backup = QStringLiteral("dump.bin.bak");
  const QString other = QStringLiteral("other.bin");
  const QString target = QString::fromLatin1(c.saveAs);
  write(dump, pattern(capacity, 1));
  // The content differs from every pattern here, so a backup that was replaced and one that was
  // left alone can be told apart.
  write(backup, "an older backup");
  write(other, pattern(capacity, 2));
  if (c.loadDump) load(dump);
  if (c.edit) {
    // pattern(capacity, 1) holds 7 * 13 + 1 = 92 = 0x5C at this position, so writing 0x77 is a
    // real change.
    ASSERT_TRUE(form.document().overwriteByte(7, 0x77));
  }
  if (c.undoEdit) {
    ASSERT_TRUE(form.document().undo());
  }
  // Must come after the edit: the reload replaces the edited bytes, and the save then starts from
  // a freshly read view.
  if (c.readChip) read(3);
  // Taken before the save, so that the file is compared with what the view held when the command
  // began.
  const QByteArray view = form.document().bytes();

  dialogs.files.push_back(path(target));
  // The offer after a read and the menu item enter through different methods, but both take the
  // queued path and must leave the same state behind.
  if (c.readChip)
    form.SaveToFile();
  else
    form.mSaveToFileClick();

  EXPECT_EQ(dialogs.errors, QStringList());
  std::map<QString, QByteArray> expected{
      {dump, pattern(capacity, 1)},
      {backup, c.backupMade ? pattern(capacity, 1) : QByteArray("an older backup")},
      {other, pattern(capacity, 2)}};
  // Replaces the entry of an existing target or adds a fourth one. For SameNameAfterAnEdit,
  // dump.bin becomes the edited view while dump.bin.bak takes the earlier pattern with seed 1.
  expected[target] = view;
  // Comparing the whole folder also catches stray temporary files and changes to files that the
  // save should not touch.
  EXPECT_EQ(folderContents(), expected);
  if (c.readChip) {
    EXPECT_EQ(view.size(), capacity) << "the chip's size";
  }
  EXPECT_EQ(form.document().fileName(), path(target));
  EXPECT_FALSE(form.document().isModified());
  EXPECT_FALSE(form.document().isReadOnly());
  EXPECT_FALSE(form.document().isMarked(7));
}

// A backup is expected only when the target is the loaded file's own name and the view was edited
// since. An undone edit still counts, while a read after the edit cancels it. Names are compared
// with case: DUMP.bin is a new file beside dump.bin, so that case needs a file system that keeps
// the two apart.
INSTANTIATE_TEST_SUITE_P(
    Saves, SaveCommand,
    testing::Values(SaveCase{"AfterAReadExactlyTheChipsSize", false, false, true, "new.bin", false},
                    SaveCase{"AnotherExistingName", true, true, false, "other.bin", false},
                    SaveCase{"SameNameAfterAnEdit", true, true, false, "dump.bin", true},
                    SaveCase{"SameNameAfterAnEditUndone", true, true, false, "dump.bin", true,
                             true},
                    SaveCase{"SameNameWithoutAnEdit", true, false, false, "dump.bin", false},
                    SaveCase{"EditThenReadThenSaveAtTheOffer", true, true, true, "dump.bin", false},
                    SaveCase{"NameDifferingOnlyInCase", true, true, false, "DUMP.bin", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileCommands, ReadOnlyFileIsRefusedUnderItsNameOnlyUntilSavedElsewhere) {
  write(QStringLiteral("locked.bin"), pattern(capacity, 4));
  const UnwritableFile locked(path(QStringLiteral("locked.bin")));
  // Where the file cannot be made unwritable, the test has nothing to show and is skipped.
  if (!locked.whyNot().empty()) GTEST_SKIP() << locked.whyNot();
  load(QStringLiteral("locked.bin"));
  ASSERT_EQ(dialogs.errors, QStringList());
  EXPECT_TRUE(form.document().isReadOnly());
  // The pattern starts with 0x04, so this changes the byte and leaves an edit that the refused
  // save must not lose.
  ASSERT_TRUE(form.document().overwriteByte(0, 0x00));

  saveAs(QStringLiteral("locked.bin"));
  EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("Cannot save readonly file ") +
                                        path(QStringLiteral("locked.bin")) + u'.'});
  EXPECT_EQ(entries(), QStringList{QStringLiteral("locked.bin")}) << "no backup, no new file";
  EXPECT_EQ(contentOf(QStringLiteral("locked.bin")), pattern(capacity, 4));
  EXPECT_TRUE(form.document().isModified());

  saveAs(QStringLiteral("copy.bin"));
  const QByteArray firstSave = form.document().bytes();
  EXPECT_EQ(contentOf(QStringLiteral("copy.bin")), firstSave);
  // The read-only state belonged to the locked file; saving under another name moves the document
  // to copy.bin and clears it.
  EXPECT_FALSE(form.document().isReadOnly());
  ASSERT_TRUE(form.document().overwriteByte(1, 0x01));
  saveAs(QStringLiteral("copy.bin"));
  EXPECT_EQ(dialogs.errors.size(), 1) << "only the first refusal";
  EXPECT_EQ(contentOf(QStringLiteral("copy.bin")), form.document().bytes());
  // The second save goes to the document's own name after an edit, so the first save's content
  // moves to the backup.
  EXPECT_EQ(contentOf(QStringLiteral("copy.bin.bak")), firstSave);
}

// Picks the filter of every file on OK and scribbles over the settings that the window gives anew.
class FilterPickingDialogs : public ScriptedDialogs {
 public:
  bool chooseOpenFile(FileChoice& choice) override {
    // The base class runs first and records the settings as the window gave them; only then does
    // pick() alter the choice.
    return pick(ScriptedDialogs::chooseOpenFile(choice), choice);
  }
  bool chooseSaveFile(FileChoice& choice) override {
    return pick(ScriptedDialogs::chooseSaveFile(choice), choice);
  }

 private:
  static bool pick(bool chosen, FileChoice& choice) {
    // Must precede the clear() below, which would leave no second filter to take. A cancelled
    // dialog picks nothing but is scribbled over all the same.
    if (chosen) choice.selectedNameFilter = choice.nameFilters[1];
    choice.title = choice.defaultSuffix = choice.directory = QStringLiteral("scribbled");
    choice.nameFilters.clear();
    return chosen;
  }
};

TEST(FileDialogs, GetTheirSettingsAnewAndRememberFilterAndNamePerDialog) {
  FilterPickingDialogs dialogs;
  NoHidDevices hid;
  TForm1 form{hid, dialogs};
  const QStringList filters{
      QStringLiteral("binaries(*.bin) (*.bin)"), QStringLiteral("All Files(*.*) (*)"),
      QStringLiteral("Intel HEX(*.hex;*.ihx) (*.hex *.ihx)"),
      QStringLiteral(
          "Motorola S-record(*.srec;*.s19;*.s28;*.s37;*.mot) (*.srec *.s19 *.s28 *.s37 *.mot)")};
  // One answer for each of the four calls below, in order: open, open, save, save.
  dialogs.files = {QStringLiteral("/nowhere/a.bin"), std::nullopt, std::nullopt, std::nullopt};

  form.mLoadFromFileClick();  // chooses a.bin and the second filter; the load fails
  form.mLoadFromFileClick();
  form.mSaveToFileClick();
  form.mSaveToFileClick();

  ASSERT_EQ(dialogs.openSetups.size(), 2u);
  ASSERT_EQ(dialogs.saveSetups.size(), 2u);
  // Title, suffix, filters and folder must be back at their own values each time, although the
  // previous dialog left "scribbled" in them.
  const auto expectSettings = [&](const UserDialogs::FileChoice& shown, const char* title) {
    EXPECT_EQ(shown.title, QString::fromUtf8(title));
    EXPECT_EQ(shown.defaultSuffix, QStringLiteral("bin"));
    EXPECT_EQ(shown.nameFilters, filters);
    EXPECT_EQ(shown.directory, QCoreApplication::applicationDirPath());
  };
  expectSettings(dialogs.openSetups[0], "Загрузить файл в буфер");
  expectSettings(dialogs.openSetups[1], "Загрузить файл в буфер");
  expectSettings(dialogs.saveSetups[0], "Сохранить буфер в файл");
  expectSettings(dialogs.saveSetups[1], "Сохранить буфер в файл");
  EXPECT_EQ(dialogs.openSetups[0].selectedNameFilter, filters[0]);
  EXPECT_EQ(dialogs.openSetups[0].fileName, QString());
  // The filter and the name chosen the first time are offered again, even though that load failed.
  EXPECT_EQ(dialogs.openSetups[1].selectedNameFilter, filters[1]);
  EXPECT_EQ(dialogs.openSetups[1].fileName, QStringLiteral("/nowhere/a.bin"));
  // The first save dialog was cancelled, so the second starts from the defaults; what was picked
  // in the open dialog does not carry over.
  EXPECT_EQ(dialogs.saveSetups[1].selectedNameFilter, filters[0]) << "each dialog its own";
  EXPECT_EQ(dialogs.saveSetups[1].fileName, QString());
}

}  // namespace
