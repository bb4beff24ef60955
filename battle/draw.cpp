// Draw: the four questions, the shuffle, the deal and the sorted hands.
#include "battle/battle.h"
#include "runtime/number_text.h"
#include "runtime/reply.h"
#include "runtime/text_compare.h"

namespace battle {

using runtime::NumberText;

namespace {
const std::string kNewLine = "\r";
}

bool Battle::Ask(const std::string& message, const std::string& title, std::int16_t& variable,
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

void SortHand(Hand& hand, std::int16_t count) {
    for (int i = 1; i <= count - 1; ++i) {
        for (int j = i + 1; j <= count; ++j) {
            if (runtime::SortsAfter(hand[i], hand[j])) {
                std::swap(hand[i], hand[j]);
            }
        }
    }
}

int ShuffleSlot(float uniform) {
    const float scaled = uniform * 64.0f;
    // Also a NaN lands in range: no comparison with it holds.
    if (!(scaled >= 0.0f)) {
        return 1;
    }
    if (scaled >= static_cast<float>(kDeckSize)) {
        return kDeckSize;
    }
    return runtime::Fix(scaled) + 1;
}

void Battle::Shuffle() {
    for (int i = 1; i <= kDeckSize; ++i) {
        std::swap(Deck[i], Deck[ShuffleSlot(random_.RandomUniform())]);
    }
}

void Battle::Deal(std::int16_t total) {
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
    if (!Ask("How Many Attacker cards", "Attacker", AttackerCount, 1, 16) ||
        !Ask("Attacker Tactical Rating", "Attacker", AttackerTactical, 1, 3) ||
        !Ask("How Many Defender Cards", "Defender", DefenderCount, 1, 16) ||
        !Ask("Defender Tactical Rating", "Defender", DefenderTactical, 0, 3)) {
        return;
    }

    s_.fraMorvane.SetEnabled(true);
    s_.optMN.SetValue(true);

    s_.lblDraw.SetCaption(Compose({"Attacker Hand ", NumberText(AttackerCount), " Defender Hand",
                                   NumberText(DefenderCount)}));
    s_.lblDraw.SetCaption(
        Compose({s_.lblDraw.Caption(), kNewLine, "Attacker Tactical ", NumberText(AttackerTactical),
                 " Defender Tactical ", NumberText(DefenderTactical)}));

    const auto total = static_cast<std::int16_t>(AttackerCount + DefenderCount);
    Shuffle();
    Deal(total);

    SortHand(Cards.AttackerHand, AttackerCount);
    for (int i = 1; i <= AttackerCount; ++i) {
        s_.lblAttackerHand.SetCaption(
            Compose({s_.lblAttackerHand.Caption(), kNewLine, Cards.AttackerHand[i]}));
        s_.cmbAttacker.AddItem(Cards.AttackerHand[i]);
    }

    SortHand(Cards.DefenderHand, DefenderCount);
    for (int i = 1; i <= DefenderCount; ++i) {
        s_.lblDefenderHand.SetCaption(Compose(
            {s_.lblDefenderHand.Caption(), kNewLine, NumberText(i), ":  ", Cards.DefenderHand[i]}));
    }

    s_.lblDraw.SetCaption(Compose({s_.lblDraw.Caption(), kNewLine, "Play Attacker Card"}));

    if (observer_ != nullptr) {
        runtime::Deal deal{
            AttackerCount, DefenderCount, AttackerTactical, DefenderTactical, {}, {}};
        deal.attackerHand.assign(Cards.AttackerHand.begin() + 1,
                                 Cards.AttackerHand.begin() + 1 + AttackerCount);
        deal.defenderHand.assign(Cards.DefenderHand.begin() + 1,
                                 Cards.DefenderHand.begin() + 1 + DefenderCount);
        observer_->Dealt(deal);
    }
}

}  // namespace battle
