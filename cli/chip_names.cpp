/*
 * Matches a typed chip name against the catalogue and words the refusal of select pins that a chip
 * uses itself. Both sides of a comparison, and the name shown to people, pass through the same
 * folding, so case, outer spaces and the Cyrillic letter make no difference. The refusal depends
 * on how many select bits the chip's capacity takes up.
 */
#include "chip_names.h"

#include <QCoreApplication>

namespace cli {

namespace {

// Folds the Cyrillic letter Es, which the catalogue uses, into the Latin C.
QString folded(QString name) {
  name = name.trimmed().toUpper();
  name.replace(QChar(0x0421), QLatin1Char('C'));
  return name;
}

// The block bits a small chip takes from the select byte: A0 first, then A1.
int blockBits(const chip::ChipType& type) {
  // Each bit doubles the number of 256-byte blocks: 1024 bytes are four blocks and need two bits.
  if (type.family != chip::SmallFamily) return 0;
  switch (type.capacity) {
    case 512:
      return 1;
    case 1024:
      return 2;
    case 2048:
      return 3;
    default:
      return 0;
  }
}

}  // namespace

// Returns a pointer into the catalogue itself, or null for an unknown name.
const chip::ChipType* chipTypeFromName(const QString& name) {
  const QString wanted = folded(name);
  for (const chip::ChipType& type : chip::chipCatalogue)
    if (folded(QString::fromUtf8(type.caption.data(),
                                 static_cast<qsizetype>(type.caption.size()))) == wanted)
      return &type;
  return nullptr;
}

QString chipName(const chip::ChipType& type) {
  return folded(
      QString::fromUtf8(type.caption.data(), static_cast<qsizetype>(type.caption.size())));
}

QString pinRefusal(const chip::ChipType& type, bool a0, bool a1) {
  const int bits = blockBits(type);
  // Only pins that were asked for can be refused. On a 512-byte chip with both set, A0 is refused
  // and A1 is not.
  const bool refuseA0 = a0 && bits >= 1;
  const bool refuseA1 = a1 && bits >= 2;
  if (!refuseA0 && !refuseA1) return {};
  const QString pins = refuseA0 && refuseA1 ? QStringLiteral("A0, A1")
                       : refuseA0           ? QStringLiteral("A0")
                                            : QStringLiteral("A1");
  return QCoreApplication::translate("pelnovo-cli",
                                     "%1 cannot be set on a %2: the chip uses that select bit "
                                     "as a block bit of the memory address")
      .arg(pins, chipName(type));
}

}  // namespace cli
