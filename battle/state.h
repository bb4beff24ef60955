// SPDX-License-Identifier: GPL-3.0-or-later
// The battle as one plain value: every variable the rules read and write, and what the board
// shows, as the facts its captions are made from. It holds no pointer and no toolkit type, so a
// copy is a kept board, a replay point or a simulation's start.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "battle/cards.h"
#include "battle/leader.h"

namespace battle {

// Who a decision went to.
enum class Side : std::uint8_t { Attacker, Defender };

// A drop-down list as the rules use it: its cards in order, the selected one, and whether it can
// be used. Nothing is selected after Clear or AddItem.
template <std::size_t N>
struct CardList {
    std::array<Card, N> items{};
    std::uint8_t count = 0;
    std::int8_t index = -1;  // the selected item, -1 when none
    bool Enabled = true;

    void AddItem(Card card) {
        if (count < N) {
            items[count++] = card;
        }
        index = -1;
    }
    void Clear() {
        count = 0;
        index = -1;
    }
    int ListCount() const { return count; }
    int ListIndex() const { return index; }
    // The selected card, "" when none.
    Card Text() const { return index < 0 ? Card() : List(index); }
    // Item `i`, counted from 0; "" outside the list.
    Card List(int i) const {
        return i >= 0 && i < count ? items[static_cast<std::size_t>(i)] : Card();
    }
    // The cards it shows, in order.
    std::vector<Card> cards() const { return {items.begin(), items.begin() + count}; }
    // What a user's choice does: selects item `i`; anything outside the list selects nothing.
    void select(int i) { index = static_cast<std::int8_t>(i >= 0 && i < count ? i : -1); }

    // Two lists are alike when they show the same items, selection and state.
    friend bool operator==(const CardList& a, const CardList& b) {
        if (a.count != b.count || a.index != b.index || a.Enabled != b.Enabled) {
            return false;
        }
        for (std::size_t i = 0; i < a.count; ++i) {
            if (a.items[i] != b.items[i]) {
                return false;
            }
        }
        return true;
    }
};

// The commentary line, `lblCard`, as the fact it tells; the text is made from it on demand.
struct Commentary {
    enum Kind : std::uint8_t {
        kEmpty,             // ""
        kAttackerPlays,     // "Round  1 Attacker plays Probe"
        kMatchedPlayAgain,  // "Round   1 Card Probe matched play again"
        kCannotMatch,       // "Round  1 Cannot match Probe, Attacker wins"
        kDefenderPlays,     // "Round  2defender plays Flank Left"
        kAttackerMatches,   // "Round   2 Attacker matches Flank Left Attacker to play"
        kUnableToMatch,     // "Round   2  Unable to match Flank Left Attacker loses"
        kNoMoreCards,       // "No more cards to play, Attacker loses"
    };
    Kind kind = kEmpty;
    double round = 0;
    Card card;
    bool operator==(const Commentary&) const = default;
};

// The deal summary, `lblDraw`: its caption at design, the start-up one, or a deal's three lines
// from the numbers it was laid out with.
struct DrawSummary {
    enum Kind : std::uint8_t { kDesign, kStartUp, kDealt };
    Kind kind = kDesign;
    std::int16_t attackerCount = 0;
    std::int16_t defenderCount = 0;
    std::int16_t attackerTactical = 0;
    std::int16_t defenderTactical = 0;
    bool operator==(const DrawSummary&) const = default;
};

// A hand label: one line for each of slots 1 to `lines` of the hand as it was laid out.
struct HandLabel {
    Hand cards{};
    std::uint8_t lines = 0;
    bool Visible = true;
    bool operator==(const HandLabel&) const = default;
};

// The casualties window: whether it is loaded, how often it was shown (each Show brings it
// forward), and what its two labels tell.
struct CasualtyBoard {
    bool loaded = false;
    int shows = 0;
    // Pursued since it was loaded: the labels tell the losses, else only their names.
    bool pursued = false;
    double DieRoll = 0;
    double LoserLoss = 0;
    double WinnerLoss = 0;
    bool operator==(const CasualtyBoard&) const = default;
};

struct State {
    // The main window's variables.
    DeckSlots Deck{};
    std::int16_t AttackerCount = 0;
    std::int16_t DefenderCount = 0;
    std::int16_t AttackerTactical = 0;
    std::int16_t DefenderTactical = 0;
    double Matched = 0;  // exactly 0 or 1
    Leader LeaderState;
    Card DefenderCard;

    // The module shared with the casualties window.
    CardsModule Cards;

    // The board.
    Commentary lblCard;
    DrawSummary lblDraw;
    HandLabel lblAttackerHand;
    HandLabel lblDefenderHand;
    // A hand has at most 20 slots; the defender puts down at most one card for each of its own
    // and one "Test", which ends the battle.
    CardList<kLastHandSlot> cmbAttacker;
    CardList<kLastHandSlot + 1> cmbDefender;
    bool fraMorvaneEnabled = true;
    // Which of the leader's option buttons is set: "Not played", "With attacker", "With
    // defender", or none before the window loads.
    Leader leaderOption;
    CasualtyBoard fmCasualty;

    // The last choice of a card decided the battle, for now: the casualties window was shown.
    bool decided = false;
    // Who that choice decided it for.
    Side winner = Side::Attacker;

    bool operator==(const State&) const = default;
};

// Hands are scanned from slot 1 to a count; a scan stops at slot 20 whatever count is stored,
// since a rejected count stays stored when Draw is cancelled.
constexpr int lastSlot(std::int16_t count) {
    return count < 0 ? 0 : count > kLastHandSlot ? kLastHandSlot : count;
}

}  // namespace battle
