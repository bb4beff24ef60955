// SPDX-License-Identifier: GPL-3.0-or-later
// A battle kept in a file: plain UTF-8 text, one sealed record a line, so that it reads in a text
// editor, travels by mail, and damage on the way is found. It is the battle's moves written out:
// the deal, with everything it started from (what the variables carried over from earlier
// battles, the board's hand labels and the Casualties window as the battle before left them,
// the counts and ratings, the deck as the shuffle left it), then every move after it with the
// results it had. Opening one never draws a random number: the executor plays the recorded faces
// and checks at every move that the rules do what the file says.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/move.h"
#include "battle/sealed_lines.h"

namespace battle {

struct BattleFile {
    std::string program;  // the version of the program that wrote it
    // The deal first, then each move of its battle.
    std::vector<Move> moves;
    bool operator==(const BattleFile&) const = default;
};

// The format's name, on the file's first line, and the versions this program reads: exactly
// "1.0", whose deal starts from a fresh board, and "1.1", the one it writes, whose deal says
// what the battle before left open. No other spelling is taken, not even "1.00".
inline constexpr std::string_view kBattleFormat = "halvory-battle";
inline constexpr std::string_view kBattleVersion = "1.1";
inline constexpr std::string_view kBattleVersions[] = {"1.0", "1.1"};

// A move's lines as the battle file and the journal spell it: a deal takes three (what it
// carried, its counts, its deck), every other move one.
std::string moveLines(const Move& move);

// Reads moves back, record by record, as `moveLines` spells them.
class MoveReader {
  public:
    // `startOnLine`: the deal's first line says what the battle before left on the board, as
    // version 1.1 files and the journal have it.
    MoveReader(sealed_lines::Reader& reader, bool startOnLine)
        : reader_(reader), startOnLine_(startOnLine) {}
    // Takes one record. A move it completes is returned; nothing while a deal's lines are still
    // to come, or at a fault, which the reader keeps.
    std::optional<Move> take(const sealed_lines::Record& record);
    // A deal has begun and its deck is still to come.
    bool midDeal() const { return stage_ != Stage::kNone; }
    // Whether `name` is one of its records.
    static bool reads(std::string_view name);

  private:
    enum class Stage { kNone, kCarried, kDealt };
    sealed_lines::Reader& reader_;
    const bool startOnLine_;
    Stage stage_ = Stage::kNone;
    Move deal_;
};

std::string writeBattleFile(const BattleFile& file);

// The file read whole, every line's checksum and form checked; what it says of the battle is
// checked when its moves are applied.
struct ReadBattle {
    std::optional<BattleFile> file;
    FileError error;
};
ReadBattle readBattleFile(std::string_view text);

// Whether the file's battle plays as it says: one deal first and no second, each move applied
// in turn by the executor on a board of its own. The first that does not apply is named with
// its line.
std::optional<FileError> checkBattle(const BattleFile& file);

}  // namespace battle
