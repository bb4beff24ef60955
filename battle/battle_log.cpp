// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/battle_log.h"

namespace battle {

namespace {

// "Frontal Assault, Probe": a hand as the log writes it.
std::string handText(const std::vector<Card>& cards) {
    std::string text;
    for (Card card : cards) {
        // The separator goes in only once something is written, so a single card gets none and an
        // empty hand gives an empty string.
        if (!text.empty()) {
            text += ", ";
        }
        text.append(card.Text());
    }
    return text;
}

const char* wins(Side side) {
    return side == Side::Attacker ? "the attacker wins" : "the defender wins";
}

}  // namespace

std::string_view BattleLog::line(std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(begin, ends_[index] - begin);
}

std::string BattleLog::text(std::size_t first, std::size_t last) const {
    std::string text;
    // A `last` beyond the log stops at its end, and `first` at or after `last` gives an empty
    // string.
    for (std::size_t i = first; i < last && i < count(); ++i) {
        text.append(line(i));
        text += '\n';
    }
    return text;
}

void BattleLog::add(std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) {
        text_.append(piece);
    }
    // The end is recorded before the listener is called, so the listener can already read the new
    // line by its index.
    ends_.push_back(text_.size());
    if (added_) {
        added_(ends_.size() - 1);
    }
}

void BattleLog::rewind(const Mark& kept) {
    if (kept.lines < ends_.size()) {
        // Keeping 2 lines of `ends_` {3, 5, 9} cuts the text to 5 bytes.
        text_.resize(kept.lines == 0 ? 0 : ends_[kept.lines - 1]);
        ends_.resize(kept.lines);
    }
    battleStart_ = kept.battleStart;
    battles_ = kept.battles;
    onBoard_ = kept.onBoard;
    // `decided` empties `hidden_`, so going back to before a decision must bring the hand back, or
    // the next decision would not tell it.
    hidden_ = kept.hidden;
    if (rewound_) {
        rewound_(count());
    }
}

// `from` must not lie past the log's present end. Nothing is changed here; the lines are copied
// out with their lengths.
BattleLog::Tail BattleLog::tail(const Mark& from) const {
    Tail tail;
    tail.end = mark();
    const std::size_t begin = from.lines == 0 ? 0 : ends_[from.lines - 1];
    tail.text = text_.substr(begin);
    for (std::size_t i = from.lines; i < count(); ++i) {
        tail.lengths.push_back(line(i).size());
    }
    return tail;
}

void BattleLog::restore(const Mark& from, const Tail& tail) {
    if (from.lines < ends_.size()) {
        text_.resize(from.lines == 0 ? 0 : ends_[from.lines - 1]);
        ends_.resize(from.lines);
    }
    text_ += tail.text;
    for (const std::size_t length : tail.lengths) {
        // Lengths become offsets again by adding each to the end before it: lengths 4 and 2 after
        // an end of 5 give 9 and 11. `added_` is not called for these lines; the listener hears
        // once, through `rewound_`.
        ends_.push_back((ends_.empty() ? 0 : ends_.back()) + length);
    }
    battleStart_ = tail.end.battleStart;
    battles_ = tail.end.battles;
    onBoard_ = tail.end.onBoard;
    hidden_ = tail.end.hidden;
    if (rewound_) {
        rewound_(count());
    }
}

void BattleLog::playedOn(std::size_t step) {
    add({"Played on from step ", std::to_string(step + 1), ", with new dice"});
}

void BattleLog::cleared() {
    // A second Clear in a row, or one before any deal, adds no line.
    if (onBoard_) {
        onBoard_ = false;
        add({"The board was cleared."});
    }
}

