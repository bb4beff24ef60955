// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/executor.h"

#include <algorithm>
#include <array>

#include "battle/casualties.h"
#include "battle/rules.h"
#include "runtime/recording_random.h"

namespace battle {

namespace {

// Puts moves onto a battle's State and makes the moves that live choices need. `applies` first
// refuses a move that cannot be made on the state it is given, then runs the rules with the move's
// own recorded faces and compares the cards and rolls that result with those the move lists. The
// draft functions go the other way: they run the same handlers on a copy with a recording random
// source and turn the numbers drawn into a move. `apply` wraps `applies` and hands back the
// refusal sentence, while `deal` and `startOf` mirror each other over the fields of a Start.
std::string text(Card card) {
    return std::string(card.Text());
}

// Faces as the rules draw them, each the number that makes a die show it; never a fresh one.
class Faces : public runtime::RandomSource {
  public:
    explicit Faces(const std::vector<int>& faces) : faces_(faces) {}
    // Once the list runs out, each further draw is counted and answered with 0.5, so the rules
    // still run to their end and the shortage is reported afterwards by checkFaces.
    float RandomUniform() override {
        if (next_ < faces_.size()) {
            return runtime::dieNumber(faces_[next_++]);
        }
        ++wanted_;
        return 0.5f;
    }
    void Randomize() override {}
    std::size_t used() const { return next_; }
    int wantedMore() const { return wanted_; }

  private:
    // Held by reference, so the move whose faces these are must outlive this object.
    const std::vector<int>& faces_;
    std::size_t next_ = 0;
    int wanted_ = 0;
};

// A refusal: its sentence is made only where someone asks why.
template <typename Say>
bool refuse(std::string* why, Say say) {
    if (why != nullptr) {
        *why = say();
    }
    // The fixed result lets a caller write `return refuse(...)` in any function where false means
    // refused.
    return false;
}

std::string dice(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " die" : " dice");
}

// The faces a move rolled against the ones it gives.
bool checkFaces(const Move& move, const Faces& faces, std::string_view what, std::string* why) {
    // Adding the unmet draws catches a difference either way. With 3 faces given and 5 drawn, 3 +
    // 2 = 5 is not 3; with 3 given and 2 drawn, 2 + 0 = 2 is not 3.
    const std::size_t rolled = faces.used() + static_cast<std::size_t>(faces.wantedMore());
    if (rolled != move.faces.size()) {
        return refuse(why, [&] {
            return std::string(what) + " rolls " + dice(rolled) + ", but the file gives " +
                   std::to_string(move.faces.size());
        });
    }
    return true;
}

// The cards the defender put down, from `before` on, against the ones the move says.
bool checkDefender(const Move& move, const State& state, std::size_t before, std::string* why) {
    const std::vector<Card>& said = move.defender;
    // The list also holds cards from earlier plays, so `before` has to be its length ahead of the
    // click: 5 listed now and 3 before leaves 2 for this move.
    const std::size_t put = static_cast<std::size_t>(state.cmbDefender.ListCount()) - before;
    // Runs to the longer of the two lists, so a card missing from either side is found as well as
    // a wrong one. With 2 put and 3 said, the first two may match and i = 2 still ends in the last
    // sentence below.
    for (std::size_t i = 0; i < std::max(put, said.size()); ++i) {
        // Past the cards put down, an empty Card fills in so that List is not asked for an index
        // it lacks.
        const Card played = i < put ? state.cmbDefender.List(static_cast<int>(before + i)) : Card();
        if (i < put && i < said.size() && played == said[i]) {
            continue;
        }
        return refuse(why, [&] {
            const char* how = i == 0 ? "answers " : "then plays ";
            if (i < put && i < said.size()) {
                return "the defender " + std::string(how) + text(said[i]) +
                       ", but with these faces the rules play " + text(played);
            }
            if (i < put) {
                return "with these faces the defender " +
                       std::string(i == 0 ? "answers with " : "then plays ") + text(played) +
                       ", which the file leaves out";
            }
            return "the defender " + std::string(how) + text(said[i]) +
                   ", but with these faces the rules play no card there";
        });
    }
    return true;
}

std::optional<std::string> range(const char* what, int value, int lowest, int highest) {
    // Both ends are allowed: with 1 to 16, a value of 1 or 16 passes and 0 or 17 is refused.
    if (value < lowest || value > highest) {
        return std::string(what) + " is " + std::to_string(lowest) + " to " +
               std::to_string(highest) + ", not " + std::to_string(value);
    }
    return std::nullopt;
}

}  // namespace

