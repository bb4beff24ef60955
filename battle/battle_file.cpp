// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/battle_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <map>

#include "battle/casualties.h"
#include "battle/rules.h"
#include "runtime/random.h"

namespace battle {

namespace {

// Lines and their lengths beyond anything the program writes: a file past them is not one of
// its battles, and is refused before it costs memory.
constexpr std::size_t kMostLines = 10000;
constexpr std::size_t kLongestLine = 4096;
constexpr std::string_view kSumKey = "; crc=";
constexpr std::string_view kSeparator = "; ";
constexpr std::string_view kListSeparator = ", ";

// CRC-32 as zlib and PNG have it.
std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

std::string hex8(std::uint32_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(8, '0');
    for (int i = 7; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = kDigits[value & 15u];
        value >>= 4;
    }
    return text;
}

std::string sealed(const std::string& content) {
    return content + std::string(kSumKey) + hex8(crc32(content)) + "\n";
}

std::string text(Card card) {
    return std::string(card.Text());
}

std::string joined(const std::vector<std::string>& items) {
    std::string line;
    for (const std::string& item : items) {
        if (!line.empty()) {
            line += kListSeparator;
        }
        line += item;
    }
    return line;
}

std::string cardsText(const std::vector<Card>& cards) {
    std::vector<std::string> names;
    names.reserve(cards.size());
    for (Card card : cards) {
        names.push_back(text(card));
    }
    return joined(names);
}

std::string facesText(const std::vector<int>& faces) {
    std::vector<std::string> numbers;
    numbers.reserve(faces.size());
    for (int face : faces) {
        numbers.push_back(std::to_string(face));
    }
    return joined(numbers);
}

const std::map<std::string_view, Leader::Place>& places() {
    static const std::map<std::string_view, Leader::Place> kPlaces = {
        {"not played", Leader::kNotPlayed},
        {"with attacker", Leader::kWithAttacker},
        {"with defender", Leader::kWithDefender},
    };
    return kPlaces;
}

std::string placeText(Leader leader) {
    for (const auto& [name, place] : places()) {
        if (leader == place) {
            return std::string(name);
        }
    }
    return "not played";
}

std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    if (text.empty()) {
        return parts;
    }
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(at + separator.size());
    }
}

// One line read: its record's name and its keys with their values.
struct Record {
    int line = 0;
    std::string_view name;
    std::map<std::string_view, std::string_view> fields;
};

struct Reader {
    FileError error;
    bool failed() const { return !error.message.empty(); }
    bool fail(int line, std::string message) {
        if (!failed()) {
            error = {line, std::move(message)};
        }
        return false;
    }

    std::optional<std::string_view> value(const Record& record, std::string_view key,
                                          std::string_view what) {
        const auto found = record.fields.find(key);
        if (found == record.fields.end()) {
            fail(record.line,
                 "the " + std::string(record.name) + " record gives no " + std::string(what));
            return std::nullopt;
        }
        return found->second;
    }

    std::optional<int> number(const Record& record, std::string_view key, std::string_view what,
                              int lowest, int highest) {
        const auto given = value(record, key, what);
        if (!given) {
            return std::nullopt;
        }
        int n = 0;
        const auto [end, fault] = std::from_chars(given->data(), given->data() + given->size(), n);
        if (given->empty() || fault != std::errc() || end != given->data() + given->size()) {
            fail(record.line,
                 std::string(what) + " is not a number: \"" + std::string(*given) + "\"");
            return std::nullopt;
        }
        if (n < lowest || n > highest) {
            fail(record.line, std::string(what) + " is " + std::to_string(lowest) + " to " +
                                  std::to_string(highest) + ", not " + std::to_string(n));
            return std::nullopt;
        }
        return n;
    }

    // A card by its exact text; `any` also takes "", "0" and "Test".
    std::optional<Card> card(int line, std::string_view name, bool any) {
        const Card card(name);
        const bool real = card.code() >= Card::kBombard && card.code() <= Card::kProbe;
        if (card.Text() != name || (!any && !real)) {
            fail(line, "\"" + std::string(name) + "\" is not a card of the battle deck");
            return std::nullopt;
        }
        return card;
    }

