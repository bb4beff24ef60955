// The Battle Log window: every line the battle has told since the last Draw or Clear, the newest
// in view, and a Copy button that puts them on the clipboard as plain text. It only listens.
#pragma once

#include <QDialog>

#include "runtime/observer.h"

class QListWidget;
class QPushButton;

class BattleLogWindow : public QDialog {
    Q_OBJECT
  public:
    explicit BattleLogWindow(const runtime::LogBook& log, QWidget* parent = nullptr);

    // Shows what the log holds now, keeping the newest line in view.
    void Refresh();
    void cmdCopy_Click();

  private:
    const runtime::LogBook& log_;
    QListWidget* lstLog;
    QPushButton* cmdCopy;
};
