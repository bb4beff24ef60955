// SPDX-License-Identifier: GPL-3.0-or-later
// Where a session's journal lives and who holds it: under $XDG_STATE_HOME/halvory when that is
// an absolute path, else under $HOME/.local/state/halvory, each journal beside a lock, so that
// two programs running at once never share one. Every journal found at start whose lock no
// running program holds is a left-over of a program that ended without closing; it is kept until
// the user discards it, and this program takes a journal of its own beside it. Only the
// journals' own regular files are ever read or written.
#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/journal_file.h"

class SessionJournal {
  public:
    // The most a journal read at start may hold: a session of some 20,000 battles. A larger one
    // is read no further and left as it is.
    static constexpr std::size_t kLargest = std::size_t{32} << 20;

    // The folder the journals go in; none without a home to put it under (no absolute
    // XDG_STATE_HOME, and no HOME).
    static std::optional<QString> folder();

    explicit SessionJournal(std::optional<QString> folder = SessionJournal::folder());
    ~SessionJournal();
    SessionJournal(const SessionJournal&) = delete;
    SessionJournal& operator=(const SessionJournal&) = delete;

    // Looks for left-overs and takes a journal of its own. It touches the disk, so a program
    // calls it once its window has painted.
    void open();

    // The journal's path, or empty when none could be held.
    QString path() const { return path_; }

    // A journal a program left that ended without closing.
    struct LeftOver {
        QString path;
        std::string text;
        QDateTime modified;
        std::shared_ptr<QLockFile> lock;  // held while it is offered; none in a read-only folder
    };
    const std::vector<LeftOver>& leftOvers() const { return leftOvers_; }
    // Lets left-over `i` go, as the user asked (or as it goes on in this journal): its file is
    // removed.
    void discard(std::size_t i);
    // Left-over `i` was resumed: the session goes on in its file, which this program now holds,
    // and the slot taken at open is let go. Where its lock could not be taken, the file stays
    // until the session stands whole in a journal this program holds.
    void adopt(std::size_t i);
    // Keeps left-over `i` beside under a name of its own, as one that could not be resumed; the
    // new path, or none where it could not be renamed (then it stays where it was).
    std::optional<QString> keepAside(std::size_t i);
    // What was found and left alone, each in a sentence: a link or a FIFO at a journal's place,
    // a journal over the cap.
    const QStringList& notes() const { return notes_; }

    // Starts the journal afresh with `text`, a header and what a resumed session holds, written
    // through a new file that takes the old one's place; then each record is appended to it.
    // The first failure is returned once.
    std::optional<QString> start(const std::string& text);
    // Appends text in the journal's form, on the disk before it returns unless it only moves
    // the replay's view (`view`): that is written at once, and goes to the disk with the next
    // record that must, so that a step of the replay never waits for the disk. A failure is told
    // once, and the text is kept: at the next append that can be written it goes first, and
    // that is told once too. With no journal held, the session is kept in memory and a slot is
    // looked for again at each deal: once one is had, the whole session is written there, and
    // that is told.
    std::optional<QString> append(const std::string& lines, bool view = false);
    bool writing() const { return file_.isOpen() && !failing_; }
    // Flushed to the disk, as a desktop asks before its session ends: what a replay last showed
    // may not be there yet.
    void flush() { (void)file_.flush(); }
    // How many times the journal has waited for the disk.
    std::size_t flushes() const { return file_.flushes(); }
    // A normal end: the journal is emptied and let go.
    void finish();

  private:
    std::optional<QString> failure(const std::string& why);
    // Takes an empty slot of this program's own, if one can be had now.
    bool takeSlot();
    // The whole session written into the slot held, through a new file; what is said of it.
    std::optional<QString> writeWhole(const std::string& text);
    // The session stands whole in this program's journal: the left-overs resumed into it go.
    void letResumedGo();

    std::optional<QString> folder_;
    QString path_;
    std::shared_ptr<QLockFile> lock_;
    std::vector<LeftOver> leftOvers_;
    QStringList notes_;
    runtime::JournalFile file_;
    bool failing_ = false;
    bool given_ = false;  // no journal could be held at all: said once
    // While no journal is held: the whole session, header first, to write once one is.
    std::optional<std::string> unkept_;
    // Left-overs resumed without their lock, removed once the session is in this journal.
    QStringList resumed_;
};
