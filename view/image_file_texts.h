// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The file operations' own messages, as the user reads them in the error box.
namespace view::filetext {

inline constexpr char cannotOpen[] = "Cannot open %s.\r\n(%s.)";
inline constexpr char cannotOpenFile[] = "Cannot open file \"%s\". %s";
inline constexpr char outOfMemory[] = "Out of memory while expanding memory stream";
inline constexpr char streamReadError[] = "Stream read error";
// An Intel HEX or S-record file the reader refuses: the name, the line, the reader's reason.
inline constexpr char cannotLoadLine[] = "Cannot load %s, line %s: %s";
inline constexpr char cannotLoadFile[] = "Cannot load %s: %s";
inline constexpr char cannotSaveReadOnly[] = "Cannot save readonly file %s.";
inline constexpr char cannotDeleteBackup[] = "Cannot delete previous backup %s. (%s)";
inline constexpr char cannotCreateBackup[] = "Cannot create backup %s. (%s)";
inline constexpr char cannotCreateFile[] = "Cannot create file \"%s\". %s";
inline constexpr char streamWriteError[] = "Stream write error";

// Why a name is no file to load, in the manner of the system's reasons.
inline constexpr char isADirectory[] = "Is a directory";
inline constexpr char isANamedPipe[] = "Is a named pipe";
inline constexpr char isASocket[] = "Is a socket";
inline constexpr char isACharacterDevice[] = "Is a character device";
inline constexpr char isABlockDevice[] = "Is a block device";
inline constexpr char isNotARegularFile[] = "Is not a regular file";

}  // namespace view::filetext
