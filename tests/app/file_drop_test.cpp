// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "app/tform1.h"
#include "support/programmer_on_bus.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"
#include "view/hex_document.h"

namespace {

// Sends synthetic drag and drop events to the window and compares the outcome with what each case
// expects. SetUp() selects the chip, waits for the programmer and writes a file of 0x5A bytes. The
// test turns the case's names into URLs, then drops them either at once or from a timer that fires
// while a chip read is running. The chip holds zeros, so 0x5A in the image or the view can only
// have come from the dropped file.
struct DropCase {
  const char* name;
  QStringList files;  // in the scratch folder; "http:" names are remote
  bool accepted;
  bool loads;
  bool errorBox;
  bool duringRead = false;  // dropped while the chip is being read
  friend void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }
};

// A programmer holding a 24С02 of zeros.
struct ZeroedChip : ProgrammerOnBus {
  ZeroedChip() { plug(chip::chipCatalogue[0], 0, std::vector<std::uint8_t>(256, 0x00)); }
};

class FileDrop : public testing::TestWithParam<DropCase> {
 protected:
  // form takes device.bus() and dialogs, so both have to be constructed before it.
  ScriptedDialogs dialogs;
  ZeroedChip device;
  TForm1 form{device.bus(), dialogs};
  QTemporaryDir folder;

  void SetUp() override {
    form.N24021Click();
    // Runs the event loop until the window reports the programmer; the case that drops during a
    // read needs it to be there.
    QTRY_VERIFY(form.DeviceActive());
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
  // The events hold only a pointer to the mime data, so it must outlive both of them.
  QMimeData data;
  data.setUrls(urls());
  const auto dragAndDrop = [&] {
    const QPointF at(100, 100);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &enter);
    EXPECT_EQ(enter.isAccepted(), GetParam().accepted);
    // The drop is sent even when the enter event was refused, so the refusal has to hold in the
    // drop handling as well.
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &drop);
  };
  if (GetParam().duringRead) {
    // From inside the read's event pumping, as a drop reaches the window while it runs.
    bool dropped = false;
    // A zero timer fires at the next turn of the event loop, which here is the one the read runs
    // inside trigger().
    QTimer::singleShot(0, &form, [&] {
      EXPECT_TRUE(form.operationRunning());
      dragAndDrop();
      dropped = true;
    });
    form.findChild<QAction*>(QStringLiteral("mRead"))->trigger();
    // Shows that the timer fired before trigger() returned; without this the case could pass with
    // no drop during the read.
    EXPECT_TRUE(dropped);
  } else {
    dragAndDrop();
  }
  EXPECT_EQ(form.images().EditImage[0] == 0x5A, GetParam().loads);
  EXPECT_EQ(form.document().bytes() == QByteArray(256, '\x5A'), GetParam().loads);
  EXPECT_EQ(dialogs.errors.size(), GetParam().errorBox ? 1 : 0);
}

// A missing file is still accepted on entering, since only the load finds out that it cannot be
// opened and shows the error box. The refused cases expect no box.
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
            "AMissingFileGivesTheErrorBox", {QStringLiteral("missing.bin")}, true, false, true},
        DropCase{"RefusedWhileAChipOperationRuns",
                 {QStringLiteral("image.bin")},
                 false,
                 false,
                 false,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
