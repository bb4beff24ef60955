// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/journal.h"

#include <memory>

#include "battle/battle_file.h"
#include "battle/session.h"

namespace battle {

namespace {

using sealed_lines::Record;
using sealed_lines::sealed;

// A path as a value of a sealed line: every byte that could end a field, or that an editor
// would not show, as %XX, so that any name a file system takes comes back as it was.
std::string escaped(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        // Taken as unsigned, so that a byte of 0x80 or more compares as a large number and its
        // shift gives an index from 0 to 15 into kHex. A plain char may be negative there.
        const auto byte = static_cast<unsigned char>(c);
        // The percent sign is escaped too, or a path that already holds "%3B" would come back as a
        // semicolon. "a b;" becomes "a%20b%3B".
        if (byte <= 0x20 || byte >= 0x7F || c == '%' || c == ';' || c == '=') {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

// Undoes escaped(): "%3B" gives 3 * 16 + 11 = 59, the semicolon. Only capital hex digits are
// taken, as escaped() writes no others; a percent sign without two of them gives nullopt, and
// every other character passes as it stands.
std::optional<std::string> unescaped(std::string_view value) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out += value[i];
            continue;
        }
        // The length is tested first, so that neither digit is read past the end: "%3" has size 2
        // and stops here, while "%3B" has size 3 and goes on.
        if (i + 2 >= value.size() || digit(value[i + 1]) < 0 || digit(value[i + 2]) < 0) {
            return std::nullopt;
        }
        out += static_cast<char>(digit(value[i + 1]) * 16 + digit(value[i + 2]));
        // Passes the two digits; the loop's own step passes the percent sign.
        i += 2;
    }
    return out;
}

}  // namespace

std::string journalHeader(std::string_view program) {
    return sealed(std::string(kJournalFormat) + "; version=" + std::string(kJournalVersion) +
                  "; program=" + std::string(program));
}

// The text of one entry as the journal holds it. A move may take several lines, a deal among them;
// each other kind takes one sealed line. journalText puts nothing between the results, so each
// must end its own last line.
std::string journalLines(const JournalEntry& entry) {
    switch (entry.kind) {
        case JournalEntry::Kind::kMove:
            return moveLines(entry.move);
        case JournalEntry::Kind::kReplay:
            // The defenderHand field is written only when the entry holds a choice, so that its
            // absence reads back as no choice rather than as "hidden".
            return sealed("replay; step=" + std::to_string(entry.step) +
                          (entry.defenderShown ? std::string("; defenderHand=") +
                                                     (*entry.defenderShown ? "shown" : "hidden")
                                               : std::string()));
        case JournalEntry::Kind::kPlayOn:
            return sealed("playon");
        case JournalEntry::Kind::kUndo:
            return sealed("undo");
        case JournalEntry::Kind::kLeave:
            return sealed("leave");
        case JournalEntry::Kind::kFile:
            return sealed("file; path=" + escaped(entry.path));
        case JournalEntry::Kind::kOpened:
            return sealed("opened");
    }
    return {};
}

// A deal's lines begin with its "carried" record. The semicolon is part of the comparison, so a
// longer name with the same beginning does not match; a text shorter than eight characters is
// simply unequal.
bool startsBattle(std::string_view lines) {
    return lines.substr(0, 8) == "carried;";
}

std::string journalText(std::string_view program, const std::vector<JournalEntry>& entries) {
    std::string text = journalHeader(program);
    for (const JournalEntry& entry : entries) {
        text += journalLines(entry);
    }
    return text;
}

