// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "image_file_fixture.h"

// A kind of file that is not a regular file, made under a given name, and the reason a load
// of it gives. Every platform has kinds of its own.
struct OddFileCase {
  const char* name;
  bool (*make)(const std::string& path);
  const char* reason;
  friend void PrintTo(const OddFileCase& c, std::ostream* out) { *out << c.name; }
};

class OddFile : public ImageFile, public testing::WithParamInterface<OddFileCase> {};
