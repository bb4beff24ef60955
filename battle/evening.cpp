// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/evening.h"

#include <memory>

#include "battle/casualties.h"
#include "battle/session.h"

namespace battle {

void EveningTally::dealt(const Deal& deal) {
    EveningBattle battle;
    battle.attackerCount = deal.attackerCount;
    battle.attackerTactical = deal.attackerTactical;
    battle.defenderCount = deal.defenderCount;
    battle.defenderTactical = deal.defenderTactical;
    battle.opened = opening_;
    opening_ = false;
    placed_ = false;
    battles_.push_back(battle);
    changed();
}

void EveningTally::leaderPlaced(Leader state) {
    // Told as each battle's first card goes down.
    if (!battles_.empty() && !placed_) {
        battles_.back().leader = state;
        placed_ = true;
        changed();
    }
}

void EveningTally::decided(Side winner, Card decidingCard) {
    deciding_ = decidingCard;
    if (!battles_.empty() && !battles_.back().winner) {
        battles_.back().winner = winner;
        battles_.back().decidingCard = decidingCard;
        changed();
    }
}

void EveningTally::pursued(int roll, std::string_view /*loser*/, std::string_view /*winner*/) {
    // A Pursue before this battle is decided is the last battle's window, rolled again.
    if (battles_.empty() || !battles_.back().winner || battles_.back().attackerLoss) {
        return;
    }
    EveningBattle& battle = battles_.back();
    const Losses losses = calculateLosses(roll, deciding_);
    const bool attackerWon = *battle.winner == Side::Attacker;
    battle.attackerLoss = static_cast<int>(attackerWon ? losses.WinnerLoss : losses.LoserLoss);
    battle.defenderLoss = static_cast<int>(attackerWon ? losses.LoserLoss : losses.WinnerLoss);
    changed();
}

namespace {

// A resumed journal asks nothing and draws no number: its entries hold every reply and face.
class Silent : public runtime::Prompts, public runtime::RandomSource {
  public:
    std::string InputBox(std::string_view, std::string_view, std::string_view) override {
        return {};
    }
    int MsgBox(std::string_view, int, std::string_view) override { return runtime::vbNo; }
    float RandomUniform() override { return 0; }
    void Randomize() override {}
};

}  // namespace

std::vector<EveningBattle> eveningOf(const std::vector<JournalEntry>& entries) {
    Silent prompts;
    Session session(prompts, std::make_unique<Silent>());
    EveningTally tally;
    session.listen(&tally);
    session.load();
    (void)session.resume(entries);
    return tally.battles();
}

}  // namespace battle
