// SPDX-License-Identifier: GPL-3.0-or-later
// The odds against exact figures: for small hands every die outcome (and, for a hidden hand,
// every defender hand) is enumerated, and the sampled chances must fall inside their intervals
// around the exact ones.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "battle/rules.h"
#include "odds/best_play.h"
#include "odds/hand_counts.h"
#include "odds/odds_job.h"
#include "odds/simulator.h"
#include "odds_fixture.h"
#include "tests/doubles/scripted_random.h"

namespace odds {
namespace {

using namespace odds::testing;  // NOLINT: the fixture's helpers read as the tests' own

void expectInside(const Progress& progress, const std::function<double(Card)>& exact,
                  const std::string& what) {
    ASSERT_TRUE(progress.precise) << what;
    for (const Row& row : progress.rows) {
        const double truth = exact(row.card);
        EXPECT_GE(truth, row.low()) << what << ", " << row.card << ": " << row.chance();
        EXPECT_LE(truth, row.high()) << what << ", " << row.card << ": " << row.chance();
        EXPECT_LE(row.high() - row.low(), 2 * OddsJob::kPrecision + 1e-9) << what;
    }
}

// With the hand in view the figures are exact, for the best later play.
TEST(Odds, KnownHandsGiveTheExactChanceOfEveryFirstCardWithTheBestLaterPlay) {
    const Card B = Card::kBombard, P = Card::kProbe, FL = Card::kFlankLeft,
               FA = Card::kFrontalAssault, E = Card::kEnvelopment;
    const struct {
        const char* what;
        Cards attacker, defender;
        int attackerTactical, defenderTactical;
        battle::Leader leader;
    } cases[] = {
        {"plain", {FL, P}, {FL, P, FA}, 2, 2, "x"},
        {"three a side", {B, FL, FA}, {FL, FA, P}, 3, 3, "x"},
        {"the leader with the attacker", {FL, P}, {B, B, P}, 1, 3, "a"},
        {"the leader with the defender", {B, P}, {FL, FA, P}, 2, 1, "d"},
        {"the last card", {P}, {P, E}, 1, 3, "x"},
        {"the last card unanswered", {FA}, {B}, 3, 3, "x"},
    };
    std::uint64_t seed = 11;
    for (const auto& c : cases) {
        Situation situation = deal(c.attacker, static_cast<int>(c.defender.size()),
                                   c.attackerTactical, c.defenderTactical, c.leader);
        situation.defenderDealt = c.defender;
        const OddsJob job(situation, 1, ++seed, OddsJob::kPrecision);
        const Progress progress = job.wait();
        ASSERT_TRUE(progress.exact) << c.what;
        ASSERT_EQ(progress.rows.size(), situation.candidates().size()) << c.what;
        for (const Row& row : progress.rows) {
            EXPECT_NEAR(row.chance(), exactBestChance(situation, c.defender, row.card), 1e-12)
                << c.what << ", " << row.card;
            EXPECT_EQ(row.low(), row.high());
        }
    }
    // The cases are worth their salt: between certain defeat and certain victory.
    Situation three = deal({B, FL, FA}, 3, 3, 3, "x");
    EXPECT_NEAR(exactChance(three, {FL, FA, P}, FL), 0.5, 0.45);
    Situation leader = deal({FL, P}, 3, 1, 3, "a");
    EXPECT_NEAR(exactChance(leader, {B, B, P}, P), 0.5, 0.45);
}

// The battle so far: the attacker played its Probe and the defender answered it, so it holds a
// Probe. Only the hands that would have done so count.
TEST(Odds, TheHistoryRulesOutTheHandsThatWouldHaveShownOtherwise) {
    runtime::ScriptedRandom random;
    runtime::ScriptedPrompts prompts;
    battle::State h;
    battle::Form_Load(h, random);
    // The attacker's hand: Bombard, Probe, Flank Left; the defender's: Probe, Flank Right,
    // Bombard, Frontal Assault.
    prompts.reply({"3", "1", "4", "2"});
    const std::map<int, int> swaps = {{1, 64}, {2, 50}, {3, 16}, {4, 49}, {5, 30}, {6, 63}};
    for (int slot = 1; slot <= battle::kDeckSize; ++slot) {
        const auto swap = swaps.find(slot);
        random.add(
            {runtime::ScriptedRandom::slotNumber(slot, swap == swaps.end() ? slot : swap->second)});
    }
    battle::Draw(h, prompts, random, battle::BattleObserver::nobody());
    ASSERT_EQ(battle::testing::items(h.cmbAttacker),
              (std::vector<std::string>{"Bombard", "Flank Left", "Probe"}));

    Situation situation = deal({Card::kBombard, Card::kFlankLeft, Card::kProbe}, 4, 1, 2, "x");
    // The defender loses the initiative roll; no further pass.
    random.addDie(6);
    random.addDie(6);
    const std::size_t before = random.drawn();
    h.cmbAttacker.select(2);
    battle::cmbAttacker_Click(h, random, battle::BattleObserver::nobody());
    Choice choice = choiceOf(Card::kProbe, {6, 6}, {Card::kProbe});
    ASSERT_EQ(random.drawn(), before + 2);
    choice.seen.attackerList = h.cmbAttacker.cards();
    choice.seen.defenderList = h.cmbDefender.cards();
    ASSERT_EQ(choice.seen.defenderList, Cards{Card::kProbe});
    choice.seen.round = h.Cards.RoundNo;
    choice.seen.attackerListEnabled = h.cmbAttacker.Enabled;
    choice.seen.decided = false;
    situation.history.push_back(choice);
    situation.attackerList = choice.seen.attackerList;

    // A hand without a Probe is ruled out, one with a Probe is not.
    Simulator simulator(situation);
    EXPECT_FALSE(simulator.replayWith(
        {Card::kBombard, Card::kFlankRight, Card::kFrontalAssault, Card::kFrontalAssault}));
    EXPECT_TRUE(simulator.replayWith(
        {Card::kFlankRight, Card::kFrontalAssault, Card::kFrontalAssault, Card::kProbe}));
    const double bombard = exactChanceHidden(situation, Card::kBombard);
    EXPECT_GT(bombard, 0.05);
    EXPECT_LT(bombard, 0.95);

    // The simulated figures alone, which follow the fixed rule.
    const OddsJob job(situation, 1, 7, OddsJob::kPrecision, SearchBudget{0, 1});
    const Progress progress = job.wait();
    expectInside(
        progress, [&](Card first) { return exactChanceHidden(situation, first); },
        "a Probe answered");
    // Fewer than two deals in five give the defender a Probe: the rest were replayed once and
    // turned away. Four cards from the 61 the deck holds besides the attacker's three.
    EXPECT_LT(progress.consistentDeals, progress.deals * 2 / 5);
    EXPECT_DOUBLE_EQ(progress.deals, 61.0 * 60 * 59 * 58 / 24);
    EXPECT_LT(progress.consistent, progress.hands);

    // Replayed from its counts, as the Odds replay every hand, each hand plays the battle so far
    // as it does from its cards, to the same board.
    std::size_t kept = 0;
    std::size_t turnedAway = 0;
    for (const HandCounts& hand : everyHand(simulator.unseen(), 4)) {
        Simulator fromCards(situation);
        const bool played = fromCards.replayWith(hand.cards());
        ASSERT_EQ(simulator.replayWithCounts(hand), played);
        (played ? kept : turnedAway) += 1;
        if (played) {
            EXPECT_EQ(simulator.position().key(), fromCards.position().key());
        }
    }
    EXPECT_EQ(static_cast<long>(kept), progress.consistent);
    EXPECT_GT(turnedAway, 0u);
}

TEST(Odds, ThePolicyPlaysTheCardTheDefenderCanHoldFewestOf) {
    // Envelopment: 7 in the deck, 1 dealt to the attacker; Flank Left: 14 less 2; Probe: 7
    // less 1, and the defender has put one down.
    Situation situation =
        deal({Card::kEnvelopment, Card::kFlankLeft, Card::kFlankLeft, Card::kProbe}, 3, 1, 0, "x");
    situation.defenderDealt = {Card::kFrontalAssault, Card::kFrontalAssault, Card::kProbe};
    Simulator simulator(situation);
    ASSERT_TRUE(simulator.replayWith(situation.defenderDealt));
    EXPECT_EQ(simulator.policyChoice(), 0);  // Envelopment: 6 unseen, as many as Probe
    runtime::ScriptedRandom dice;
    dice.addDie(6);
    dice.addDie(6);
    dice.addDie(6);
    // Probe answered by the defender's Probe; the policy then plays Envelopment (6 unseen, to
    // Flank Left's 12), which the defender cannot answer: three dice, and the attacker wins.
    const Outcome outcome = simulator.playOut(Card::kProbe, dice);
    EXPECT_TRUE(outcome.attackerWins);
    EXPECT_EQ(outcome.decidingCard, Card::kEnvelopment);
    EXPECT_EQ(simulator.state().Cards.AttackCard, Card::kEnvelopment);
    EXPECT_EQ(dice.remaining(), 0u);
}

// From the first decision on, the battle is decided: no rows, even while the attacker may still
// play on after a win.
TEST(Odds, ABattleDecidedByAnEarlierCardGivesNoRows) {
    Situation situation = deal({Card::kProbe, Card::kFlankLeft}, 1, 1, 0, "x");
    situation.history.push_back(choiceOf(Card::kProbe, {}, {}));
    situation.history.back().seen.attackerList = {Card::kFlankLeft};
    situation.history.back().seen.decided = true;
    situation.attackerList = {Card::kFlankLeft};
    ASSERT_FALSE(situation.over());
    const OddsJob job(situation, 2, 1, OddsJob::kPrecision);
    const Progress progress = job.wait();
    EXPECT_TRUE(progress.rows.empty());
    EXPECT_EQ(progress.hands, 0);
}

// The best only when no other row's interval reaches it; else the leaders are level.
TEST(Progress, MarksTheBestOnlyAboveEveryOtherIntervalElseTheLevelRows) {
    using Mark = Progress::Mark;
    const auto row = [](long battles, long wins) {
        Row r;
        r.battles = battles;
        r.wins = wins;
        return r;
    };
    const auto exact = [](double chance) {
        Row r;
        r.exact = true;
        r.exactWin = chance;
        return r;
    };
    const struct {
        std::vector<Row> rows;
        std::vector<Mark> marks;
    } cases[] = {
        {{row(10000, 8000), row(10000, 6000)}, {Mark::kBest, Mark::kNone}},
        {{row(10000, 6000), row(10000, 6050), row(10000, 1000)},
         {Mark::kLevel, Mark::kLevel, Mark::kNone}},
        {{row(0, 0), row(400, 200)}, {Mark::kNone, Mark::kBest}},
        {{row(0, 0)}, {Mark::kNone}},
        {{row(10000, 10000), row(10000, 9997)}, {Mark::kLevel, Mark::kLevel}},
        {{row(10000, 10000), row(10000, 9990)}, {Mark::kBest, Mark::kNone}},
        // Exact figures: the highest alone is the best where it shows higher at the tenth of a
        // point; rows that show the same there are level, three of them as well as two.
        {{exact(0.5), exact(0.5 + 1e-9)}, {Mark::kLevel, Mark::kLevel}},
        {{exact(0.5), exact(0.5 + 1e-15), exact(0.25)}, {Mark::kLevel, Mark::kLevel, Mark::kNone}},
        {{exact(0.8731), exact(0.8734), exact(0.8729)}, {Mark::kLevel, Mark::kLevel, Mark::kLevel}},
        {{exact(0.8731), exact(0.8736)}, {Mark::kNone, Mark::kBest}},
    };
    for (const auto& c : cases) {
        Progress progress;
        progress.rows = c.rows;
        EXPECT_EQ(progress.marks(), c.marks);
    }
}

// The weighted enumeration against the plain definition: every deal of three cards from the
// deck less the attacker's hand, kept when it replays the battle so far. The attacker played its
// Probe and the defender answered it; then neither side rolled well enough to go on.
TEST(Odds, TheWeightedHandsCountEveryDealThatPlaysTheBattleSoFar) {
    Situation situation = deal({Card::kBombard, Card::kFlankLeft, Card::kProbe}, 3, 1, 2, "x");
    Choice choice = choiceOf(Card::kProbe, {6, 6}, {Card::kProbe});
    choice.seen.attackerList = {Card::kBombard, Card::kFlankLeft};
    choice.seen.defenderList = {Card::kProbe};
    choice.seen.round = 1;
    situation.history.push_back(choice);
    situation.attackerList = choice.seen.attackerList;

    std::vector<Card> pool;
    const std::array<int, 9> unseen = unseenCounts(situation);
    for (std::size_t code = 0; code < unseen.size(); ++code) {
        pool.insert(pool.end(), static_cast<std::size_t>(unseen[code]),
                    Card(static_cast<Card::Code>(code)));
    }
    ASSERT_EQ(pool.size(), 61u);
    double deals = 0, kept = 0;
    const std::vector<float> drawn = drawsOf(situation);
    const std::vector<int> none;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        for (std::size_t j = i + 1; j < pool.size(); ++j) {
            for (std::size_t k = j + 1; k < pool.size(); ++k) {
                Cards hand = {pool[i], pool[j], pool[k]};
                std::sort(hand.begin(), hand.end());
                Branches replay(drawn, none);
                deals += 1;
                kept += HandBoard(situation, hand, replay).consistent && !replay.wantsMore ? 1 : 0;
            }
        }
    }
    const OddsJob job(situation, 2, 5, OddsJob::kPrecision);
    const Progress progress = job.wait();
    EXPECT_DOUBLE_EQ(progress.deals, deals);
    EXPECT_DOUBLE_EQ(progress.consistentDeals, kept);
    // Every deal with one of the six Probes left, and only those.
    EXPECT_DOUBLE_EQ(kept, 35990.0 - 26235.0);
}

// Every distinct hand once, weighted by the deals that give it: the weights add up to all the
// ways of dealing the hand from the pool, and the hands are all there are.
TEST(Odds, EveryHandTheDeckAllowsIsCountedWithItsDeals) {
    const struct {
        std::array<int, 9> pool;
        int size;
        std::size_t hands;
        double deals;
    } cases[] = {
        // Two Bombards and one Probe, two cards: BB, BP.
        {{0, 0, 2, 0, 0, 0, 0, 1, 0}, 2, 2, 3},
        // The whole deck less nothing, one card: six kinds, 64 deals.
        {{0, 0, 7, 7, 14, 14, 15, 7, 0}, 1, 6, 64},
        // Sixteen cards: C(64, 16) deals over the multisets the counts allow.
        {{0, 0, 7, 7, 14, 14, 15, 7, 0}, 16, 0, 488526937079580.0},
    };
    for (const auto& c : cases) {
        const std::vector<HandCounts> hands = odds::everyHand(c.pool, c.size);
        if (c.hands > 0) {
            EXPECT_EQ(hands.size(), c.hands);
        }
        double deals = 0;
        for (const HandCounts& hand : hands) {
            int cards = 0;
            for (std::uint8_t n : hand.counts) {
                cards += n;
            }
            EXPECT_EQ(cards, c.size);
            deals += hand.deals;
        }
        EXPECT_NEAR(deals, c.deals, c.deals * 1e-12) << c.size;
    }
}

// The searches' counter-card is the one the defender plays: over every sorted hand of up to
// three copies of each card and four of the first and the last, twenty cards at most, what the
// rule itself puts down from the board.
TEST(BestPlay, TheCounterCardIsTheOneTheDefenderPlaysFromEveryHand) {
    for (int shape = 0; shape < 5 * 4 * 4 * 4 * 4 * 5; ++shape) {
        Counts held{};
        int rest = shape;
        int total = 0;
        for (std::uint8_t code = kFirstCard; code <= kLastCard; ++code) {
            const int most = code == kFirstCard || code == kLastCard ? 5 : 4;
            held[code] = static_cast<std::uint8_t>(rest % most);
            rest /= most;
            total += held[code];
        }
        battle::State state;
        state.DefenderCount = static_cast<std::int16_t>(total);
        int slot = 1;
        for (std::uint8_t code = kFirstCard; code <= kLastCard; ++code) {
            for (int copy = 0; copy < held[code]; ++copy) {
                state.Cards.DefenderHand[slot++] = static_cast<Card::Code>(code);
            }
        }
        battle::BattleObserver quiet;
        battle::defenderPlay(state, quiet);
        ASSERT_EQ(counterCard(held), state.DefenderCard)
            << "hand of " << int(held[1]) << int(held[2]) << int(held[3]) << int(held[4])
            << int(held[5]) << int(held[6]) << " by code";
    }
}

TEST(BestPlay, EqualsThePlainTreeAndNeverFallsBelowThePolicy) {
    const Card B = Card::kBombard, P = Card::kProbe, FL = Card::kFlankLeft, FR = Card::kFlankRight,
               FA = Card::kFrontalAssault, E = Card::kEnvelopment;
    const struct {
        Cards attacker, defender;
        int attackerTactical, defenderTactical;
        battle::Leader leader;
    } cases[] = {
        {{FL, P}, {FL, P, FA}, 2, 2, "x"},
        {{B, FL, FA}, {FL, FA, P}, 3, 3, "x"},
        {{FL, P}, {B, B, P}, 1, 3, "a"},
        {{B, P}, {FL, FA, P}, 2, 1, "d"},
        {{P}, {P, E}, 1, 3, "x"},
        {{FA}, {B}, 3, 3, "x"},
        {{B, FL, P}, {FL, FL}, 3, 3, "d"},
        {{E, FL, FR, FR}, {E, FR, FR, P}, 2, 3, "x"},
        {{B, B, FL}, {B, FL, FL}, 3, 2, "a"},
        {{FA, FA, FL}, {FA, FA, E}, 1, 0, "d"},
        // Two Envelopments outweigh two Probes: the counter-card is an Envelopment, which the
        // attacker can answer, not a Probe, which it cannot.
        {{E, FL, FR}, {E, E, FL, P, P}, 1, 3, "x"},
    };
    for (const auto& c : cases) {
        Situation situation = deal(c.attacker, static_cast<int>(c.defender.size()),
                                   c.attackerTactical, c.defenderTactical, c.leader);
        situation.defenderDealt = c.defender;
        for (Card first : situation.candidates()) {
            const double searched = bestPlayChance(situation, first);
            EXPECT_NEAR(searched, exactBestChance(situation, c.defender, first), 1e-12)
                << first << " against " << c.defender.size() << " cards";
            EXPECT_GE(searched + 1e-12, exactChance(situation, c.defender, first)) << first;
        }
    }
}

// Worked by hand: Flank Left first against two Flank Lefts, Morvane with the defender, both
// ratings 3. The defender answers; on a roll of 1 to 3 it plays a Flank Left the attacker cannot
// answer. Else the attacker plays again: by the policy a Bombard (Morvane lets the defender
// answer it, and the same roll decides again), at best a Probe, which the defender cannot answer.
TEST(BestPlay, PlaysTheCardTheDefenderVisiblyLacks) {
    Situation situation = deal({Card::kBombard, Card::kFlankLeft, Card::kProbe}, 2, 3, 3, "d");
    situation.defenderDealt = {Card::kFlankLeft, Card::kFlankLeft};
    EXPECT_NEAR(bestPlayChance(situation, Card::kFlankLeft), 0.5, 1e-12);
    EXPECT_NEAR(exactChance(situation, situation.defenderDealt, Card::kFlankLeft), 0.25, 1e-12);
}

TEST(Odds, ADecidedBattleGivesNoOdds) {
    Situation situation = deal({Card::kProbe}, 1, 1, 0, "x");
    situation.attackerListEnabled = false;
    const OddsJob job(situation, 2, 1, OddsJob::kPrecision);
    const Progress progress = job.wait();
    EXPECT_TRUE(progress.done());
    EXPECT_EQ(progress.hands, 0);
}

// Each thread of this process and its niceness, as the system keeps them.
std::map<long, int> threadNiceness() {
    std::map<long, int> found;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream stat(task.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // The fields after the name in its parentheses: the niceness is the 19th field of all.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        for (int i = 3; i <= 19 && fields >> field; ++i) {
            if (i == 19) {
                found[std::stol(task.path().filename().string())] = std::stoi(field);
            }
        }
    }
    return found;
}

