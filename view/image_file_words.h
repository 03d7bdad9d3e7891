// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "files/file_failure.h"
#include "formats/image_formats.h"

// The window's words for what went wrong with a file, in the manner of the error box.
namespace view {

[[nodiscard]] QString loadFailureText(const files::FileFailure& failure, const QString& fileName);
[[nodiscard]] QString formatFailureText(const formats::FormatError& error, const QString& fileName);
[[nodiscard]] QString saveFailureText(const files::FileFailure& failure, const QString& fileName);

}  // namespace view
