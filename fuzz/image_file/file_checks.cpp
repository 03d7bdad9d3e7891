#include "image_file/file_checks.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/fuzz_check.h"
#include "view/image_file.h"

namespace fuzz {

DocumentState stateOf(const view::HexDocument& document) {
  return {document.bytes(), document.fileName(), document.isReadOnly(), document.isModified()};
}

std::optional<QByteArray> contentOf(const QString& path) {
  const std::filesystem::path native = path.toStdString();
  std::error_code error;
  if (!std::filesystem::is_regular_file(native, error)) return std::nullopt;
  std::ifstream in(native, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

bool writableFile(const QString& path) {
  const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

void checkedLoad(view::HexDocument& document, const QString& path) {
  const DocumentState before = stateOf(document);
  const std::optional<QByteArray> content = contentOf(path);
  const bool writable = content && writableFile(path);
  const view::FileError error = view::loadFromFile(document, path);
  if (!content) {
    FUZZ_CHECK(error.has_value());
    FUZZ_CHECK(error->startsWith(QStringLiteral("Cannot open ")));
    FUZZ_CHECK(stateOf(document) == before);
    return;
  }
  FUZZ_CHECK(!error.has_value());
  FUZZ_CHECK(document.bytes() == *content);
  FUZZ_CHECK(document.fileName() == path);
  FUZZ_CHECK(!document.isModified());
  FUZZ_CHECK(document.isReadOnly() == !writable);
  for (qsizetype i = 0; i < document.size(); ++i) FUZZ_CHECK(!document.isMarked(i));
}

void checkedSave(view::HexDocument& document, const QString& path) {
  const DocumentState before = stateOf(document);
  const QString backup = path + QStringLiteral(".bak");
  const std::optional<QByteArray> fileBefore = contentOf(path);
  const std::optional<QByteArray> backupBefore = contentOf(backup);
  const bool sameName = path == before.fileName;
  const bool folderExists = QFileInfo(path).absoluteDir().exists();
  const view::FileError error = view::saveToFile(document, path);

  if ((sameName && before.readOnly) || !folderExists) {
    FUZZ_CHECK(error.has_value());
    if (folderExists)
      FUZZ_CHECK(*error == QStringLiteral("Cannot save readonly file %1.").arg(path));
    FUZZ_CHECK(stateOf(document) == before);
    FUZZ_CHECK(contentOf(path) == fileBefore);
    FUZZ_CHECK(contentOf(backup) == backupBefore);
    return;
  }
  FUZZ_CHECK(!error.has_value());
  FUZZ_CHECK(contentOf(path) == before.bytes);
  FUZZ_CHECK(stateOf(document) == (DocumentState{before.bytes, path, false, false}));
  const bool backedUp = sameName && before.modified && fileBefore.has_value();
  FUZZ_CHECK(contentOf(backup) == (backedUp ? fileBefore : backupBefore));
}

}  // namespace fuzz
