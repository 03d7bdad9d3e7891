// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "menu_mnemonics.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace {

constexpr char mnemonicProperty[] = "pelnovoMnemonic";  // where in the caption, from 0

qsizetype mnemonicAt(const QAction* item) {
  const QVariant at = item->property(mnemonicProperty);
  return at.isValid() ? at.value<qsizetype>() : -1;
}

QChar mnemonicOf(const QAction* item) {
  const qsizetype at = mnemonicAt(item);
  return at >= 0 && at < item->text().size() ? item->text()[at].toUpper() : QChar();
}

QAction* itemWithMnemonic(const QList<QAction*>& items, QChar letter) {
  for (QAction* item : items)
    if (item->isVisible() && item->isEnabled() && mnemonicOf(item) == letter.toUpper()) return item;
  return nullptr;
}

// The style is given the text with the '&' the item's own text goes without.
class MnemonicStyle : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if ((element != CE_MenuBarItem && element != CE_MenuItem) || item == nullptr ||
        widget == nullptr)
      return QProxyStyle::drawControl(element, option, painter, widget);
    QStyleOptionMenuItem marked(*item);
    marked.text = withAmpersand(item->text, widget);
    QProxyStyle::drawControl(element, &marked, painter, widget);
  }

 private:
  // The item is told by its caption, which is what the option holds of it.
  static QString withAmpersand(const QString& text, const QWidget* widget) {
    const QString caption = text.section(u'\t', 0, 0);
    for (const QAction* item : widget->actions())
      if (mnemonicAt(item) >= 0 && item->text() == caption)
        return QString(text).insert(mnemonicAt(item), u'&');
    return text;
  }
};

// The letter keys of the mnemonics, where Qt would take them for an '&' in the text.
class MnemonicKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (key->text().size() != 1 || (mods != Qt::NoModifier && mods != Qt::AltModifier))
      return false;
    if (auto* menu = qobject_cast<QMenu*>(watched)) return chooseInMenu(*menu, key->text()[0]);
    if (auto* bar = qobject_cast<QMenuBar*>(watched)) return chooseInBar(*bar, key->text()[0]);
    return false;
  }

 private:
  // As Enter on it: the menu closes and the item runs, or its submenu opens.
  static bool chooseInMenu(QMenu& menu, QChar letter) {
    QAction* item = itemWithMnemonic(menu.actions(), letter);
    if (item == nullptr) return false;
    menu.setActiveAction(item);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&menu, &enter);
    return true;
  }

  static bool chooseInBar(QMenuBar& bar, QChar letter) {
    QAction* item = itemWithMnemonic(bar.actions(), letter);
    if (item == nullptr) return false;
    if (item->menu() != nullptr)
      bar.setActiveAction(item);
    else
      item->trigger();
    return true;
  }
};

// One for the program: it outlives every menu, as the application does.
MnemonicStyle& mnemonicStyle() {
  static QPointer<MnemonicStyle> style;
  if (style.isNull()) {
    style = new MnemonicStyle;
    style->setParent(QCoreApplication::instance());
  }
  return *style;
}

bool startsWithLetter(const QString& caption) {
  return !caption.isEmpty() && caption.front().isLetter();
}

// Where each caption's mnemonic stands: a word's first letter where it is free, else another
// letter of the caption. Empty when the group gets none.
QList<qsizetype> mnemonicPositions(const QList<QString>& captions) {
  QList<qsizetype> positions;
  QList<QChar> taken;
  for (const QString& caption : captions) {
    if (!startsWithLetter(caption)) return {};
    const auto free = [&taken](QChar c) { return c.isLetter() && !taken.contains(c.toUpper()); };
    qsizetype chosen = -1;
    for (qsizetype i = 0; i < caption.size() && chosen < 0; ++i)
      if ((i == 0 || caption[i - 1] == u' ') && free(caption[i])) chosen = i;
    for (qsizetype i = 0; i < caption.size() && chosen < 0; ++i)
      if (free(caption[i])) chosen = i;
    if (chosen < 0) return {};
    positions << chosen;
    taken << caption[chosen].toUpper();
  }
  return positions;
}

void giveGroup(const QList<QAction*>& items, QStyle& style, QObject& keys) {
  QList<QAction*> named;
  QList<QString> captions;
  for (QAction* item : items)
    if (!item->isSeparator() && !item->text().trimmed().isEmpty()) {
      named << item;
      captions << item->text();
    }
  const QList<qsizetype> positions = mnemonicPositions(captions);
  for (qsizetype i = 0; i < positions.size(); ++i)
    named[i]->setProperty(mnemonicProperty, QVariant::fromValue(positions[i]));
  for (QAction* item : named)
    if (QMenu* menu = item->menu()) {
      menu->setStyle(&style);
      menu->installEventFilter(&keys);
      giveGroup(menu->actions(), style, keys);
    }
}

}  // namespace

QList<QChar> mnemonicLetters(const QList<QString>& captions) {
  QList<QChar> letters;
  const QList<qsizetype> positions = mnemonicPositions(captions);
  for (qsizetype i = 0; i < positions.size(); ++i) letters << captions[i][positions[i]].toUpper();
  return letters;
}

QChar menuMnemonic(const QAction& item) { return mnemonicOf(&item); }

void giveMenuMnemonics(QMenuBar& bar) {
  MnemonicStyle& style = mnemonicStyle();
  auto* keys = new MnemonicKeys(&bar);
  bar.setStyle(&style);
  bar.installEventFilter(keys);
  giveGroup(bar.actions(), style, *keys);
  // Alt with the letter opens its menu from anywhere in the window; a screen reader reads it
  // as the item's shortcut.
  for (QAction* item : bar.actions()) {
    const QChar letter = mnemonicOf(item);
    if (letter.isNull()) continue;
    item->setShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(letter.unicode()))));
    QObject::connect(item, &QAction::triggered, &bar, [&bar, item] {
      if (item->menu() != nullptr) bar.setActiveAction(item);
    });
  }
}
