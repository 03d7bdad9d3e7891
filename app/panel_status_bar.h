// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStatusBar>
#include <array>

class QLabel;

// A status bar of fixed-width text panels, the last one running to the bar's right end.
// Each panel is a label, so screen readers read the panels' texts.
class PanelStatusBar : public QStatusBar {
  Q_OBJECT

 public:
  static constexpr int panelCount = 4;

  explicit PanelStatusBar(QWidget* parent = nullptr);

  void setPanelWidth(int panel, int width);
  [[nodiscard]] int panelLeft(int panel) const;
  [[nodiscard]] int panelWidth(int panel) const;  // as shown: the last runs to the end
  void setPanelAlignment(int panel, Qt::Alignment alignment);
  void setPanelText(int panel, const QString& text);
  // What the panel is, told to a screen reader; its text, while it has one, is its name.
  void setPanelName(int panel, const QString& name);
  [[nodiscard]] QString panelText(int panel) const;
  [[nodiscard]] QLabel* panel(int panel) const { return panels_[static_cast<std::size_t>(panel)]; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placePanels();
  void nameForScreenReader(int panel);

  std::array<QLabel*, panelCount> panels_{};
  std::array<int, panelCount> widths_{};
  std::array<QString, panelCount> names_{};
};
