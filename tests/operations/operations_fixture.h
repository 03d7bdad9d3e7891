// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "app/chip_words.h"
#include "chip/chip_catalogue.h"
#include "chip/chip_operations.h"
#include "chip/images.h"
#include "chip/report_protocol.h"
#include "support/programmer_on_bus.h"
#include "support/recording_host.h"

// A chip operation run by a recording window against a virtual programmer on a virtual bus.
class Operations : public testing::Test {
 public:
  static constexpr std::chrono::milliseconds shortTimeout{50};

  chip::ImageStore images;
  ProgrammerOnBus device;
  RecordingHost host;
  // The write's own exchanges: a page counts as written once its answer is right.
  chip::ChipOperations ops{images,
                           host,
                           {.page = shortTimeout, .wholeChip = shortTimeout},
                           chip::WriteCheck::answersOnly};

  Operations() {
    host.channels = [this] { return device.open(); };
  }

  // Selects the chip type as the menu does and plugs a programmer holding such a chip.
  void useChip(const char* caption, std::vector<std::uint8_t> contents = {},
               std::uint8_t pins = 0) {
    useChip(typeOf(caption), std::move(contents), pins);
  }
  void useChip(const chip::ChipType& type, std::vector<std::uint8_t> contents = {},
               std::uint8_t pins = 0) {
    images.ChipCapacity = type.capacity;
    images.ChipFamily = type.family;
    host.family = type.family;
    chip::clearAllImages(images);
    device.plug(type, pins, std::move(contents));
  }

  // By the name the window shows.
  static const chip::ChipType& typeOf(const char* caption) {
    for (const chip::ChipType& type : chip::chipCatalogue)
      if (chipCaption(type) == QString::fromUtf8(caption)) return type;
    ADD_FAILURE() << "no chip type " << caption;
    return chip::chipCatalogue[0];
  }

  [[nodiscard]] std::size_t capacity() const {
    return static_cast<std::size_t>(images.ChipCapacity);
  }
  [[nodiscard]] bool large() const { return images.ChipFamily == chip::LargeFamily; }

  // The operations as the menu handlers pick them by family.
  bool read() { return large() ? ops.uReadAll() : ops.uReadAllSmall(); }
  void write(bool erase, bool fast) {
    host.answers.push_back(true);
    if (large())
      ops.uWriteBuffer(erase, fast);
    else
      ops.uWriteBufferSmall(erase, fast);
  }
  void blankCheck() { ops.uIsClear(chip::blankCheckCode(images.ChipFamily)); }
  void compareChecksums() { ops.uCompareCS(chip::checksumCode(images.ChipFamily)); }

  [[nodiscard]] std::vector<std::uint8_t> editInUse() const {
    return {images.EditImage.begin(), images.EditImage.begin() + static_cast<long>(capacity())};
  }
  [[nodiscard]] std::vector<std::uint8_t> chipImageInUse() const {
    return {images.ChipImage.begin(), images.ChipImage.begin() + static_cast<long>(capacity())};
  }
  [[nodiscard]] std::vector<std::uint8_t> chipContents() const {
    const auto contents = device.contents();
    return {contents.begin(), contents.end()};
  }
};

// Recognisable contents: no two neighbouring pages alike, and no page all 0xFF.
inline std::vector<std::uint8_t> pattern(std::size_t size, std::uint8_t seed = 1) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<std::uint8_t>((i * 7 + (i >> 8) * 13 + seed) % 251);
  return bytes;
}
