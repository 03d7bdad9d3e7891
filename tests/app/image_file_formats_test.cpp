// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>

#include "app/image_file_dialogs.h"
#include "app/tform1.h"
#include "support/no_hid_devices.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"
#include "view/hex_document.h"

namespace {

// Loads and saves the buffer as raw bytes, Intel HEX or Motorola S-records, and checks how the
// file's extension and the dialog's filter decide between them. Every fixture test starts with a
// known 256-byte pattern loaded from earlier.bin, because a text file changes only the addresses
// it names and the rest must survive. load() and save() queue a path and a filter, then call the
// menu's handler. Saved files are read back with srec_cat, so the writer is not judged by this
// program's own reader.
constexpr qsizetype capacity = 256;  // the 24С02 every test here selects

// What the buffer holds before a text file is loaded over it.
QByteArray earlier() {
  QByteArray bytes(capacity, '\0');
  // 7 is odd, so the 256 bytes are all different and a block written at the wrong address would
  // show.
  for (qsizetype i = 0; i < capacity; ++i) bytes[i] = static_cast<char>(i * 7 + 3);
  return bytes;
}

// DE AD BE EF at 0x10, the rest of the buffer as it was.
QByteArray withDeadBeef() { return earlier().replace(0x10, 4, "\xDE\xAD\xBE\xEF"); }

// The first record reads: 04 bytes, address 0010, type 00, data, checksum. The bytes before the
// checksum sum to 0x34C, and 0x4C + 0xB4 = 0x100, which is zero in the low byte. The second record
// marks the end of the file.
const char* const intelHex = ":04001000DEADBEEFB4\n:00000001FF\n";
// The same four bytes at 0x10 with 16-, 24- and 32-bit addresses. The count includes address and
// checksum, so it grows from 07 to 08 and 09. The checksum is the complement of the sum's low
// byte: 0x07 + 0x10 + 0x338 = 0x34F gives 0xB0.
const char* const sRecord16 = "S1070010DEADBEEFB0\nS9030000FC\n";
const char* const sRecord24 = "S208000010DEADBEEFAF\nS804000000FB\n";
const char* const sRecord32 = "S30900000010DEADBEEFAE\nS70500000000FA\n";

// The first four values are indices into imageFileNameFilters() and must keep its order; asOffered
// has no entry there and stands for leaving the dialog's filter alone.
enum Filter { binaries, allFiles, intelHexFilter, sRecordFilter, asOffered };

QString filterText(Filter filter) {
  return filter == asOffered ? QString() : imageFileNameFilters().at(filter);
}

class FormatFiles : public testing::Test {
 protected:
  ScriptedDialogs dialogs;
  NoHidDevices hid;
  TForm1 form{hid, dialogs};
  QTemporaryDir folder;

