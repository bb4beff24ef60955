// SPDX-License-Identifier: GPL-3.0-or-later
// A hand as the searches keep it, counted per card code, and the rules' looks at a hand that the
// searches need: whether it holds a card, which card a sorted hand holds first, the defender's
// answer and counter-card, and the attacker's reply to it.
#pragma once

#include <array>
#include <cstdint>

#include "battle/cards.h"
#include "battle/leader.h"

namespace odds {

using Counts = std::array<std::uint8_t, 9>;

// The real cards in the order a sorted hand holds them: the codes run in the texts' order.
inline constexpr std::uint8_t kFirstCard = battle::Card::kBombard;
inline constexpr std::uint8_t kLastCard = battle::Card::kProbe;

inline bool holdsAny(const Counts& hand) {
    for (std::uint8_t code = kFirstCard; code <= kLastCard; ++code) {
        if (hand[code] > 0) {
            return true;
        }
    }
    return false;
}

// The first card still held in slot order: the lowest code.
inline battle::Card firstHeld(const Counts& hand) {
    for (std::uint8_t code = kFirstCard; code <= kLastCard; ++code) {
        if (hand[code] > 0) {
            return static_cast<battle::Card::Code>(code);
        }
    }
    return battle::Card::kNone;
}

// The fixed rule's card for the attacker: of the cards `held`, the one of which the fewest copies
// can still be in the defender's hand (`possible`, by code), the first such in the hand's order;
// none from an empty hand.
inline battle::Card fewestPossible(const Counts& held, const std::array<int, 9>& possible) {
    battle::Card chosen = battle::Card::kNone;
    for (std::uint8_t code = kFirstCard; code <= kLastCard; ++code) {
        if (held[code] > 0 && (chosen.empty() || possible[code] < possible[chosen.code()])) {
            chosen = static_cast<battle::Card::Code>(code);
        }
    }
    return chosen;
}

// The defender's counter-card, by its rule: the card held most often, a later text taking a
// tie, Envelopment counting its copies into the best at once; "Test" with no card left. The rule
// scans the sorted hand a copy at a time; another card's copies only add one to the best from
// where they reach it, so they are counted at once here, where the searches ask for a counter-card
// more than for anything else.
inline battle::Card counterCard(const Counts& hand) {
    battle::Card chosen = battle::Card::kTest;
    int best = 0;
    for (std::uint8_t code = kFirstCard; code <= kLastCard; ++code) {
        const int held = hand[code];
        if (code == battle::Card::kEnvelopment) {
            for (int copy = 1; copy <= held; ++copy) {
                if (best <= copy) {
                    best += copy;
                    chosen = static_cast<battle::Card::Code>(code);
                }
            }
        } else if (held > 0 && held >= best) {
            // From the copy that reaches the best on, each adds one.
            best = best == 0 ? held : held + 1;
            chosen = static_cast<battle::Card::Code>(code);
        }
    }
    return chosen;
}

// The defender's answer to `attack` by its scan: the same card, or with Morvane beside it any
// card it holds for a Bombard, which uses Morvane up; none when it cannot answer.
inline battle::Card defenderAnswer(const Counts& defender, battle::Leader& leader,
                                   battle::Card attack) {
    if (defender[attack.code()] > 0) {
        return attack;
    }
    if (attack == battle::Card::kBombard && leader == battle::Leader::kWithDefender &&
        holdsAny(defender)) {
        leader = battle::Leader::kNotPlayed;
        return firstHeld(defender);
    }
    return battle::Card::kNone;
}

// The attacker's reply to the counter-card `counter`: with Morvane beside it, the first card it
// holds for a Bombard, which uses Morvane up even when that card is a Bombard; else the same
// card; none when it cannot answer, as against "Test".
inline battle::Card attackerReply(const Counts& attacker, battle::Leader& leader,
                                  battle::Card counter) {
    if (counter == battle::Card::kBombard && leader == battle::Leader::kWithAttacker &&
        holdsAny(attacker)) {
        leader = battle::Leader::kNotPlayed;
        return firstHeld(attacker);
    }
    if (counter != battle::Card::kTest && attacker[counter.code()] > 0) {
        return counter;
    }
    return battle::Card::kNone;
}

}  // namespace odds