namespace {

// The records that are the journal's own, not a move's.
std::optional<JournalEntry> ownRecord(sealed_lines::Reader& reader, const Record& record) {
    if (record.name == "replay") {
        const auto step = reader.number(record, "step", "the step", 0,
                                        static_cast<int>(sealed_lines::kMostLines));
        if (!step) {
            return std::nullopt;
        }
        JournalEntry entry = JournalEntry::replayAt(static_cast<std::size_t>(*step));
        if (const auto hand = record.fields.find("defenderHand"); hand != record.fields.end()) {
            if (hand->second != "shown" && hand->second != "hidden") {
                reader.fail(record.line, "defenderHand is \"hidden\" or \"shown\", not " +
                                             sealed_lines::quoted(hand->second));
                return std::nullopt;
            }
            entry.defenderShown = hand->second == "shown";
        }
        return entry;
    }
    if (record.name == "playon") {
        return JournalEntry::of(JournalEntry::Kind::kPlayOn);
    }
    if (record.name == "undo") {
        return JournalEntry::of(JournalEntry::Kind::kUndo);
    }
    if (record.name == "leave") {
        return JournalEntry::of(JournalEntry::Kind::kLeave);
    }
    if (record.name == "opened") {
        return JournalEntry::of(JournalEntry::Kind::kOpened);
    }
    // What is left is "file": the caller lets in only names that isOwnRecord accepts, and the
    // others have returned above.
    const auto path = reader.value(record, "path", "the file's path");
    if (!path) {
        return std::nullopt;
    }
    auto plain = unescaped(*path);
    // An empty path is refused like a badly escaped one, so a file entry read here names
    // something.
    if (!plain || plain->empty()) {
        reader.fail(record.line, "the file's path " + sealed_lines::quoted(*path) +
                                     " is not one this program writes");
        return std::nullopt;
    }
    return JournalEntry::file(std::move(*plain));
}

// Must name the same records as ownRecord: a name added only here would fall through there and be
// read as a "file" record.
bool isOwnRecord(std::string_view name) {
    return name == "replay" || name == "playon" || name == "undo" || name == "leave" ||
           name == "file" || name == "opened";
}

// A record of the earlier spelling: a deal on one line, an opened battle as its file's lines
// after an "open" record that counts them, a replay's step as "step". What the earlier program
// did in one record the moves of this one do in two: a Draw cleared the board with its deal or
// with the replies it stored.
bool readEarlier(sealed_lines::Reader& reader, const Record& record,
                 const std::vector<std::string_view>& lines, std::size_t& i, ReadJournal& journal) {
    // Each entry made from this record carries the record's line, also where one record gives two
    // entries.
    const auto add = [&journal, &record](JournalEntry entry) {
        entry.line = record.line;
        journal.entries.push_back(std::move(entry));
    };
    const auto clear = [&add] { add(JournalEntry::of(Move::of(Move::Kind::kClear))); };
    if (record.name == "deal") {
        // Splits the one-line deal into the three records of the present spelling. The carried
        // cards lose their prefix, so "carriedAttack" becomes "attack", and the deck's text moves
        // to "cards". A field the old record lacks stays absent, for the move reader to judge.
        Record carried = record;
        carried.name = "carried";
        carried.fields.clear();
        Record dealt = record;
        Record deck = record;
        deck.name = "deck";
        deck.fields.clear();
        for (const auto& [from, to] :
             {std::pair{"carriedAttack", "attack"}, std::pair{"carriedDefender", "defender"},
              std::pair{"carriedDeciding", "deciding"}, std::pair{"matched", "matched"}}) {
            if (const auto found = record.fields.find(from); found != record.fields.end()) {
                carried.fields[to] = found->second;
            }
        }
        if (const auto cards = record.fields.find("deck"); cards != record.fields.end()) {
            deck.fields["cards"] = cards->second;
        }
        MoveReader moves(reader, false);
        std::optional<Move> move;
        // The order matters: the move reader gathers the parts and gives the move with the deck,
        // the last of them. Hence only failure is tested inside the loop, and the move is used
        // after it.
        for (const Record* part : {&carried, &dealt, &deck}) {
            move = moves.take(*part);
            if (reader.failed()) {
                return false;
            }
        }
        // Added only once all three parts have been read, so a refused deal leaves no lone
        // clearing of the board behind.
        clear();
        JournalEntry entry = JournalEntry::of(std::move(*move));
        entry.startFromBoard = true;
        add(std::move(entry));
        return true;
    }
    if (record.name == "open") {
        const auto count = reader.number(record, "lines", "the lines of the battle", 1,
                                         static_cast<int>(sealed_lines::kMostLines));
        if (!count) {
            return false;
        }
        // The battle's lines are i + 1 to i + count. With five lines and the record at index 2, a
        // count of 2 ends at index 4 and fits; a count of 3 would need index 5. Setting i to the
        // end then stops readJournal's loop without an error.
        if (i + static_cast<std::size_t>(*count) >= lines.size()) {
            journal.torn = true;  // its lines were being written as the program ended
            i = lines.size();
            return true;
        }
        std::string file;
        for (int k = 1; k <= *count; ++k) {
            file += std::string(lines[i + static_cast<std::size_t>(k)]) + "\n";
        }
        ReadBattle battle = readBattleFile(file);
        if (!battle.file) {
            return reader.fail(
                battle.error.line > 0 ? record.line + battle.error.line : record.line,
                battle.error.message);
        }
        for (Move& move : battle.file->moves) {
            JournalEntry entry = JournalEntry::of(move);
            entry.line = record.line + move.line - 1;
            journal.entries.push_back(std::move(entry));
        }
        add(JournalEntry::replayAt(0));
        // Skips the battle's lines, which have been read here; readJournal's loop would otherwise
        // take them for journal records.
        i += static_cast<std::size_t>(*count);
        return true;
    }
    if (record.name == "step") {
        const auto to =
            reader.number(record, "to", "the step", 0, static_cast<int>(sealed_lines::kMostLines));
        if (!to) {
            return false;
        }
        add(JournalEntry::replayAt(static_cast<std::size_t>(*to)));
        return true;
    }
    if (record.name == "playon") {
        add(JournalEntry::of(JournalEntry::Kind::kPlayOn));
        return true;
    }
    // No return here: the clearing goes in first, then the record itself is read as a move below.
    if (record.name == "cancelled") {
        clear();
    }
    if (record.name == "carried" || record.name == "deck") {
        return reader.fail(record.line,
                           sealed_lines::quoted(record.name) + " is not a record of this journal");
    }
    MoveReader moves(reader, false);
    auto move = moves.take(record);
    if (!move) {
        return false;
    }
    add(JournalEntry::of(std::move(*move)));
    return true;
}

}  // namespace