  void SetUp() override {
    form.N24021Click();
    write(QStringLiteral("earlier.bin"), earlier());
    load(QStringLiteral("earlier.bin"), binaries);
    // Later expectations build on this content, so a failed first load is reported here and not as
    // a wrong result further down.
    ASSERT_EQ(form.document().bytes(), earlier());
  }
  QString path(const QString& name) const { return folder.filePath(name); }
  void write(const QString& name, const QByteArray& bytes) {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  QByteArray contentOf(const QString& name) const {
    QFile file(path(name));
    // A file that cannot be opened gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  void choose(const QString& name, Filter filter) {
    dialogs.files.push_back(path(name));
    // With asOffered no filter is queued, so only the path is scripted.
    if (filter != asOffered) dialogs.filters.push_back(filterText(filter));
  }
  void load(const QString& name, Filter filter) {
    choose(name, filter);
    form.mLoadFromFileClick();
  }
  void save(const QString& name, Filter filter) {
    choose(name, filter);
    form.mSaveToFileClick();
  }
  QByteArray editImage() {
    const auto& image = form.images().EditImage;
    return {reinterpret_cast<const char*>(image.data()), capacity};
  }
};

struct LoadCase {
  const char* name;
  const char* file;
  QByteArray content;
  Filter filter;
  QByteArray expected;  // the buffer after the load
  const char* error;    // the error box's text after the file's path; nullptr: none
  friend void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }
};

// Adds the parameter interface alone, as FormatFiles is already a testing::Test.
class LoadFormat : public FormatFiles, public testing::WithParamInterface<LoadCase> {};

TEST_P(LoadFormat, ReadsTheFileAsItsNameOrTheFilterSays) {
  const LoadCase& c = GetParam();
  write(QString::fromLatin1(c.file), c.content);
  load(QString::fromLatin1(c.file), c.filter);
  EXPECT_EQ(form.document().bytes(), c.expected);
  // A raw load may leave the buffer shorter than the chip: intelHex taken as bytes is 32 long, so
  // the image ends in 224 bytes of 0xFF. After a text load the buffer keeps its 256 bytes.
  EXPECT_EQ(editImage(), (c.expected + QByteArray(capacity, '\xFF')).left(capacity));
  if (c.error == nullptr) {
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    EXPECT_EQ(form.document().fileName(), path(QString::fromLatin1(c.file)));
  } else {
    EXPECT_EQ(dialogs.errors,
              QStringList{QStringLiteral("Cannot load ") + path(QString::fromLatin1(c.file)) +
                          QString::fromLatin1(c.error)});
    // A refused load leaves the document under its earlier name, along with its earlier bytes.
    EXPECT_EQ(form.document().fileName(), path(QStringLiteral("earlier.bin")));
  }
}

// When loading, a known extension wins over the filter, in capitals too; the filter decides only
// for other names. The refused files show that a load is all or nothing: in AMalformedLineIsNamed
// the first record is valid, yet the buffer stays as it was. The right checksum there is 0xB0, not
// 0xB5. In DataPastTheBufferIsRefused four bytes start at 0xFE, so the third falls on 0x100, one
// past the end.
INSTANTIATE_TEST_SUITE_P(
    ByNameAndFilter, LoadFormat,
    testing::Values(
        LoadCase{"Hex", "image.hex", intelHex, binaries, withDeadBeef(), nullptr},
        LoadCase{"Ihx", "image.IHX", intelHex, allFiles, withDeadBeef(), nullptr},
        LoadCase{"Srec", "image.srec", sRecord16, binaries, withDeadBeef(), nullptr},
        LoadCase{"S19", "image.s19", sRecord16, binaries, withDeadBeef(), nullptr},
        LoadCase{"S28", "image.s28", sRecord24, binaries, withDeadBeef(), nullptr},
        LoadCase{"S37", "image.s37", sRecord32, binaries, withDeadBeef(), nullptr},
        LoadCase{"Mot", "image.mot", sRecord16, binaries, withDeadBeef(), nullptr},
        LoadCase{"TheExtensionOutweighsTheFilter", "image.hex", intelHex, sRecordFilter,
                 withDeadBeef(), nullptr},
        LoadCase{"AnotherNameTakesTheHexFilter", "image.dat", intelHex, intelHexFilter,
                 withDeadBeef(), nullptr},
        LoadCase{"AnotherNameTakesTheSRecordFilter", "image", sRecord32, sRecordFilter,
                 withDeadBeef(), nullptr},
        LoadCase{"AnotherNameUnderAllFilesIsRaw", "image.dat", intelHex, allFiles, intelHex,
                 nullptr},
        LoadCase{"BinIsRawWhateverTheFilter", "image.bin", intelHex, intelHexFilter, intelHex,
                 nullptr},
        LoadCase{"AMalformedLineIsNamed", "image.hex",
                 ":04001000DEADBEEFB4\n:04001400DEADBEEFB5\n:00000001FF\n", binaries, earlier(),
                 ", line 2: checksum 0xB5 is wrong"},
        LoadCase{"ACutShortFileIsRefused", "image.s19", "S1070010DEADBEEFB0\n", binaries, earlier(),
                 ", line 2: no count or terminating record at the end: the file may be cut "
                 "short"},
        LoadCase{"DataPastTheBufferIsRefused", "image.hex", ":0400FE00DEADBEEFC6\n:00000001FF\n",
                 binaries, earlier(), ", line 1: address 0x100 is past the last address 0xFF"}),
    [](const auto& info) { return std::string(info.param.name); });

// The dropped file has no filter: its extension alone tells.
TEST_F(FormatFiles, ADroppedHexFileLoadsAsTheMenuLoadsIt) {
  write(QStringLiteral("image.hex"), intelHex);
  // Goes straight to the load, without a dialog, so there is nothing to queue.
  ASSERT_TRUE(form.loadImageFile(path(QStringLiteral("image.hex"))));
  EXPECT_EQ(form.document().bytes(), withDeadBeef());
}

// After a longer raw file the buffer is longer than the chip, and a text file may fill it all.
TEST_F(FormatFiles, TheBufferNotTheChipBoundsATextFile) {
  write(QStringLiteral("long.bin"), QByteArray(capacity + 16, '\x11'));
  load(QStringLiteral("long.bin"), binaries);
  // The record covers 0x108 to 0x10B: outside the 256-byte chip, but inside the 272-byte buffer,
  // whose last address is 0x10F.
  write(QStringLiteral("tail.hex"), ":04010800DEADBEEFBB\n:00000001FF\n");
  load(QStringLiteral("tail.hex"), binaries);
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
  EXPECT_EQ(form.document().bytes(),
            QByteArray(capacity + 16, '\x11').replace(capacity + 8, 4, "\xDE\xAD\xBE\xEF"));
}

struct SaveCase {
  const char* name;
  const char* file;
  Filter filter;
  const char* srecCatFormat;  // how srec_cat is told to read the file back
  const char* firstRecord;    // how the file's first line starts
  friend void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }
};

