// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/battle_log.h"

namespace battle {

namespace {

// "Frontal Assault, Probe": a hand as the log writes it.
std::string HandText(const std::vector<Card>& cards) {
    std::string text;
    for (Card card : cards) {
        if (!text.empty()) {
            text += ", ";
        }
        text.append(card.Text());
    }
    return text;
}

const char* Wins(Side side) {
    return side == Side::Attacker ? "the attacker wins" : "the defender wins";
}

}  // namespace

std::string_view BattleLog::Line(std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(begin, ends_[index] - begin);
}

std::string BattleLog::Text(std::size_t first, std::size_t last) const {
    std::string text;
    for (std::size_t i = first; i < last && i < Count(); ++i) {
        text.append(Line(i));
        text += '\n';
    }
    return text;
}

void BattleLog::Add(std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) {
        text_.append(piece);
    }
    ends_.push_back(text_.size());
    if (added_) {
        added_(ends_.size() - 1);
    }
}

void BattleLog::Cleared() {
    if (onBoard_) {
        onBoard_ = false;
        Add({"The board was cleared."});
    }
}

void BattleLog::Dealt(const Deal& deal) {
    battleStart_ = Count();
    onBoard_ = true;
    hidden_ = HandText(deal.defenderHand);
    Add({"Battle ", std::to_string(++battles_)});
    Add({"Dealt: attacker ", std::to_string(deal.attackerCount), " cards, defender ",
         std::to_string(deal.defenderCount), " cards"});
    Add({"Tactical ratings: attacker ", std::to_string(deal.attackerTactical), ", defender ",
         std::to_string(deal.defenderTactical)});
    Add({"Attacker's hand: ", HandText(deal.attackerHand)});
}

void BattleLog::LeaderPlaced(Leader state) {
    Add({state == Leader::kWithAttacker   ? "Morvane stands with the attacker."
         : state == Leader::kWithDefender ? "Morvane stands with the defender."
                                          : "Morvane is not played."});
}

void BattleLog::AttackerPlays(int round, Card card) {
    Add({"Round ", std::to_string(round), ": the attacker plays ", card.Text()});
}

void BattleLog::answers(const char* side, int round, Card card, Card answer, bool byLeader) {
    if (byLeader) {
        Add({"Round ", std::to_string(round), ": the ", side, " answers the ", card.Text(),
             " with ", answer.Text(), ", by the leader"});
    } else {
        Add({"Round ", std::to_string(round), ": the ", side, " answers with ", answer.Text()});
    }
}

void BattleLog::DefenderAnswers(int round, Card card, Card answer, bool byLeader) {
    answers("defender", round, card, answer, byLeader);
}

void BattleLog::DefenderCannotAnswer(int round, Card card) {
    Add({"Round ", std::to_string(round), ": the defender cannot answer ", card.Text(),
         ": the attacker wins"});
}

void BattleLog::InitiativeRoll(int roll, int rating, bool playsOn, bool lost) {
    Add({"Initiative roll ", std::to_string(roll), " against Defender Tactical ",
         std::to_string(rating),
         playsOn ? ": the defender plays on"
         : lost  ? ": the attacker has lost"
                 : ": the defender stops"});
}

void BattleLog::DefenderPlays(int round, Card card) {
    Add({"Round ", std::to_string(round), ": the defender plays ", card.Text()});
}

void BattleLog::AttackerAnswers(int round, Card card, Card answer, bool byLeader) {
    answers("attacker", round, card, answer, byLeader);
}

void BattleLog::AttackerCannotAnswer(int round, Card card) {
    Add({"Round ", std::to_string(round), ": the attacker cannot answer ", card.Text(),
         ": the defender wins"});
}

void BattleLog::AttackerOutOfCards(int round) {
    Add({"Round ", std::to_string(round), ": the attacker has no card left: the defender wins"});
}

void BattleLog::FurtherPassRoll(int roll, int rating, bool again) {
    Add({"Roll ", std::to_string(roll), " against Attacker Tactical ", std::to_string(rating),
         again ? ": a further pass" : ": no further pass"});
}

void BattleLog::Decided(Side winner, Card decidingCard) {
    if (decidingCard.empty()) {
        Add({"Decided: ", Wins(winner), ", with no deciding card"});
    } else {
        Add({"Decided: ", Wins(winner), ", deciding card ", decidingCard.Text()});
    }
    // The fog of war lifts once the battle is decided, and only then.
    if (!hidden_.empty()) {
        Add({"Defender's hand as dealt: ", hidden_});
        hidden_.clear();
    }
}

void BattleLog::Pursued(int roll, std::string_view loser, std::string_view winner) {
    Add({"Pursue: roll ", std::to_string(roll), ", ", loser, ", ", winner});
}

}  // namespace battle
