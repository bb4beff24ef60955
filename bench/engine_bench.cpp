// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's costs on a battle's state: one deal, and one whole battle.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "battle/rules.h"
#include "battle/state.h"
#include "bench/odds_bench.h"
#include "odds/simulator.h"
#include "runtime/random.h"

namespace {

// A user who always deals 16 cards each with the highest ratings.
class SixteenEach : public runtime::Prompts {
  public:
    std::string InputBox(std::string_view message, std::string_view, std::string_view) override {
        return message.find("Tactical") != std::string::npos ? "3" : "16";
    }
    int MsgBox(std::string_view, int, std::string_view) override { return runtime::vbNo; }
};

// The rules alone: nobody listens, so no log grows over millions of deals.
struct Bench {
    Bench() { battle::Form_Load(state, random); }
    bool draw() { return battle::Draw(state, user, random, battle::BattleObserver::nobody()); }
    runtime::ClockRandom random;
    SixteenEach user;
    battle::State state;
};

void Draw16Against16(benchmark::State& state) {
    Bench bench;
    for (auto _ : state) {
        bench.draw();
        benchmark::DoNotOptimize(bench.state.cmbAttacker.ListCount());
    }
}
BENCHMARK(Draw16Against16);

// Deals 16 against 16 and plays the attacker's first card until its list is spent or closed.
void WholeBattle(benchmark::State& state) {
    Bench bench;
    for (auto _ : state) {
        bench.draw();
        battle::State& b = bench.state;
        while (b.cmbAttacker.Enabled && b.cmbAttacker.ListCount() > 0) {
            b.cmbAttacker.select(0);
            battle::cmbAttacker_Click(b, bench.random, battle::BattleObserver::nobody());
        }
        benchmark::DoNotOptimize(b.Cards.DecidingCard);
    }
}
BENCHMARK(WholeBattle);

}  // namespace

namespace {

// The odds' simulated battle, 16 against 16 in the first round, from a kept board: the board
// of a defender hand restored, then the attacker's first card and the policy's, to the end.
void SimulatedBattle16Against16(benchmark::State& state) {
    const odds::Situation situation = sixteenAgainstSixteen();
    odds::Simulator simulator(situation);
    runtime::SeededRandom random(2026);
    // A few hundred kept boards, as the job keeps them, drawn in turn.
    std::vector<odds::Board> boards;
    const std::vector<odds::HandCounts> hands = odds::everyHand(simulator.unseen(), 16);
    for (std::size_t h = 0; h < hands.size() && boards.size() < 512; h += 29) {
        if (simulator.replayWith(hands[h].cards())) {
            boards.push_back(simulator.save());
        }
    }
    long wins = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        simulator.restore(boards[next++ % boards.size()]);
        wins += simulator.playOut(situation.attackerList.front(), random).attackerWins;
    }
    benchmark::DoNotOptimize(wins);
}
BENCHMARK(SimulatedBattle16Against16);

}  // namespace

odds::Situation sixteenAgainstSixteen() {
    // The attacker's sixteen cards as one deal from a fixed shuffle would give them.
    runtime::ClockRandom random;
    battle::DeckSlots deck;
    battle::BuildDeck(deck);
    std::uint64_t state = 12345;
    for (int i = 1; i <= battle::kDeckSize; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        std::swap(deck[i], deck[1 + static_cast<int>((state >> 33) % battle::kDeckSize)]);
    }
    odds::Situation situation;
    for (int i = 1; i <= 16; ++i) {
        situation.attackerDealt.push_back(deck[i]);
    }
    std::sort(situation.attackerDealt.begin(), situation.attackerDealt.end());
    situation.attackerList = situation.attackerDealt;
    situation.defenderCount = 16;
    situation.attackerTactical = 3;
    situation.defenderTactical = 3;
    return situation;
}
