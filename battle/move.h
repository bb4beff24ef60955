// SPDX-License-Identifier: GPL-3.0-or-later
// One move of a session, as the list of moves keeps it, the executor applies it and the battle
// file and the journal spell it: a Clear, a deal with everything it starts from, a Draw that
// ended at a reply that did not convert, Morvane's place, a card chosen with every die face it
// rolled and the cards the defender put down, View, Hide, a Pursue with its roll, the Casualties
// window closed.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/cards.h"
#include "battle/leader.h"
#include "battle/state.h"

namespace battle {

// What a deal starts from besides its counts and deck: whatever the battles before left in the
// variables and on the board that a Draw does not set. A battle dealt while the last one's
// Casualties window is open keeps that window, so the deal must say so.
struct Start {
    Card attackCard;
    Card defenderCard;
    Card decidingCard;
    double matched = 0;
    bool attackerInView = false;
    bool defenderInView = false;
    CasualtyBoard casualties;
    bool decided = false;
    Side winner = Side::Attacker;
    bool operator==(const Start&) const = default;
};

struct Move {
    enum class Kind : std::uint8_t {
        kClear,
        kDeal,
        kCancelled,
        kLeader,
        kPlay,
        kView,
        kHide,
        kPursue,
        kClose,
    };
    Kind kind = Kind::kPlay;
    // kDeal: what it starts from, its counts and ratings, and the deck as the shuffle left it.
    // kCancelled: the counts and ratings the Draw left stored.
    Start start;
    std::int16_t attackerCount = 0;
    std::int16_t defenderCount = 0;
    std::int16_t attackerTactical = 0;
    std::int16_t defenderTactical = 0;
    DeckSlots deck{};
    Leader leader;               // kLeader
    Card card;                   // kPlay: the card chosen
    std::vector<int> faces;      // kPlay, kPursue: every die it rolled, in order
    std::vector<Card> defender;  // kPlay: the cards the defender put down, in order
    int line = 0;                // the line it was read from; 0 when not read

    bool operator==(const Move&) const = default;
    static Move of(Kind kind) {
        Move move;
        move.kind = kind;
        return move;
    }
    // A move that starts a battle.
    bool deals() const { return kind == Kind::kDeal; }
    // A move after which the battle on the board is no longer the one dealt.
    bool endsBattle() const { return kind == Kind::kClear || kind == Kind::kCancelled; }
};

}  // namespace battle