    std::optional<std::vector<Card>> cards(int line, std::string_view list) {
        std::vector<Card> cards;
        for (std::string_view name : split(list, kListSeparator)) {
            const auto one = card(line, name, false);
            if (!one) {
                return std::nullopt;
            }
            cards.push_back(*one);
        }
        return cards;
    }

    std::optional<std::vector<int>> faces(int line, std::string_view list) {
        std::vector<int> faces;
        for (std::string_view face : split(list, kListSeparator)) {
            int n = 0;
            const auto [end, fault] = std::from_chars(face.data(), face.data() + face.size(), n);
            if (face.empty() || fault != std::errc() || end != face.data() + face.size() || n < 1 ||
                n > 6) {
                fail(line, "a die shows 1 to 6, not \"" + std::string(face) + "\"");
                return std::nullopt;
            }
            faces.push_back(n);
        }
        return faces;
    }
};

std::optional<Record> parseLine(Reader& reader, int line, std::string_view content) {
    const std::size_t sum = content.rfind(kSumKey);
    if (sum == std::string_view::npos) {
        reader.fail(line, "the line has no checksum");
        return std::nullopt;
    }
    const std::string_view given = content.substr(sum + kSumKey.size());
    content = content.substr(0, sum);
    if (given != hex8(crc32(content))) {
        reader.fail(line, "the checksum does not match: the line was changed or damaged");
        return std::nullopt;
    }
    Record record;
    record.line = line;
    const std::vector<std::string_view> parts = split(content, kSeparator);
    record.name = parts.empty() ? std::string_view() : parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::size_t equals = parts[i].find('=');
        if (equals == std::string_view::npos) {
            reader.fail(line, "\"" + std::string(parts[i]) + "\" is not a key=value");
            return std::nullopt;
        }
        record.fields[parts[i].substr(0, equals)] = parts[i].substr(equals + 1);
    }
    return record;
}

// The header's version, "major.minor".
bool readVersion(Reader& reader, const Record& header) {
    const auto version = reader.value(header, "version", "version");
    if (!version) {
        return false;
    }
    const std::size_t dot = version->find('.');
    int major = -1;
    const std::string_view head = version->substr(0, dot);
    const auto [end, fault] = std::from_chars(head.data(), head.data() + head.size(), major);
    if (dot == std::string_view::npos || fault != std::errc() || end != head.data() + head.size()) {
        return reader.fail(header.line,
                           "the version \"" + std::string(*version) + "\" is not major.minor");
    }
    if (major != kBattleMajor) {
        return reader.fail(header.line, "a battle file of version " + std::string(*version) +
                                            ", which this program cannot read: it reads version " +
                                            std::to_string(kBattleMajor) + " files");
    }
    return true;
}

bool readDeck(Reader& reader, const Record& record, BattleFile& file) {
    const auto list = reader.value(record, "cards", "cards");
    const auto cards = list ? reader.cards(record.line, *list) : std::nullopt;
    if (!cards) {
        return false;
    }
    if (cards->size() != static_cast<std::size_t>(kDeckSize)) {
        return reader.fail(record.line, "the deck holds " + std::to_string(cards->size()) +
                                            " cards; the battle deck has " +
                                            std::to_string(kDeckSize));
    }
    DeckSlots built;
    BuildDeck(built);
    std::array<int, 9> holds{}, given{};
    for (int slot = 1; slot <= kDeckSize; ++slot) {
        ++holds[built[slot].code()];
        file.deck[slot] = (*cards)[static_cast<std::size_t>(slot - 1)];
        ++given[file.deck[slot].code()];
    }
    for (std::size_t code = 0; code < holds.size(); ++code) {
        if (given[code] != holds[code]) {
            return reader.fail(record.line,
                               "the deck holds " + text(static_cast<Card::Code>(code)) + " " +
                                   std::to_string(given[code]) + " times; the battle deck has it " +
                                   std::to_string(holds[code]) + " times");
        }
    }
    return true;
}

