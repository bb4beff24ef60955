// SPDX-License-Identifier: GPL-3.0-or-later
// The battle engine: the main window's battle variables and the procedures that deal and play a
// battle. It reaches the screen only through the run time's controls and prompts, and chance only
// through its random source.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "battle/cards.h"
#include "battle/leader.h"
#include "battle/observer.h"
#include "runtime/controls.h"
#include "runtime/random.h"

namespace battle {

// The controls and the window the engine reads and writes.
struct Surface {
    runtime::Label& lblCard;
    runtime::Label& lblDraw;
    runtime::Label& lblAttackerHand;
    runtime::Label& lblDefenderHand;
    runtime::DropDownList& cmbAttacker;
    runtime::DropDownList& cmbDefender;
    runtime::Frame& fraMorvane;
    runtime::OptionButton& optMN;
    runtime::OptionButton& optMA;
    runtime::OptionButton& optMD;
    runtime::Window& fmCasualty;
};

class Battle {
  public:
    Battle(const Surface& surface, CardsModule& cards, runtime::Prompts& prompts,
           runtime::RandomSource& random);

    // The main window's start-up: captions, hidden hands, "Not played", a reseed, the deck.
    void Form_Load();
    // The Clear command, also the first step of Draw.
    void ClearBattle();
    // Asks for the hands and ratings, shuffles, deals and sorts; ends silently on a bad reply.
    void Draw();
    // The board as a completed Draw leaves it, from the counts, the ratings and the two sorted
    // hands in their slots: the leader frame enabled on "Not played", the deal summary, both
    // hand labels and the attacker's list. Draw ends with it; so does any board laid out
    // without asking, such as a simulation's.
    void layOut();
    // The user chose a card in the attacker's list: one whole exchange.
    void cmbAttacker_Click();
    // The attacker plays the selected card.
    void AttackerPlay();
    // The defender, holding the initiative, plays a counter-card of its choosing.
    void defenderPlay();
    // The attacker answers the defender's card from its hand, or loses.
    void match();

    // Who hears the battle told: the deal, each play and answer, every roll, the decision.
    void setObserver(BattleObserver* observer) { observer_ = observer; }

    // The last choice of a card decided the battle, for now: the casualties window was shown.
    bool decided() const { return decided_; }

    // The main window's variables.
    DeckSlots Deck;
    std::int16_t AttackerCount = 0;
    std::int16_t DefenderCount = 0;
    std::int16_t AttackerTactical = 0;
    std::int16_t DefenderTactical = 0;
    double Matched = 0;  // exactly 0 or 1
    Leader LeaderState;
    Card DefenderCard;

    // The module shared with the casualties window.
    CardsModule& Cards;

  private:
    // Asks one of Draw's questions until its answer is in range, storing every converted reply.
    // False when a reply does not convert: Draw then ends.
    bool ask(std::string_view message, std::string_view title, std::int16_t& variable,
             std::int16_t lowest, std::int16_t highest);
    // The defender looks for an answer to AttackCard; true when a slot answered.
    bool defenderScan();
    void shuffle();
    void deal(std::int16_t total);
    void listAttackerHand();
    // Builds a caption or a line from its pieces in a buffer kept for the purpose.
    const std::string& compose(std::initializer_list<std::string_view> pieces);
    // The commentary line: a fixed caption, or one joined from its pieces. Nothing is composed
    // for a silent label, not even the numbers in it.
    void setCommentary(std::string_view caption);
    void setCommentary(std::initializer_list<std::string_view> pieces);
    bool commenting() const { return !s_.lblCard.silent(); }
    // Shows the casualties window: the battle is decided, at least for now.
    void showCasualties();
    int round() const { return static_cast<int>(Cards.RoundNo); }
    // The defender's initiative roll, told with what it decided; true when the defender plays on.
    bool initiativeRoll();
    // The roll for a further pass; true when the exchange runs again.
    bool furtherPassRoll();

    Surface s_;
    runtime::Prompts& prompts_;
    runtime::RandomSource& random_;
    BattleObserver* observer_ = nullptr;
    BattleObserver quiet_;
    // Whoever listens, or nobody.
    BattleObserver& told() { return observer_ != nullptr ? *observer_ : quiet_; }
    std::string composed_;
    bool decided_ = false;
};

// Hands are scanned from slot 1 to a count; a scan stops at slot 20 whatever count is stored,
// since a rejected count stays stored when Draw is cancelled.
constexpr int lastSlot(std::int16_t count) {
    return count < 0 ? 0 : count > kLastHandSlot ? kLastHandSlot : count;
}

// The slot of a deck of `size` that the shuffle exchanges slot `slot` with: slot + Fix(u x
// (size + 1 - slot)) in single precision, one of `slot` to `size`, each alike, and kept to them
// whatever number the random source gave.
int exchangeSlot(int slot, int size, float uniform);
// The same for the 64-card deck.
int shuffleSlot(int slot, float uniform);

// Exchange sort of slots 1 to `count`, ascending in character-code order.
void sortHand(Hand& hand, std::int16_t count);

}  // namespace battle
