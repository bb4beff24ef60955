// SPDX-License-Identifier: GPL-3.0-or-later
// The side panel of the main window: the Odds and the Battle Log, what the player watches while
// playing, as two tabs of one panel docked on the window's right. No window manager or Wayland
// compositor can then put them over the battle; the user may still float the panel and dock it
// again.
#pragma once

#include <QDockWidget>

class QTabWidget;

class SidePanel : public QDockWidget {
    Q_OBJECT
  public:
    explicit SidePanel(QWidget* parent = nullptr);

    void addTab(QWidget* tab, const QString& label);
    // Shows the panel, docked or floating as the user left it, on `tab`.
    void showTab(QWidget* tab);
    QTabWidget* tabs() const { return tabs_; }

  private:
    QTabWidget* tabs_;
};
