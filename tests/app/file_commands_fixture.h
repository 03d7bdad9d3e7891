// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <optional>

#include "app/chip_words.h"
#include "app/panel_status_bar.h"
#include "app/tform1.h"
#include "chip/checksum.h"
#include "support/no_hid_devices.h"
#include "support/scripted_dialogs.h"
#include "view/hex_document.h"

// Drives the window's load and save commands on files in a scratch folder, with scripted answers
// in place of the user's. load() and saveAs() both go through trigger(), which queues one answer
// in dialogs.files and then fires the menu action. The free functions work out separately what the
// view's bytes must become in the chip image and in the checksum, so a test can compare them with
// EditImage and the status panel.
inline constexpr qsizetype capacity = 256;  // the 24С02 every test here selects

inline QByteArray pattern(qsizetype size, int seed) {
  QByteArray bytes(size, '\0');
  // 13 is odd, so 256 positions in a row hold 256 different values, and patterns with the small
  // seeds used here differ at every position.
  for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 13 + seed);
  return bytes;
}

inline QString checksumOf(const QByteArray& image) {
  // The cast to std::uint8_t matters where char is signed: 0xFF would add -1 instead of 255. A
  // blank image sums to 256 * 0xFF = 0xFF00.
  const auto sum = std::accumulate(image.begin(), image.end(), std::uint32_t{0},
                                   [](std::uint32_t s, char b) { return s + std::uint8_t(b); });
  return checksumText(sum);
}

// The image that the view's bytes give: the first `capacity` of them, 0xFF after a short view.
inline QByteArray imageFrom(const QByteArray& view) {
  // A 100-byte view gives those 100 bytes and then 156 of 0xFF; an empty view gives 256 of 0xFF.
  return (view.left(capacity) + QByteArray(capacity, '\xFF')).left(capacity);
}

class FileCommands : public testing::Test {
 protected:
  // form is constructed from hid and dialogs, so both must stay declared above it.
  ScriptedDialogs dialogs;
  NoHidDevices hid;
  TForm1 form{hid, dialogs};
  QTemporaryDir folder;

  void SetUp() override { form.N24021Click(); }

  QString path(const QString& name) const { return folder.filePath(name); }
  void write(const QString& name, const QByteArray& bytes) {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  std::optional<QByteArray> contentOf(const QString& name) const {
    QFile file(path(name));
    // nullopt keeps a file that cannot be opened apart from one that is there but empty.
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
  }
  void trigger(const char* item, std::optional<QString> chosen) {
    // The answer has to be queued before the action fires, because the dialog is asked for during
    // trigger(); nullopt is a cancel.
    dialogs.files.push_back(std::move(chosen));
    auto* action = form.findChild<QAction*>(QString::fromLatin1(item));
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
  }
  void load(const QString& name) { trigger("mLoadFromFile", path(name)); }
  void saveAs(const QString& name) { trigger("mSaveToFile", path(name)); }
  // What a chip read does to the view: new bytes in EditImage, then the view reloaded.
  void read(int seed) {
    const QByteArray chip = pattern(capacity, seed);
    std::copy(chip.begin(), chip.end(), form.images().EditImage.begin());
    form.FillBuffer();
  }
  QByteArray editImage() {
    return QByteArray(reinterpret_cast<const char*>(form.images().EditImage.data()), capacity);
  }
  QString shownChecksum() { return form.statusPanels()->panelText(2); }
  QStringList entries() const {
    // Hidden files are listed too, so a leftover dot file would show up in a comparison of the
    // folder.
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
  std::map<QString, QByteArray> folderContents() const {
    std::map<QString, QByteArray> contents;
    for (const QString& name : entries()) contents[name] = contentOf(name).value_or("?");
    return contents;
  }
};
