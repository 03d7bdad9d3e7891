// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "app/tform1.h"
#include "support/no_hid_devices.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"
#include "view/hex_document.h"

namespace {

struct DropCase {
  const char* name;
  QStringList files;  // in the scratch folder; "http:" names are remote
  bool accepted;
  bool loads;
  bool errorBox;
  friend void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }
};

class FileDrop : public testing::TestWithParam<DropCase> {
 protected:
  ScriptedDialogs dialogs;
  NoHidDevices hid;
  TForm1 form{hid, dialogs};
  QTemporaryDir folder;

  void SetUp() override {
    form.N24021Click();
    QFile file(folder.filePath(QStringLiteral("image.bin")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(256, '\x5A'));
  }
  QList<QUrl> urls() const {
    QList<QUrl> list;
    for (const QString& name : GetParam().files)
      list << (name.startsWith(QLatin1String("http:"))
                   ? QUrl(name)
                   : QUrl::fromLocalFile(folder.filePath(name)));
    return list;
  }
};

// Dragged over the window, then dropped: the same load, checks and error box as the menu's.
TEST_P(FileDrop, LoadsOneLocalFileAsTheMenuDoes) {
  QMimeData data;
  data.setUrls(urls());
  const QPointF at(100, 100);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &enter);
  EXPECT_EQ(enter.isAccepted(), GetParam().accepted);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &drop);
  EXPECT_EQ(form.images().EditImage[0] == 0x5A, GetParam().loads);
  EXPECT_EQ(form.document().bytes() == QByteArray(256, '\x5A'), GetParam().loads);
  EXPECT_EQ(dialogs.errors.size(), GetParam().errorBox ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, FileDrop,
    testing::Values(
        DropCase{"OneFile", {QStringLiteral("image.bin")}, true, true, false},
        DropCase{"TwoFilesAreRefused",
                 {QStringLiteral("image.bin"), QStringLiteral("image.bin")},
                 false,
                 false,
                 false},
        DropCase{"ARemoteFileIsRefused",
                 {QStringLiteral("http://example.org/image.bin")},
                 false,
                 false,
                 false},
        DropCase{
            "AMissingFileGivesTheErrorBox", {QStringLiteral("missing.bin")}, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
