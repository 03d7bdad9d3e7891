// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <span>
#include <string>

#include "formats/image_formats.h"

namespace {

// A full 24С512 image of random bytes, the largest file the command line reads.
formats::ImageData wholeLargestChip() {
  // The fixed seed yields the same bytes in every run, so timings of both formats and both
  // directions rest on equal data.
  std::mt19937 random(3);
  formats::Segment segment{0, std::vector<std::uint8_t>(0x10000)};
  for (auto& byte : segment.bytes) {
    byte = static_cast<std::uint8_t>(random());
  }
  return {{segment}};
}

void parse64KiB(benchmark::State& state, formats::Format format) {
  // Serialised once, outside the timed loop; std::get throws if the result holds anything but
  // text.
  const std::string text =
      std::get<std::string>(formats::serialiseImage(format, wholeLargestChip()));
  // Only a view into text, which must therefore outlive the loop.
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(formats::parseImage(format, bytes, 0x10000));
  }
  // Counts the 65536 image bytes per iteration, not the hex text, which spends two characters on
  // each byte, so parse and write rates compare directly.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 0x10000);
}

void write64KiB(benchmark::State& state, formats::Format format) {
  // Built before the loop to keep random generation out of the timing.
  const formats::ImageData image = wholeLargestChip();
  for (auto _ : state) {
    benchmark::DoNotOptimize(formats::serialiseImage(format, image));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 0x10000);
}

// The second argument becomes the name's suffix, as in parse64KiB/IntelHex.
BENCHMARK_CAPTURE(parse64KiB, IntelHex, formats::Format::IntelHex)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(parse64KiB, SRecord, formats::Format::SRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(write64KiB, IntelHex, formats::Format::IntelHex)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(write64KiB, SRecord, formats::Format::SRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
