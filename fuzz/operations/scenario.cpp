// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "operations/scenario.h"

namespace fuzz {

namespace {

// Draws a count of 0 to 15, then three bytes per edit: offset high byte, offset low byte, value.
// When an offset repeats, the last value stays.
void scatterEdits(FuzzInput& input, chip::Image& image) {
  const unsigned edits = input.below(16);
  for (unsigned i = 0; i < edits; ++i) {
    const std::uint16_t offset = input.word();
    image[offset] = input.byte();
  }
}

}  // namespace

std::uint8_t patternByte(std::uint8_t seed, std::size_t offset) {
  if (seed == 0) return 0xFF;
  // The middle term sets 256-byte blocks apart, since offset * seed alone repeats in each: seed 1
  // gives 1 at offset 0, but 270, cut to 14, at offset 256.
  return static_cast<std::uint8_t>(offset * seed + (offset >> 8) * 13 + seed);
}

OperationScript readOperationScript(FuzzInput& input) {
  OperationScript script;
  script.kind = static_cast<OpKind>(input.below(6));
  const std::uint8_t flags = input.byte();
  // Set bits turn `active` and `yes` off, so an exhausted input still has a programmer held and
  // the question answered yes.
  script.active = (flags & 0x01) == 0;
  script.openFails = (flags & 0x02) != 0;
  script.yes = (flags & 0x04) == 0;
  script.unplugWhileAsking = (flags & 0x08) != 0;
  script.stopWhileAsking = (flags & 0x10) != 0;
  script.stopAtEvent = (flags & 0x20) != 0 ? input.word() : 0;
  script.unplugAtEvent = (flags & 0x40) != 0 ? input.word() : 0;
  return script;
}

Setup readSetup(FuzzInput& input) {
  Setup setup;
  setup.chipIndex = input.below(9);
  const std::uint8_t pins = input.byte();
  setup.a0 = (pins & 1) != 0;
  setup.a1 = (pins & 2) != 0;
  setup.chipContentSeed = input.byte();
  const std::uint8_t imageSeed = input.byte();
  World& world = setup.world;
  for (std::size_t i = 0; i < chip::imageBytes; ++i) world.chipImage[i] = patternByte(imageSeed, i);
  world.edit = world.chipImage;
  scatterEdits(input, world.edit);
  // Copied after the edits, so the view differs from `edit` only by its own scatter.
  world.view = world.edit;
  scatterEdits(input, world.view);
  const std::uint8_t dirtySeed = input.byte();  // a stale map the fast write must rebuild
  // Seed 0 marks nothing, seed 1 alternates runs of eight, seed 8 marks the odd entries.
  for (std::size_t i = 0; i < world.dirty.size(); ++i)
    world.dirty[i] = static_cast<std::uint8_t>((i * dirtySeed >> 3) & 1);
  return setup;
}

}  // namespace fuzz
