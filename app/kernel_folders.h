#pragma once

#include <QString>

// Whether the folder lies on a file system the kernel makes up (/proc, /sys, /dev …), where
// files claim no size and a read may wait for good. Such a folder is no place for a file
// dialog to come back to.
[[nodiscard]] bool isKernelFolder(const QString& folder);
