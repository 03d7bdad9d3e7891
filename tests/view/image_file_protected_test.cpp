// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <sys/stat.h>

#include "image_file_fixture.h"

namespace {

// A file whose write permission was taken after it was loaded: refused with the save error,
// never put aside as the backup with a new file under its name. Mode bits decide, so that
// the refusal holds for root as well.
struct ProtectedCase {
  const char* name;
  bool underTheDocumentsName;
  friend void PrintTo(const ProtectedCase& c, std::ostream* out) { *out << c.name; }
};

class WriteProtected : public ImageFile, public testing::WithParamInterface<ProtectedCase> {};

TEST_P(WriteProtected, FileIsRefusedAndLeftAsItWas) {
  loadEdited(QStringLiteral("dump.bin"), pattern(64, 11));
  const QString target = GetParam().underTheDocumentsName ? path(QStringLiteral("dump.bin"))
                                                          : path(QStringLiteral("other.bin"));
  if (!GetParam().underTheDocumentsName) writeBytes(target, pattern(32, 12));
  ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0444), 0);
  const auto filesBefore = contentsOf(folder.path());
  const DocumentState before = state();

  EXPECT_EQ(view::saveToFile(document, target), QStringLiteral("Cannot create file \"") + target +
                                                    QStringLiteral("\". ") + systemReason(EACCES));

  EXPECT_EQ(contentsOf(folder.path()), filesBefore);
  EXPECT_EQ(state(), before);
}

INSTANTIATE_TEST_SUITE_P(Names, WriteProtected,
                         testing::Values(ProtectedCase{"UnderTheDocumentsName", true},
                                         ProtectedCase{"UnderAnotherName", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
