// SPDX-License-Identifier: GPL-3.0-or-later
// Several listeners to one battle: each event is told to each, in the order they were added.
#pragma once

#include <utility>
#include <vector>

#include "battle/observer.h"

namespace battle {

// Passes on what is reported to it as a single observer to as many listeners as were added. An
// override hands the matching member of BattleObserver and its arguments to tell, which walks the
// shared list; the call is virtual, so a listener's own override runs, or the base's empty body
// where it has none. With no listener added, an event does nothing. An event added to
// BattleObserver needs an override here too, or it would end in the base's empty body unheard.
class ObserverList : public BattleObserver {
  public:
    // The pointer is stored unchecked and called at the next event, so it must not be null; one
    // added twice is told twice.
    void add(BattleObserver* observer) { observers_.push_back(observer); }

    void cleared() override { tell(&BattleObserver::cleared); }
    void opened() override { tell(&BattleObserver::opened); }
    void dealt(const Deal& deal) override { tell(&BattleObserver::dealt, deal); }
    void leaderPlaced(Leader state) override { tell(&BattleObserver::leaderPlaced, state); }
    void attackerPlays(int round, Card card) override {
        tell(&BattleObserver::attackerPlays, round, card);
    }
    void defenderAnswers(int round, Card card, Card answer, bool byLeader) override {
        tell(&BattleObserver::defenderAnswers, round, card, answer, byLeader);
    }
    void defenderCannotAnswer(int round, Card card) override {
        tell(&BattleObserver::defenderCannotAnswer, round, card);
    }
    void initiativeRoll(int roll, int rating, bool playsOn, bool lost) override {
        tell(&BattleObserver::initiativeRoll, roll, rating, playsOn, lost);
    }
    void defenderPlays(int round, Card card) override {
        tell(&BattleObserver::defenderPlays, round, card);
    }
    void attackerAnswers(int round, Card card, Card answer, bool byLeader) override {
        tell(&BattleObserver::attackerAnswers, round, card, answer, byLeader);
    }
    void attackerCannotAnswer(int round, Card card) override {
        tell(&BattleObserver::attackerCannotAnswer, round, card);
    }
    void attackerOutOfCards(int round) override {
        tell(&BattleObserver::attackerOutOfCards, round);
    }
    void furtherPassRoll(int roll, int rating, bool again) override {
        tell(&BattleObserver::furtherPassRoll, roll, rating, again);
    }
    void decided(Side winner, Card decidingCard) override {
        tell(&BattleObserver::decided, winner, decidingCard);
    }
    void pursued(int roll, std::string_view loser, std::string_view winner) override {
        tell(&BattleObserver::pursued, roll, loser, winner);
    }
    void commented(const Commentary& line) override { tell(&BattleObserver::commented, line); }
    void boardChanged(const State& state) override { tell(&BattleObserver::boardChanged, state); }

  private:
    // Tells one event to every listener in turn.
    template <typename... Parameters, typename... Arguments>
    void tell(void (BattleObserver::*event)(Parameters...), Arguments&&... arguments) {
        // The arguments go out as plain names, not forwarded: a listener that took one by move
        // would leave the next with nothing. No listener may add another from inside an event,
        // since growing the vector invalidates this loop.
        for (BattleObserver* observer : observers_) {
            (observer->*event)(arguments...);
        }
    }

    // Not owned: a listener must outlive the last event told through this list.
    std::vector<BattleObserver*> observers_;
};

}  // namespace battle
