// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/exact_odds.h"

#include <algorithm>
#include <chrono>

#include "battle/cards.h"
#include "odds/best_play.h"
#include "odds/simulator.h"
#include "runtime/random.h"

// Times an exact search over random battles and keeps the extremes. Each pass shuffles a deck,
// deals 16 cards to each side, draws the ratings and the leader's place, then runs the timed part:
// a simulator replays the defender's true hand, and its position goes to a search that values
// every candidate card. One random stream feeds all the passes, so the seed fixes the battles, and
// an added or reordered draw changes those that follow. With no battles the result stays all
// zeros.
ExactOddsCost exactOddsOfRandomBattles(int battles, std::uint64_t seed) {
    runtime::SeededRandom stream(seed);
    // Gives a whole number from 0 to n - 1; the minimum catches a float product that rounds up to
    // n, which would index one past the end.
    const auto below = [&stream](int n) {
        return std::min(n - 1, static_cast<int>(stream.RandomUniform() * static_cast<float>(n)));
    };
    ExactOddsCost cost;
    for (int n = 0; n < battles; ++n) {
        battle::DeckSlots deck;
        battle::BuildDeck(deck);
        // Slots count from 1. Slot i swaps with one from i to the last, so at the last slot
        // below(1) gives 0 and the card stays.
        for (int i = 1; i <= battle::kDeckSize; ++i) {
            std::swap(deck[i], deck[i + below(battle::kDeckSize + 1 - i)]);
        }
        battle::Situation situation;
        situation.attackerDealt.assign(deck.begin() + 1, deck.begin() + 17);
        situation.defenderDealt.assign(deck.begin() + 17, deck.begin() + 33);
        std::sort(situation.attackerDealt.begin(), situation.attackerDealt.end());
        std::sort(situation.defenderDealt.begin(), situation.defenderDealt.end());
        situation.attackerList = situation.attackerDealt;
        situation.defenderCount = 16;
        situation.attackerTactical = 1 + below(3);
        situation.defenderTactical = below(4);
        const battle::Leader places[] = {battle::Leader::kNotPlayed, battle::Leader::kWithAttacker,
                                         battle::Leader::kWithDefender};
        situation.leader = places[below(3)];

        // The clock covers building the simulator and the replay as well as the search.
        const auto started = std::chrono::steady_clock::now();
        odds::Simulator simulator(situation);
        simulator.replayWith(situation.defenderDealt);
        odds::BestPlay search(situation.attackerTactical, situation.defenderTactical);
        const odds::Position now = simulator.position();
        double checksum = 0;
        // One search serves all the candidates, so the count of states read afterwards is for the
        // whole choice, not for one card.
        for (battle::Card card : situation.candidates()) {
            checksum += search.play(now, card).win;
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        // The two maxima are independent and may come from different battles.
        cost.worstMs = std::max(cost.worstMs, ms);
        cost.largestMemo = std::max(cost.largestMemo, search.states());
        cost.checksum += checksum;
    }
    return cost;
}
