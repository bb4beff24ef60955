// SPDX-License-Identifier: GPL-3.0-or-later
// One choice of a card as the engine plays it, for the searches: every roll branched on by which
// side of its rating the face falls, also the rolls whose faces change nothing, each run to its
// end. Both searches play a choice through it: the one with the defender's hand in view, which
// keeps nothing of what a run showed, and the one from what the attacker has seen, which keeps
// every face and every card put down.
//
// Why the searches do not play the engine's own move: the engine draws one face for each roll
// and writes the board as the window shows it, its lists' and captions' texts and the log's words
// with it. Here every roll goes both ways, so each branch would copy that whole board, where a
// run here copies about a hundred bytes; a search at 16 cards a side makes hundreds of millions
// of runs, and has two seconds for them. What keeps this and the engine one set of rules is the
// tests that play the engine's own state through every face and every hand and compare with the
// searches: the plain search over the rules' state and screen (tests/odds/best_seen_play_test.cpp)
// and the plain tree of every roll (tests/odds/odds_test.cpp).
#pragma once

#include <algorithm>

#include "battle/cards.h"
#include "battle/leader.h"
#include "odds/hand_counts.h"

namespace odds {

// What a search keeps of what a run showed; the search with the hand in view keeps nothing.
struct NothingSeen {
    static bool full() { return false; }
    static void roll(int /*what*/) {}
    static void put(battle::Card /*card*/) {}
};

// One run of a choice, for one defender side, along one sequence of roll classes. `Seen` takes
// what it showed: `roll(what)` for each roll (1 at or under its rating, 2 over it, 0 where
// nothing hangs on it), `put(card)` for each card the defender put down, and `full()` once it
// can keep no more.
template <class Seen>
struct Run {
    Counts attacker{};
    Counts defender{};
    battle::Leader leader = battle::Leader::kNotPlayed;
    battle::Card attackCard;
    battle::Card defenderCard;
    battle::Card deciding;
    bool matched = false;
    bool answered = false;
    bool enabled = true;  // the attacker's list stays open: where decided, the attacker won
    bool decided = false;
    bool overflow = false;  // more rolls than `Seen` keeps: no battle of the deck's sizes
    double chance = 1;
    Seen seen;
};

// Plays a card from a run to every end, each given to `ended` with its chance: decided (`decided`,
// won where `enabled`, by `deciding`) or on to the attacker's next card.
template <class Seen, class Ended>
class Exchange {
  public:
    Exchange(int attackerTactical, int defenderTactical, Ended& ended)
        : attackerTactical_(attackerTactical), defenderTactical_(defenderTactical), ended_(ended) {}

    // Each step takes the run it is given and goes on with it: a copy is made only where a roll
    // goes both ways.
    void choose(Run<Seen>& run, battle::Card card) {
        run.attackCard = card;
        --run.attacker[card.code()];
        pass(run);
    }

  private:
    // The defender's scan for an answer, then its initiative while it lasts.
    void pass(Run<Seen>& run) {
        const battle::Card answer = defenderAnswer(run.defender, run.leader, run.attackCard);
        if (answer.empty()) {
            run.matched = run.answered = false;
            run.deciding = run.attackCard;
            further(run);
            return;
        }
        run.matched = run.answered = true;
        run.defenderCard = answer;
        --run.defender[answer.code()];
        run.seen.put(answer);
        if (holdsAny(run.attacker)) {
            initiative(run);
        } else {
            further(run);
        }
    }

    // A roll against `rating`, on to `then` with whether the face is at or under it. Where
    // nothing hangs on the roll (`counts` false) the rules go on alike whatever the face.
    template <typename Then>
    void roll(Run<Seen>& run, bool counts, int rating, Then then) {
        const double under = counts ? std::clamp(rating, 0, 6) / 6.0 : 0.0;
        if (run.seen.full()) {
            run.overflow = true;
            end(run);
            return;
        }
        if (under > 0.0 && under < 1.0) {
            // Both ways: a copy for the face at or under the rating, the run itself for the rest.
            Run<Seen> at = run;
            at.seen.roll(1);
            at.chance *= under;
            then(at, true);
            run.seen.roll(2);
            run.chance *= 1.0 - under;
            then(run, false);
        } else if (counts) {
            run.seen.roll(under > 0.0 ? 1 : 2);
            then(run, under > 0.0);
        } else {
            run.seen.roll(0);
            then(run, false);
        }
    }

    // The defender has just answered, or the attacker has: on a roll at or under its rating the
    // defender plays a counter-card, which the attacker answers or loses by; each answer rolls
    // again.
    void initiative(Run<Seen>& run) {
        roll(run, run.matched, defenderTactical_, [this](Run<Seen>& next, bool playsOn) {
            if (!playsOn) {
                further(next);
                return;
            }
            const battle::Card counter = counterCard(next.defender);
            if (counter != battle::Card::kTest) {
                --next.defender[counter.code()];
            }
            next.defenderCard = counter;
            next.seen.put(counter);
            const battle::Card reply = attackerReply(next.attacker, next.leader, counter);
            if (reply.empty()) {
                next.deciding = counter;
                next.decided = true;
                next.enabled = false;
                next.matched = false;
            } else {
                --next.attacker[reply.code()];
                next.attackCard = reply;
                next.matched = true;
            }
            initiative(next);
        });
    }

    // The roll for a further pass, which counts only when the last answer was not the
    // attacker's own card.
    void further(Run<Seen>& run) {
        const bool counts = run.matched && run.attackCard != run.defenderCard;
        roll(run, counts, attackerTactical_, [this](Run<Seen>& next, bool again) {
            if (again) {
                pass(next);
            } else {
                end(next);
            }
        });
    }

    // The end of a choice: an unanswered card decides it, and so does an attacker left with no
    // card to answer with.
    void end(Run<Seen>& run) {
        if (!run.matched) {
            run.decided = true;
        }
        if (!holdsAny(run.attacker) && run.answered) {
            run.deciding = run.defenderCard;
            run.decided = true;
            run.enabled = false;
        }
        ended_(run);
    }

    const int attackerTactical_;
    const int defenderTactical_;
    Ended& ended_;
};

}  // namespace odds
