// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <csignal>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/operation_texts.h"
#include "app/panel_status_bar.h"
#include "app/tform1.h"
#include "app/ui_texts.h"
#include "chip/chip_catalogue.h"
#include "cli/capture/capture_format.h"
#include "cli/programmers/programmers.h"
#include "hardware/emulated_hid.h"
#include "link/hid_device_controller.h"
#include "link/hidapi_backend.h"
#include "link/programmer_lock.h"
#include "link/udev_device_watcher.h"
#include "sim/virtual_hid_bus.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"
#include "view/hex_document.h"

// The production link (hidapi, libudev, the report channel, the window and the command line)
// on programmers emulated below hidapi, compared with the same work on the virtual bus.
namespace {

// Drives the window and the command line against emulated USB programmers and checks exit codes,
// texts, chip bytes and the logged exchanges. A test makes a Bench, plugs it through the RealLink
// fixture, runs a TForm1 or a child process on its node and then inspects the Bench from behind.
// Where a virtual counterpart exists, the same work runs there too and the two logs must agree
// exchange by exchange. The later tests hold rights or a lock on the node and expect the run to
// stop before its first exchange. Plugging comes before the backend or the child starts, except
// where the notice of it is what is tested.
const chip::ChipType& c02 = chip::chipCatalogue[0];
const chip::ChipType& c512 = chip::chipCatalogue[8];

// The `i / 256` term shifts each block of 256 bytes, so a block read from the wrong upper address
// shows up. With seed 3, byte 0 is 3 and byte 1 is 6, while byte 256 is 768 + 1 + 3 = 772, cut to
// 4. Without the term every block would be equal, because `i * seed` repeats after 256 steps.
std::vector<std::uint8_t> pattern(std::size_t size, unsigned seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<std::uint8_t>(i * seed + i / 256 + seed);
  return bytes;
}

// A programmer of the test's own with one chip.
struct Bench {
  // Shared because the virtual bus is handed the shared pointer itself, while the emulated node
  // gets only the raw pointer and does not keep the programmer alive.
  std::shared_ptr<sim::VirtualProgrammer> programmer = std::make_shared<sim::VirtualProgrammer>();
  // Refers to the chip that attach() returned and is not owned here; it is of use only as long as
  // `programmer` lives.
  sim::EepromChip* chip = nullptr;

  explicit Bench(const chip::ChipType& type, std::vector<std::uint8_t> contents = {}) {
    chip = &programmer->attach(sim::EepromChip(type, 0, std::move(contents)));
  }
  // Copies the contents straight from the chip, without an exchange, so looking at them leaves the
  // programmer's log and its count untouched.
  [[nodiscard]] std::vector<std::uint8_t> bytes() const {
    return {chip->contents().begin(), chip->contents().end()};
  }
};

// Every test gets a fresh test bed and a fresh folder. Files named without a path in a command
// line land in that folder, because cli() starts the program there.
class RealLink : public testing::Test {
 protected:
  std::unique_ptr<hardware::EmulatedHid> hid;
  QTemporaryDir dir;

  // Closing a controlling terminal can raise SIGHUP, which by default ends the process, so it is
  // ignored before any node exists. A failed assertion in SetUp keeps gtest from running the test
  // body, which is why the tests use `hid` without checking it for null.
  void SetUp() override {
    // hidapi opens the node without O_NOCTTY, and the emulated node is a terminal.
    std::signal(SIGHUP, SIG_IGN);
    std::string why;
    hid = hardware::EmulatedHid::create(why);
    ASSERT_NE(hid, nullptr) << why;
  }

  // Only the serial differs from the default description, so IDs and usage stay those of a
  // programmer. Tests with several devices pass distinct serials.
  std::string plug(Bench& bench, const std::string& serial = "PN-0001") {
    hardware::UsbHidDescription description;
    description.serial = serial;
    return hid->plug(description, bench.programmer.get());
  }

  struct Run {
    int exitCode = -1;
    QString out;
    QString err;
  };

