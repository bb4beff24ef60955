// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's costs on in-memory controls: one deal, and one whole battle.
#include <benchmark/benchmark.h>

#include "battle/headless.h"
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

struct Bench {
    Bench() : battle(random, &user) { battle.battle.Form_Load(); }
    runtime::ClockRandom random;
    SixteenEach user;
    battle::HeadlessBattle battle;
};

void Draw16Against16(benchmark::State& state) {
    Bench bench;
    for (auto _ : state) {
        bench.battle.battle.Draw();
        benchmark::DoNotOptimize(bench.battle.cmbAttacker.ListCount());
    }
}
BENCHMARK(Draw16Against16);

// Deals 16 against 16 and plays the attacker's first card until its list is spent or closed.
void WholeBattle(benchmark::State& state) {
    Bench bench;
    for (auto _ : state) {
        bench.battle.battle.Draw();
        while (bench.battle.cmbAttacker.Enabled() && bench.battle.cmbAttacker.ListCount() > 0) {
            bench.battle.Choose(0);
        }
        benchmark::DoNotOptimize(bench.battle.cards.DecidingCard);
    }
}
BENCHMARK(WholeBattle);

}  // namespace
