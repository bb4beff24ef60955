// The battle cards: their six texts, the 64-card deck and the hands, and the module `Cards`
// whose variables the main window and the casualties window share.
#pragma once

#include <array>
#include <string>

namespace battle {

// The six card texts. A hand slot holds one of them, "" once played, or "0" after a Clear.
inline const std::string kFrontalAssault = "Frontal Assault";
inline const std::string kFlankLeft = "Flank Left";
inline const std::string kFlankRight = "Flank Right";
inline const std::string kProbe = "Probe";
inline const std::string kEnvelopment = "Envelopment";
inline const std::string kBombard = "Bombard";

// Slots are counted from 1, as the rules count them; slot 0 is never used.
using Hand = std::array<std::string, 21>;
using DeckSlots = std::array<std::string, 65>;

// The highest slot a hand has.
constexpr int kLastHandSlot = 20;
constexpr int kDeckSize = 64;

// The deck as it is built at start: 15 Frontal Assault, 14 Flank Left, 14 Flank Right, then 7
// each of Probe, Envelopment and Bombard.
void BuildDeck(DeckSlots& deck);

// The variables of the module `Cards`, living for the whole run.
struct CardsModule {
    std::string AttackCard;
    Hand AttackerHand;
    Hand DefenderHand;
    double RoundNo = 0;
    std::string DecidingCard;
};

}  // namespace battle
