// SPDX-License-Identifier: GPL-3.0-or-later
// The journal: the session's list of moves written out as it grows, in the battle file's own
// spelling under a header of its own, so that a session a kill or a crash ended can be played
// again to where it stood. Besides the moves it keeps where a replay stands and where play went
// on from one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/move.h"
#include "battle/sealed_lines.h"

namespace battle {

struct JournalEntry {
    enum class Kind : std::uint8_t {
        kMove,    // a move of the list
        kReplay,  // the replay shows step `step` of the battle on the board
        kPlayOn,  // play went on from the step shown: the moves after it are dropped
    };
    Kind kind = Kind::kMove;
    Move move;
    std::size_t step = 0;
    int line = 0;

    static JournalEntry of(Move move) {
        JournalEntry entry;
        entry.move = std::move(move);
        return entry;
    }
    static JournalEntry replayAt(std::size_t step) {
        JournalEntry entry;
        entry.kind = Kind::kReplay;
        entry.step = step;
        return entry;
    }
    static JournalEntry playOn() {
        JournalEntry entry;
        entry.kind = Kind::kPlayOn;
        return entry;
    }
};

// The format's name and the one version this program writes and reads.
inline constexpr std::string_view kJournalFormat = "halvory-journal";
inline constexpr std::string_view kJournalVersion = "2.0";

std::string journalHeader(std::string_view program);
// The entry's lines, each ended by a line feed.
std::string journalLines(const JournalEntry& entry);

struct ReadJournal {
    std::vector<JournalEntry> entries;
    // The last line was cut short, as by a power cut in the middle of its writing: dropped.
    bool torn = false;
    std::optional<FileError> error;  // a journal that cannot be read
};
ReadJournal readJournal(std::string_view text);
// The journal's entries written out again under a header: what a session resumed from them goes
// on in, a torn last line left out.
std::string journalText(std::string_view program, const std::vector<JournalEntry>& entries);

// What a journal left over holds, as the question offering it back tells it.
struct JournalSummary {
    int battles = 0;                   // the battles it deals
    bool lastInProgress = false;       // the last one stands undecided, with a card to play
    bool torn = false;                 // its last line was cut short, and is left out
    std::optional<FileError> damaged;  // it cannot be read, or its moves do not play
};
JournalSummary summarize(const ReadJournal& journal);

}  // namespace battle
