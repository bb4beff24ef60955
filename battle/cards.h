// SPDX-License-Identifier: GPL-3.0-or-later
// The battle cards: their six texts, the 64-card deck and the hands, and the module `Cards`
// whose variables the main window and the casualties window share.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace battle {

// The six card texts. A hand slot holds one of them, "" once played, or "0" after a Clear.
inline const std::string kFrontalAssault = "Frontal Assault";
inline const std::string kFlankLeft = "Flank Left";
inline const std::string kFlankRight = "Flank Right";
inline const std::string kProbe = "Probe";
inline const std::string kEnvelopment = "Envelopment";
inline const std::string kBombard = "Bombard";

// What a card slot or a card variable holds: one of the six cards, "" for a played card, "0" for
// a cleared slot, or "Test", the counter-card of a defender with no card left. One byte, so that
// shuffling and sorting move bytes; the codes run in the character-code order of the texts, so
// comparing two codes compares the texts.
class Card {
  public:
    enum Code : std::uint8_t {
        kNone,     // ""
        kCleared,  // "0"
        kBombard,
        kEnvelopment,
        kFlankLeft,
        kFlankRight,
        kFrontalAssault,
        kProbe,
        kTest,
    };

    constexpr Card() = default;
    constexpr Card(Code code) : code_(code) {}  // NOLINT: a code is a card
    // The card a text names. Only the texts above occur; any other reads as "".
    Card(std::string_view text) : code_(parse(text)) {}  // NOLINT: so is its text
    Card(const char* text) : Card(std::string_view(text)) {}
    Card(const std::string& text) : Card(std::string_view(text)) {}

    constexpr Code code() const { return code_; }
    constexpr std::string_view Text() const { return kTexts[code_]; }
    constexpr bool empty() const { return code_ == kNone; }

    friend constexpr bool operator==(Card a, Card b) { return a.code_ == b.code_; }
    friend constexpr bool operator<(Card a, Card b) { return a.code_ < b.code_; }
    friend bool operator==(Card a, std::string_view b) { return a.Text() == b; }
    friend bool operator==(Card a, const char* b) { return a.Text() == b; }
    friend bool operator==(Card a, const std::string& b) { return a.Text() == b; }
    friend std::ostream& operator<<(std::ostream& out, Card card) {
        return out << '"' << card.Text() << '"';
    }

  private:
    static constexpr std::array<std::string_view, 9> kTexts = {
        "",      "0",   "Bombard", "Envelopment", "Flank Left", "Flank Right", "Frontal Assault",
        "Probe", "Test"};
    static Code parse(std::string_view text);

    Code code_ = kNone;
};

// Slots are counted from 1, as the rules count them; slot 0 is never used.
using Hand = std::array<Card, 21>;
using DeckSlots = std::array<Card, 65>;

// The highest slot a hand has.
constexpr int kLastHandSlot = 20;
constexpr int kDeckSize = 64;

// The deck as it is built at start: 15 Frontal Assault, 14 Flank Left, 14 Flank Right, then 7
// each of Probe, Envelopment and Bombard.
void BuildDeck(DeckSlots& deck);

// The variables of the module `Cards`, living for the whole run.
struct CardsModule {
    Card AttackCard;
    Hand AttackerHand;
    Hand DefenderHand;
    double RoundNo = 0;
    Card DecidingCard;
    bool operator==(const CardsModule&) const = default;
};

}  // namespace battle