std::optional<BattleFile::Action> readAction(Reader& reader, const Record& record) {
    using Kind = BattleFile::Action::Kind;
    BattleFile::Action action;
    action.line = record.line;
    if (record.name == "leader") {
        action.kind = Kind::kLeader;
        const auto place = reader.value(record, "place", "place");
        if (!place) {
            return std::nullopt;
        }
        const auto found = places().find(*place);
        if (found == places().end()) {
            reader.fail(record.line,
                        "Morvane is \"not played\", \"with attacker\" or \"with "
                        "defender\", not \"" +
                            std::string(*place) + "\"");
            return std::nullopt;
        }
        action.leader = found->second;
    } else if (record.name == "play") {
        action.kind = Kind::kPlay;
        const auto card = reader.value(record, "card", "card");
        const auto faces = reader.value(record, "faces", "faces");
        const auto defender = reader.value(record, "defender", "defender's cards");
        if (!card || !faces || !defender) {
            return std::nullopt;
        }
        const auto played = reader.card(record.line, *card, false);
        const auto rolled = reader.faces(record.line, *faces);
        const auto put = reader.cards(record.line, *defender);
        if (!played || !rolled || !put) {
            return std::nullopt;
        }
        action.card = *played;
        action.faces = *rolled;
        action.defender = *put;
    } else if (record.name == "view") {
        action.kind = Kind::kView;
    } else if (record.name == "hide") {
        action.kind = Kind::kHide;
    } else if (record.name == "pursue") {
        action.kind = Kind::kPursue;
        const auto roll = reader.number(record, "roll", "the pursuit roll", 1, 6);
        if (!roll) {
            return std::nullopt;
        }
        action.faces = {*roll};
    } else if (record.name == "close") {
        action.kind = Kind::kClose;
    } else {
        reader.fail(record.line,
                    "\"" + std::string(record.name) + "\" is not a record of a battle");
        return std::nullopt;
    }
    return action;
}

// Faces as the rules draw them, each the number that makes a die show it; never a fresh one.
class Faces : public runtime::RandomSource {
  public:
    explicit Faces(const std::vector<int>& faces) : faces_(faces) {}
    float RandomUniform() override {
        if (next_ < faces_.size()) {
            return runtime::dieNumber(faces_[next_++]);
        }
        ++wanted_;
        return 0.5f;
    }
    void Randomize() override {}
    std::size_t used() const { return next_; }
    int wantedMore() const { return wanted_; }

  private:
    const std::vector<int>& faces_;
    std::size_t next_ = 0;
    int wanted_ = 0;
};

std::string dice(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " die" : " dice");
}

// The faces an action rolled against the ones the file gives.
std::optional<FileError> checkFaces(const BattleFile::Action& action, const Faces& faces,
                                    std::string_view what) {
    if (faces.wantedMore() > 0) {
        return FileError{
            action.line,
            std::string(what) + " rolls " +
                dice(action.faces.size() + static_cast<std::size_t>(faces.wantedMore())) +
                ", but the file gives " + std::to_string(action.faces.size())};
    }
    if (faces.used() != action.faces.size()) {
        return FileError{action.line, std::string(what) + " rolls " + dice(faces.used()) +
                                          ", but the file gives " +
                                          std::to_string(action.faces.size())};
    }
    return std::nullopt;
}

// The cards the defender put down against the ones the file says.
std::optional<FileError> checkDefender(const BattleFile::Action& action,
                                       const std::vector<Card>& put) {
    const std::vector<Card>& said = action.defender;
    for (std::size_t i = 0; i < std::max(put.size(), said.size()); ++i) {
        if (i < put.size() && i < said.size() && put[i] == said[i]) {
            continue;
        }
        std::string message;
        if (i < put.size() && i < said.size()) {
            message = "the defender " + std::string(i == 0 ? "answers " : "then plays ") +
                      text(said[i]) + ", but with these faces the rules play " + text(put[i]);
        } else if (i < put.size()) {
            message = "with these faces the defender " +
                      std::string(i == 0 ? "answers with " : "then plays ") + text(put[i]) +
                      ", which the file leaves out";
        } else {
            message = "the defender " + std::string(i == 0 ? "answers " : "then plays ") +
                      text(said[i]) + ", but with these faces the rules play no card there";
        }
        return FileError{action.line, message};
    }
    return std::nullopt;
}

