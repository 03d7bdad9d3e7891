// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs up to three chip operations through the report channel with every answer, byte count
// and window event taken from the fuzz input, and holds each against the model.
#include <chrono>
#include <cstdint>
#include <iostream>
#include <memory>

#include "chip/chip_catalogue.h"
#include "chip/chip_operations.h"
#include "chip/report_protocol.h"
#include "operations/fuzz_host.h"
#include "operations/operation_model.h"
#include "support/fuzz_check.h"

namespace {

using namespace fuzz;

// The two timeouts differ so that checkExchanges can tell which one an operation passed; the fuzz
// programmer records them and does not wait.
constexpr std::chrono::milliseconds pageTimeout{7};
constexpr std::chrono::milliseconds wholeChipTimeout{11};
// Later operations start from the images and dirty map the earlier ones left.
constexpr int operationsPerInput = 3;

// What the window's command handlers call.
bool runReal(chip::ChipOperations& ops, OpKind kind, std::uint8_t family) {
  // Chosen by family here but by chip index in the model, so a catalogue entry whose family
  // disagrees shows up as a wrong request.
  const bool small = family == chip::SmallFamily;
  switch (kind) {
    case OpKind::read:
      return small ? ops.uReadAllSmall() : ops.uReadAll();
    case OpKind::write:
    case OpKind::fastWrite:
    case OpKind::erase: {
      const bool erase = kind == OpKind::erase;
      const bool fast = kind == OpKind::fastWrite;
      small ? ops.uWriteBufferSmall(erase, fast) : ops.uWriteBuffer(erase, fast);
      // Only a read has a result; the others return false to match the default of
      // Expected::readResult.
      return false;
    }
    case OpKind::blankCheck:
      ops.uIsClear(chip::blankCheckCode(family));
      return false;
    case OpKind::checksum:
      ops.uCompareCS(chip::checksumCode(family));
      return false;
  }
  return false;
}

// Trailing zeros are the bar's reset, which may come before or after it is hidden.
std::vector<int> withoutTrailingZeros(std::vector<int> positions) {
  while (!positions.empty() && positions.back() == 0) positions.pop_back();
  // {0, 1, 2, 0} becomes {0, 1, 2}, and {0} becomes empty, so a lone first step cannot be told
  // from a reset.
  return positions;
}

void checkExchanges(const Expected& expected, std::span<const Exchange> made) {
  // Printed ahead of the check so that both hex dumps are on stderr when it fails.
  if (!expected.mismatch.empty()) std::cerr << expected.mismatch << '\n';
  FUZZ_CHECK(expected.mismatch.empty());
  // Catches requests sent after the model expected the operation to end; the model itself notes
  // missing ones.
  FUZZ_CHECK(made.size() == expected.exchanges);
  for (const Exchange& exchange : made) {
    FUZZ_CHECK(exchange.timeout == (expected.wholeChipTimeout ? wholeChipTimeout : pageTimeout));
    // For an operation without a bar, its state during the exchanges is not checked.
    if (expected.barMaximum >= 0) {
      FUZZ_CHECK(exchange.barVisible);
      FUZZ_CHECK(exchange.barMaximum == expected.barMaximum);
    }
  }
}

void checkWindow(const Expected& expected, const FuzzHost& host, const FuzzProgrammer& programmer,
                 int opensBefore) {
  FUZZ_CHECK(programmer.opens - opensBefore == expected.opens);
  // Both counts run over the whole input; equality here means each channel was destroyed by the
  // time its operation returned.
  FUZZ_CHECK(programmer.closes == programmer.opens);
  FUZZ_CHECK(host.questions == expected.questions);
  FUZZ_CHECK(host.reports == expected.reports);
  FUZZ_CHECK(!host.bar.visible);
  FUZZ_CHECK(host.bar.position == 0);
  // The maximum survives from an earlier operation, so it is compared only when this one shows the
  // bar.
  if (expected.barMaximum >= 0) FUZZ_CHECK(host.bar.maximum == expected.barMaximum);
  FUZZ_CHECK(withoutTrailingZeros(host.bar.positionsWhileVisible) ==
             withoutTrailingZeros(expected.positions));
  FUZZ_CHECK(host.events == expected.events);
  FUZZ_CHECK(host.fills == expected.fills);
  FUZZ_CHECK(host.pulls == expected.pulls);
}

void checkImages(const World& model, const chip::ImageStore& images, const chip::Image& view) {
  // Whole images are compared, so a write past the chip's capacity is caught too.
  FUZZ_CHECK(images.EditImage == model.edit);
  FUZZ_CHECK(images.ChipImage == model.chipImage);
  FUZZ_CHECK(images.PageDirtyMap == model.dirty);
  FUZZ_CHECK(view == model.view);
}

// The real side of the comparison. Member order matters: images, view and bar must exist before
// the programmer, host and operations that are given references to them, and are destroyed after
// them.
struct Bench {
  explicit Bench(const Setup& setup, FuzzInput& input)
      : programmer(input, setup.chipContentSeed, bar),
        host(setup, *images, programmer, *view, bar),
        ops(*images, host, {.page = pageTimeout, .wholeChip = wholeChipTimeout},
            chip::WriteCheck::answersOnly) {
    const chip::ChipType& type = chip::chipCatalogue[setup.chipIndex];
    // Filled in after the operations object is built, but before any operation runs.
    images->ChipCapacity = type.capacity;
    images->ChipFamily = type.family;
    images->EditImage = setup.world.edit;
    images->ChipImage = setup.world.chipImage;
    images->PageDirtyMap = setup.world.dirty;
    *view = setup.world.view;
  }
  std::unique_ptr<chip::ImageStore> images = std::make_unique<chip::ImageStore>();
  std::unique_ptr<chip::Image> view = std::make_unique<chip::Image>();
  Bar bar;
  FuzzProgrammer programmer;
  FuzzHost host;
  chip::ChipOperations ops;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  // Read first, and it must outlive the bench, whose host keeps a reference to it. The model
  // copies the same world, so both sides start equal.
  const Setup setup = readSetup(input);
  Bench bench(setup, input);
  OperationModel model(setup);
  // The first operation runs even when the setup used up the input.
  for (int n = 0; n < operationsPerInput && (n == 0 || !input.empty()); ++n) {
    const OperationScript script = readOperationScript(input);
    bench.host.begin(script);
    // Exchanges and opens pile up over the input, so their counts are noted to pick out this
    // operation's share.
    const std::size_t first = bench.programmer.exchanges.size();
    const int opensBefore = bench.programmer.opens;
    const bool result = runReal(bench.ops, script.kind, bench.images->ChipFamily);
    const auto made = std::span(bench.programmer.exchanges).subspan(first);
    // The model must run second: it takes its answers from the recorded exchanges and reads
    // nothing from the input itself.
    const Expected expected = model.run(script, made);
    checkExchanges(expected, made);
    checkWindow(expected, bench.host, bench.programmer, opensBefore);
    FUZZ_CHECK(result == expected.readResult);
    // Checked after each operation, so a difference is found at the one that caused it.
    checkImages(model.world, *bench.images, *bench.view);
  }
  return 0;
}
