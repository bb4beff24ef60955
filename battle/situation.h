// SPDX-License-Identifier: GPL-3.0-or-later
// What the attacker knows of a battle, and nothing more: its own hand as dealt and as it stands,
// both ratings, where the leader stands, each choice made so far as its move (the card, the dice
// it rolled, the cards the defender put down) with what it showed, and how many cards the
// defender was dealt. The defender's hand is known only when the user has chosen to see it.
#pragma once

#include <vector>

#include "battle/cards.h"
#include "battle/casualties.h"
#include "battle/leader.h"
#include "battle/move.h"

namespace battle {

// A Pursue in a Casualties window left open from the battle before, made between two choices:
// the move, with its roll, and the losses the window showed. They come from the deciding card of
// that moment, which the defender's scan of this battle sets: the user learns from them what the
// defender holds.
struct PursueSeen {
    Move move;
    Losses shown;
    bool operator==(const PursueSeen&) const = default;
};

// What one choice of a card showed the user, up to the next choice. This is the one place that
// says what the attacker has seen: every search and simulation keeps a defender hand possible
// only while replaying the battle with it shows all of this, and the tests do the same.
struct Seen {
    std::vector<Card> attackerList;
    std::vector<Card> defenderList;
    bool attackerListEnabled = true;
    double round = 0;
    bool decided = false;
    std::vector<PursueSeen> pursued;  // after the choice, in order
    bool operator==(const Seen&) const = default;
};

// A choice as the attacker made and saw it: the move as the session keeps it, the card with
// every face it rolled and the cards the defender put down, and what it showed after.
struct Choice {
    Move move;
    Seen seen;
    bool operator==(const Choice&) const = default;
};

struct Situation {
    std::vector<Card> attackerDealt;  // sorted, as dealt
    int defenderCount = 0;
    int attackerTactical = 0;
    int defenderTactical = 0;
    // What the variables held when the deal was done: they carry over from earlier battles.
    Card attackCard;
    Card defenderCard;
    Card decidingCard;
    double matched = 0;
    // Where the leader stands: the options at the battle's first card, or now before it.
    Leader leader = Leader::kNotPlayed;
    std::vector<Choice> history;
    std::vector<Card> attackerList;  // the attacker's cards now
    bool attackerListEnabled = true;
    // The defender's hand as dealt, when it is in view or has been in this battle; empty while
    // the attacker has never seen it.
    std::vector<Card> defenderDealt;
    // The hand is known because it was shown earlier, though it is hidden now.
    bool defenderSeen = false;

    bool defenderInView() const { return !defenderDealt.empty(); }
    // No card can be played: there is nothing to give odds for.
    bool over() const { return !attackerListEnabled || attackerList.empty(); }
    // The first choice that decided the battle, if one has: from then on no card can change
    // who won. The attacker won when its list stayed open after that choice.
    const Choice* decision() const;
    // The distinct cards the attacker may play now, in list order.
    std::vector<Card> candidates() const;
};

}  // namespace battle
