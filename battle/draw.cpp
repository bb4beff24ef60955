// SPDX-License-Identifier: GPL-3.0-or-later
// Draw: the four questions, the shuffle, the deal and the sorted hands.
#include "battle/battle.h"
#include "runtime/number_text.h"
#include "runtime/reply.h"

namespace battle {

// A number's caption text, written into a buffer on the stack.
using runtime::NumberChars;

namespace {
constexpr std::string_view kNewLine = "\r";
}

bool Battle::ask(std::string_view message, std::string_view title, std::int16_t& variable,
                 std::int16_t lowest, std::int16_t highest) {
    for (;;) {
        const auto reply = runtime::ReplyToInteger(prompts_.InputBox(message, title, "1"));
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

void Battle::shuffle() {
    // Each slot in turn takes a card from itself or a later slot, every one alike: each of the
    // deck's orders comes out as often as any other, from whatever order the last Draw left.
    for (int i = 1; i <= kDeckSize; ++i) {
        std::swap(Deck[i], Deck[shuffleSlot(i, random_.RandomUniform())]);
    }
}

void Battle::deal(std::int16_t total) {
    for (int i = 1; i <= total; ++i) {
        if (i <= AttackerCount) {
            Cards.AttackerHand[i] = Deck[i];
        } else {
            Cards.DefenderHand[i - AttackerCount] = Deck[i];
        }
    }
}

void Battle::Draw() {
    ClearBattle();
    if (!ask("How Many Attacker cards", "Attacker", AttackerCount, 1, 16) ||
        !ask("Attacker Tactical Rating", "Attacker", AttackerTactical, 1, 3) ||
        !ask("How Many Defender Cards", "Defender", DefenderCount, 1, 16) ||
        !ask("Defender Tactical Rating", "Defender", DefenderTactical, 0, 3)) {
        return;
    }
    const auto total = static_cast<std::int16_t>(AttackerCount + DefenderCount);
    shuffle();
    deal(total);
    sortHand(Cards.AttackerHand, AttackerCount);
    sortHand(Cards.DefenderHand, DefenderCount);
    layOut();

    if (observer_ != nullptr) {
        battle::Deal deal{AttackerCount, DefenderCount, AttackerTactical, DefenderTactical, {}, {}};
        for (int i = 1; i <= AttackerCount; ++i) {
            deal.attackerHand.push_back(Cards.AttackerHand[i]);
        }
        for (int i = 1; i <= DefenderCount; ++i) {
            deal.defenderHand.push_back(Cards.DefenderHand[i]);
        }
        observer_->dealt(deal);
    }
}

void Battle::layOut() {
    s_.fraMorvane.setEnabled(true);
    s_.optMN.setValue(true);

    // A board nobody reads, a simulation's, has its list filled and no caption composed.
    if (s_.lblDraw.silent()) {
        for (int i = 1; i <= lastSlot(AttackerCount); ++i) {
            s_.cmbAttacker.AddItem(Cards.AttackerHand[i].Text());
        }
        return;
    }

    s_.lblDraw.setCaption(compose({"Attacker Hand ", NumberChars(AttackerCount), " Defender Hand",
                                   NumberChars(DefenderCount)}));
    s_.lblDraw.setCaption(compose({s_.lblDraw.Caption(), kNewLine, "Attacker Tactical ",
                                   NumberChars(AttackerTactical), " Defender Tactical ",
                                   NumberChars(DefenderTactical)}));

    // Each hand label's caption grows by a line per card: the buffer starts from the caption
    // and each line is appended to it, rather than the whole caption being joined afresh.
    composed_.assign(s_.lblAttackerHand.Caption());
    for (int i = 1; i <= lastSlot(AttackerCount); ++i) {
        composed_.append(kNewLine).append(Cards.AttackerHand[i].Text());
        s_.lblAttackerHand.setCaption(composed_);
        s_.cmbAttacker.AddItem(Cards.AttackerHand[i].Text());
    }

    composed_.assign(s_.lblDefenderHand.Caption());
    for (int i = 1; i <= lastSlot(DefenderCount); ++i) {
        composed_.append(kNewLine)
            .append(std::string_view(NumberChars(i)))
            .append(":  ")
            .append(Cards.DefenderHand[i].Text());
        s_.lblDefenderHand.setCaption(composed_);
    }

    s_.lblDraw.setCaption(compose({s_.lblDraw.Caption(), kNewLine, "Play Attacker Card"}));
}

}  // namespace battle