std::optional<FileError> replayAction(const BattleFile::Action& action, State& state,
                                      BattleObserver& told) {
    using Kind = BattleFile::Action::Kind;
    switch (action.kind) {
        case Kind::kLeader:
            if (!state.fraMorvaneEnabled) {
                return FileError{action.line,
                                 "Morvane's place is chosen before the first card, not after"};
            }
            state.leaderOption = action.leader;
            return std::nullopt;
        case Kind::kPlay: {
            if (!state.cmbAttacker.Enabled) {
                return FileError{action.line, "the attacker plays " + text(action.card) +
                                                  ", but its list is closed: the battle is lost"};
            }
            const std::vector<Card> listed = state.cmbAttacker.cards();
            const auto held = std::find(listed.begin(), listed.end(), action.card);
            if (held == listed.end()) {
                return FileError{action.line, "the attacker plays " + text(action.card) +
                                                  ", which it does not hold"};
            }
            const std::size_t before = state.cmbDefender.cards().size();
            Faces faces(action.faces);
            state.cmbAttacker.select(static_cast<int>(held - listed.begin()));
            cmbAttacker_Click(state, faces, told);
            // What the defender did first: a changed face shows there.
            const std::vector<Card> now = state.cmbDefender.cards();
            if (auto wrong = checkDefender(
                    action,
                    std::vector<Card>(now.begin() + static_cast<long>(before), now.end()))) {
                return wrong;
            }
            return checkFaces(action, faces, "the card");
        }
        case Kind::kView:
            state.lblDefenderHand.Visible = true;
            return std::nullopt;
        case Kind::kHide:
            state.lblDefenderHand.Visible = false;
            return std::nullopt;
        case Kind::kPursue: {
            if (!state.fmCasualty.loaded) {
                return FileError{action.line, "Pursue, but no Casualties window is open"};
            }
            Faces faces(action.faces);
            casualties::cmdPursue_Click(state, faces, told);
            return checkFaces(action, faces, "Pursue");
        }
        case Kind::kClose:
            if (!state.fmCasualty.loaded) {
                return FileError{action.line, "the Casualties window is closed, but none is open"};
            }
            casualties::Unload(state);
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::string FileError::text() const {
    return line > 0 ? "line " + std::to_string(line) + ": " + message : message;
}

namespace {

std::string actionLine(const BattleFile::Action& action) {
    using Kind = BattleFile::Action::Kind;
    switch (action.kind) {
        case Kind::kLeader:
            return sealed("leader; place=" + placeText(action.leader));
        case Kind::kPlay:
            return sealed("play; card=" + text(action.card) + "; faces=" + facesText(action.faces) +
                          "; defender=" + cardsText(action.defender));
        case Kind::kView:
            return sealed("view");
        case Kind::kHide:
            return sealed("hide");
        case Kind::kPursue:
            return sealed("pursue; roll=" + facesText(action.faces));
        case Kind::kClose:
            return sealed("close");
    }
    return {};
}

std::string countsText(const BattleFile& file) {
    return "attacker=" + std::to_string(file.attackerCount) +
           "; attackerTactical=" + std::to_string(file.attackerTactical) +
           "; defender=" + std::to_string(file.defenderCount) +
           "; defenderTactical=" + std::to_string(file.defenderTactical);
}

}  // namespace

std::string writeBattleFile(const BattleFile& file) {
    std::string out;
    out += sealed(std::string(kBattleFormat) + "; version=" + std::to_string(kBattleMajor) + "." +
                  std::to_string(kBattleMinor) + "; program=" + file.program);
    out += sealed(
        "carried; attack=" + text(file.attackCard) + "; defender=" + text(file.defenderCard) +
        "; deciding=" + text(file.decidingCard) + "; matched=" + (file.matched == 1 ? "1" : "0"));
    out += sealed("deal; attacker=" + std::to_string(file.attackerCount) +
                  "; attackerTactical=" + std::to_string(file.attackerTactical) +
                  "; defender=" + std::to_string(file.defenderCount) +
                  "; defenderTactical=" + std::to_string(file.defenderTactical));
    out += sealed("deck; cards=" +
                  cardsText(std::vector<Card>(file.deck.begin() + 1, file.deck.end())));
    for (const BattleFile::Action& action : file.actions) {
        out += actionLine(action);
    }
    return out;
}

ReadBattle readBattleFile(std::string_view text) {
    Reader reader;
    const auto refused = [&reader] { return ReadBattle{std::nullopt, reader.error}; };
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        reader.fail(0, "the file is empty");
        return refused();
    }
    std::vector<std::string_view> lines = split(text, "\n");
    if (!lines.empty() && lines.back().empty()) {
        lines.pop_back();  // the end of the last line
    }
    if (lines.size() > kMostLines) {
        reader.fail(0, "the file has more than " + std::to_string(kMostLines) +
                           " lines: it is not a battle");
        return refused();
    }
    BattleFile file;
    bool carried = false, dealt = false, decked = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        std::string_view content = lines[i];
        if (!content.empty() && content.back() == '\r') {
            content.remove_suffix(1);
        }
        if (line == 1 &&
            content.substr(0, kBattleFormat.size() + 1) != std::string(kBattleFormat) + ";") {
            reader.fail(line, "this is not a Halvory battle file");
            return refused();
        }
        if (content.size() > kLongestLine) {
            reader.fail(line, "the line is longer than any of a battle");
            return refused();
        }
        const auto record = parseLine(reader, line, content);
        if (!record) {
            return refused();
        }
        if (line == 1) {
            if (!readVersion(reader, *record)) {
                return refused();
            }
            if (const auto program = record->fields.find("program");
                program != record->fields.end()) {
                file.program = std::string(program->second);
            }
            continue;
        }
        const auto before = [&](bool done, const char* what) {
            if (!done) {
                reader.fail(line, std::string("the ") + std::string(record->name) +
                                      " record comes before " + what);
            }
            return done;
        };
        if (record->name == "carried") {
            const auto attack = reader.value(*record, "attack", "attack card");
            const auto defender = reader.value(*record, "defender", "defender's card");
            const auto deciding = reader.value(*record, "deciding", "deciding card");
            const auto matched = reader.number(*record, "matched", "matched", 0, 1);
            if (!attack || !defender || !deciding || !matched) {
                return refused();
            }
            const auto a = reader.card(line, *attack, true);
            const auto d = reader.card(line, *defender, true);
            const auto c = reader.card(line, *deciding, true);
            if (!a || !d || !c) {
                return refused();
            }
            file.attackCard = *a;
            file.defenderCard = *d;
            file.decidingCard = *c;
            file.matched = *matched;
            carried = true;
        } else if (record->name == "deal") {
            if (!before(carried, "the variables the deal carried")) {
                return refused();
            }
            const auto attacker = reader.number(*record, "attacker", "the attacker's hand", 1, 16);
            const auto attackerTactical =
                reader.number(*record, "attackerTactical", "the attacker's rating", 1, 3);
            const auto defender = reader.number(*record, "defender", "the defender's hand", 1, 16);
            const auto defenderTactical =
                reader.number(*record, "defenderTactical", "the defender's rating", 0, 3);
            if (!attacker || !attackerTactical || !defender || !defenderTactical) {
                return refused();
            }
            file.attackerCount = *attacker;
            file.attackerTactical = *attackerTactical;
            file.defenderCount = *defender;
            file.defenderTactical = *defenderTactical;
            dealt = true;
        } else if (record->name == "deck") {
            if (!before(dealt, "the deal") || !readDeck(reader, *record, file)) {
                return refused();
            }
            decked = true;
        } else {
            if (!before(decked, "the deck")) {
                return refused();
            }
            const auto action = readAction(reader, *record);
            if (!action) {
                return refused();
            }
            file.actions.push_back(*action);
        }
    }
    if (!decked) {
        reader.fail(static_cast<int>(lines.size()), "the file ends before the deal and the deck");
        return refused();
    }
    return {std::move(file), {}};
}