  // Runs the built program to its end and blocks meanwhile; the emulated node still answers, since
  // its firmware has its own thread. `adjust` is applied last, so it can override or remove
  // anything in the inherited environment. A run of over a minute is recorded as a failure, but
  // the caller still gets a result.
  Run cli(const QStringList& arguments,
          const std::function<void(QProcessEnvironment&)>& adjust = {}) const {
    QProcess process;
    process.setWorkingDirectory(dir.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The tests compare parts of the program's texts, so the locale of the machine must not have a
    // say in them.
    environment.insert("LC_ALL", "C");
    if (adjust) adjust(environment);
    process.setProcessEnvironment(environment);
    process.start(PELNOVO_CLI_PATH, arguments);
    EXPECT_TRUE(process.waitForFinished(60'000)) << arguments.join(' ').toStdString();
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }

  [[nodiscard]] QString file(const char* name) const { return dir.filePath(name); }
  // The file is closed when the function returns, so its bytes are on disk before a following
  // cli() reads them. The assertion leaves only this helper; the calling test goes on.
  void writeFile(const char* name, const std::vector<std::uint8_t>& bytes) const {
    QFile out(file(name));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  }
  // A file that cannot be opened reads as empty, so a comparison with expected bytes fails instead
  // of needing a check of its own.
  [[nodiscard]] std::vector<std::uint8_t> readFile(const char* name) const {
    QFile in(file(name));
    if (!in.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = in.readAll();
    return {bytes.begin(), bytes.end()};
  }
};

// --- enumeration ----------------------------------------------------------------------------

TEST_F(RealLink, ListsTheProgrammerWithWhatHidapiReadsAndTakesNoOtherDeviceForOne) {
  Bench bench(c02);
  const std::string programmer = plug(bench);
  // Vendor and product ID are left at their defaults, so only usage page and usage can tell this
  // device from the programmer.
  hardware::UsbHidDescription gadget;  // the shared IDs, another usage page
  gadget.serial = "G-7";
  gadget.product = "Other gadget";
  gadget.usagePage = 0xFF00;
  gadget.usage = 0x0001;
  hid->plug(gadget, nullptr);
  hardware::UsbHidDescription keyboard;
  keyboard.vendorId = 0x046D;
  keyboard.productId = 0xC31C;
  keyboard.usagePage = 0x0001;
  keyboard.usage = 0x0006;
  keyboard.serial = "";
  hid->plug(keyboard, nullptr);

  hidlink::HidapiBackend backend;
  const auto devices = backend.enumerate();
  // The backend reports every HID device, all three here; picking out the programmer is left to
  // findProgrammers().
  EXPECT_EQ(devices.size(), 3U);
  const hidlink::HidDeviceInfo expected{
      programmer, 0x16C0, 0x0480, 0xFFAB, 0x0200, "PN-0001", "Pelnovo bench", "EEPROM programmer"};
  EXPECT_NE(std::ranges::find(devices, expected), devices.end());
  const auto programmers = cli::findProgrammers(backend);
  // Must be an assertion that ends the test, since front() on an empty list is undefined.
  ASSERT_EQ(programmers.size(), 1U);
  EXPECT_EQ(programmers.front(), expected);
}

// --- the window, request for request as on the virtual bus --------------------------------

struct WindowCase {
  // Also becomes the end of the gtest name, so it must be unique within its list and hold only
  // letters, digits and underscores.
  const char* name;
  const chip::ChipType* type;
  // Menu items in order; "load" puts another image in the buffer, "edit" changes one byte.
  std::vector<const char*> steps;
  // Without it gtest would print the raw bytes of the struct, pointers included, as the
  // parameter's value.
  friend void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }
};

// Everything one window run leaves behind, copied out so that it outlives the form: what was told,
// what the view shows, what the chip holds and what went over the link.
struct WindowOutcome {
  QStringList messages;
  std::vector<std::uint8_t> view;
  std::vector<std::uint8_t> chip;
  std::vector<sim::LoggedExchange> log;
};

// Knows the link only as a HidBackend, so the virtual and the emulated run take exactly the same
// steps. The results are collected straight after the last trigger(), without waiting, so an
// operation has to be finished when trigger() returns.
WindowOutcome runWindow(hidlink::HidBackend& backend, Bench& bench, const WindowCase& c) {
  ScriptedDialogs dialogs;
  TForm1 form(backend, dialogs);
  form.show();
  // QTRY_VERIFY contains a bare `return`, which would not compile in a function that returns a
  // value; the lambda gives it a void one. A timeout therefore leaves only the lambda, not
  // runWindow().
  [&] { QTRY_VERIFY(form.DeviceActive()); }();
  // The item's name is passed with its length, so it need not end in a null character. Selecting
  // the chip comes before the steps, as they act on the selected type.
  form.findChild<QAction*>(QString::fromLatin1(c.type->menuItem.data(),
                                               static_cast<qsizetype>(c.type->menuItem.size())))
      ->trigger();
  for (const char* step : c.steps) {
    // Compared as a string, because `==` on two `const char*` would compare addresses. Any word
    // but "load" and "edit" must be the exact object name of an action, since findChild() gives
    // null for an unknown one.
    const std::string name = step;
    if (name == "load") {
      // Another seed than the chip's own, so that writing has something to change: byte 0 is 11
      // here and 3 on the chip.
      const auto image = pattern(static_cast<std::size_t>(c.type->capacity), 11);
      form.document().load(QByteArray(reinterpret_cast<const char*>(image.data()),
                                      static_cast<qsizetype>(image.size())));
    } else if (name == "edit") {
      (void)form.document().overwriteByte(40, form.document().byteAt(40) ^ 0xFF);
    } else {
      // Queued before the trigger, because a question is asked while trigger() is still running
      // and nobody could answer it then.
      dialogs.answers.push_back(true);
      form.findChild<QAction*>(QString::fromStdString(name))->trigger();
    }
  }
  const QByteArray& view = form.document().bytes();
  return {dialogs.messages, {view.begin(), view.end()}, bench.bytes(), bench.programmer->log()};
}

class WindowOnRealLink : public RealLink, public testing::WithParamInterface<WindowCase> {};

// Both benches start with equal contents and each keeps its own programmer, so the logs hold one
// run each. The run on the virtual bus supplies the expected values; nothing about the requests
// themselves is written down here.
TEST_P(WindowOnRealLink, GivesTheChipsBytesRequestForRequestAsTheVirtualBus) {
  const WindowCase& c = GetParam();
  const auto contents = pattern(static_cast<std::size_t>(c.type->capacity), 3);

  Bench onBus(*c.type, contents);
  sim::VirtualHidBus bus;
  bus.plugProgrammer(onBus.programmer);
  const WindowOutcome expected = runWindow(bus, onBus, c);

  Bench emulated(*c.type, contents);
  plug(emulated);
  hidlink::HidapiBackend backend;
  const WindowOutcome got = runWindow(backend, emulated, c);

  EXPECT_EQ(got.messages, expected.messages);
  EXPECT_EQ(got.view, expected.view);
  EXPECT_EQ(got.chip, expected.chip);
  // Ends the test on unequal lengths, since the loop below uses one index for both logs.
  ASSERT_EQ(got.log.size(), expected.log.size());
  for (std::size_t i = 0; i < got.log.size(); ++i) {
    EXPECT_EQ(got.log[i].request, expected.log[i].request) << "exchange " << i;
    EXPECT_EQ(got.log[i].answer, expected.log[i].answer) << "exchange " << i;
  }
}

// Each operation runs on a 24C02 and on a 24C512. The fast writes read first and then flip byte
// 40, so buffer and chip differ in one place: with seed 3 that byte is 40 * 3 + 3 = 123, or 0x7B,
// and becomes 0x84.
INSTANTIATE_TEST_SUITE_P(
    Operations, WindowOnRealLink,
    testing::Values(WindowCase{"read24C02", &c02, {"mRead"}},
                    WindowCase{"write24C02", &c02, {"load", "mWriteBuffer"}},
                    WindowCase{"fastWrite24C02", &c02, {"mRead", "edit", "mFastWrite"}},
                    WindowCase{"erase24C02", &c02, {"mClearAll"}},
                    WindowCase{"blankAndChecksum24C02", &c02, {"mIsClear", "mCompareCS"}},
                    WindowCase{"read24C512", &c512, {"mRead"}},
                    WindowCase{"write24C512", &c512, {"load", "mWriteBuffer"}},
                    WindowCase{"fastWrite24C512", &c512, {"mRead", "edit", "mFastWrite"}},
                    WindowCase{"erase24C512", &c512, {"mClearAll"}},
                    WindowCase{"blankAndChecksum24C512", &c512, {"mIsClear", "mCompareCS"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- plugging in and out ----------------------------------------------------------------

TEST_F(RealLink, PluggingInAndOutReachesTheWindowThroughUdevNotices) {
  // The monitor is open before anything is plugged, as on a real desktop.
  hidlink::HidapiBackend backend([](hidlink::DeviceWatcher::Lister) {
    // The lister that the backend offers is ignored, so the window can learn of changes only
    // through udev's own notices.
    return std::unique_ptr<hidlink::DeviceWatcher>(hidlink::UdevDeviceWatcher::create());
  });
  ScriptedDialogs dialogs;
  TForm1 form(backend, dialogs);
  auto* chipMenu = form.findChild<QAction*>(QStringLiteral("N1"));
  ASSERT_NE(chipMenu, nullptr);
  // Waits for the empty state before plugging in, so that the connected text further down can come
  // only from the notice.
  QTRY_COMPARE(form.statusPanels()->panelText(3), QString::fromUtf8(ui::disconnectedText));

  Bench bench(c02);
  const std::string node = plug(bench);
  QTRY_COMPARE(form.statusPanels()->panelText(3), QString::fromUtf8(ui::connectedText));
  EXPECT_TRUE(chipMenu->isEnabled());
  EXPECT_EQ(form.programmerDevice()->path(), node);

  // The window still holds the device at this point, so this covers losing a device in use and not
  // just one in a list.
  hid->unplug(node);
  QTRY_COMPARE(form.statusPanels()->panelText(3), QString::fromUtf8(ui::disconnectedText));
  EXPECT_FALSE(chipMenu->isEnabled());
}

// --- faults -----------------------------------------------------------------------------

struct FaultCase {
  const char* name;
  sim::FaultKind kind;
  friend void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }
};

// Each fault is tried through the window and through the command line, and both must give up at
// the same exchange.
class FaultOnRealLink : public RealLink, public testing::WithParamInterface<FaultCase> {};

TEST_P(FaultOnRealLink, StopsAReadWithNoAnswerInTheWindow) {
  Bench bench(c512, pattern(65536, 5));
  // Faults count exchanges from 0: exchanges 0, 1 and 2 are answered and number 3, the fourth,
  // meets the fault.
  bench.programmer->addFault({GetParam().kind, 3});
  plug(bench);
  hidlink::HidapiBackend backend;
  ScriptedDialogs dialogs;
  TForm1 form(backend, dialogs);
  QTRY_VERIFY(form.DeviceActive());
  form.findChild<QAction*>(QStringLiteral("mRead"))->trigger();
  EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8(ui::noAnswerText.data())});
  EXPECT_EQ(bench.programmer->exchangeCount(), 4U);  // the first three were answered
}

// Exit code 5 marks a failure at the device, apart from 4 for no usable programmer and 1 for
// differing data. The count of 4 again shows that the failed request is not sent a second time.
TEST_P(FaultOnRealLink, EndsACommandLineReadWithADeviceError) {
  Bench bench(c512, pattern(65536, 5));
  bench.programmer->addFault({GetParam().kind, 3});
  plug(bench);
  const Run result = cli({"-c", "24C512", "read", file("out.bin")});
  EXPECT_EQ(result.exitCode, 5) << result.err.toStdString();
  EXPECT_EQ(bench.programmer->exchangeCount(), 4U);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultOnRealLink,
                         testing::Values(FaultCase{"nodeVanishes", sim::FaultKind::Unplug},
                                         FaultCase{"neverAnswers", sim::FaultKind::NeverAnswers}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the command line ----------------------------------------------------------------------

TEST_F(RealLink, CommandLineReadsWritesAndVerifiesTheEmulatedChip) {
  const auto contents = pattern(256, 3);
  Bench bench(c02, contents);
  plug(bench);
  const Run read = cli({"-c", "24C02", "read", file("chip.bin")});
  ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
  EXPECT_EQ(readFile("chip.bin"), contents);

  // A different seed from the first contents, so a write that did nothing would fail the
  // comparison below.
  const auto image = pattern(256, 9);
  writeFile("image.bin", image);
  const Run write = cli({"-c", "24C02", "write", file("image.bin")});
  ASSERT_EQ(write.exitCode, 0) << write.err.toStdString();
  EXPECT_EQ(bench.bytes(), image);
  EXPECT_EQ(cli({"-c", "24C02", "verify", file("image.bin")}).exitCode, 0);
  // The chip's former contents, which the write has replaced: verify must now find a difference
  // and end with 1, proving that the 0 above was not given to any file.
  writeFile("other.bin", contents);
  EXPECT_EQ(cli({"-c", "24C02", "verify", file("other.bin")}).exitCode, 1);
}

// Both chips start with the same data and only the serials differ. The erase must reach both, so
// each chip is checked for itself.
TEST_F(RealLink, CommandLineListsTwoProgrammersAndRunsOnBothWithAll) {
  Bench first(c02, pattern(256, 3));
  Bench second(c02, pattern(256, 3));
  const std::string a = plug(first, "PN-A");
  const std::string b = plug(second, "PN-B");
  const Run list = cli({"list"});
  ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
  EXPECT_TRUE(list.out.contains(QString::fromStdString(a))) << list.out.toStdString();
  EXPECT_TRUE(list.out.contains(QString::fromStdString(b))) << list.out.toStdString();
  // One mention for each programmer; a count of 1 would mean that one node was listed but not
  // usable.
  EXPECT_EQ(list.out.count(QStringLiteral("can be opened")), 2) << list.out.toStdString();

  const Run erase = cli({"-c", "24C02", "--all", "erase"});
  EXPECT_EQ(erase.exitCode, 0) << erase.err.toStdString();
  EXPECT_EQ(first.bytes(), std::vector<std::uint8_t>(256, 0xFF));
  EXPECT_EQ(second.bytes(), std::vector<std::uint8_t>(256, 0xFF));
}

// --- captures -------------------------------------------------------------------------------

struct CaptureCase {
  const char* name;
  QStringList command;
  std::optional<sim::Fault> fault;  // on the emulated programmer
  // Appended to the programmer's name as it stands, comma included: "sim:chip.bin" with
  // ",bad-markers@8" gives "sim:chip.bin,bad-markers@8". Without a fault nothing is appended.
  const char* simFault;             // the same on the virtual one
  int exitCode;
  friend void PrintTo(const CaptureCase& c, std::ostream* out) { *out << c.name; }
};

class CaptureOnRealLink : public RealLink, public testing::WithParamInterface<CaptureCase> {
 protected:
  // parseCapture() gives either a capture or an error text. An error is recorded as a test failure
  // and an empty capture is returned, so the caller needs no case of its own.
  [[nodiscard]] cli::Capture captureIn(const char* name) const {
    QFile in(file(name));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << name;
    auto parsed = cli::parseCapture(in.readAll());
    if (const auto* error = std::get_if<QString>(&parsed)) ADD_FAILURE() << error->toStdString();
    return std::get_if<cli::Capture>(&parsed) != nullptr ? std::get<cli::Capture>(parsed)
                                                         : cli::Capture{};
  }
};

// Runs one command four times: on the emulated node, on the simulated programmer, and replayed
// from the capture of each. All must agree in exit code and standard output, and the two captures
// in every request and answer.
TEST_P(CaptureOnRealLink, ReplaysToTheSameResultAsTheSameRunOnTheVirtualProgrammer) {
  const CaptureCase& c = GetParam();
  const auto contents = pattern(256, 3);
  // Written for every case, though only write and verify use it; the commands name it without a
  // path.
  writeFile("image.bin", pattern(256, 9));
  Bench bench(c02, contents);
  if (c.fault) bench.programmer->addFault(*c.fault);
  plug(bench);
  const Run emulated = cli(QStringList{"--trace=emulated.capture"} + c.command);
  ASSERT_EQ(emulated.exitCode, c.exitCode) << emulated.err.toStdString();

  // Gives the simulated chip the bytes that the emulated one had before its run. They come from
  // `contents`, as the emulated chip may have been written to by now.
  writeFile("chip.bin", contents);
  const QString sim = QStringLiteral("sim:chip.bin") + c.simFault;
  const Run onSim = cli(QStringList{"--programmer", sim, "--trace=sim.capture"} + c.command);
  EXPECT_EQ(onSim.exitCode, emulated.exitCode) << onSim.err.toStdString();
  EXPECT_EQ(onSim.out, emulated.out);

  for (const char* capture : {"emulated.capture", "sim.capture"}) {
    const Run replayed =
        cli(QStringList{"--programmer", QStringLiteral("replay:") + capture} + c.command);
    EXPECT_EQ(replayed.exitCode, emulated.exitCode) << capture << replayed.err.toStdString();
    EXPECT_EQ(replayed.out, emulated.out) << capture;
  }
  // Request for request and answer for answer, the two captures are one session.
  const cli::Capture fromEmulated = captureIn("emulated.capture");
  const cli::Capture fromSim = captureIn("sim.capture");
  // Unequal lengths must end the test here, before the loop indexes both lists.
  ASSERT_EQ(fromEmulated.exchanges.size(), fromSim.exchanges.size());
  for (std::size_t i = 0; i < fromSim.exchanges.size(); ++i) {
    EXPECT_EQ(fromEmulated.exchanges[i].request, fromSim.exchanges[i].request) << i;
    EXPECT_EQ(fromEmulated.exchanges[i].answer, fromSim.exchanges[i].answer) << i;
  }
  // Each test has a test bed of its own, so node numbers start again at 0 whatever ran before.
  EXPECT_EQ(fromEmulated.programmers.front().path, "/dev/hidraw0");
}

// The plain verify expects 1, because the image has seed 9 and the chip seed 3. In the faulty
// cases the number in the option repeats the one in sim::Fault, 8 in both.
INSTANTIATE_TEST_SUITE_P(
    Runs, CaptureOnRealLink,
    testing::Values(CaptureCase{"read", {"-c", "24C02", "read", "out.bin"}, {}, "", 0},
                    CaptureCase{"write", {"-c", "24C02", "write", "image.bin"}, {}, "", 0},
                    CaptureCase{"verify", {"-c", "24C02", "verify", "image.bin"}, {}, "", 1},
                    CaptureCase{"pageNotConfirmed",
                                {"-c", "24C02", "write", "image.bin"},
                                sim::Fault{sim::FaultKind::WrongMarkers, 8},
                                ",bad-markers@8",
                                5},
                    CaptureCase{"writeProtected",
                                {"-c", "24C02", "write", "image.bin"},
                                sim::Fault{sim::FaultKind::WriteProtected, {}},
                                ",write-protect",
                                1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- access rights ---------------------------------------------------------------------

TEST_F(RealLink, ANodeTheUserMayNotOpenIsNotTakenAndListSaysWhy) {
  // Root passes any file mode, so the denial would have no effect on it. The drop also holds for
  // programs started later, which the cli() runs below depend on, and no test here undoes it.
  if (!hardware::withoutFileAccessOverride()) GTEST_SKIP() << "cannot drop root's file access";
  Bench bench(c02);
  const std::string node = plug(bench);
  // Done before the backend exists, because file rights are checked on opening and a node already
  // open would stay usable.
  hid->denyAccess(node);

  hidlink::HidapiBackend backend;
  ScriptedDialogs dialogs;
  TForm1 form(backend, dialogs);
  // Waiting for the hint shows that the window has already tried the node. The two checks after it
  // would otherwise also pass on a window that had not looked yet.
  QTRY_COMPARE(form.statusPanels()->panel(3)->toolTip(),
               QString::fromUtf8(ui::unopenableProgrammerHint));
  EXPECT_EQ(form.statusPanels()->panelText(3), QString::fromUtf8(ui::disconnectedText));
  EXPECT_FALSE(form.DeviceActive());

  const Run list = cli({"list"});
  EXPECT_TRUE(list.out.contains(QStringLiteral("no access to ") + QString::fromStdString(node)))
      << list.out.toStdString();
  const Run read = cli({"-c", "24C02", "read", file("chip.bin")});
  EXPECT_EQ(read.exitCode, 4) << read.err.toStdString();
}

// --- doctor ------------------------------------------------------------------------------

struct DoctorCase {
  const char* name;
  int programmers;
  bool gadget;
  // Needs `programmers` to be at least 1, as the test takes the first node.
  bool denied;  // the first programmer's node
  int exitCode;
  // Compared with the start of the report's last line, so the variable rest, such as a path, may
  // follow.
  const char* verdict;
  std::vector<const char*> alsoSays;  // further parts of the verdict
  friend void PrintTo(const DoctorCase& c, std::ostream* out) { *out << c.name; }
};

class Doctor : public RealLink, public testing::WithParamInterface<DoctorCase> {};

// Sets up the described devices, runs `doctor` once and checks the report from first line to last.
// Every plugged node must appear, the gadget's as well, since it shares the programmer's IDs.
TEST_P(Doctor, NamesEveryNodeOfTheProgrammersIdsAndEndsWithTheVerdict) {
  const DoctorCase& c = GetParam();
  if (c.denied && !hardware::withoutFileAccessOverride())
    GTEST_SKIP() << "cannot drop root's file access";
  // Kept outside the loop because the nodes answer from these programmers when `doctor` runs,
  // after the loop has ended.
  std::vector<std::unique_ptr<Bench>> benches;
  std::vector<std::string> nodes;
  for (int i = 0; i < c.programmers; ++i) {
    benches.push_back(std::make_unique<Bench>(c02));
    nodes.push_back(plug(*benches.back(), "PN-" + std::to_string(i)));
  }
  if (c.denied) hid->denyAccess(nodes.front());
  if (c.gadget) {
    hardware::UsbHidDescription gadget;
    gadget.usagePage = 0xFF00;
    gadget.usage = 0x0001;
    nodes.push_back(hid->plug(gadget, nullptr));
  }
  const Run doctor = cli({"doctor"});
  std::cout << doctor.out.toStdString();  // the closing note quotes it
  EXPECT_EQ(doctor.exitCode, c.exitCode) << doctor.err.toStdString();
  // Each finding is told once, in the report: nothing else on standard error.
  EXPECT_EQ(doctor.err, QString());
  // Trimmed first, or the closing line break would make an empty string the last line and so the
  // verdict. split() gives at least one element, so front() and back() are valid even for empty
  // output.
  const QStringList lines = doctor.out.trimmed().split('\n');
  EXPECT_TRUE(lines.front().startsWith(QStringLiteral("hidapi 0."))) << lines.front().toStdString();
  const QString& verdict = lines.back();
  EXPECT_TRUE(verdict.startsWith(QString::fromUtf8(c.verdict))) << verdict.toStdString();
  for (const char* part : c.alsoSays)
    EXPECT_TRUE(verdict.contains(QString::fromUtf8(part))) << part << "\n" << verdict.toStdString();
  for (const std::string& node : nodes)
    EXPECT_TRUE(doctor.out.contains(QString::fromStdString(node) + "  usage page "));
  EXPECT_TRUE(doctor.out.contains(QStringLiteral("\nudev rule: ")));
  // A rule to copy is named by a path that holds it, whatever the folder the command runs in.
  const qsizetype copy = verdict.indexOf(QStringLiteral("sudo cp "));
  // Only a verdict that tells the user to copy a rule has this part; for the others indexOf()
  // gives -1 and there is nothing to check.
  if (copy >= 0) {
    // Skips the 8 characters of "sudo cp " and takes the text up to the next space. From "sudo cp
    // /x/a.rules /etc/udev/rules.d/" this leaves "/x/a.rules". A relative path would fail, as
    // would one with no file behind it.
    const QString source = verdict.mid(copy + 8).section(' ', 0, 0);
    EXPECT_TRUE(QFileInfo(source).isAbsolute() && QFileInfo(source).isFile())
        << source.toStdString();
  }
}

// Several programmers still count as ready with exit code 0, although the verdict must then name
// the options that choose between them. Cases without a usable programmer end with 4.
INSTANTIATE_TEST_SUITE_P(
    Situations, Doctor,
    testing::Values(
        DoctorCase{"usable", 1, false, false, 0, "verdict: ready; the programmer at", {}},
        DoctorCase{"twoProgrammers",
                   2,
                   false,
                   false,
                   0,
                   "verdict: ready, with several programmers",
                   {"--device", "--all", "/dev/hidraw0", "/dev/hidraw1"}},
        DoctorCase{"deniedWithoutRule",
                   1,
                   false,
                   true,
                   4,
                   "verdict: no access to",
                   {"sudo cp /", "70-pelnovo-programmer.rules /etc/udev/rules.d/"}},
        DoctorCase{"noProgrammer", 0, false, false, 4, "verdict: no programmer", {}},
        DoctorCase{"otherUsagePageOnly",
                   0,
                   true,
                   false,
                   4,
                   "verdict: a device with the programmer's USB IDs",
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- one operation at a time ---------------------------------------------------------------

TEST_F(RealLink, AProgrammerBusyWithAnotherProgramIsLeftAloneByTheWindowAndTheCommandLine) {
  Bench bench(c02, pattern(256, 3));
  const std::string node = plug(bench);
  // Held until the end of the test. The window runs in this same process, so the lock has to turn
  // away a second holder within one process as well as in another.
  const hidlink::ProgrammerLock other =
      hidlink::ProgrammerLock::onFile(QString::fromStdString(node));
  ASSERT_EQ(other.outcome(), hidlink::ProgrammerLock::Outcome::taken)
      << other.problem().toStdString();

  hidlink::HidapiBackend backend;
  ScriptedDialogs dialogs;
  TForm1 form(backend, dialogs);
  QTRY_VERIFY(form.DeviceActive());
  form.findChild<QAction*>(QStringLiteral("mRead"))->trigger();
  EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8(ui::programmerBusyText)});

  const Run read = cli({"-c", "24C02", "read", file("chip.bin")});
  EXPECT_EQ(read.exitCode, 5);
  // Exit code 5 is shared with device errors, so the text is what shows that the lock was the
  // cause.
  EXPECT_TRUE(read.err.contains(QStringLiteral("programmer busy"))) << read.err.toStdString();
  // Neither the window, which did connect, nor the command line sent a single request: looking for
  // a programmer costs no exchange, and the lock is tried before the first one.
  EXPECT_TRUE(bench.programmer->log().empty());
}

// Another user's process on the same node, as root beside a user at the bench: the lock is the
// node's, whoever holds it.
class OtherUser {
 public:
  static constexpr uid_t id = 65534;  // nobody's
  // What the other user's attempt came to: taken, busy or failed; 'u' when the child could
  // not become the other user.
  char said = 'u';

  // Forks a child that tries the lock and reports one byte through `tell`; the parent waits for
  // that byte, so the attempt is over when the constructor returns. `hold_` carries no data: its
  // open end in the parent is what keeps the child, and with it the lock, alive. If a pipe cannot
  // be made, `said` stays 'u'.
  explicit OtherUser(const std::string& node) {
    std::array<int, 2> tell{};
    if (::pipe(tell.data()) != 0 || ::pipe(hold_.data()) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(tell[0]);
      ::close(hold_[1]);  // else the child's own copy keeps it from ever seeing the end
      tryLock(node, tell[1], hold_[0]);
    }
    ::close(tell[1]);
    ::close(hold_[0]);
    // The parent has closed its own writing end by now, so a child that dies without a word, or a
    // fork that failed, gives end of file here instead of blocking for ever.
    if (::read(tell[0], &said, 1) != 1) said = 'u';
    ::close(tell[0]);
  }
  // The order matters: the child waits for this end to close, so waiting for the child first would
  // never return. waitpid() then collects it, and the lock is free once the destructor is done.
  ~OtherUser() {
    ::close(hold_[1]);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  OtherUser(const OtherUser&) = delete;
  OtherUser& operator=(const OtherUser&) = delete;

 private:
  // -1 until the pipe is made; closing -1 merely fails, so the destructor needs no check.
  std::array<int, 2> hold_{-1, -1};
  pid_t pid_ = -1;

  // In the child: becomes the other user, tries the lock, tells, and keeps what it took until
  // the parent closes its end of `hold`.
  [[noreturn]] static void tryLock(const std::string& node, int tell, int hold) {
    char outcome = 'u';
    // Groups go first and the user ID last, because giving up root's ID also gives up the right to
    // change the groups. The setres calls set the saved IDs too, so no way back to root remains.
    if (::setgroups(0, nullptr) == 0 && ::setresgid(id, id, id) == 0 &&
        ::setresuid(id, id, id) == 0) {
      const auto lock = hidlink::ProgrammerLock::onFile(QString::fromStdString(node));
      // Busy is asked for first and gives 'b'; a lock taken gives 't', and anything else, such as
      // a node that cannot be opened, gives 'f'.
      outcome = lock.busy()                                                 ? 'b'
                : lock.outcome() == hidlink::ProgrammerLock::Outcome::taken ? 't'
                                                                            : 'f';
      // Told while `lock` is still in scope, so a parent that reads 't' can count on the lock
      // being held.
      if (::write(tell, &outcome, 1) != 1) ::_exit(1);
      // Any end of the wait, the parent's close or an error, lets the lock go.
      ::_exit(::read(hold, &outcome, 1) < 0 ? 1 : 0);
    }
    ::_exit(::write(tell, &outcome, 1) == 1 ? 0 : 1);
  }
};

struct UsersCase {
  const char* name;
  bool otherUserFirst;
  friend void PrintTo(const UsersCase& c, std::ostream* out) { *out << c.name; }
};

class TwoUsersOnOneNode : public RealLink, public testing::WithParamInterface<UsersCase> {};

TEST_P(TwoUsersOnOneNode, TheSecondIsTurnedAwayAsBusy) {
  if (::geteuid() != 0) GTEST_SKIP() << "becoming another user takes root";
  Bench bench(c02, pattern(256, 3));
  const std::string node = plug(bench);
  // Without this the other user could fail at opening the node and report 'f', which would say
  // nothing about the lock.
  hid->shareWithEveryUser(node);
  // Stays empty when the other user goes first; otherwise it holds our lock until the test ends,
  // past the child's attempt.
  std::optional<hidlink::ProgrammerLock> ours;
  if (!GetParam().otherUserFirst) {
    ours = hidlink::ProgrammerLock::onFile(QString::fromStdString(node));
    ASSERT_EQ(ours->outcome(), hidlink::ProgrammerLock::Outcome::taken)
        << ours->problem().toStdString();
  }
  const OtherUser other(node);
  ASSERT_NE(other.said, 'u') << "cannot become user " << OtherUser::id;
  if (!GetParam().otherUserFirst) {
    EXPECT_EQ(other.said, 'b');
    return;
  }
  // `other` lives to the end of the test, so the child keeps its lock during the run below. That
  // run is root's and must be refused all the same: rights over the file do not override the lock.
  ASSERT_EQ(other.said, 't');
  const Run read = cli({"-c", "24C02", "read", file("chip.bin")});
  EXPECT_EQ(read.exitCode, 5) << read.err.toStdString();
  EXPECT_TRUE(read.err.contains(QStringLiteral("programmer busy"))) << read.err.toStdString();
  EXPECT_TRUE(bench.programmer->log().empty());
}

INSTANTIATE_TEST_SUITE_P(Orders, TwoUsersOnOneNode,
                         testing::Values(UsersCase{"RootFirst", false},
                                         UsersCase{"OtherUserFirst", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shared temporary folders are no place for a lock: what anyone put there, or left out, has no
// say over a run, and a run leaves nothing there.
struct OldPlaceCase {
  const char* name;
  bool runtimeFolder;  // XDG_RUNTIME_DIR set, else only TMPDIR
  bool plantedLock;    // a folder prepared there, with a held lock file named after the node
  friend void PrintTo(const OldPlaceCase& c, std::ostream* out) { *out << c.name; }
};

class TemporaryFolders : public RealLink, public testing::WithParamInterface<OldPlaceCase> {
 protected:
  // Lists hidden and system entries and goes into subfolders, so a stray dot file or socket counts
  // as well. Sorted, because the iterator promises no order and two lists are compared. Only paths
  // are compared, not contents.
  static QStringList everythingIn(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) found << it.next();
    found.sort();
    return found;
  }
};

TEST_P(TemporaryFolders, HaveNoSayOverARunAndGetNothingFromIt) {
  const OldPlaceCase& c = GetParam();
  Bench bench(c02, pattern(256, 3));
  const std::string node = plug(bench);
  QTemporaryDir temporary;
  QTemporaryDir runtime;
  std::optional<hidlink::ProgrammerLock> planted;
  // The planted file is truly locked, not just present, so a run that still looked there would
  // find it busy and fail.
  if (c.plantedLock) {
    const QString folder =
        c.runtimeFolder ? runtime.path() + "/pelnovo"
                        : temporary.path() + QStringLiteral("/pelnovo-%1/pelnovo").arg(::getuid());
    ASSERT_TRUE(QDir().mkpath(folder));
    // Slashes cannot stand in a file name, so the node's path is percent-encoded: "/dev/hidraw0"
    // becomes "%2Fdev%2Fhidraw0.lock".
    const QString lockFile =
        folder + '/' + QString::fromLatin1(QByteArray(node.c_str()).toPercentEncoding()) + ".lock";
    // Opens the file only to create it; the temporary QFile closes it at the end of the statement,
    // before the lock is taken on it.
    ASSERT_TRUE(QFile(lockFile).open(QIODevice::WriteOnly));
    planted = hidlink::ProgrammerLock::onFile(lockFile);
    ASSERT_EQ(planted->outcome(), hidlink::ProgrammerLock::Outcome::taken);
  }
  // Taken after the planting, so the planted folder and file are in both lists and only what the
  // run adds or removes can make a difference.
  const QStringList temporaryBefore = everythingIn(temporary.path());
  const QStringList runtimeBefore = everythingIn(runtime.path());

  const Run read = cli({"-c", "24C02", "read", file("chip.bin")}, [&](QProcessEnvironment& e) {
    e.insert("TMPDIR", temporary.path());
    // The variable is removed rather than left alone, because the environment starts as a copy of
    // the test's own, and a desktop session usually sets it.
    if (c.runtimeFolder)
      e.insert("XDG_RUNTIME_DIR", runtime.path());
    else
      e.remove("XDG_RUNTIME_DIR");
  });
  EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
  EXPECT_EQ(readFile("chip.bin"), pattern(256, 3));
  EXPECT_EQ(everythingIn(temporary.path()), temporaryBefore);
  EXPECT_EQ(everythingIn(runtime.path()), runtimeBefore);
}

// Both places are tried empty and with a held lock in them; all four runs must read the chip as if
// nothing were there.
INSTANTIATE_TEST_SUITE_P(Places, TemporaryFolders,
                         testing::Values(OldPlaceCase{"OnlyTmpdir", false, false},
                                         OldPlaceCase{"EmptyRuntimeFolder", true, false},
                                         OldPlaceCase{"TmpdirFolderPreparedByAnother", false, true},
                                         OldPlaceCase{"RuntimeFolderPreparedByAnother", true,
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
