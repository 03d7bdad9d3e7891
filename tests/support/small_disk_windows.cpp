// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFile>

#include "small_disk.h"

// A disk that fills up would take a virtual disk image attached by an administrator, which a
// test cannot make on its own.
SmallDisk::SmallDisk(const QString& mountPoint)
    : path_(QFile::encodeName(mountPoint).toStdString()),
      whyNot_("a test on Windows cannot make a small disk of its own to fill") {}

SmallDisk::~SmallDisk() = default;
