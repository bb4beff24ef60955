// SPDX-License-Identifier: GPL-3.0-or-later
// The journal: the session's list of moves written out as it grows, in the battle file's own
// spelling under a header of its own, so that a session a kill or a crash ended can be played
// again to where it stood. Besides the moves it keeps where a replay stands, what View and Hide
// showed in it, where play went on from one and whether that was undone, where a replay was left
// for the live board, and the file the battle on the board was last saved to or opened from.
// Journals of the earlier spelling (version 1.0, one line a deal) are read too.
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
        kUndo,    // the last play on was undone: its dropped moves are back, at its step
        kLeave,   // the replay was left for the live board, nothing dropped
        kFile,    // the battle on the board, as it stands, is the one in file `path`
        kOpened,  // a battle file is opened: its moves follow
    };
    Kind kind = Kind::kMove;
    Move move;
    std::size_t step = 0;
    // kReplay: the defender's hand as View or Hide showed it over the step, if either did.
    std::optional<bool> defenderShown;
    std::string path;  // kFile
    // A deal of a version 1.0 journal, which starts from the board as it stands: the session
    // fills in what the board held as it applies it.
    bool startFromBoard = false;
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
    static JournalEntry of(Kind kind) {
        JournalEntry entry;
        entry.kind = kind;
        return entry;
    }
    static JournalEntry file(std::string path) {
        JournalEntry entry = of(Kind::kFile);
        entry.path = std::move(path);
        return entry;
    }
};

// The format's name, the version this program writes, and the earlier one it reads.
inline constexpr std::string_view kJournalFormat = "halvory-journal";
inline constexpr std::string_view kJournalVersion = "2.0";
inline constexpr std::string_view kEarlierJournalVersion = "1.0";

std::string journalHeader(std::string_view program);
// The entry's lines, each ended by a line feed.
std::string journalLines(const JournalEntry& entry);
// Whether journal lines begin a battle: a Draw's, or an opened battle's, first line.
bool startsBattle(std::string_view lines);

struct ReadJournal {
    std::vector<JournalEntry> entries;
    std::string program;   // the version of the program that wrote it
    bool earlier = false;  // written in the earlier spelling, version 1.0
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
    int battles = 0;                      // the battles it deals
    int moves = 0;                        // every move it keeps, a deal, a Clear or a card alike
    bool lastInProgress = false;          // the last one stands undecided, with a card to play
    int round = 0;                        // the round the last one stands at, when in progress
    bool torn = false;                    // its last line was cut short, and is left out
    std::optional<FileError> unreadable;  // it cannot be read
    // Its moves do not all play: the first that does not, and how many play before it.
    std::optional<FileError> unplayable;
    int movesPlayed = 0;
};
JournalSummary summarize(const ReadJournal& journal);

}  // namespace battle
