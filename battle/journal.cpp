// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/journal.h"

#include <memory>

#include "battle/battle_file.h"
#include "battle/session.h"

namespace battle {

// Writes journal entries as sealed lines and reads them back. The reader checks the header, then
// turns each record into a replay mark, a play-on mark or part of a move, keeping the entries read
// before an error. `summarize` then plays the entries through a separate Session, so a journal
// that reads well but whose moves do not play is also reported as damaged.
std::string journalHeader(std::string_view program) {
    return sealed_lines::sealed(std::string(kJournalFormat) + "; version=" +
                                std::string(kJournalVersion) + "; program=" + std::string(program));
}

std::string journalLines(const JournalEntry& entry) {
    switch (entry.kind) {
        case JournalEntry::Kind::kMove:
            return moveLines(entry.move);
        case JournalEntry::Kind::kReplay:
            return sealed_lines::sealed("replay; step=" + std::to_string(entry.step));
        case JournalEntry::Kind::kPlayOn:
            return sealed_lines::sealed("playon");
    }
    return {};
}

std::string journalText(std::string_view program, const std::vector<JournalEntry>& entries) {
    std::string text = journalHeader(program);
    for (const JournalEntry& entry : entries) {
        text += journalLines(entry);
    }
    return text;
}

ReadJournal readJournal(std::string_view text) {
    ReadJournal journal;
    sealed_lines::Reader reader;
    std::vector<std::string_view> lines = sealed_lines::lines(text);
    // A last line cut short, or not yet ended, was being written when the program ended.
    if (lines.size() > 1 && !sealed_lines::whole(lines.back())) {
        // Dropped only when another line is left; a lone unfinished line stays and has to pass the
        // header check below.
        lines.pop_back();
        journal.torn = true;
    }
    // The semicolon is part of the comparison, so a longer format name that merely begins the same
    // is refused.
    if (lines.empty() ||
        lines.front().substr(0, kJournalFormat.size() + 1) != std::string(kJournalFormat) + ";") {
        journal.error = FileError{1, "this is not a Halvory journal"};
        return journal;
    }
    MoveReader moves(reader, true);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (lines[i].size() > sealed_lines::kLongestLine) {
            journal.error = FileError{number, "the line is longer than any of a journal"};
            return journal;
        }
        const auto record = reader.parse(number, lines[i]);
        if (!record) {
            journal.error = reader.error;
            return journal;
        }
        if (i == 0) {
            if (!reader.version(*record, {kJournalVersion}, "journal")) {
                journal.error = reader.error;
                return journal;
            }
            continue;
        }
        // Between the lines of a deal this record is not taken as a mark but goes to moves.take
        // below.
        if (record->name == "replay" && !moves.midDeal()) {
            const auto step = reader.number(*record, "step", "the step", 0,
                                            static_cast<int>(sealed_lines::kMostLines));
            if (!step) {
                journal.error = reader.error;
                return journal;
            }
            JournalEntry entry = JournalEntry::replayAt(static_cast<std::size_t>(*step));
            entry.line = number;
            journal.entries.push_back(entry);
            continue;
        }
        if (record->name == "playon" && !moves.midDeal()) {
            JournalEntry entry = JournalEntry::playOn();
            entry.line = number;
            journal.entries.push_back(entry);
            continue;
        }
        // An empty result is not an error in itself, as a deal takes several lines; failure is
        // therefore asked of the reader separately.
        auto move = moves.take(*record);
        if (reader.failed()) {
            journal.error = reader.error;
            return journal;
        }
        if (move) {
            JournalEntry entry = JournalEntry::of(std::move(*move));
            // Taken from the move, since `number` is merely the line that completed it.
            entry.line = entry.move.line;
            journal.entries.push_back(std::move(entry));
        }
    }
    // A deal's lines are written together: a deal left without its deck was cut short.
    if (moves.midDeal()) {
        // The unfinished deal was never added to the entries, so those before it stand.
        journal.torn = true;
    }
    return journal;
}

namespace {

// Playing a journal apart asks nothing.
class NoPrompts : public runtime::Prompts {
  public:
    std::string InputBox(std::string_view, std::string_view, std::string_view) override {
        return {};
    }
    int MsgBox(std::string_view, int, std::string_view) override { return runtime::vbNo; }
};

}  // namespace

JournalSummary summarize(const ReadJournal& journal) {
    JournalSummary summary;
    summary.torn = journal.torn;
    summary.damaged = journal.error;
    for (const JournalEntry& entry : journal.entries) {
        // Counted from whatever was read, even when an error ended the reading early.
        summary.battles += entry.kind == JournalEntry::Kind::kMove && entry.move.deals() ? 1 : 0;
    }
    // A journal with a read error is not played: that error is kept and lastInProgress stays
    // false.
    if (!summary.damaged) {
        NoPrompts prompts;
        // The fixed seed gives each summary the same random source, apart from that of the live
        // session.
        Session apart(prompts, std::make_unique<runtime::SeededRandom>(0));
        apart.load();
        summary.damaged = apart.resume(journal.entries);
        summary.lastInProgress = apart.inProgress();
    }
    return summary;
}

}  // namespace battle
