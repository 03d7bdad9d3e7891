// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tform1.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QVBoxLayout>
#include <utility>

#include "checksum_tooltip.h"
#include "chip/checksum.h"
#include "chip/report_protocol.h"
#include "chip_words.h"
#include "dialog_folder.h"
#include "form_operation_host.h"
#include "image_file_choice.h"
#include "image_file_dialogs.h"
#include "link/hid_device_controller.h"
#include "menu_mnemonics.h"
#include "panel_status_bar.h"
#include "spacer_accessible.h"
#include "ui_texts.h"
#include "user_dialogs.h"
#include "view/hex_document.h"
#include "view/hex_editor.h"
#include "view/hex_editor_pane.h"
#include "view/image_file.h"
#include "view/image_transfer.h"

namespace {

// Chip type handlers in catalogue order; each selects its own row.
constexpr std::array chipTypeHandlers{
    &TForm1::N24021Click,  &TForm1::N24041Click,  &TForm1::N24081Click,
    &TForm1::N24161Click,  &TForm1::N24321Click,  &TForm1::N24641Click,
    &TForm1::N241281Click, &TForm1::N242561Click, &TForm1::N245121Click};

constexpr int statusBarHeight = 19;
// These widths last only until Config sets panelWidths, still within the constructor.
constexpr std::array<int, PanelStatusBar::panelCount> declaredPanelWidths{100, 50, 100, 50};
// The first three place the panels at 0, 300, 500 and 580. The last panel runs from 580 to the
// bar's end, so its 120 does not decide how wide it is shown.
constexpr std::array<int, PanelStatusBar::panelCount> panelWidths{300, 200, 80, 120};
constexpr int checksumPanel = 2;
constexpr std::array<const char*, PanelStatusBar::panelCount> panelNames{
    ui::progressPanelName, ui::emptyPanelName, ui::checksumPanelName, ui::connectionPanelName};
constexpr int spacerBlanks = 101;

QFont formFont() {
  QFont font;
  font.setFamilies(
      {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  // In pixels, like the window's fixed geometry, so the text keeps its proportion to the layout
  // whatever the screen's DPI.
  font.setPixelSize(11);
  return font;
}

}  // namespace

// The order of the body matters: FormCreate comes last because it selects a chip, which checks a
// menu item, fills the document and writes the checksum panel, and all of these must exist by
// then.
TForm1::TForm1(hidlink::HidBackend& hid, UserDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent),
      hid_(hid),
      dialogs_(dialogs),
      images_(chip::programImages()),
      document_(new view::HexDocument(this)),
      HidCtl(new hidlink::HidDeviceController(hid, this)),
      operationHost_(std::make_unique<OperationHostAdapter>(*this)),
      operations_(images_, *operationHost_) {
  setObjectName(QStringLiteral("Form1"));
  buildWindow();
  buildMenu();
  buildStatusBar();
  setAcceptDrops(true);
  layout()->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border: no resizing
  connect(document_, &view::HexDocument::changed, this, &TForm1::MPHexEditor1Change);
  HidCtl->setObjectName(QStringLiteral("HidCtl"));
  connect(HidCtl, &hidlink::HidDeviceController::deviceChange, this, &TForm1::HidCtlOnDeviceChange);
  connect(MPHexEditor1, &view::HexEditor::exited, this, &TForm1::MPHexEditor1Exit);
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::buildWindow() {
  setWindowTitle(QStringLiteral("Pelnovo"));
  setFont(formFont());

  auto* client = new QWidget(this);
  // The status bar's height is taken off here, so that the client area and the bar together come
  // to clientHeight.
  client->setFixedSize(clientWidth, clientHeight - statusBarHeight);
  setCentralWidget(client);

  Panel1 = new QFrame(client);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(1);
  Panel1->setGeometry(4, 4, 658, 497);
  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->setContentsMargins(0, 0, 0, 0);  // the bevel itself is the one-pixel inset

  auto* hexPane = new view::HexEditorPane(*document_, Panel1);
  MPHexEditor1 = hexPane->editor();
  MPHexEditor1->setObjectName(QStringLiteral("MPHexEditor1"));
  panelLayout->addWidget(hexPane);

  PB1 = new QProgressBar(client);
  PB1->setObjectName(QStringLiteral("PB1"));
  PB1->setGeometry(688, 66, 409, 17);
  PB1->setRange(0, 100);
  PB1->setValue(0);
  PB1->setTextVisible(false);
}

// The name becomes the action's object name, by which other code finds it: readOnceConnected looks
// for "mRead", so renaming a command here can break such a search without any error.
QAction* TForm1::addCommand(QMenu* menu, const char* name, const QString& caption,
                            void (TForm1::*handler)(), bool checkable) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setCheckable(checkable);
  // The signal carries the state after Qt's toggle. With A0 unchecked, a click gives checked =
  // true, setChecked(false) restores the old mark, and mA0Click then sets it. A command refused
  // during an operation thus leaves its mark as it was.
  connect(action, &QAction::triggered, this, [this, action, handler](bool checked) {
    // Check marks are the handlers' to set: undo Qt's own toggle first.
    if (action->isCheckable()) action->setChecked(!checked);
    // One chip command at a time: nothing starts inside a running one's event pumping.
    if (operationRunning_) return;
    (this->*handler)();
  });
  return action;
}

void TForm1::buildMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  // Keeps the bar inside the window on platforms that would otherwise show it in a menu bar of
  // their own.
  bar->setNativeMenuBar(false);
  bar->setFont(formFont());
  const auto separator = [](QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
  };
  // The menu and its title action get separate names, "N1Menu" and "N1" for the first. The action
  // is what the form keeps, since enabling and disabling go through it.
  const auto submenu = [bar](const char* name, const char* caption) {
    QMenu* menu = bar->addMenu(ui::text(caption));
    menu->setObjectName(QString::fromLatin1(name) + QStringLiteral("Menu"));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
  };

  QMenu* chipMenu = submenu("N1", ui::chipMenuText);
  N1 = chipMenu->menuAction();
  addCommand(chipMenu, "mRead", ui::text(ui::readText), &TForm1::mReadClick);
  addCommand(chipMenu, "mWriteBuffer", ui::text(ui::writeText), &TForm1::mWriteBufferClick);
  addCommand(chipMenu, "mFastWrite", ui::text(ui::fastWriteText), &TForm1::mFastWriteClick);
  addCommand(chipMenu, "mCompareChip", ui::text(ui::compareChipText), &TForm1::mCompareChipClick);
  separator(chipMenu, "N8");
  addCommand(chipMenu, "mIsClear", ui::text(ui::blankCheckText), &TForm1::mIsClearClick);
  addCommand(chipMenu, "mClearAll", ui::text(ui::eraseText), &TForm1::mClearAllClick);
  separator(chipMenu, "N12");
  addCommand(chipMenu, "mCompareCS", ui::text(ui::compareChecksumText), &TForm1::mCompareCSClick);

  QMenu* bufferMenu = submenu("N4", ui::bufferMenuText);
  N4 = bufferMenu->menuAction();
  addCommand(bufferMenu, "mLoadFromFile", ui::text(ui::loadFromFileText),
             &TForm1::mLoadFromFileClick);
  addCommand(bufferMenu, "mSaveToFile", ui::text(ui::saveToFileText), &TForm1::mSaveToFileClick);
  separator(bufferMenu, "N2");
  addCommand(bufferMenu, "mClearBuffer", ui::text(ui::clearBufferText), &TForm1::mClearBufferClick);

  QMenu* typeMenu = submenu("N14", ui::chipTypeMenuText);
  N14 = typeMenu->menuAction();
  // One index ties together the catalogue row, its handler and its menu item. A row added or moved
  // in the catalogue needs the same change in chipTypeHandlers and in the numbers the handlers
  // pass to selectChip.
  for (std::size_t i = 0; i < chip::chipCatalogue.size(); ++i) {
    const chip::ChipType& type = chip::chipCatalogue[i];
    chipTypeItems_[i] = addCommand(typeMenu, std::string(type.menuItem).c_str(), chipCaption(type),
                                   chipTypeHandlers[i], true);
  }

  QMenu* addressMenu = submenu("N18", ui::addressMenuText);
  N18 = addressMenu->menuAction();
  mA0 = addCommand(addressMenu, "mA0", QStringLiteral("A0"), &TForm1::mA0Click, true);
  mA1 = addCommand(addressMenu, "mA1", QStringLiteral("A1"), &TForm1::mA1Click, true);

  QAction* spacer = bar->addAction(QString(spacerBlanks, u' '));
  spacer->setObjectName(QStringLiteral("N17"));
  spacer->setEnabled(false);
  hideSpacerFromScreenReaders(*spacer);

  QAction* exitItem = bar->addAction(ui::text(ui::exitText));
  exitItem->setObjectName(QStringLiteral("N11"));
  // Connected directly, not through addCommand, whose check would refuse it while an operation
  // runs; closeEvent puts the closing off instead.
  connect(exitItem, &QAction::triggered, this, &TForm1::N11Click);
  giveMenuMnemonics(*bar);
}

void TForm1::buildStatusBar() {
  StatusBar1 = new PanelStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setFixedHeight(statusBarHeight);
  for (int i = 0; i < PanelStatusBar::panelCount; ++i)
    StatusBar1->setPanelWidth(i, declaredPanelWidths[static_cast<std::size_t>(i)]);
  StatusBar1->setPanelAlignment(checksumPanel, Qt::AlignRight);
  for (int i = 0; i < PanelStatusBar::panelCount; ++i)
    StatusBar1->setPanelName(i, ui::text(panelNames[static_cast<std::size_t>(i)]));
  // The tooltip gets functions, not values, so each call sees the image and the count of marks as
  // they stand then, also after another chip type is chosen.
  new ChecksumToolTip(
      *StatusBar1->panel(checksumPanel), [this] { return std::as_const(images_).editInUse(); },
      [this] { return document_->markedCount(); });
  setStatusBar(StatusBar1);
}

void TForm1::FormCreate() { Config(); }

void TForm1::Config() {
  for (int i = 0; i < PanelStatusBar::panelCount; ++i)
    StatusBar1->setPanelWidth(i, panelWidths[static_cast<std::size_t>(i)]);
  // The window starts with catalogue row 7 selected; this also fills the document and the checksum
  // panel for the first time.
  N242561Click();
  // From here the progress bar's position counts from the status bar's corner, which replaces the
  // place buildWindow gave it.
  PB1->setParent(StatusBar1);
  PB1->move(1, 2);
  // Panel 0 must have its final width by now: 300 - 1 - 2 gives a bar 297 wide, and 19 - 2 - 1
  // makes it 16 high, inside the panel's frame.
  PB1->resize(StatusBar1->panelWidth(0) - 1 - 2, StatusBar1->height() - 2 - 1);
  PB1->hide();
  MPHexEditor1->setBytesPerRow(16);
}

void TForm1::N24021Click() { selectChip(0); }
void TForm1::N24041Click() { selectChip(1); }
void TForm1::N24081Click() { selectChip(2); }
void TForm1::N24161Click() { selectChip(3); }
void TForm1::N24321Click() { selectChip(4); }
void TForm1::N24641Click() { selectChip(5); }
void TForm1::N241281Click() { selectChip(6); }
void TForm1::N242561Click() { selectChip(7); }
void TForm1::N245121Click() { selectChip(8); }

// Capacity and family are set before EndSelectChip, which clears the images and refills the view
// for the new type. The mark is set after UncheckMenu has cleared them all, so just one type stays
// checked.
void TForm1::selectChip(std::size_t catalogueIndex) {
  const chip::ChipType& type = chip::chipCatalogue[catalogueIndex];
  UncheckMenu();
  images_.ChipCapacity = type.capacity;
  images_.ChipFamily = type.family;
  EndSelectChip();
  chipTypeItems_[catalogueIndex]->setChecked(true);
}

void TForm1::UncheckMenu() {
  for (QAction* item : chipTypeItems_) item->setChecked(false);
}

// Selecting a type discards the buffer, even when the type chosen is the one already in use.
void TForm1::EndSelectChip() {
  chip::clearAllImages(images_);
  FillBuffer();
}

// Another pin state addresses another chip: a fast write must not trust the old one's image.
void TForm1::mA0Click() {
  // addCommand has undone Qt's toggle, so the item still shows the old pin state and is flipped
  // here.
  mA0->setChecked(!mA0->isChecked());
  chip::forgetChipImage(images_);
}

void TForm1::mA1Click() {
  mA1->setChecked(!mA1->isChecked());
  chip::forgetChipImage(images_);
}

void TForm1::mClearBufferClick() {
  chip::clearEditImage(images_);
  FillBuffer();
}

void TForm1::mLoadFromFileClick() {
  // After a failed load the view is not copied into the image from here.
  if (LoadToBuffer()) MPHexToArray();
}

void TForm1::mSaveToFileClick() { SaveToFile(); }

bool TForm1::LoadToBuffer() {
  prepareImageFileDialog(OpenDialog1, ui::loadDialogTitle);
  // Cancelling counts as success: the caller then copies back a view that the dialog has not
  // changed. Only a load that fails gives false.
  if (!dialogs_.chooseOpenFile(OpenDialog1)) return true;
  return loadImageFile(OpenDialog1.fileName, OpenDialog1.selectedNameFilter);
}

// The error holds the message to show, and is empty on success. The folder is remembered only
// after a load that worked, so a failed one does not change it.
bool TForm1::loadImageFile(const QString& fileName, const QString& chosenFilter) {
  const view::FileError error =
      view::loadFromFile(*document_, fileName, loadFormat(fileName, chosenFilter));
  if (error) dialogs_.showError(*error);
  if (!error) rememberImageFolder(fileName);
  return !error;
}

// What is saved is the document, not the image, so an image changed by an operation must first go
// through FillBuffer. Cancelling ends quietly, with no error shown.
void TForm1::SaveToFile() {
  prepareImageFileDialog(SaveDialog1, ui::saveDialogTitle);
  if (!dialogs_.chooseSaveFile(SaveDialog1)) return;
  const QString& fileName = SaveDialog1.fileName;
  if (const view::FileError error = view::saveToFile(
          *document_, fileName, saveFormat(fileName, SaveDialog1.selectedNameFilter)))
    dialogs_.showError(*error);
  else
    rememberImageFolder(fileName);
}

void TForm1::mReadClick() {
  bool read = false;
  // Capturing the local by reference is sound because runOperation finishes the work before it
  // returns.
  runOperation([this, &read] {
    read = images_.ChipFamily == chip::LargeFamily ? operations_.uReadAll()
                                                   : operations_.uReadAllSmall();
  });
  // Runs after a failed read too, so the view and checksum show what the image now holds. It must
  // come before SaveToFile, which writes the view's content.
  FillBuffer();
  if (read) SaveToFile();
}

// Write, fast write and erase are one path with two flags; an erase is a write with erase set.
void TForm1::mWriteBufferClick() { writeChip(false, false); }
void TForm1::mFastWriteClick() { writeChip(false, true); }
void TForm1::mClearAllClick() { writeChip(true, false); }

void TForm1::writeChip(bool erase, bool fast) {
  runOperation([this, erase, fast] {
    if (images_.ChipFamily == chip::LargeFamily)
      operations_.uWriteBuffer(erase, fast);
    else
      operations_.uWriteBufferSmall(erase, fast);
  });
}

void TForm1::mIsClearClick() {
  // The progress calls stand inside the work, so the bar is seen only while the commands are
  // locked.
  runOperation([this] {
    showProgressFull();
    operations_.uIsClear(chip::blankCheckCode(images_.ChipFamily));
    hideProgress();
  });
}

void TForm1::mCompareCSClick() {
  runOperation([this] {
    showProgressFull();
    operations_.uCompareCS(chip::checksumCode(images_.ChipFamily));
    hideProgress();
  });
}

// A single exchange blocks the window, so the bar stands full for its whole length.
void TForm1::showProgressFull() {
  PB1->show();
  PB1->setValue(PB1->maximum());
}

void TForm1::hideProgress() {
  // Put back to zero so that the next operation to show the bar does not begin with a full one.
  PB1->setValue(0);
  PB1->hide();
}

// Runs the work to its end on the caller's thread. Events may be handled meanwhile, so the flag
// refuses further commands, the document is locked and the menus are greyed. The flag is raised
// first and dropped last, which covers the whole time the others are in force.
void TForm1::runOperation(const std::function<void()>& work) {
  operationRunning_ = true;
  document_->setLocked(true);
  setCommandMenusEnabled(false);
  work();
  setCommandMenusEnabled(true);
  document_->setLocked(false);
  operationRunning_ = false;
  // The device is closed by now; a close asked for meanwhile happens once the handler is done.
  if (closeRequested_) QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// The menus whose commands a running operation refuses look it; the exit item stays usable.
void TForm1::setCommandMenusEnabled(bool enabled) {
  for (QAction* menu : {N4, N14, N18}) menu->setEnabled(enabled);
  // The chip menu needs both conditions. If the programmer goes away during a read,
  // chipMenuEnabled_ turns false; when the read ends, N4, N14 and N18 come back while N1 stays
  // grey.
  N1->setEnabled(enabled && chipMenuEnabled_);
}

// A device notice during a chip command only notes the state; the menu follows when it ends.
void TForm1::setChipMenuEnabled(bool enabled) {
  chipMenuEnabled_ = enabled;
  N1->setEnabled(enabled && !operationRunning_);
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!operationRunning_) {
    QMainWindow::closeEvent(event);
    return;
  }
  // The form must outlive the operation, whose work still uses its members. The wish to close is
  // noted here, and runOperation asks for it again at its end.
  closeRequested_ = true;
  event->ignore();
}

void TForm1::N11Click() { close(); }

// The sum is taken from the image, not from the view, so a change in the view must reach the image
// before this is called.
void TForm1::RefreshCS() {
  StatusBar1->setPanelText(checksumPanel, checksumText(chip::ImageChecksum(images_)));
}

// The way from image to view, for when code has changed the image; MPHexToArray is the way back,
// for when the view has changed. Both end by renewing the checksum.
void TForm1::FillBuffer() {
  ArrayToMPHex();
  RefreshCS();
}

void TForm1::ArrayToMPHex() { view::ArrayToMPHex(*document_, images_.editInUse()); }

void TForm1::MPHexToArray() {
  view::MPHexToArray(*document_, images_.editInUse(), chip::clearedByte);
  RefreshCS();
}

// Each change of the document is copied into the image at once, so a later write or comparison
// works on what the editor shows.
void TForm1::MPHexEditor1Change() { MPHexToArray(); }
void TForm1::MPHexEditor1Exit() {
  // The view is stale while a read fills the image: leaving it must not copy it back.
  if (!operationRunning_) MPHexToArray();
}