class SaveFormat : public FormatFiles, public testing::WithParamInterface<SaveCase> {};

// Read back by a tool of its own, the file holds the whole buffer at the chip's addresses.
TEST_P(SaveFormat, WritesTheWholeBufferThatSrecCatReadsBack) {
  const QString srecCat = QStandardPaths::findExecutable(QStringLiteral("srec_cat"));
  // The tool is optional on the machine, so its absence skips the cases and does not fail them.
  if (srecCat.isEmpty()) GTEST_SKIP() << "srec_cat (Debian srecord) is not installed";
  const SaveCase& c = GetParam();
  save(QString::fromLatin1(c.file), c.filter);
  ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
  EXPECT_TRUE(contentOf(QString::fromLatin1(c.file)).startsWith(c.firstRecord));

  QProcess readBack;
  // "-o - -binary" makes the tool write plain bytes to its standard output, where they can be
  // compared with the buffer directly.
  readBack.start(srecCat, {path(QString::fromLatin1(c.file)), QString::fromLatin1(c.srecCatFormat),
                           QStringLiteral("-o"), QStringLiteral("-"), QStringLiteral("-binary")});
  ASSERT_TRUE(readBack.waitForFinished());
  EXPECT_EQ(readBack.exitCode(), 0) << readBack.readAllStandardError().toStdString();
  // Equality covers length as well as content: 256 bytes starting at address 0, with no gap and
  // nothing after them.
  EXPECT_EQ(readBack.readAllStandardOutput(), earlier());
}

// ":10000000" is a data record of 0x10 = 16 bytes at address 0000; S-record files open with an S0
// header. When saving, a format filter wins over the name, the reverse of loading: out.hex under
// the S-record filter holds S-records. Under the binaries and all-files filters the extension
// decides.
INSTANTIATE_TEST_SUITE_P(
    ByFilterAndName, SaveFormat,
    testing::Values(SaveCase{"HexByName", "out.hex", binaries, "-intel", ":10000000"},
                    SaveCase{"SrecByName", "out.srec", allFiles, "-motorola", "S0"},
                    SaveCase{"S28ByName", "out.s28", binaries, "-motorola", "S0"},
                    SaveCase{"S37ByName", "out.s37", binaries, "-motorola", "S0"},
                    SaveCase{"HexByFilter", "out.dat", intelHexFilter, "-intel", ":10000000"},
                    SaveCase{"TheFilterOutweighsTheName", "out.hex", sRecordFilter, "-motorola",
                             "S0"},
                    SaveCase{"RawByName", "out.bin", binaries, "-binary", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The data records are as wide as the name asks: S2 for .s28, S3 for .s37.
TEST_F(FormatFiles, SRecordNamesChooseTheAddressWidth) {
  save(QStringLiteral("out.s28"), binaries);
  save(QStringLiteral("out.s37"), binaries);
  EXPECT_EQ(contentOf(QStringLiteral("out.s28")).split('\n').at(1).left(2), "S2");
  EXPECT_EQ(contentOf(QStringLiteral("out.s37")).split('\n').at(1).left(2), "S3");
}

// The backup rule does not depend on the format: an edited buffer saved under the text file's
// own name keeps the earlier file, an unedited one rewrites it without a backup.
TEST_F(FormatFiles, SavingATextFileKeepsTheBackupRule) {
  write(QStringLiteral("image.hex"), intelHex);
  load(QStringLiteral("image.hex"), binaries);
  save(QStringLiteral("image.hex"), binaries);
  // Nothing was edited between the load and the save, so the file is rewritten without a backup.
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("image.hex.bak"))));
  const QByteArray whole = contentOf(QStringLiteral("image.hex"));
  // The loaded file named four bytes at 0x10; the saved one starts with a 16-byte record at
  // address 0, because the whole buffer is written.
  EXPECT_TRUE(whole.startsWith(":10000000")) << whole.left(40).toStdString();

  // The buffer starts with 0x03, so this is a real edit and the next save under the same name has
  // to make a backup.
  ASSERT_TRUE(form.document().overwriteByte(0, 0x42));
  save(QStringLiteral("image.hex"), binaries);
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
  // The backup holds the text of the previous save, byte for byte, and not the short file the test
  // began with.
  EXPECT_EQ(contentOf(QStringLiteral("image.hex.bak")), whole);
  load(QStringLiteral("image.hex"), binaries);
  EXPECT_EQ(form.document().bytes(), withDeadBeef().replace(0, 1, "\x42"));
}

}  // namespace