// Reads up to the first fault, which goes into error while the entries before it stay in the
// journal. A torn end is no fault: the unfinished part is dropped and torn is set. The header's
// version decides whether the later lines go to readEarlier or are shared between ownRecord and
// the move reader.
ReadJournal readJournal(std::string_view text) {
    ReadJournal journal;
    sealed_lines::Reader reader;
    std::vector<std::string_view> lines = sealed_lines::lines(text);
    // A last line cut short, or not yet ended, was being written when the program ended.
    if (lines.size() > 1 && !sealed_lines::whole(lines.back())) {
        lines.pop_back();
        journal.torn = true;
    }
    if (lines.empty() ||
        lines.front().substr(0, kJournalFormat.size() + 1) != std::string(kJournalFormat) + ";") {
        journal.error = FileError{1, "this is not a Halvory journal"};
        return journal;
    }
    // One move reader for the whole journal, since a deal is spread over several records and the
    // reader must remember the earlier ones from one turn of the loop to the next.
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
            if (!reader.version(*record, {kJournalVersion, kEarlierJournalVersion}, "journal")) {
                journal.error = reader.error;
                return journal;
            }
            journal.earlier = record->fields.at("version") == kEarlierJournalVersion;
            if (const auto program = record->fields.find("program");
                program != record->fields.end()) {
                journal.program = std::string(program->second);
            }
            continue;
        }
        if (journal.earlier) {
            // Takes i by reference: an "open" record moves it past the lines of its battle.
            if (!readEarlier(reader, *record, lines, i, journal)) {
                journal.error = reader.error;
                return journal;
            }
            continue;
        }
        // Within an unfinished deal even a journal record goes to the move reader, so that it
        // cannot slip in between the deal's parts unnoticed.
        if (isOwnRecord(record->name) && !moves.midDeal()) {
            auto entry = ownRecord(reader, *record);
            if (!entry) {
                journal.error = reader.error;
                return journal;
            }
            entry->line = number;
            journal.entries.push_back(std::move(*entry));
            continue;
        }
        auto move = moves.take(*record);
        // Failure is tested before the move, because an empty move without a failure only means
        // that a deal still waits for its next record.
        if (reader.failed()) {
            journal.error = reader.error;
            return journal;
        }
        if (move) {
            JournalEntry entry = JournalEntry::of(std::move(*move));
            // Read from the entry, since the local move has been moved from by now.
            entry.line = entry.move.line;
            journal.entries.push_back(std::move(entry));
        }
    }
    // A deal's lines are written together: a deal left without its deck was cut short.
    if (moves.midDeal()) {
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

// Counts what the journal holds, then plays it in a session of its own to see how much applies,
// leaving any live session alone. After a reading error nothing is played: moves and battles still
// count the entries before the fault, while the played figures keep their defaults.
JournalSummary summarize(const ReadJournal& journal) {
    JournalSummary summary;
    summary.torn = journal.torn;
    summary.unreadable = journal.error;
    for (const JournalEntry& entry : journal.entries) {
        if (entry.kind == JournalEntry::Kind::kMove) {
            ++summary.moves;
            summary.battles += entry.move.deals() ? 1 : 0;
        }
    }
    if (!summary.unreadable) {
        NoPrompts prompts;
        Session apart(prompts, std::make_unique<runtime::SeededRandom>(0));
        apart.load();
        std::vector<JournalEntry> applied;
        // The entries that applied are collected apart, so movesPlayed can be smaller than moves
        // when the session refuses one partway.
        summary.unplayable = apart.resume(journal.entries, &applied);
        for (const JournalEntry& entry : applied) {
            summary.movesPlayed += entry.kind == JournalEntry::Kind::kMove ? 1 : 0;
        }
        summary.lastInProgress = apart.inProgress();
        // The round is given only for a battle still in progress; otherwise it is 0, whatever
        // number the board still holds.
        summary.round = summary.lastInProgress ? static_cast<int>(apart.state().Cards.RoundNo) : 0;
    }
    return summary;
}

}  // namespace battle
