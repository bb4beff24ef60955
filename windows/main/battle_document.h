// SPDX-License-Identifier: GPL-3.0-or-later
// The battle's file, as a desktop program keeps a document: its path and the mark of what it
// holds (the session's, so that a resumed session has them too), the title with its mark once
// the battle changed, Save, Save As, Open, Open Recent and a dropped file, and the question
// before a change would be lost: Save, Discard or Cancel. A save that would write fewer of the
// file's moves says first which go.
#pragma once

#include <QMainWindow>
#include <QObject>
#include <QString>
#include <optional>

#include "battle/session.h"
#include "runtime/prompts.h"

class QDropEvent;
class QMenu;

class BattleDocument : public QObject {
    Q_OBJECT
  public:
    // The questions and warnings belong to `window`, whose title names the file; `prompts`
    // asks the program's own Yes/No questions.
    BattleDocument(QMainWindow* window, battle::Session& session, runtime::Prompts& prompts);

    // The file the battle on the board is kept in; empty when none.
    QString path() const;
    // The battle changed since it was saved to or opened from its file.
    bool isModified() const { return session_.changedSinceKept(); }
    // The title and its mark, as the session stands.
    void refresh();

    // Save: to its own file without asking, unless moves would be dropped; else Save As. False
    // when nothing was saved.
    bool save();
    bool saveAs();
    // Saves to `path` without a question; why not, if it failed.
    std::optional<QString> saveTo(const QString& path);
    // Opens the battle at `path` without a question; why not, with the board as it was.
    std::optional<QString> open(const QString& path);
    // Asks before a changed battle is replaced, then opens, saying why not in a warning.
    void openOrSay(const QString& path);
    // Asks, then offers the open dialog.
    void openWithDialog();
    // A changed battle with a file: Save, Discard or Cancel. True when the caller may go on.
    bool maybeSave();
    // The recent battles into `menu`, each opening as Open Recent does.
    void fillRecent(QMenu* menu);
    // A file dragged over the window, and dropped: one local file is taken, and the drop is
    // answered at once; the question or the warning opens after it.
    void offered(QDropEvent& event);
    void dropped(QDropEvent& event);
    // What the last play on dropped comes back, after a question where moves played since
    // would go.
    void undoPlayOn();

  signals:
    // A battle was opened: the board's keys go to the attacker's list.
    void opened();

  private:
    // Save over the file itself: asks first when the file holds moves the battle no longer has.
    bool saveOver(const QString& path);
    void warn(const QString& title, const QString& text);

    QMainWindow* window_;
    battle::Session& session_;
    runtime::Prompts& prompts_;
};
