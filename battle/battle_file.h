// SPDX-License-Identifier: GPL-3.0-or-later
// A battle kept in a file: plain UTF-8 text, one record a line, each line with its checksum, so
// that it reads in a text editor, travels by mail, and damage on the way is found. It holds the
// deal (what the variables carried over from earlier battles, the counts and ratings, the deck
// as the shuffle left it) and every action after it with the results it had: each card played
// with every die face it rolled and the cards the defender put down, Morvane's place, View and
// Hide, each Pursue with its roll, the Casualties window closed. A replay never draws a random
// number: it plays the recorded faces through the rules, and checks at every step that the rules
// do what the file says.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/cards.h"
#include "battle/leader.h"
#include "battle/observer.h"
#include "battle/state.h"

namespace battle {

struct BattleFile {
    std::string program;  // the version of the program that wrote it
    // What the variables held when the deal was done.
    Card attackCard;
    Card defenderCard;
    Card decidingCard;
    double matched = 0;
    int attackerCount = 0;
    int defenderCount = 0;
    int attackerTactical = 0;
    int defenderTactical = 0;
    DeckSlots deck;  // as the shuffle left it, slots 1 to 64

    struct Action {
        enum class Kind { kLeader, kPlay, kView, kHide, kPursue, kClose };
        Kind kind = Kind::kPlay;
        Leader leader;               // Morvane's place, chosen before the first card
        Card card;                   // the card played
        std::vector<int> faces;      // every die the action rolled, in order
        std::vector<Card> defender;  // the cards the defender put down, in order
        int line = 0;                // the line it was read from; 0 when not read
        bool operator==(const Action&) const = default;
        static Action of(Kind kind) {
            Action action;
            action.kind = kind;
            return action;
        }
    };
    std::vector<Action> actions;
    bool operator==(const BattleFile&) const = default;
};

// The format's name and version, on the file's first line.
inline constexpr std::string_view kBattleFormat = "halvory-battle";
inline constexpr int kBattleMajor = 1;
inline constexpr int kBattleMinor = 0;

// What is wrong with a file, and where: line 0 for the file as a whole.
struct FileError {
    int line = 0;
    std::string message;
    // "line 14: the defender answers Probe, but with these faces the rules play Flank Left".
    std::string text() const;
};

std::string writeBattleFile(const BattleFile& file);

// The file read whole, every line's checksum and form checked; what it says of the battle is
// checked by replaying it.
struct ReadBattle {
    std::optional<BattleFile> file;
    FileError error;
};
ReadBattle readBattleFile(std::string_view text);

// The file's deal on `state` from a fresh start, as a Draw would have dealt it, told to `told`.
void dealBattle(const BattleFile& file, State& state, BattleObserver& told);
// The same on the board as it stands, as a Draw deals after the battles before: cleared, then
// the variables the deal carried, the counts, the ratings and the deck.
void dealOnto(const BattleFile& file, State& state, BattleObserver& told);
// The counts and ratings the file gives, stored as a Draw stores its replies.
void storeCounts(const BattleFile& file, State& state);
// Plays the file's battle on `state` from a fresh start: the deal, then every action through the
// rules with its recorded faces, told to `told`. Stops at the first action that the rules do not
// play as the file says, or that no user could have taken there, and says which; `steps`, when
// given, receives the board after the deal and after each action.
std::optional<FileError> replayBattle(const BattleFile& file, State& state, BattleObserver& told,
                                      std::vector<State>* steps = nullptr);

// The journal: every handler of a session that changed something, appended as it happens, one
// sealed line each, so that a session a kill or a crash ended can be played again to where it
// stood. A deal is one record with its deck; an opened battle is its own file's lines, after an
// "open" record that counts them.
struct JournalRecord {
    enum class Kind { kDeal, kCancelled, kClear, kAction, kOpen, kStep, kPlayOn };
    Kind kind = Kind::kClear;
    // kDeal: what the deal carried, its counts, ratings and deck; kOpen: the whole battle.
    // kCancelled: the counts and ratings a Draw left stored when a reply did not convert.
    BattleFile battle;
    BattleFile::Action action;  // kAction
    std::size_t step = 0;       // kStep
    int line = 0;
};

inline constexpr std::string_view kJournalFormat = "halvory-journal";
std::string journalHeader(std::string_view program);
// The record's line, or for kOpen its lines, each ended by a line feed.
std::string journalLines(const JournalRecord& record);

struct ReadJournal {
    std::vector<JournalRecord> records;
    // The last line was cut short, as by a power cut in the middle of its writing: dropped.
    bool torn = false;
    std::optional<FileError> error;  // a journal that cannot be read
    int deals() const;               // the battles it deals or opens
};
ReadJournal readJournal(std::string_view text);

}  // namespace battle