// Compares how often each card code occurs with a freshly built deck, so the order of the cards
// does not matter. Slots run from 1 to kDeckSize, not from 0.
std::optional<std::string> deckFault(const DeckSlots& deck) {
    DeckSlots built;
    BuildDeck(built);
    std::array<int, 9> holds{}, given{};
    for (int slot = 1; slot <= kDeckSize; ++slot) {
        ++holds[built[slot].code()];
        ++given[deck[slot].code()];
    }
    // One card swapped for another leaves two codes wrong, one too high and one too low; the lower
    // code is the one reported.
    for (std::size_t code = 0; code < holds.size(); ++code) {
        if (given[code] != holds[code]) {
            return "the deck holds " + text(static_cast<Card::Code>(code)) + " " +
                   std::to_string(given[code]) + " times; the battle deck has it " +
                   std::to_string(holds[code]) + " times";
        }
    }
    return std::nullopt;
}

namespace {

std::optional<std::string> deal(const Move& move, State& state, BattleObserver& told) {
    // The list is built in full before the loop looks at it and before `state` is touched, so a
    // refused deal leaves the state as it was. The first fault in this order is the one told.
    for (const auto& fault :
         {range("the attacker's hand", move.attackerCount, 1, 16),
          range("the attacker's rating", move.attackerTactical, 1, 3),
          range("the defender's hand", move.defenderCount, 1, 16),
          range("the defender's rating", move.defenderTactical, 0, 3), deckFault(move.deck)}) {
        if (fault) {
            return fault;
        }
    }
    // As a Draw deals: the board cleared, then what the battles before left, the counts, the
    // ratings and the deck as its shuffle left it.
    ClearBattle(state, told);
    const Start& start = move.start;
    state.Cards.AttackCard = start.attackCard;
    state.DefenderCard = start.defenderCard;
    state.Cards.DecidingCard = start.decidingCard;
    state.Matched = start.matched;
    state.lblAttackerHand.Visible = start.attackerInView;
    state.lblDefenderHand.Visible = start.defenderInView;
    state.fmCasualty = start.casualties;
    state.decided = start.decided;
    state.winner = start.winner;
    state.AttackerCount = move.attackerCount;
    state.DefenderCount = move.defenderCount;
    state.AttackerTactical = move.attackerTactical;
    state.DefenderTactical = move.defenderTactical;
    state.Deck = move.deck;
    // Takes no random source, since the move brings the deck already in its shuffled order. It
    // must follow the assignments above, which put the counts and that deck in place.
    dealShuffled(state, told);
    return std::nullopt;
}

bool play(const Move& move, State& state, BattleObserver& told, std::string* why) {
    if (!state.cmbAttacker.Enabled) {
        return refuse(why, [&] {
            return "the attacker plays " + text(move.card) +
                   ", but its list is closed: the battle is lost";
        });
    }
    // Equal cards are interchangeable here: the first item that matches is chosen, and -1 remains
    // when none does.
    int held = -1;
    for (int i = 0; i < state.cmbAttacker.ListCount() && held < 0; ++i) {
        if (state.cmbAttacker.List(i) == move.card) {
            held = i;
        }
    }
    if (held < 0) {
        return refuse(why, [&] {
            return "the attacker plays " + text(move.card) + ", which it does not hold";
        });
    }
    // Counted ahead of the click, which adds the defender's cards to this same list.
    const auto before = static_cast<std::size_t>(state.cmbDefender.ListCount());
    Faces faces(move.faces);
    state.cmbAttacker.select(held);
    // From here on the state has changed, so a refusal by either check below leaves the play on
    // the board.
    cmbAttacker_Click(state, faces, told);
    // What the defender did first: a changed face shows there.
    return checkDefender(move, state, before, why) && checkFaces(move, faces, "the card", why);
}

}  // namespace

// Reads the same fields that `deal` writes back. A field added to Start has to be added in both
// places, or a deal played again would start from something else than the first time.
Start startOf(const State& state) {
    Start start;
    start.attackCard = state.Cards.AttackCard;
    start.defenderCard = state.DefenderCard;
    start.decidingCard = state.Cards.DecidingCard;
    start.matched = state.Matched;
    start.attackerInView = state.lblAttackerHand.Visible;
    start.defenderInView = state.lblDefenderHand.Visible;
    start.casualties = state.fmCasualty;
    start.decided = state.decided;
    start.winner = state.winner;
    return start;
}

