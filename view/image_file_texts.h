#pragma once

// The file operations' own messages, as the user reads them in the error box.
namespace view::filetext {

inline constexpr char cannotOpen[] = "Cannot open %s.\r\n(%s.)";
inline constexpr char cannotOpenFile[] = "Cannot open file \"%s\". %s";
inline constexpr char outOfMemory[] = "Out of memory while expanding memory stream";
inline constexpr char streamReadError[] = "Stream read error";
inline constexpr char cannotSaveReadOnly[] = "Cannot save readonly file %s.";
inline constexpr char cannotDeleteBackup[] = "Cannot delete previous backup %s. (%s)";
inline constexpr char cannotCreateBackup[] = "Cannot create backup %s. (%s)";
inline constexpr char cannotCreateFile[] = "Cannot create file \"%s\". %s";
inline constexpr char streamWriteError[] = "Stream write error";
inline constexpr char backupExtension[] = ".bak";

}  // namespace view::filetext
