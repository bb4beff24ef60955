// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/battle_file.h"

#include <array>
#include <map>

#include "battle/executor.h"

namespace battle {

namespace {

using sealed_lines::cardsText;
using sealed_lines::facesText;
using sealed_lines::quoted;
using sealed_lines::Record;
using sealed_lines::sealed;

std::string text(Card card) {
    return std::string(card.Text());
}

// One table serves both directions: `placeText` walks it to write a place and `MoveReader::take`
// looks words up in it to read one, so a spelling changed here changes for both. The keys are
// views of string literals, which live as long as the program.
const std::map<std::string_view, Leader::Place>& places() {
    static const std::map<std::string_view, Leader::Place> kPlaces = {
        {"not played", Leader::kNotPlayed},
        {"with attacker", Leader::kWithAttacker},
        {"with defender", Leader::kWithDefender},
    };
    return kPlaces;
}

// Searches the table by value, since it is keyed by the word. A leader that equals none of the
// three places is written as "not played".
std::string placeText(Leader leader) {
    for (const auto& [name, place] : places()) {
        if (leader == place) {
            return std::string(name);
        }
    }
    return "not played";
}

// Drops any fraction and prints plain digits: 2.0 becomes "2", where `std::to_string` on the
// double would give "2.000000". `readCarried` reads these fields back as whole numbers.
std::string whole(double number) {
    return std::to_string(static_cast<long long>(number));
}

// Shared by the deal and cancelled records. The four keys must stay the ones `readCounts` asks
// for.
std::string countsText(const Move& move) {
    return "attacker=" + std::to_string(move.attackerCount) +
           "; attackerTactical=" + std::to_string(move.attackerTactical) +
           "; defender=" + std::to_string(move.defenderCount) +
           "; defenderTactical=" + std::to_string(move.defenderTactical);
}

// The keys and the paired words here must match `readCarried`, which refuses any other word for a
// field that has two. A `matched` other than exactly 1 is written as 0.
std::string carriedLine(const Start& start) {
    const CasualtyBoard& window = start.casualties;
    return "carried; attack=" + text(start.attackCard) + "; defender=" + text(start.defenderCard) +
           "; deciding=" + text(start.decidingCard) +
           "; matched=" + (start.matched == 1 ? "1" : "0") +
           "; attackerHand=" + (start.attackerInView ? "shown" : "hidden") +
           "; defenderHand=" + (start.defenderInView ? "shown" : "hidden") +
           "; decided=" + (start.decided ? "1" : "0") +
           "; winner=" + (start.winner == Side::Attacker ? "attacker" : "defender") +
           "; casualties=" + (window.loaded ? "open" : "closed") +
           "; shows=" + std::to_string(window.shows) + "; pursued=" + (window.pursued ? "1" : "0") +
           "; roll=" + whole(window.DieRoll) + "; loserLoss=" + whole(window.LoserLoss) +
           "; winnerLoss=" + whole(window.WinnerLoss);
}

}  // namespace

// Each `sealed` call makes one record. A deal's three must keep the order carried, deal, deck,
// because `MoveReader::take` accepts them in no other.
std::string moveLines(const Move& move) {
    using Kind = Move::Kind;
    switch (move.kind) {
        case Kind::kDeal:
            // Slot 0 of the deck is skipped, since the cards lie in slots 1 to `kDeckSize`.
            // `readDeck` undoes the shift by putting the first listed card in slot 1.
            return sealed(carriedLine(move.start)) + sealed("deal; " + countsText(move)) +
                   sealed("deck; cards=" +
                          cardsText(std::vector<Card>(move.deck.begin() + 1, move.deck.end())));
        case Kind::kClear:
            return sealed("clear");
        case Kind::kCancelled:
            return sealed("cancelled; " + countsText(move));
        case Kind::kLeader:
            return sealed("leader; place=" + placeText(move.leader));
        case Kind::kPlay:
            return sealed("play; card=" + text(move.card) + "; faces=" + facesText(move.faces) +
                          "; defender=" + cardsText(move.defender));
        case Kind::kView:
            return sealed("view");
        case Kind::kHide:
            return sealed("hide");
        case Kind::kPursue:
            // The pursuit roll travels in the same `faces` list as the dice of a play; reading
            // gives a list of exactly one number back.
            return sealed("pursue; roll=" + facesText(move.faces));
        case Kind::kClose:
            return sealed("close");
    }
    // A kind that no case names yields no lines at all.
    return {};
}

namespace {

// One of two words.
std::optional<bool> either(sealed_lines::Reader& reader, const Record& record, std::string_view key,
                           std::string_view no, std::string_view yes) {
    // The key doubles as the field's name in messages. A missing field and a wrong word both give
    // nullopt, which is distinct from false, the answer for the `no` word.
    const auto given = reader.value(record, key, key);
    if (!given) {
        return std::nullopt;
    }
    if (*given != no && *given != yes) {
        reader.fail(record.line, std::string(key) + " is \"" + std::string(no) + "\" or \"" +
                                     std::string(yes) + "\", not " + quoted(*given));
        return std::nullopt;
    }
    return *given == yes;
}

// The counts and ratings of a deal, in its ranges, or as a Draw may leave them stored: any
// 16-bit number a reply converted to.
bool readCounts(sealed_lines::Reader& reader, const Record& record, Move& move, bool dealt) {
    // A completed deal holds hands of 1 to 16 cards, an attacker's rating of 1 to 3 and a
    // defender's of 0 to 3. A cancelled Draw may have stored any 16-bit number, so attacker=40 is
    // read from a cancelled record but refused in a deal.
    const int low = dealt ? 1 : -32768, high = dealt ? 16 : 32767;
    const auto attacker = reader.number(record, "attacker", "the attacker's hand", low, high);
    const auto attackerTactical = reader.number(record, "attackerTactical", "the attacker's rating",
                                                dealt ? 1 : low, dealt ? 3 : high);
    const auto defender = reader.number(record, "defender", "the defender's hand", low, high);
    const auto defenderTactical = reader.number(record, "defenderTactical", "the defender's rating",
                                                dealt ? 0 : low, dealt ? 3 : high);
    // Nothing is stored until all four numbers have been read, so a failed record leaves `move` as
    // it was.
    if (!attacker || !attackerTactical || !defender || !defenderTactical) {
        return false;
    }
    // The casts lose nothing, because both sets of bounds above lie within 16 bits.
    move.attackerCount = static_cast<std::int16_t>(*attacker);
    move.attackerTactical = static_cast<std::int16_t>(*attackerTactical);
    move.defenderCount = static_cast<std::int16_t>(*defender);
    move.defenderTactical = static_cast<std::int16_t>(*defenderTactical);
    return true;
}

// Reads the first record of a deal into `start`. With `startOnLine` false just the three cards and
// `matched` are taken from the line, and the rest keeps the defaults of a new `Start`.
bool readCarried(sealed_lines::Reader& reader, const Record& record, bool startOnLine,
                 Start& start) {
    const auto attack = reader.value(record, "attack", "attack card");
    const auto defender = reader.value(record, "defender", "defender's card");
    const auto deciding = reader.value(record, "deciding", "deciding card");
    const auto matched = reader.number(record, "matched", "matched", 0, 1);
    if (!attack || !defender || !deciding || !matched) {
        return false;
    }
    const auto a = reader.card(record.line, *attack, true);
    const auto d = reader.card(record.line, *defender, true);
    const auto c = reader.card(record.line, *deciding, true);
    if (!a || !d || !c) {
        return false;
    }
    // `MoveReader` passes the same `Start` for every deal it reads. Without this reset the early
    // return below would leave board and window values from the deal before.
    start = Start();
    start.attackCard = *a;
    start.defenderCard = *d;
    start.decidingCard = *c;
    start.matched = *matched;
    if (!startOnLine) {
        return true;  // a fresh board, as version 1.0 files start from
    }
    const auto attackerShown = either(reader, record, "attackerHand", "hidden", "shown");
    const auto defenderShown = either(reader, record, "defenderHand", "hidden", "shown");
    const auto decided = reader.number(record, "decided", "decided", 0, 1);
    const auto defenderWon = either(reader, record, "winner", "attacker", "defender");
    const auto open = either(reader, record, "casualties", "closed", "open");
    const auto shows =
        reader.number(record, "shows", "the Casualties window's shows", 0, 1000000000);
    const auto pursued = reader.number(record, "pursued", "pursued", 0, 1);
    const auto roll = reader.number(record, "roll", "the pursuit roll", 0, 6);
    const auto loser = reader.number(record, "loserLoss", "the loser's losses", 0, 99);
    const auto winner = reader.number(record, "winnerLoss", "the winner's losses", 0, 99);
    // One test stands for all ten fields above. The optionals below are dereferenced unchecked, so
    // each of those reads has to record its fault in the reader when it gives no value.
    if (reader.failed()) {
        return false;
    }
    start.attackerInView = *attackerShown;
    start.defenderInView = *defenderShown;
    start.decided = *decided == 1;
    // `either` answers true for the second word it is given, so true means "defender" here,
    // "shown" for the hands and "open" for the window.
    start.winner = *defenderWon ? Side::Defender : Side::Attacker;
    start.casualties.loaded = *open;
    start.casualties.shows = *shows;
    start.casualties.pursued = *pursued == 1;
    start.casualties.DieRoll = *roll;
    start.casualties.LoserLoss = *loser;
    start.casualties.WinnerLoss = *winner;
    return true;
}

bool readDeck(sealed_lines::Reader& reader, const Record& record, DeckSlots& deck) {
    const auto list = reader.value(record, "cards", "cards");
    const auto cards = list ? reader.cards(record.line, *list) : std::nullopt;
    if (!cards) {
        return false;
    }
    // The count is checked before the loop, which takes exactly `kDeckSize` elements and would run
    // past the end of a shorter list.
    if (cards->size() != static_cast<std::size_t>(kDeckSize)) {
        return reader.fail(record.line, "the deck holds " + std::to_string(cards->size()) +
                                            " cards; the battle deck has " +
                                            std::to_string(kDeckSize));
    }
    // The list counts from 0 and the deck from 1: element 0 goes to slot 1, element 1 to slot 2.
    // Slot 0 is not written.
    for (int slot = 1; slot <= kDeckSize; ++slot) {
        deck[slot] = (*cards)[static_cast<std::size_t>(slot - 1)];
    }
    // The right number of cards is not enough; `deckFault` looks at the filled deck as a whole and
    // supplies the message.
    if (auto fault = deckFault(deck)) {
        return reader.fail(record.line, std::move(*fault));
    }
    return true;
}

}  // namespace

// `readBattleFile` uses this to tell a known record in the wrong place from an unknown one. The
// list has to name the same records as the branches of `take`.
bool MoveReader::reads(std::string_view name) {
    static constexpr std::string_view kNames[] = {"carried",   "deal",   "deck", "clear",
                                                  "cancelled", "leader", "play", "view",
                                                  "hide",      "pursue", "close"};
    for (std::string_view known : kNames) {
        if (name == known) {
            return true;
        }
    }
    return false;
}

// A small state machine: carried moves the stage from `kNone` to `kCarried`, deal to `kDealt`, and
// deck back to `kNone`, with `deal_` filled along the way. An empty result means either an
// unfinished deal or a fault, so the caller must ask `reader.failed()` to tell them apart.
std::optional<Move> MoveReader::take(const Record& record) {
    using Kind = Move::Kind;
    const auto order = [&](Stage wanted, const char* what) {
        if (stage_ != wanted) {
            reader_.fail(record.line,
                         "the " + sealed_lines::shown(record.name) + " record comes " + what);
            return false;
        }
        return true;
    };
    if (record.name == "carried") {
        // The order is tested first and the `||` stops there on a fault, so a misplaced record
        // cannot overwrite the deal being gathered.
        if (!order(Stage::kNone, "in the middle of a deal") ||
            !readCarried(reader_, record, startOnLine_, deal_.start)) {
            return std::nullopt;
        }
        deal_.kind = Kind::kDeal;
        // The whole deal bears the line of its carried record, so a fault found when the deal is
        // applied is reported there and not at the deck.
        deal_.line = record.line;
        stage_ = Stage::kCarried;
        return std::nullopt;
    }
    if (record.name == "deal") {
        if (!order(Stage::kCarried, "before the variables the deal carried") ||
            !readCounts(reader_, record, deal_, true)) {
            return std::nullopt;
        }
        stage_ = Stage::kDealt;
        return std::nullopt;
    }
    if (record.name == "deck") {
        if (!order(Stage::kDealt, "before the deal") || !readDeck(reader_, record, deal_.deck)) {
            return std::nullopt;
        }
        // The stage goes back before the deal is handed over, so `midDeal` is false again and
        // single-line moves are accepted. `deal_` is returned as a copy and stays behind until the
        // next carried record.
        stage_ = Stage::kNone;
        return deal_;
    }
    // Every other record needs a finished deal or none begun. The stage picks the wording: after
    // carried the deal is still due, after deal the deck. An unknown name in mid-deal also ends
    // here, with this message.
    if (!order(Stage::kNone, stage_ == Stage::kCarried ? "before the deal" : "before the deck")) {
        return std::nullopt;
    }
    Move move;
    move.line = record.line;
    if (record.name == "clear") {
        move.kind = Kind::kClear;
    } else if (record.name == "cancelled") {
        move.kind = Kind::kCancelled;
        if (!readCounts(reader_, record, move, false)) {
            return std::nullopt;
        }
    } else if (record.name == "leader") {
        move.kind = Kind::kLeader;
        const auto place = reader_.value(record, "place", "place");
        if (!place) {
            return std::nullopt;
        }
        // The lookup is exact, so "Not played" with a capital is refused.
        const auto found = places().find(*place);
        if (found == places().end()) {
            reader_.fail(record.line,
                         "Morvane is \"not played\", \"with attacker\" or \"with defender\", not " +
                             quoted(*place));
            return std::nullopt;
        }
        move.leader = found->second;
    } else if (record.name == "play") {
        move.kind = Kind::kPlay;
        const auto card = reader_.value(record, "card", "card");
        const auto faces = reader_.value(record, "faces", "faces");
        const auto defender = reader_.value(record, "defender", "defender's cards");
        // Presence is checked before the texts are parsed, because the next three calls
        // dereference them.
        if (!card || !faces || !defender) {
            return std::nullopt;
        }
        const auto played = reader_.card(record.line, *card, false);
        const auto rolled = reader_.faces(record.line, *faces);
        const auto put = reader_.cards(record.line, *defender, true);
        if (!played || !rolled || !put) {
            return std::nullopt;
        }
        move.card = *played;
        move.faces = *rolled;
        move.defender = *put;
    } else if (record.name == "view") {
        move.kind = Kind::kView;
    } else if (record.name == "hide") {
        move.kind = Kind::kHide;
    } else if (record.name == "pursue") {
        move.kind = Kind::kPursue;
        // Read as a single number from 1 to 6, unlike the carried record's roll, which may also be
        // 0.
        const auto roll = reader_.number(record, "roll", "the pursuit roll", 1, 6);
        if (!roll) {
            return std::nullopt;
        }
        move.faces = {*roll};
    } else if (record.name == "close") {
        move.kind = Kind::kClose;
    } else {
        reader_.fail(record.line, quoted(record.name) + " is not a record of a battle");
        return std::nullopt;
    }
    return move;
}

// The header always bears `kBattleVersion`. A battle read from a 1.0 file is therefore written as
// 1.1, its additional carried fields taken from the defaults `readCarried` left in `Start`.
std::string writeBattleFile(const BattleFile& file) {
    std::string out =
        sealed(std::string(kBattleFormat) + "; version=" + std::string(kBattleVersion) +
               "; program=" + file.program);
    for (const Move& move : file.moves) {
        out += moveLines(move);
    }
    return out;
}

// Stops at the first fault and returns it without a file, so a caller never gets half a battle. It
// checks form and order alone; `checkBattle` plays the moves.
ReadBattle readBattleFile(std::string_view text) {
    sealed_lines::Reader reader;
    // The reader is captured by reference, so the error copied is the one recorded just before the
    // call.
    const auto refused = [&reader] { return ReadBattle{std::nullopt, reader.error}; };
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        reader.fail(0, "the file is empty");
        return refused();
    }
    // A byte-order mark, as some editors write at the start of UTF-8 text, is no part of it.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    const std::vector<std::string_view> lines = sealed_lines::lines(text);
    if (lines.size() > sealed_lines::kMostLines) {
        reader.fail(0, "the file has more than " + std::to_string(sealed_lines::kMostLines) +
                           " lines: it is not a battle");
        return refused();
    }
    BattleFile file;
    std::optional<MoveReader> moves;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        const std::string_view content = lines[i];
        // The comparison takes in the semicolon after the name, so a longer name that merely
        // begins with this one does not pass. It comes before parsing, so that a file of another
        // kind is told what it is not, rather than given a fault of form.
        if (line == 1 &&
            content.substr(0, kBattleFormat.size() + 1) != std::string(kBattleFormat) + ";") {
            reader.fail(line, "this is not a Halvory battle file");
            return refused();
        }
        if (content.size() > sealed_lines::kLongestLine) {
            reader.fail(line, "the line is longer than any of a battle");
            return refused();
        }
        const auto record = reader.parse(line, content);
        if (!record) {
            return refused();
        }
        if (line == 1) {
            if (!reader.version(*record,
                                std::vector<std::string_view>(std::begin(kBattleVersions),
                                                              std::end(kBattleVersions)),
                                "battle file")) {
                return refused();
            }
            // `at` would throw on a missing field; the version check above must have succeeded
            // first. It let through just two spellings, so anything but "1.0" is 1.1 here.
            moves.emplace(reader, record->fields.at("version") != "1.0");
            if (const auto program = record->fields.find("program");
                program != record->fields.end()) {
                file.program = std::string(program->second);
            }
            continue;
        }
        // A battle is one deal and what follows it: nothing before the deal, no second battle.
        const bool dealt = !file.moves.empty();
        // `MoveReader` itself accepts these records, so they have to be stopped here. A second
        // deal or deck record needs no test of its own: `take` refuses both while no carried
        // record has opened a deal.
        if ((record->name == "carried" && dealt) || record->name == "clear" ||
            record->name == "cancelled") {
            reader.fail(line, quoted(record->name) + " is not a record of a battle");
            return refused();
        }
        const bool dealLine =
            record->name == "carried" || record->name == "deal" || record->name == "deck";
        // With no deal begun the stage is `kNone`, and `take` would accept a play as the first
        // record. Unknown names pass this test and get their own message from `take`.
        if (!dealt && !moves->midDeal() && !dealLine && MoveReader::reads(record->name)) {
            reader.fail(line, "the " + std::string(record->name) + " record comes before the deck");
            return refused();
        }
        auto move = moves->take(*record);
        // Asked before looking at `move`, which is also empty, without a fault, after the carried
        // and deal records.
        if (reader.failed()) {
            return refused();
        }
        if (move) {
            file.moves.push_back(std::move(*move));
        }
    }
    // Reached when the file ends after its header or partway through the deal's three records,
    // since a deal becomes a move only with its deck.
    if (file.moves.empty()) {
        reader.fail(static_cast<int>(lines.size()), "the file ends before the deal and the deck");
        return refused();
    }
    return {std::move(file), {}};
}

// Replays the battle on one private board, each move meeting what the earlier ones left, so the
// order of the moves matters.
std::optional<FileError> checkBattle(const BattleFile& file) {
    if (file.moves.empty() || !file.moves.front().deals()) {
        return FileError{0, "the file holds no deal"};
    }
    State apart;
    for (const Move& move : file.moves) {
        // The first deal is known by its address, not its contents, so a second deal that equals
        // the first is still refused.
        if (move.endsBattle() || (move.deals() && &move != &file.moves.front())) {
            return FileError{move.line, "a battle file holds one battle, from its deal"};
        }
        std::string why;
        // Nobody listens to this replay. A move that does not apply puts its reason in `why`,
        // which is reported with the move's own line.
        if (!applies(move, apart, BattleObserver::nobody(), &why)) {
            return FileError{move.line, std::move(why)};
        }
    }
    return std::nullopt;
}

}  // namespace battle
