// SPDX-License-Identifier: GPL-3.0-or-later
// The plan before a deal: worked out over every deal where the attacker has one or two cards,
// against a plain enumeration on the rules' own state; simulated beyond, its intervals holding
// the exact figures.
#include "odds/plan.h"
#include "odds/plan_job.h"

#include <gtest/gtest.h>

#include <map>

#include "battle/casualties.h"
#include "odds_fixture.h"

namespace odds::testing {
namespace {

using battle::Leader;

// Holds one side of the comparison: the chance that the attacker wins, and for each side the
// weight of losing exactly as many as the index says. The figures are sums that take whatever
// weight is added, so they read as probabilities only once that weight totals one, as after a
// single deal or after the division at the end of plainPlan.
struct Plain {
    double win = 0;
    std::array<double, kMostLoss + 1> attacker{}, defender{};
};

// One deal played on the rules' state: `first`, then whatever card is left, every die face
// branched on; each decided battle adds its losses over every pursuit face.
Plain playedOut(const Situation& situation, const Cards& defender, Card first) {
    Plain plain;
    const std::vector<float> none;
    // The die faces fixed on the current path. Each call of `branch` replays the battle from the
    // deal with this prefix, so no board state has to be copied or undone between faces.
    std::vector<int> faces;
    std::function<void(double)> branch = [&](double weight) {
        Branches dice(none, faces);
        HandBoard board(situation, defender, dice);
        Card card = first;
        bool decided = false;
        // Stops at the first of three things: the dice ask for a face beyond the prefix, the
        // battle is decided, or the attacker can no longer choose. In the first case the board is
        // half played and must not be read.
        while (!dice.wantsMore && !decided && board.s.cmbAttacker.Enabled &&
               board.s.cmbAttacker.ListCount() > 0) {
            // `choose` takes a position in the list, while the opening is given as a card, so the
            // position is looked up each time. With two equal cards the first is taken.
            const Cards listed = board.s.cmbAttacker.cards();
            const int shows = board.s.fmCasualty.shows;
            board.choose(
                static_cast<int>(std::find(listed.begin(), listed.end(), card) - listed.begin()));
            // The decision is recognised by the casualty window being shown once more than before
            // this card, which is why the count is read before `choose`.
            decided = board.s.fmCasualty.shows > shows;
            if (!decided && board.s.cmbAttacker.ListCount() > 0) {
                // Only the opening is a real choice; every later card is simply the top of what
                // the list still holds.
                card = board.s.cmbAttacker.List(0);
            }
        }
        if (dice.wantsMore) {
            // Faces 4, 5 and 6 are followed once, as a 4 carrying three times the weight, so the
            // four branches add up to 1/6 + 1/6 + 1/6 + 3/6 = 1. A path of faces 2 then 4, for
            // example, carries 1/6 * 3/6 = 1/12. The pop restores the prefix for the next face.
            for (int face = 1; face <= 4; ++face) {
                faces.push_back(face);
                branch(weight * (face == 4 ? 3.0 : 1.0) / 6.0);
                faces.pop_back();
            }
            return;
        }
        // ASSERT_TRUE returns from the enclosing function, which has to return void; here it
        // leaves only this branch, and the failure is still recorded.
        ASSERT_TRUE(decided);
        const bool attackerWins = board.s.cmbAttacker.Enabled;
        plain.win += attackerWins ? weight : 0;
        // The pursuit die gets all six faces separately, because the losses are looked up by face.
        // Each face adds a sixth of the weight to both sides, so over all paths each side's losses
        // total one.
        for (int face = 1; face <= 6; ++face) {
            const battle::Losses losses = battle::calculateLosses(face, board.s.Cards.DecidingCard);
            const auto loser = static_cast<std::size_t>(losses.LoserLoss);
            const auto winner = static_cast<std::size_t>(losses.WinnerLoss);
            (attackerWins ? plain.defender[loser] : plain.attacker[loser]) += weight / 6;
            (attackerWins ? plain.attacker[winner] : plain.defender[winner]) += weight / 6;
        }
    };
    branch(1.0);
    return plain;
}

// Every attacker hand the deck deals, weighted by its deals, each opening with the card that
// wins most over every defender hand it may meet, the first such in the hand's order.
Plain plainPlan(const PlanQuestion& question) {
    const std::array<int, 9> pool = deckCounts();
    Plain total;
    double deals = 0;
    for (const auto& [attacker, ways] : handsFrom(pool, question.attackerCount)) {
        const Situation situation =
            deal(attacker, question.defenderCount, question.attackerTactical,
                 question.defenderTactical, question.leader);
        Cards openings = attacker;
        // `unique` drops only neighbouring equals. A pair in the hand, listed together, is
        // therefore tried as an opening once.
        openings.erase(std::unique(openings.begin(), openings.end()), openings.end());
        Plain best;
        double bestDeals = 0;
        for (std::size_t o = 0; o < openings.size(); ++o) {
            Plain opening;
            double handDeals = 0;
            // Each opening is summed over all the defender's hands before openings are compared.
            // Picking the best card inside this loop would let the attacker choose with the
            // defender's hand known, and the win would come out too high.
            for (const auto& [defender, defenderWays] : handsOf(situation)) {
                const Plain one = playedOut(situation, defender, openings[o]);
                opening.win += defenderWays * one.win;
                for (std::size_t loss = 0; loss <= kMostLoss; ++loss) {
                    opening.attacker[loss] += defenderWays * one.attacker[loss];
                    opening.defender[loss] += defenderWays * one.defender[loss];
                }
                handDeals += defenderWays;
            }
            // The wins here are weighted by deals, so the tolerance is scaled by them too. A later
            // card must win by more than rounding to replace an earlier one, which keeps ties, and
            // the losses that go with them, on the first card. The test for `o == 0` lets an
            // opening that never wins be taken as well.
            if (o == 0 || opening.win > best.win + 1e-12 * handDeals) {
                best = opening;
            }
            // Every opening meets the same defender hands, so this total is the same whichever
            // opening was best.
            bestDeals = handDeals;
        }
        total.win += ways * best.win;
        for (std::size_t loss = 0; loss <= kMostLoss; ++loss) {
            total.attacker[loss] += ways * best.attacker[loss];
            total.defender[loss] += ways * best.defender[loss];
        }
        // A hand dealt in 2 ways against defender hands totalling 3 ways counts as 6 deals. The
        // sums above carry the same product, so dividing by `deals` turns them into probabilities.
        deals += ways * bestDeals;
    }
    total.win /= deals;
    for (std::size_t loss = 0; loss <= kMostLoss; ++loss) {
        total.attacker[loss] /= deals;
        total.defender[loss] /= deals;
    }
    return total;
}

std::string named(const PlanQuestion& q) {
    return std::to_string(q.attackerCount) + " cards rated " + std::to_string(q.attackerTactical) +
           " against " + std::to_string(q.defenderCount) + " rated " +
           std::to_string(q.defenderTactical) + ", Morvane " + std::string(q.leader.Text());
}

// Runs 2 * 3 * 3 * 4 * 3 = 216 questions, each traced by name so that a failure tells which one it
// was.
TEST(Plan, WorksOutEveryDealOfOneOrTwoCardsAsThePlainEnumerationDoes) {
    for (int attackerCount : {1, 2}) {
        for (int defenderCount : {1, 2, 3}) {
            for (int attackerTactical = 1; attackerTactical <= 3; ++attackerTactical) {
                for (int defenderTactical = 0; defenderTactical <= 3; ++defenderTactical) {
                    for (Leader leader :
                         {Leader::kNotPlayed, Leader::kWithAttacker, Leader::kWithDefender}) {
                        const PlanQuestion question{attackerCount, attackerTactical, defenderCount,
                                                    defenderTactical, leader};
                        SCOPED_TRACE(named(question));
                        const Plain plain = plainPlan(question);
                        const std::optional<PlanFigures> plan = exactPlan(question);
                        ASSERT_TRUE(plan);
                        EXPECT_TRUE(plan->exact);
                        EXPECT_NEAR(plan->win.value, plain.win, 1e-9);
                        // An exact plan has no uncertainty, so both ends of its interval must
                        // equal the value itself, not merely come near it.
                        EXPECT_EQ(plan->win.low, plan->win.value);
                        EXPECT_EQ(plan->win.high, plan->win.value);
                        double attackerMean = 0, defenderMean = 0;
                        for (std::size_t loss = 0; loss <= kMostLoss; ++loss) {
                            EXPECT_NEAR(plan->attackerLosses[loss].value, plain.attacker[loss],
                                        1e-9);
                            EXPECT_NEAR(plan->defenderLosses[loss].value, plain.defender[loss],
                                        1e-9);
                            // The mean loss is rebuilt from the plain distribution, each loss
                            // times its share, to check the plan's own mean independently of its
                            // shares.
                            attackerMean += static_cast<double>(loss) * plain.attacker[loss];
                            defenderMean += static_cast<double>(loss) * plain.defender[loss];
                        }
                        EXPECT_NEAR(plan->attackerLoss.value, attackerMean, 1e-9);
                        EXPECT_NEAR(plan->defenderLoss.value, defenderMean, 1e-9);
                    }
                }
            }
        }
    }
}

TEST(Plan, ALoneCardAgainstALoneCardIsWonUnlessTheDefenderHoldsItsTwin) {
    // One card each, no initiative: the attacker wins unless the defender holds the same card,
    // and then loses on running out. Over the deck: 1 - sum of c(c-1) / (64 * 63).
    const std::optional<PlanFigures> plan = exactPlan({1, 1, 1, 0, Leader::kNotPlayed});
    ASSERT_TRUE(plan);
    // Counts ordered pairs of equal cards: 210 + 364 + 126 = 700 out of 64 * 63 = 4032, so the
    // attacker wins about 0.826 of the deals.
    const double twins = (15.0 * 14 + 2 * 14.0 * 13 + 3 * 7.0 * 6) / (64.0 * 63);
    EXPECT_NEAR(plan->win.value, 1 - twins, 1e-12);
    double shares = 0;
    for (const Estimate& share : plan->attackerLosses) {
        shares += share.value;
    }
    EXPECT_NEAR(shares, 1.0, 1e-12);
}

// Goes up to nine defender cards, beyond the plain enumeration's three, by checking an order
// between two plans instead of exact figures. The small allowance covers rounding where both plans
// open alike.
TEST(Plan, TheRulesFirstCardNeverWinsMoreThanTheBest) {
    for (int defenderCount : {1, 4, 9}) {
        const PlanQuestion question{2, 2, defenderCount, 2, Leader::kNotPlayed};
        SCOPED_TRACE(named(question));
        const std::optional<PlanFigures> best = exactPlan(question);
        const std::optional<PlanFigures> rule = exactPlan(question, PlanPlay::kRule);
        ASSERT_TRUE(best && rule);
        EXPECT_EQ(best->play, PlanPlay::kBestFirstCard);
        EXPECT_EQ(rule->play, PlanPlay::kRule);
        EXPECT_LE(rule->win.value, best->win.value + 1e-12);
    }
}

TEST(Plan, StopsWhenAsked) {
    std::stop_source stop;
    // The stop is requested before the call, so the outcome doesn't depend on timing: the plan
    // must come back empty rather than partly worked out.
    stop.request_stop();
    EXPECT_FALSE(
        exactPlan({2, 1, 16, 1, Leader::kNotPlayed}, PlanPlay::kBestFirstCard, stop.get_token()));
}

// The simulated plan of an attacker of two cards plays the rule's first card: its intervals
// must hold the rule's exact figures, seed after seed.
TEST(Plan, ASimulatedPlansIntervalsHoldTheExactFigures) {
    struct Case {
        PlanQuestion question;
        std::uint64_t seed;
    };
    // Each question reads attacker cards, attacker rating, defender cards, defender rating,
    // leader. The fixed seeds make every run draw the same battles, so the outcome is repeatable.
    const std::vector<Case> cases = {
        {{2, 1, 1, 0, Leader::kNotPlayed}, 1},     {{2, 3, 2, 3, Leader::kWithAttacker}, 2},
        {{2, 2, 3, 1, Leader::kWithDefender}, 7},  {{2, 2, 6, 2, Leader::kNotPlayed}, 4},
        {{2, 1, 12, 3, Leader::kWithDefender}, 5}, {{1, 3, 16, 3, Leader::kWithAttacker}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(named(c.question));
        const std::optional<PlanFigures> exact = exactPlan(c.question, PlanPlay::kRule);
        ASSERT_TRUE(exact);
        runtime::SeededRandom random(c.seed);
        PlanTally tally;
        simulatePlan(c.question, 20000, random, tally);
        const PlanFigures sampled = tally.figures();
        EXPECT_FALSE(sampled.exact);
        EXPECT_EQ(sampled.battles, 20000);
        const auto holds = [](const Estimate& interval, double value) {
            return interval.low <= value && value <= interval.high;
        };
        EXPECT_TRUE(holds(sampled.win, exact->win.value))
            << sampled.win.low << " " << exact->win.value << " " << sampled.win.high;
        EXPECT_TRUE(holds(sampled.attackerLoss, exact->attackerLoss.value));
        EXPECT_TRUE(holds(sampled.defenderLoss, exact->defenderLoss.value));
        // A chance estimated from 20000 battles has a 95% half-width of at most about 1.96 *
        // sqrt(0.25 / 20000) = 0.0069, which fits under this bound.
        EXPECT_LT(sampled.precision(), 0.01);
    }
}

TEST(Plan, KnowsWhichQuestionsDrawWouldTake) {
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments. Each rejected question below departs from an accepted one in a single field.
    EXPECT_TRUE((PlanQuestion{16, 3, 16, 0, Leader::kWithDefender}.valid()));
    EXPECT_FALSE((PlanQuestion{0, 1, 1, 1, Leader::kNotPlayed}.valid()));
    EXPECT_FALSE((PlanQuestion{17, 1, 1, 1, Leader::kNotPlayed}.valid()));
    EXPECT_FALSE((PlanQuestion{1, 0, 1, 1, Leader::kNotPlayed}.valid()));
    EXPECT_FALSE((PlanQuestion{1, 4, 1, 1, Leader::kNotPlayed}.valid()));
    EXPECT_FALSE((PlanQuestion{1, 1, 1, -1, Leader::kNotPlayed}.valid()));
    EXPECT_FALSE((PlanQuestion{1, 1, 1, 4, Leader::kNotPlayed}.valid()));
    EXPECT_FALSE((PlanQuestion{1, 1, 1, 1, Leader::kUnset}.valid()));
}

// A chart is many plans at once: each cell, exact or simulated, agrees with its plan worked out
// alone.
TEST(PlanJob, AChartsCellsAgreeWithSinglePlans) {
    std::vector<PlanQuestion> cells;
    for (int attackers : {1, 2, 3, 5}) {
        for (int defenders : {1, 4, 16}) {
            cells.push_back({attackers, 2, defenders, 1, Leader::kWithAttacker});
        }
    }
    // The last argument is the precision that the simulated cells are held to below.
    const PlanJob chart(cells, 4, 11, 0.01);
    const std::vector<PlanFigures> figures = chart.wait();
    ASSERT_EQ(figures.size(), cells.size());
    EXPECT_TRUE(chart.done());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(named(cells[i]));
        if (cells[i].enumerable()) {
            const std::optional<PlanFigures> alone = exactPlan(cells[i]);
            ASSERT_TRUE(figures[i].exact);
            // Compared without tolerance: working a cell out among others must not change even the
            // last bit of an exact figure.
            EXPECT_EQ(figures[i].win.value, alone->win.value);
            EXPECT_EQ(figures[i].defenderLoss.value, alone->defenderLoss.value);
            continue;
        }
        EXPECT_FALSE(figures[i].exact);
        EXPECT_LE(figures[i].precision(), 0.01);
        const PlanJob alone({cells[i]}, 2, 12, 0.005);
        const PlanFigures single = alone.wait().front();
        // Two independent estimates of one chance, the threads sharing their batches as they
        // come: apart by no more than four standard errors of their difference, which chance
        // exceeds once in 15,000 cells.
        const double apart = std::abs(single.win.value - figures[i].win.value);
        // Each half-width is 1.959964 standard errors, and independent errors add as squares.
        // Half-widths of 0.01 and 0.005 give a spread of 0.0112, and so an allowed gap of about
        // 0.0228.
        const double spread = std::hypot(single.win.halfWidth(), figures[i].win.halfWidth());
        EXPECT_LE(apart, 4 / 1.959964 * spread);
    }
}

TEST(PlanJob, StopsWhenDestroyedBeforeItIsDone) {
    // Reaching a half-width of 1e-9 on a chance near one half would take around 1e18 battles, so
    // the job is still running at the check. It is then destroyed at the end of the scope, and the
    // test finishes only if that destruction returns.
    const auto job = std::make_unique<PlanJob>(
        std::vector<PlanQuestion>{{16, 3, 16, 3, Leader::kNotPlayed}}, 2, 1, 1e-9);
    EXPECT_FALSE(job->done());
}

}  // namespace
}  // namespace odds::testing