void dealBattle(const BattleFile& file, State& state, BattleObserver& told) {
    const std::vector<int> none;
    Faces noDice(none);
    state = State();
    Form_Load(state, noDice);
    dealOnto(file, state, told);
}

void storeCounts(const BattleFile& file, State& state) {
    state.AttackerCount = static_cast<std::int16_t>(file.attackerCount);
    state.DefenderCount = static_cast<std::int16_t>(file.defenderCount);
    state.AttackerTactical = static_cast<std::int16_t>(file.attackerTactical);
    state.DefenderTactical = static_cast<std::int16_t>(file.defenderTactical);
}

void dealOnto(const BattleFile& file, State& state, BattleObserver& told) {
    ClearBattle(state, told);
    state.Cards.AttackCard = file.attackCard;
    state.DefenderCard = file.defenderCard;
    state.Cards.DecidingCard = file.decidingCard;
    state.Matched = file.matched;
    storeCounts(file, state);
    state.Deck = file.deck;
    dealShuffled(state, told);
}

std::optional<FileError> replayBattle(const BattleFile& file, State& state, BattleObserver& told,
                                      std::vector<State>* steps) {
    dealBattle(file, state, told);
    if (steps != nullptr) {
        steps->push_back(state);
    }
    for (const BattleFile::Action& action : file.actions) {
        if (auto wrong = replayAction(action, state, told)) {
            return wrong;
        }
        if (steps != nullptr) {
            steps->push_back(state);
        }
    }
    return std::nullopt;
}

