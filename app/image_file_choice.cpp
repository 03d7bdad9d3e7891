#include "image_file_choice.h"

#include <optional>

namespace {

std::optional<formats::Format> extensionFormat(const QString& fileName) {
  return formats::formatFromPath(fileName.toStdString());
}

// The text format whose files a filter "caption (*.ext ...)" lists, told by its first pattern.
std::optional<formats::Format> filterFormat(const QString& filter) {
  if (!filter.endsWith(u')')) return std::nullopt;
  const QString firstPattern = filter.section(u'(', -1).chopped(1).section(u' ', 0, 0);
  if (!firstPattern.startsWith(QLatin1String("*."))) return std::nullopt;
  const auto format = extensionFormat(firstPattern.mid(1));
  if (format == formats::Format::Binary) return std::nullopt;
  return format;
}

}  // namespace

formats::Format loadFormat(const QString& fileName, const QString& chosenFilter) {
  if (const auto format = extensionFormat(fileName)) return *format;
  return filterFormat(chosenFilter).value_or(formats::Format::Binary);
}

formats::Format saveFormat(const QString& fileName, const QString& chosenFilter) {
  if (const auto format = filterFormat(chosenFilter)) return *format;
  return extensionFormat(fileName).value_or(formats::Format::Binary);
}
