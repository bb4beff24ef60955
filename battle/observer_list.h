// SPDX-License-Identifier: GPL-3.0-or-later
// Several listeners to one battle: each event is told to each, in the order they were added.
#pragma once

#include <vector>

#include "battle/observer.h"

namespace battle {

class ObserverList : public BattleObserver {
  public:
    void Add(BattleObserver* observer) { observers_.push_back(observer); }

    void Cleared() override {
        for (BattleObserver* o : observers_)
            o->Cleared();
    }
    void Dealt(const Deal& deal) override {
        for (BattleObserver* o : observers_)
            o->Dealt(deal);
    }
    void LeaderPlaced(Leader state) override {
        for (BattleObserver* o : observers_)
            o->LeaderPlaced(state);
    }
    void AttackerPlays(int round, Card card) override {
        for (BattleObserver* o : observers_)
            o->AttackerPlays(round, card);
    }
    void DefenderAnswers(int round, Card card, Card answer, bool byLeader) override {
        for (BattleObserver* o : observers_)
            o->DefenderAnswers(round, card, answer, byLeader);
    }
    void DefenderCannotAnswer(int round, Card card) override {
        for (BattleObserver* o : observers_)
            o->DefenderCannotAnswer(round, card);
    }
    void InitiativeRoll(int roll, int rating, bool playsOn, bool lost) override {
        for (BattleObserver* o : observers_)
            o->InitiativeRoll(roll, rating, playsOn, lost);
    }
    void DefenderPlays(int round, Card card) override {
        for (BattleObserver* o : observers_)
            o->DefenderPlays(round, card);
    }
    void AttackerAnswers(int round, Card card, Card answer, bool byLeader) override {
        for (BattleObserver* o : observers_)
            o->AttackerAnswers(round, card, answer, byLeader);
    }
    void AttackerCannotAnswer(int round, Card card) override {
        for (BattleObserver* o : observers_)
            o->AttackerCannotAnswer(round, card);
    }
    void AttackerOutOfCards(int round) override {
        for (BattleObserver* o : observers_)
            o->AttackerOutOfCards(round);
    }
    void FurtherPassRoll(int roll, int rating, bool again) override {
        for (BattleObserver* o : observers_)
            o->FurtherPassRoll(roll, rating, again);
    }
    void Decided(Side winner, Card decidingCard) override {
        for (BattleObserver* o : observers_)
            o->Decided(winner, decidingCard);
    }
    void Pursued(int roll, std::string_view loser, std::string_view winner) override {
        for (BattleObserver* o : observers_)
            o->Pursued(roll, loser, winner);
    }

  private:
    std::vector<BattleObserver*> observers_;
};

}  // namespace battle
