// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Whether the folder lies on a file system the kernel makes up (/proc, /sys, /dev …), where
// files claim no size and a read may wait for good. Such a folder is no place for a file
// dialog to come back to.
[[nodiscard]] bool isKernelFolder(const QString& folder);
