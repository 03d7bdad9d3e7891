// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window. Each command's work is done elsewhere; the handlers only call it:
//   chip type items, A0/A1, clear buffer  -> chip/images (selection and images)
//   checksum panel                        -> chip/checksum
//   view transfers, the hex view          -> view/image_transfer, view/hex_document
//   read, write, fast write, erase,
//   blank check, checksum comparison,
//   comparison with the chip              -> chip/chip_operations (ChipOperations), run under
//                                            the window's guard through OperationHostAdapter;
//                                            the differing bytes marked in view/hex_document
//   load and save image files             -> view file operations, through UserDialogs
//   connection state                      -> link/ (HidCtl)

#include <QMainWindow>
#include <functional>
#include <memory>

#include "chip/chip_operations.h"
#include "chip/images.h"
#include "chip/report_channel.h"
#include "user_dialogs.h"

class QAction;
class QFrame;
class QMenu;
class QProgressBar;
class PanelStatusBar;
class UserDialogs;

namespace view {
class HexDocument;
class HexEditor;
}  // namespace view
namespace hidlink {
class HidBackend;
class HidDevice;
class HidDeviceController;
enum class OpenProblem;
}  // namespace hidlink

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int clientWidth = 666;
  static constexpr int clientHeight = 526;

  TForm1(hidlink::HidBackend& hid, UserDialogs& dialogs, QWidget* parent = nullptr);
  ~TForm1() override;

  [[nodiscard]] chip::ImageStore& images() { return images_; }
  [[nodiscard]] view::HexDocument& document() { return *document_; }
  [[nodiscard]] PanelStatusBar* statusPanels() const { return StatusBar1; }

  // Start-up.
  void FormCreate();
  void Config();

  // Chip type and pins.
  void N24021Click();
  void N24041Click();
  void N24081Click();
  void N24161Click();
  void N24321Click();
  void N24641Click();
  void N241281Click();
  void N242561Click();
  void N245121Click();
  void UncheckMenu();
  void EndSelectChip();
  void mA0Click();
  void mA1Click();

  // Buffer.
  void mClearBufferClick();
  void mLoadFromFileClick();
  void mSaveToFileClick();
  // False only when a chosen file failed to load; a cancelled dialog is no failure.
  [[nodiscard]] bool LoadToBuffer();
  // Loads a chosen or dropped file into the view, telling the user why when it fails. The
  // name's extension, else the filter chosen, tells the format.
  [[nodiscard]] bool loadImageFile(const QString& fileName, const QString& chosenFilter = {});
  void SaveToFile();

  // The chip.
  void mReadClick();
  void mWriteBufferClick();
  void mFastWriteClick();
  void mCompareChipClick();
  void mClearAllClick();
  void mIsClearClick();
  void mCompareCSClick();

  void N11Click();

  // Image and view.
  void RefreshCS();
  void FillBuffer();
  void ArrayToMPHex();
  void MPHexToArray();
  void MPHexEditor1Change();
  void MPHexEditor1Exit();

  // Connection state.
  void HidCtlOnDeviceChange();
  [[nodiscard]] bool DeviceActive() const { return deviceActive_; }
  [[nodiscard]] const hidlink::HidDevice* programmerDevice() const { return ProgrammerDevice; }
  // Opens the held programmer's path for one operation. Never null: without a programmer, or
  // when the path does not open, the channel answers nothing.
  [[nodiscard]] std::unique_ptr<chip::ReportChannel> openProgrammer();

  // True while a chip command runs: no other command starts, the view takes no edits and
  // the chip, buffer, chip type and address menus stay disabled.
  [[nodiscard]] bool operationRunning() const { return operationRunning_; }

 protected:
  // Closing during a chip command stops it at its next exchange; the window closes after.
  void closeEvent(QCloseEvent* event) override;
  // One file dropped on the window loads as "load from file" does; refused during a command.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  class OperationHostAdapter;  // the window as the chip operations see it

  // Runs a chip command under the guard that keeps every other command out of it.
  void runOperation(const std::function<void()>& work);
  void setChipMenuEnabled(bool enabled);
  void setCommandMenusEnabled(bool enabled);
  void showUnopenableProgrammer(hidlink::OpenProblem problem);
  void writeChip(bool erase, bool fast);
  void showProgressFull();
  void hideProgress();
  void buildWindow();
  void buildMenu();
  void buildStatusBar();
  QAction* addCommand(QMenu* menu, const char* name, const QString& caption,
                      void (TForm1::*handler)(), bool checkable = false);
  void selectChip(std::size_t catalogueIndex);

  hidlink::HidBackend& hid_;
  UserDialogs& dialogs_;
  chip::ImageStore& images_;
  view::HexDocument* document_;

  PanelStatusBar* StatusBar1 = nullptr;
  QProgressBar* PB1 = nullptr;
  QFrame* Panel1 = nullptr;
  view::HexEditor* MPHexEditor1 = nullptr;
  QAction* N1 = nullptr;
  QAction* N4 = nullptr;
  QAction* N14 = nullptr;
  QAction* N18 = nullptr;
  std::array<QAction*, chip::chipCatalogue.size()> chipTypeItems_{};
  QAction* mA0 = nullptr;
  QAction* mA1 = nullptr;
  UserDialogs::FileChoice OpenDialog1;
  UserDialogs::FileChoice SaveDialog1;

  hidlink::HidDeviceController* HidCtl;
  hidlink::HidDevice* ProgrammerDevice = nullptr;
  bool deviceActive_ = false;

  std::unique_ptr<OperationHostAdapter> operationHost_;
  chip::ChipOperations operations_;
  bool operationRunning_ = false;
  bool closeRequested_ = false;
  bool chipMenuEnabled_ = true;  // as the menu is declared, until the first device notice
};
