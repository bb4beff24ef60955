// SPDX-License-Identifier: GPL-3.0-or-later
// Where a session's journal lives and who holds it: under $XDG_STATE_HOME/halvory when that is
// an absolute path, else under ~/.local/state/halvory, each journal beside a lock, so that two
// programs running at once never share one. A journal found at start whose lock was stale is
// what a program left that ended without closing.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "runtime/journal_file.h"

class SessionJournal {
  public:
    // The folder the journals go in.
    static QString folder();

    // Takes the first journal of `folder` no other running program holds.
    explicit SessionJournal(const QString& folder = SessionJournal::folder());
    ~SessionJournal();
    SessionJournal(const SessionJournal&) = delete;
    SessionJournal& operator=(const SessionJournal&) = delete;

    // The journal's path, or empty when none could be held.
    QString path() const { return path_; }
    // What a program that ended without closing left in it, if anything.
    const std::optional<std::string>& leftOver() const { return leftOver_; }

    // Starts the journal afresh with its header; then each record is appended to it. The first
    // failure is returned once, and the journal is given up: play goes on without it.
    std::optional<QString> start(const std::string& header);
    // Appends text already in the journal's form, as a resumed session's records.
    std::optional<QString> append(const std::string& lines);
    bool writing() const { return file_.isOpen() && !failed_; }
    // Flushed to the disk again, as a desktop asks before its session ends; every record
    // already is, so nothing depends on it.
    void flush() { (void)file_.flush(); }
    // A normal end: the journal is emptied and let go.
    void finish();

  private:
    std::optional<QString> failure(const std::string& why);

    QString path_;
    std::unique_ptr<QLockFile> lock_;
    std::optional<std::string> leftOver_;
    runtime::JournalFile file_;
    bool failed_ = false;
};
