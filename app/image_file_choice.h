// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "formats/image_formats.h"

// Which format an image file is read or written in, from its name and the dialog's filter.

// Loading: what the name's extension says, else the filter chosen, else raw bytes. A dropped
// file has no filter.
[[nodiscard]] formats::Format loadFormat(const QString& fileName, const QString& chosenFilter = {});

// Saving: the filter chosen when it is a text format's, else the name's extension, else raw
// bytes.
[[nodiscard]] formats::Format saveFormat(const QString& fileName, const QString& chosenFilter);