std::string journalHeader(std::string_view program) {
    return sealed(std::string(kJournalFormat) + "; version=" + std::to_string(kBattleMajor) + "." +
                  std::to_string(kBattleMinor) + "; program=" + std::string(program));
}

std::string journalLines(const JournalRecord& record) {
    using Kind = JournalRecord::Kind;
    const BattleFile& b = record.battle;
    switch (record.kind) {
        case Kind::kDeal:
            return sealed(
                "deal; carriedAttack=" + text(b.attackCard) + "; carriedDefender=" +
                text(b.defenderCard) + "; carriedDeciding=" + text(b.decidingCard) +
                "; matched=" + (b.matched == 1 ? "1" : "0") + "; " + countsText(b) +
                "; deck=" + cardsText(std::vector<Card>(b.deck.begin() + 1, b.deck.end())));
        case Kind::kCancelled:
            return sealed("cancelled; " + countsText(b));
        case Kind::kClear:
            return sealed("clear");
        case Kind::kAction:
            return actionLine(record.action);
        case Kind::kOpen: {
            const std::string file = writeBattleFile(b);
            const auto lines = static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n'));
            return sealed("open; lines=" + std::to_string(lines)) + file;
        }
        case Kind::kStep:
            return sealed("step; to=" + std::to_string(record.step));
        case Kind::kPlayOn:
            return sealed("playon");
    }
    return {};
}

int ReadJournal::deals() const {
    return static_cast<int>(std::count_if(records.begin(), records.end(), [](const auto& r) {
        return r.kind == JournalRecord::Kind::kDeal || r.kind == JournalRecord::Kind::kOpen;
    }));
}