// The Odds' workers yield to the window: every thread a job starts runs below the thread that
// made it, the caller's own left as it was.
TEST(Odds, AJobsWorkersRunBelowTheThreadThatMadeIt) {
    using battle::Card;
    const Situation situation =
        deal({Card::kBombard, Card::kEnvelopment, Card::kFlankLeft, Card::kFlankRight,
              Card::kFrontalAssault, Card::kProbe, Card::kProbe, Card::kBombard},
             16, 2, 1, battle::Leader::kNotPlayed);
    const long caller = static_cast<long>(::gettid());
    // A checked build's own thread starts with the first thread the test starts: it is there
    // before the job is.
    std::thread([] {}).join();
    const std::map<long, int> before = threadNiceness();
    const OddsJob job(situation, 2, 11, OddsJob::kFinest, SearchBudget{30, 2});
    // Until the job's first thread has started its two workers and the search.
    const auto started = [&before] {
        std::map<long, int> now = threadNiceness();
        std::erase_if(now, [&before](const auto& thread) { return before.count(thread.first); });
        return now;
    };
    std::map<long, int> threads = started();
    while (threads.size() < 4 && !job.snapshot().done()) {
        std::this_thread::yield();
        threads = started();
    }
    ASSERT_GE(threads.size(), 4u);
    EXPECT_EQ(threadNiceness().at(caller), before.at(caller));
    for (const auto& [thread, niceness] : threads) {
        EXPECT_GT(niceness, before.at(caller)) << thread;
    }
}

}  // namespace
}  // namespace odds
