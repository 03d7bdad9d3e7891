// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "panel_status_bar.h"

#include <QLabel>
#include <QLoggingCategory>
#include <numeric>

#include "view/announced_name.h"

namespace {
// Off unless asked for (QT_LOGGING_RULES="pelnovo.status.info=true"): what the status bar
// says, line by line on standard error, for a report from a bench where no one watches the
// window.
Q_LOGGING_CATEGORY(statusLog, "pelnovo.status", QtWarningMsg)
}  // namespace

PanelStatusBar::PanelStatusBar(QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  for (int i = 0; i < panelCount; ++i) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("panel%1").arg(i));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setIndent(2);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    panels_[static_cast<std::size_t>(i)] = label;
  }
}

void PanelStatusBar::setPanelWidth(int panel, int width) {
  widths_.at(static_cast<std::size_t>(panel)) = width;
  placePanels();
}

int PanelStatusBar::panelLeft(int panel) const {
  return std::accumulate(widths_.begin(), widths_.begin() + panel, 0);
}

int PanelStatusBar::panelWidth(int panel) const {
  if (panel == panelCount - 1) return std::max(0, width() - panelLeft(panel));
  return widths_.at(static_cast<std::size_t>(panel));
}

void PanelStatusBar::setPanelAlignment(int panel, Qt::Alignment alignment) {
  panels_.at(static_cast<std::size_t>(panel))->setAlignment(alignment | Qt::AlignVCenter);
}

void PanelStatusBar::setPanelText(int panel, const QString& text) {
  QLabel* label = panels_.at(static_cast<std::size_t>(panel));
  if (label->text() != text) qCInfo(statusLog).noquote() << "panel" << panel << text;
  label->setText(text);
  nameForScreenReader(panel);
}

void PanelStatusBar::setPanelName(int panel, const QString& name) {
  names_.at(static_cast<std::size_t>(panel)) = name;
  panels_.at(static_cast<std::size_t>(panel))->setAccessibleDescription(name);
  nameForScreenReader(panel);
}

// A label given a name hides its text from a screen reader, so the text is the name while
// there is one; a change of it is told as the name's.
void PanelStatusBar::nameForScreenReader(int panel) {
  QLabel* label = panels_.at(static_cast<std::size_t>(panel));
  view::setAnnouncedName(
      *label, label->text().isEmpty() ? names_.at(static_cast<std::size_t>(panel)) : label->text());
}

QString PanelStatusBar::panelText(int panel) const {
  return panels_.at(static_cast<std::size_t>(panel))->text();
}

void PanelStatusBar::resizeEvent(QResizeEvent* event) {
  QStatusBar::resizeEvent(event);
  placePanels();
}

void PanelStatusBar::placePanels() {
  for (int i = 0; i < panelCount; ++i)
    panels_[static_cast<std::size_t>(i)]->setGeometry(panelLeft(i), 0, panelWidth(i), height());
}
