// SPDX-License-Identifier: GPL-3.0-or-later
// Draw: the four questions, the shuffle, the deal and the sorted hands.
#include <string_view>
#include <utility>

#include "battle/rules.h"
#include "runtime/reply.h"

namespace battle {

namespace {

// Asks one of Draw's questions until its answer is in range, storing every converted reply.
// False when a reply does not convert: Draw then ends.
bool ask(runtime::Prompts& prompts, std::string_view message, std::string_view title,
         std::int16_t& variable, std::int16_t lowest, std::int16_t highest) {
    for (;;) {
        const auto reply = runtime::ReplyToInteger(prompts.InputBox(message, title, "1"));
        if (!reply) {
            return false;
        }
        // Stored before the range test: a rejected value stays until the next answer.
        variable = *reply;
        if (variable >= lowest && variable <= highest) {
            return true;
        }
    }
}

}  // namespace

void shuffle(DeckSlots& deck, runtime::RandomSource& random) {
    // Each slot in turn takes a card from itself or a later slot, every one alike: each of the
    // deck's orders comes out as often as any other, from whatever order the last Draw left.
    for (int i = 1; i <= kDeckSize; ++i) {
        std::swap(deck[i], deck[shuffleSlot(i, random.RandomUniform())]);
    }
}

namespace {

void deal(State& state, std::int16_t total) {
    for (int i = 1; i <= total; ++i) {
        if (i <= state.AttackerCount) {
            state.Cards.AttackerHand[i] = state.Deck[i];
        } else {
            state.Cards.DefenderHand[i - state.AttackerCount] = state.Deck[i];
        }
    }
}

}  // namespace

void sortHand(Hand& hand, std::int16_t count) {
    for (int i = 1; i <= count - 1; ++i) {
        for (int j = i + 1; j <= count; ++j) {
            // Card codes run in the texts' character-code order.
            if (hand[j] < hand[i]) {
                std::swap(hand[i], hand[j]);
            }
        }
    }
}

int exchangeSlot(int slot, int size, float uniform) {
    const float scaled = uniform * static_cast<float>(size + 1 - slot);
    // Also a NaN lands in range: no comparison with it holds.
    if (!(scaled >= 0.0f)) {
        return slot;
    }
    if (scaled >= static_cast<float>(size - slot)) {
        return size;
    }
    return slot + runtime::Fix(scaled);
}

int shuffleSlot(int slot, float uniform) {
    return exchangeSlot(slot, kDeckSize, uniform);
}

bool askCounts(State& state, runtime::Prompts& prompts) {
    return ask(prompts, "How Many Attacker cards", "Attacker", state.AttackerCount, 1, 16) &&
           ask(prompts, "Attacker Tactical Rating", "Attacker", state.AttackerTactical, 1, 3) &&
           ask(prompts, "How Many Defender Cards", "Defender", state.DefenderCount, 1, 16) &&
           ask(prompts, "Defender Tactical Rating", "Defender", state.DefenderTactical, 0, 3);
}

bool Draw(State& state, runtime::Prompts& prompts, runtime::RandomSource& random,
          BattleObserver& told) {
    ClearBattle(state, told);
    if (!askCounts(state, prompts)) {
        return false;
    }
    shuffle(state.Deck, random);
    dealShuffled(state, told);
    return true;
}

void dealShuffled(State& state, BattleObserver& told) {
    const auto total = static_cast<std::int16_t>(state.AttackerCount + state.DefenderCount);
    deal(state, total);
    sortHand(state.Cards.AttackerHand, state.AttackerCount);
    sortHand(state.Cards.DefenderHand, state.DefenderCount);
    layOut(state);

    Deal dealt{state.AttackerCount,
               state.DefenderCount,
               state.AttackerTactical,
               state.DefenderTactical,
               {},
               {}};
    for (int i = 1; i <= state.AttackerCount; ++i) {
        dealt.attackerHand.push_back(state.Cards.AttackerHand[i]);
    }
    for (int i = 1; i <= state.DefenderCount; ++i) {
        dealt.defenderHand.push_back(state.Cards.DefenderHand[i]);
    }
    told.dealt(dealt);
}

void layOut(State& state) {
    state.fraMorvaneEnabled = true;
    state.leaderOption = Leader::kNotPlayed;
    // The summary's two lines and "Play Attacker Card" are made from these numbers.
    state.lblDraw = {DrawSummary::kDealt, state.AttackerCount, state.DefenderCount,
                     state.AttackerTactical, state.DefenderTactical};
    // Each hand label shows a line per card as the hand was laid out; the attacker's list
    // offers the same cards.
    const int attacker = lastSlot(state.AttackerCount);
    const int defender = lastSlot(state.DefenderCount);
    state.lblAttackerHand.cards = state.Cards.AttackerHand;
    state.lblAttackerHand.lines = static_cast<std::uint8_t>(attacker);
    state.lblDefenderHand.cards = state.Cards.DefenderHand;
    state.lblDefenderHand.lines = static_cast<std::uint8_t>(defender);
    for (int i = 1; i <= attacker; ++i) {
        state.cmbAttacker.AddItem(state.Cards.AttackerHand[i]);
    }
}

}  // namespace battle