bool applies(const Move& move, State& state, BattleObserver& told, std::string* why) {
    using Kind = Move::Kind;
    switch (move.kind) {
        case Kind::kClear:
            ClearBattle(state, told);
            return true;
        case Kind::kDeal:
            if (auto fault = deal(move, state, told)) {
                return refuse(why, [&] { return *fault; });
            }
            return true;
        case Kind::kCancelled:
            // The replies a Draw converted before one did not, stored as it stores them.
            state.AttackerCount = move.attackerCount;
            state.DefenderCount = move.defenderCount;
            state.AttackerTactical = move.attackerTactical;
            state.DefenderTactical = move.defenderTactical;
            return true;
        case Kind::kLeader:
            // Checked before the option is stored, so a late choice leaves the leader's place as
            // it was.
            if (!state.fraMorvaneEnabled) {
                return refuse(why, [] {
                    return std::string(
                        "Morvane's place is chosen before the first card, not after");
                });
            }
            state.leaderOption = move.leader;
            return true;
        case Kind::kPlay:
            return play(move, state, told, why);
        case Kind::kView:
            state.lblDefenderHand.Visible = true;
            return true;
        case Kind::kHide:
            state.lblDefenderHand.Visible = false;
            return true;
        case Kind::kPursue: {
            // Pursue needs an open Casualties window; the check comes before any face is used, so
            // this refusal changes nothing.
            if (!state.fmCasualty.loaded) {
                return refuse(
                    why, [] { return std::string("Pursue, but no Casualties window is open"); });
            }
            Faces faces(move.faces);
            casualties::cmdPursue_Click(state, faces, told);
            return checkFaces(move, faces, "Pursue", why);
        }
        case Kind::kClose:
            if (!state.fmCasualty.loaded) {
                return refuse(why, [] {
                    return std::string("the Casualties window is closed, but none is open");
                });
            }
            casualties::Unload(state);
            return true;
    }
    // Each case above returns, so only a kind outside the enumerators gets here.
    return refuse(why, [] { return std::string("the move is of no kind this program knows"); });
}

// An empty result means the move was applied; a sentence means it was refused.
std::optional<std::string> apply(const Move& move, State& state, BattleObserver& told) {
    std::string why;
    if (applies(move, state, told, &why)) {
        return std::nullopt;
    }
    return why;
}

namespace {

// Turns recorded numbers back into faces, the reverse of what Faces does with dieNumber, keeping
// the order in which they were drawn.
std::vector<int> facesOf(const std::vector<float>& numbers) {
    std::vector<int> faces;
    faces.reserve(numbers.size());
    for (float number : numbers) {
        faces.push_back(runtime::faceOf(number));
    }
    return faces;
}

}  // namespace

// Makes the same select and click as `play`, but on a copy: the caller's state stays as it is,
// while `random` moves on by the numbers drawn. `index` is used unchecked, so it must be an item
// of the attacker's list.
Move draftPlay(const State& state, int index, runtime::RandomSource& random) {
    State trial = state;
    Move move = Move::of(Move::Kind::kPlay);
    move.card = trial.cmbAttacker.List(index);
    const int before = trial.cmbDefender.ListCount();
    runtime::RecordingRandom recorded(random);
    // Recording starts before the click and stops right after it, so the move carries the numbers
    // of this play alone.
    recorded.record();
    trial.cmbAttacker.select(index);
    cmbAttacker_Click(trial, recorded, BattleObserver::nobody());
    move.faces = facesOf(recorded.stop());
    // Starts at the old length, so cards from earlier rounds stay out of the move, just as
    // checkDefender skips them.
    for (int i = before; i < trial.cmbDefender.ListCount(); ++i) {
        move.defender.push_back(trial.cmbDefender.List(i));
    }
    return move;
}

// Does not ask whether a Casualties window is open; `applies` does when the move is applied.
Move draftPursue(const State& state, runtime::RandomSource& random) {
    State trial = state;
    Move move = Move::of(Move::Kind::kPursue);
    runtime::RecordingRandom recorded(random);
    recorded.record();
    casualties::cmdPursue_Click(trial, recorded, BattleObserver::nobody());
    move.faces = facesOf(recorded.stop());
    return move;
}

// Plays nothing, so no trial copy is needed: the shuffle works on the move's own deck and leaves
// that of `state` alone. Counts and ratings are copied unchecked, and their ranges are tested once
// the move reaches `deal`.
Move draftDeal(const State& state, runtime::RandomSource& random) {
    Move move = Move::of(Move::Kind::kDeal);
    move.start = startOf(state);
    move.attackerCount = state.AttackerCount;
    move.defenderCount = state.DefenderCount;
    move.attackerTactical = state.AttackerTactical;
    move.defenderTactical = state.DefenderTactical;
    move.deck = state.Deck;
    shuffle(move.deck, random);
    return move;
}

}  // namespace battle