namespace {

// A count as a Draw may leave it stored: any 16-bit number a reply converted to.
bool readCounts(Reader& reader, const Record& record, BattleFile& file, bool dealt) {
    const int low = dealt ? 1 : -32768, high = dealt ? 16 : 32767;
    const auto attacker = reader.number(record, "attacker", "the attacker's hand", low, high);
    const auto attackerTactical = reader.number(record, "attackerTactical", "the attacker's rating",
                                                dealt ? 1 : low, dealt ? 3 : high);
    const auto defender = reader.number(record, "defender", "the defender's hand", low, high);
    const auto defenderTactical = reader.number(record, "defenderTactical", "the defender's rating",
                                                dealt ? 0 : low, dealt ? 3 : high);
    if (!attacker || !attackerTactical || !defender || !defenderTactical) {
        return false;
    }
    file.attackerCount = *attacker;
    file.attackerTactical = *attackerTactical;
    file.defenderCount = *defender;
    file.defenderTactical = *defenderTactical;
    return true;
}

std::optional<JournalRecord> readJournalRecord(Reader& reader, const Record& record) {
    using Kind = JournalRecord::Kind;
    JournalRecord entry;
    entry.line = record.line;
    if (record.name == "deal") {
        entry.kind = Kind::kDeal;
        const auto attack = reader.value(record, "carriedAttack", "attack card");
        const auto defender = reader.value(record, "carriedDefender", "defender's card");
        const auto deciding = reader.value(record, "carriedDeciding", "deciding card");
        const auto matched = reader.number(record, "matched", "matched", 0, 1);
        if (!attack || !defender || !deciding || !matched ||
            !readCounts(reader, record, entry.battle, true)) {
            return std::nullopt;
        }
        const auto a = reader.card(record.line, *attack, true);
        const auto d = reader.card(record.line, *defender, true);
        const auto c = reader.card(record.line, *deciding, true);
        Record deck = record;
        if (const auto cards = record.fields.find("deck"); cards != record.fields.end()) {
            deck.fields["cards"] = cards->second;
        }
        if (!a || !d || !c || !readDeck(reader, deck, entry.battle)) {
            return std::nullopt;
        }
        entry.battle.attackCard = *a;
        entry.battle.defenderCard = *d;
        entry.battle.decidingCard = *c;
        entry.battle.matched = *matched;
    } else if (record.name == "cancelled") {
        entry.kind = Kind::kCancelled;
        if (!readCounts(reader, record, entry.battle, false)) {
            return std::nullopt;
        }
    } else if (record.name == "clear") {
        entry.kind = Kind::kClear;
    } else if (record.name == "step") {
        entry.kind = Kind::kStep;
        const auto to = reader.number(record, "to", "the step", 0, 100000);
        if (!to) {
            return std::nullopt;
        }
        entry.step = static_cast<std::size_t>(*to);
    } else if (record.name == "playon") {
        entry.kind = Kind::kPlayOn;
    } else {
        const auto action = readAction(reader, record);
        if (!action) {
            return std::nullopt;
        }
        entry.kind = Kind::kAction;
        entry.action = *action;
    }
    return entry;
}

// Whether a line is whole: its checksum holds.
bool whole(std::string_view content) {
    const std::size_t sum = content.rfind(kSumKey);
    return sum != std::string_view::npos &&
           content.substr(sum + kSumKey.size()) == hex8(crc32(content.substr(0, sum)));
}

}  // namespace

ReadJournal readJournal(std::string_view text) {
    ReadJournal journal;
    Reader reader;
    std::vector<std::string_view> lines = split(text, "\n");
    if (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    for (std::string_view& line : lines) {
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
    }
    // A last line cut short, or not yet ended, was being written when the program ended.
    if (lines.size() > 1 && !whole(lines.back())) {
        lines.pop_back();
        journal.torn = true;
    }
    if (lines.empty() ||
        lines.front().substr(0, kJournalFormat.size() + 1) != std::string(kJournalFormat) + ";") {
        journal.error = FileError{1, "this is not a Halvory journal"};
        return journal;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (lines[i].size() > kLongestLine) {
            journal.error = FileError{number, "the line is longer than any of a journal"};
            return journal;
        }
        const auto record = parseLine(reader, number, lines[i]);
        if (!record) {
            journal.error = reader.error;
            return journal;
        }
        if (i == 0) {
            if (!readVersion(reader, *record)) {
                journal.error = reader.error;
                return journal;
            }
            continue;
        }
        if (record->name == "open") {
            const auto count = reader.number(*record, "lines", "the lines of the battle", 1,
                                             static_cast<int>(kMostLines));
            if (!count) {
                journal.error = reader.error;
                return journal;
            }
            if (i + static_cast<std::size_t>(*count) >= lines.size()) {
                // Its lines were being written when the program ended.
                journal.torn = true;
                return journal;
            }
            std::string file;
            for (int k = 1; k <= *count; ++k) {
                file += std::string(lines[i + static_cast<std::size_t>(k)]) + "\n";
            }
            ReadBattle battle = readBattleFile(file);
            if (!battle.file) {
                journal.error =
                    FileError{battle.error.line > 0 ? number + battle.error.line : number,
                              battle.error.message};
                return journal;
            }
            JournalRecord entry;
            entry.kind = JournalRecord::Kind::kOpen;
            entry.battle = std::move(*battle.file);
            entry.line = number;
            journal.records.push_back(std::move(entry));
            i += static_cast<std::size_t>(*count);
            continue;
        }
        const auto entry = readJournalRecord(reader, *record);
        if (!entry) {
            journal.error = reader.error;
            return journal;
        }
        journal.records.push_back(*entry);
    }
    return journal;
}

}  // namespace battle