void BattleLog::dealt(const Deal& deal) {
    // Taken before the header is added, so that it is the header's own index.
    battleStart_ = count();
    onBoard_ = true;
    // Replaces the hand of an earlier battle that was never decided, which then stays untold.
    hidden_ = handText(deal.defenderHand);
    add({"Battle ", std::to_string(++battles_)});
    add({"Dealt: attacker ", std::to_string(deal.attackerCount), " cards, defender ",
         std::to_string(deal.defenderCount), " cards"});
    add({"Tactical ratings: attacker ", std::to_string(deal.attackerTactical), ", defender ",
         std::to_string(deal.defenderTactical)});
    add({"Attacker's hand: ", handText(deal.attackerHand)});
}

void BattleLog::leaderPlaced(Leader state) {
    add({state == Leader::kWithAttacker   ? "Morvane stands with the attacker."
         : state == Leader::kWithDefender ? "Morvane stands with the defender."
                                          : "Morvane is not played."});
}

void BattleLog::attackerPlays(int round, Card card) {
    add({"Round ", std::to_string(round), ": the attacker plays ", card.Text()});
}

void BattleLog::answers(const char* side, int round, Card card, Card answer, bool byLeader) {
    // Without the leader the answer is the same card as the one played, so it is named once; by
    // the leader the two differ and both are named.
    if (byLeader) {
        add({"Round ", std::to_string(round), ": the ", side, " answers the ", card.Text(),
             " with ", answer.Text(), ", by the leader"});
    } else {
        add({"Round ", std::to_string(round), ": the ", side, " answers with ", answer.Text()});
    }
}

void BattleLog::defenderAnswers(int round, Card card, Card answer, bool byLeader) {
    answers("defender", round, card, answer, byLeader);
}

void BattleLog::defenderCannotAnswer(int round, Card card) {
    add({"Round ", std::to_string(round), ": the defender cannot answer ", card.Text(),
         ": the attacker wins"});
}

// `lost` counts only when `playsOn` is false. Against a rating of 4, a roll of 3 plays on while
// `Matched` is 1 and otherwise reports the attacker's loss; a roll of 5 stops the defender either
// way.
void BattleLog::initiativeRoll(int roll, int rating, bool playsOn, bool lost) {
    add({"Initiative roll ", std::to_string(roll), " against Defender Tactical ",
         std::to_string(rating),
         playsOn ? ": the defender plays on"
         : lost  ? ": the attacker has lost"
                 : ": the defender stops"});
}

void BattleLog::defenderPlays(int round, Card card) {
    add({"Round ", std::to_string(round), ": the defender plays ", card.Text()});
}

void BattleLog::attackerAnswers(int round, Card card, Card answer, bool byLeader) {
    answers("attacker", round, card, answer, byLeader);
}

void BattleLog::attackerCannotAnswer(int round, Card card) {
    add({"Round ", std::to_string(round), ": the attacker cannot answer ", card.Text(),
         ": the defender wins"});
}

void BattleLog::attackerOutOfCards(int round) {
    add({"Round ", std::to_string(round), ": the attacker has no card left: the defender wins"});
}

void BattleLog::furtherPassRoll(int roll, int rating, bool again) {
    // Told as what it decided for the player: the exchange is over, or the same card goes
    // through the defender's hand once more by itself.
    add({"Roll ", std::to_string(roll), " against Attacker Tactical ", std::to_string(rating),
         again ? ": the same card is played through again" : ": the exchange ends"});
}

void BattleLog::decided(Side winner, Card decidingCard) {
    if (decidingCard.empty()) {
        add({"Decided: ", wins(winner), ", with no deciding card"});
    } else {
        add({"Decided: ", wins(winner), ", deciding card ", decidingCard.Text()});
    }
    // The fog of war lifts once the battle is decided, and only then.
    if (!hidden_.empty()) {
        add({"Defender's hand as dealt: ", hidden_});
        // A battle can be decided more than once, since the attacker may play on after a win;
        // emptying the hand keeps it from being told again.
        hidden_.clear();
    }
}

void BattleLog::pursued(int roll, std::string_view loser, std::string_view winner) {
    add({"Pursue: roll ", std::to_string(roll), ", ", loser, ", ", winner});
}

}  // namespace battle
