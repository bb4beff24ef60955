// SPDX-License-Identifier: GPL-3.0-or-later
// A battle looked back on: one row for each choice up to the decision, from what the attacker
// knew then, with the card played against the best, and the choices where another card stood
// clearly higher picked out.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "battle/battle_file.h"
#include "battle/casualties.h"
#include "battle/session.h"
#include "odds/review.h"
#include "odds_fixture.h"
#include "runtime/random.h"
#include "tests/doubles/scripted_prompts.h"
#include "tests/doubles/scripted_random.h"

namespace odds {
namespace {

// Bombard, Flank Left and Probe against two Frontal Assaults, Morvane with the defender,
// ratings 1 and 3: the attacker leads with its Bombard, which Morvane lets the defender answer
// with any card, then plays on.
struct Played {
    Played() { session.load(); }
    std::unique_ptr<runtime::ScriptedRandom> owned = std::make_unique<runtime::ScriptedRandom>();
    runtime::ScriptedRandom& random = *owned;
    runtime::ScriptedPrompts prompts;
    battle::Session session{prompts, std::move(owned)};
};

void bombardIntoTheLeader(Played& played) {
    runtime::ScriptedRandom& random = played.random;
    runtime::ScriptedPrompts& prompts = played.prompts;
    battle::Session& session = played.session;
    prompts.reply({"3", "1", "2", "3"});
    const std::map<int, int> swaps = {{1, 64}, {2, 50}, {3, 16}};
    for (int slot = 1; slot <= battle::kDeckSize; ++slot) {
        const auto swap = swaps.find(slot);
        random.add(
            {runtime::ScriptedRandom::slotNumber(slot, swap == swaps.end() ? slot : swap->second)});
    }
    EXPECT_TRUE(session.Draw());
    EXPECT_EQ(session.state().cmbAttacker.cards(),
              (std::vector<Card>{Card::kBombard, Card::kFlankLeft, Card::kProbe}));
    session.chooseLeader(battle::Leader::kWithDefender);
    random.addDie(6);  // no initiative
    random.addDie(6);  // no further pass
    EXPECT_TRUE(session.choose(0));
    EXPECT_FALSE(session.state().decided);
    random.addDie(6);
    random.addDie(6);
    EXPECT_TRUE(session.choose(0));  // Flank Left, which the defender cannot answer: won
    random.addDie(4);
    session.pursue();
}

TEST(Review, EachChoiceUpToTheDecisionFromWhatTheAttackerKnewThen) {
    Played played;
    bombardIntoTheLeader(played);
    const std::vector<ReviewPoint> points = reviewPoints(played.session);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].played, Card::kBombard);
    EXPECT_EQ(points[0].round, 1);
    EXPECT_EQ(points[0].step, 2u);  // the deal, the leader's place, then the card
    EXPECT_EQ(points[0].before.leader, battle::Leader::kWithDefender);
    EXPECT_TRUE(points[0].before.history.empty());
    EXPECT_FALSE(points[0].before.defenderInView());
    EXPECT_EQ(points[1].played, Card::kFlankLeft);
    EXPECT_EQ(points[1].round, 2);
    EXPECT_EQ(points[1].step, 3u);
    EXPECT_EQ(points[1].before.history.size(), 1u);
}

// Opened and shown at its deal, a battle reviews as it does at its last step: the review reads
// the list, not the board shown.
TEST(Review, AnOpenedBattleReviewsTheSameAtAnyStepOfItsReplay) {
    Played played;
    bombardIntoTheLeader(played);
    Played opened;
    ASSERT_FALSE(opened.session.open(*played.session.battleFile()));
    for (std::size_t step : {0u, 2u, 4u}) {
        opened.session.replayTo(step);
        const std::vector<ReviewPoint> points = reviewPoints(opened.session);
        ASSERT_EQ(points.size(), 2u) << step;
        EXPECT_EQ(points[0].step, 2u);
        EXPECT_EQ(points[1].step, 3u);
        EXPECT_EQ(points[1].before.history.size(), 1u);
    }
}

// The choices after a step play went on from are marked as played on, those before it not; a new
// deal or an opened battle starts with none marked.
TEST(Review, TheChoicesPlayedOnAfterAReplayAreMarked) {
    Played played;
    bombardIntoTheLeader(played);
    Played opened;
    ASSERT_FALSE(opened.session.open(*played.session.battleFile()));
    EXPECT_EQ(opened.session.playedOnFrom(), std::nullopt);
    opened.session.replayTo(2);  // after the Bombard
    opened.session.playOn();
    EXPECT_EQ(opened.session.playedOnFrom(), 2u);
    opened.random.addDie(6);
    opened.random.addDie(6);
    ASSERT_TRUE(opened.session.choose(1));  // Probe, with new dice
    const std::vector<ReviewPoint> points = reviewPoints(opened.session);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].played, Card::kBombard);
    EXPECT_FALSE(points[0].playedOn);
    EXPECT_EQ(points[1].played, Card::kProbe);
    EXPECT_TRUE(points[1].playedOn);
    // Played on again from the deal: everything after it is played on.
    opened.session.replayTo(0);
    opened.session.playOn();
    EXPECT_EQ(opened.session.playedOnFrom(), 0u);
    ASSERT_FALSE(opened.session.open(*played.session.battleFile()));
    EXPECT_EQ(opened.session.playedOnFrom(), std::nullopt);
}

// The last battle's Casualties window stays open through the next deal; a Pursue in it between
// two choices shows the losses of the deciding card of that moment, and what the attacker knows
// keeps them with the choice before.
TEST(Review, APursueOfTheLastBattlesWindowBetweenChoicesIsSeen) {
    // Seeded battles of three cards a side, until one leaves the next in progress after its
    // first card.
    bool found = false;
    for (std::uint64_t seed = 1; seed < 200 && !found; ++seed) {
        runtime::ScriptedPrompts prompts;
        battle::Session session(prompts, std::make_unique<runtime::SeededRandom>(seed));
        session.load();
        prompts.reply({"3", "1", "3", "0"});
        ASSERT_TRUE(session.Draw());
        while (session.inProgress()) {
            ASSERT_TRUE(session.choose(0));
        }
        if (!session.state().fmCasualty.loaded) {
            continue;
        }
        prompts.reply({"3", "1", "3", "0"});
        ASSERT_TRUE(session.Draw());
        ASSERT_TRUE(session.state().fmCasualty.loaded);  // the last battle's, kept open
        ASSERT_TRUE(session.choose(0));
        if (!session.inProgress()) {
            continue;
        }
        found = true;
        session.pursue();
        const battle::Situation seen = session.situation();
        ASSERT_EQ(seen.history.size(), 1u);
        ASSERT_EQ(seen.history[0].seen.pursued.size(), 1u);
        const battle::PursueSeen& pursued = seen.history[0].seen.pursued[0];
        EXPECT_EQ(pursued.move.kind, battle::Move::Kind::kPursue);
        EXPECT_EQ(pursued.move.faces,
                  std::vector<int>{static_cast<int>(session.state().fmCasualty.DieRoll)});
        EXPECT_EQ(pursued.shown, battle::calculateLosses(session.state().fmCasualty.DieRoll,
                                                         session.state().Cards.DecidingCard));
        // Before the Pursue the choice showed nothing of it.
        EXPECT_TRUE(
            session.situationAt(session.battleSteps().size() - 2).history[0].seen.pursued.empty());
    }
    EXPECT_TRUE(found);
}

// Once the defender's hand has been shown in a battle, it is known for the rest of it: hidden
// again, the figures are those with it in view.
TEST(Review, AHandOnceSeenCountsAsKnownWhenHiddenAgain) {
    Played played;
    played.prompts.reply({"3", "1", "2", "3"});
    const std::map<int, int> swaps = {{1, 64}, {2, 50}, {3, 16}};
    for (int slot = 1; slot <= battle::kDeckSize; ++slot) {
        const auto swap = swaps.find(slot);
        played.random.add(
            {runtime::ScriptedRandom::slotNumber(slot, swap == swaps.end() ? slot : swap->second)});
    }
    ASSERT_TRUE(played.session.Draw());
    const battle::Situation hidden = played.session.situation();
    played.session.viewDefender();
    const battle::Situation inView = played.session.situation();
    played.session.hideDefender();
    const battle::Situation seen = played.session.situation();
    EXPECT_FALSE(hidden.defenderInView());
    ASSERT_TRUE(seen.defenderInView());
    EXPECT_TRUE(seen.defenderSeen);
    EXPECT_FALSE(inView.defenderSeen);
    EXPECT_EQ(seen.defenderDealt, inView.defenderDealt);
    const Progress withSeen = OddsJob(seen, 2, 1).wait();
    const Progress withInView = OddsJob(inView, 2, 1).wait();
    ASSERT_EQ(withSeen.rows.size(), withInView.rows.size());
    for (std::size_t i = 0; i < withSeen.rows.size(); ++i) {
        EXPECT_TRUE(withSeen.rows[i].exact);
        EXPECT_EQ(withSeen.rows[i].card, withInView.rows[i].card);
        EXPECT_EQ(withSeen.rows[i].chance(), withInView.rows[i].chance());
    }
}

Row exactRow(Card card, double chance) {
    Row row;
    row.card = card;
    row.exact = true;
    row.exactWin = chance;
    return row;
}

// Chances equal but for rounding are one chance, for the Odds' marks and the Review alike.
TEST(Review, AnExactTieIsTheBestAndLevelNotANoisyWin) {
    const struct {
        const char* what;
        std::vector<Row> rows;
        Card played;
        Card best;
        bool clearlyHigher;
        std::vector<Progress::Mark> marks;
    } cases[] = {
        {"rounding noise above the card played",
         {exactRow(Card::kBombard, 1.0), exactRow(Card::kFlankRight, 1.0000000000000002)},
         Card::kBombard,
         Card::kBombard,
         false,
         {Progress::Mark::kLevel, Progress::Mark::kLevel}},
        {"the same chance twice",
         {exactRow(Card::kFlankLeft, 0.847105), exactRow(Card::kFlankRight, 0.847105)},
         Card::kFlankRight,
         Card::kFlankRight,
         false,
         {Progress::Mark::kLevel, Progress::Mark::kLevel}},
        {"a real difference",
         {exactRow(Card::kProbe, 0.641), exactRow(Card::kBombard, 0.71)},
         Card::kProbe,
         Card::kBombard,
         true,
         {Progress::Mark::kNone, Progress::Mark::kBest}},
    };
    for (const auto& c : cases) {
        ReviewRow row;
        row.played = c.played;
        judge(row, c.rows, true);
        EXPECT_EQ(row.best, c.best) << c.what;
        EXPECT_EQ(row.clearlyHigher, c.clearlyHigher) << c.what;
        Progress progress;
        progress.rows = c.rows;
        EXPECT_EQ(progress.marks(), c.marks) << c.what;
        // The row is level exactly where the Odds mark the card played level.
        std::size_t played = 0;
        while (c.rows[played].card != c.played) {
            ++played;
        }
        EXPECT_EQ(row.level, c.marks[played] == Progress::Mark::kLevel) << c.what;
    }
    // Simulated, the leader whose interval another row's reaches is level, not the best alone.
    Row ahead;
    ahead.card = Card::kProbe;
    ahead.battles = 10000;
    ahead.wins = 6050;
    Row close = ahead;
    close.card = Card::kBombard;
    close.wins = 6000;
    ReviewRow row;
    row.played = Card::kProbe;
    judge(row, {ahead, close}, false);
    EXPECT_EQ(row.best, Card::kProbe);
    EXPECT_TRUE(row.level);
    close.wins = 5000;
    judge(row, {ahead, close}, false);
    EXPECT_FALSE(row.level);
}

TEST(Review, PicksOutTheChoiceWhereAnotherCardStoodClearlyHigher) {
    Played played;
    bombardIntoTheLeader(played);
    const Review review(reviewPoints(played.session), 2, 7);
    const Review::Progress progress = review.wait();
    ASSERT_EQ(progress.rows.size(), 2u);
    const ReviewRow& first = progress.rows[0];
    EXPECT_TRUE(first.known);
    EXPECT_TRUE(first.exact);
    EXPECT_EQ(first.played, Card::kBombard);
    EXPECT_NE(first.best, Card::kBombard);
    EXPECT_GE(first.bestChance - first.playedChance, 0.01);
    EXPECT_TRUE(first.clearlyHigher);
    // The second, after the Bombard was answered with a Frontal Assault, is worked out too.
    EXPECT_TRUE(progress.rows[1].known);
    EXPECT_EQ(progress.rows[1].played, Card::kFlankLeft);
    EXPECT_EQ(progress.rows[1].round, 2);
}

}  // namespace
}  // namespace odds

namespace odds {
namespace {

// The Review follows the Odds' ways at each choice: where the best later play is beyond the
// search's budget it takes the look-ahead rule's exact figures, as the Odds there do, and says
// so; only where that too is beyond it, the fixed rule, simulated.
TEST(Review, FollowsTheOddsWaysAndSaysWhichRuleEachRowFollows) {
    std::mt19937 shuffled(12);
    const battle::Situation situation =
        odds::testing::deal(odds::testing::attackerHand(12, shuffled), 12, 1, 0, "x");
    ReviewPoint point;
    point.before = situation;
    point.played = situation.attackerList.front();
    point.round = 1;
    const struct {
        const char* what;
        SearchBudget budget;
        ReviewRow::Rule rule;
        bool exact;
    } cases[] = {
        {"the best play beyond the memory, the look-ahead within it",
         SearchBudget{600, 1, std::size_t{24} << 10, true}, ReviewRow::Rule::kLookAhead, true},
        {"no look-ahead asked for", SearchBudget{600, 1, std::size_t{24} << 10, false},
         ReviewRow::Rule::kFixedRule, false},
        {"both beyond the memory", SearchBudget{600, 1, std::size_t{2} << 10, true},
         ReviewRow::Rule::kFixedRule, false},
    };
    for (const auto& c : cases) {
        const Review review({point}, 2, 9, c.budget);
        const ReviewRow row = review.wait().rows.at(0);
        EXPECT_EQ(row.rule, c.rule) << c.what;
        EXPECT_EQ(row.exact, c.exact) << c.what;
        // The same figures and the same best card as the Odds at that choice, on that budget.
        const Progress odds = OddsJob(situation, 2, 9, 0.02, c.budget).wait();
        if (c.exact) {
            for (const Row& figures : odds.rows) {
                if (figures.card == point.played) {
                    EXPECT_EQ(row.playedChance, figures.chance()) << c.what;
                }
            }
            EXPECT_EQ(row.best, odds.rows[static_cast<std::size_t>(leaderOf(odds.rows))].card)
                << c.what;
        }
    }
    // The Review's own budget is the Odds': the look-ahead where the best play gives up.
    EXPECT_TRUE(Review::kSearch.lookAhead);
}

// A kept battle of 15 cards against 16, each choice reviewed on a budget that only memory bounds:
// where the best later play is beyond it (the first choice, whose best play takes about 12.6 MB
// to work out and its look-ahead rule 6.3 MB; every later choice less than 0.6 MB), both follow
// the look-ahead rule, elsewhere the best play. At every choice the Review's row says what the Odds
// there show: the same figures, the same rule, the same best card and the same mark on the card
// played.
TEST(Review, AKeptBattleOfFifteenAgainstSixteenReviewsAsTheOddsShowEachChoice) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "minutes of search under ThreadSanitizer; the threads are checked elsewhere";
#endif
    std::ifstream in(std::string(HALVORY_TEST_DATA) + "/odds/data/review-15v16.halvory",
                     std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const battle::ReadBattle read = battle::readBattleFile(text);
    ASSERT_TRUE(read.file) << read.error.text();
    Played played;
    ASSERT_FALSE(played.session.open(*read.file));
    const std::vector<ReviewPoint> points = reviewPoints(played.session);
    ASSERT_EQ(points.size(), 8u);
    EXPECT_EQ(points.front().before.attackerDealt.size(), 15u);
    EXPECT_EQ(points.front().before.defenderCount, 16);
    // Far more time than either search takes: only the memory decides where one gives up.
    const SearchBudget budget{600, 2, std::size_t{9} << 20, true};
    const Review review(points, 2, 7, budget);
    const std::vector<ReviewRow> rows = review.wait().rows;
    ASSERT_EQ(rows.size(), points.size());
    std::vector<ReviewRow::Rule> rules;
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE("choice " + std::to_string(i + 1));
        const ReviewRow& row = rows[i];
        const Progress odds = OddsJob(points[i].before, 2, 7, Review::kPrecision, budget).wait();
        ASSERT_TRUE(odds.exact);
        ASSERT_TRUE(row.exact);
        rules.push_back(row.rule);
        EXPECT_EQ(row.rule, odds.search == Progress::Search::kLookAhead
                                ? ReviewRow::Rule::kLookAhead
                                : ReviewRow::Rule::kBestPlay);
        const std::vector<Progress::Mark> marks = odds.marks();
        const int leader = leaderOf(odds.rows);
        ASSERT_GE(leader, 0);
        EXPECT_EQ(row.best, odds.rows[static_cast<std::size_t>(leader)].card);
        EXPECT_EQ(row.bestChance, odds.rows[static_cast<std::size_t>(leader)].chance());
        for (std::size_t r = 0; r < odds.rows.size(); ++r) {
            if (odds.rows[r].card != row.played) {
                continue;
            }
            EXPECT_EQ(row.playedChance, odds.rows[r].chance());
            // Called the best only where the Odds mark it so; level where they mark it level.
            EXPECT_EQ(row.best == row.played && !row.level, marks[r] == Progress::Mark::kBest);
            EXPECT_EQ(row.level, marks[r] == Progress::Mark::kLevel);
        }
    }
    using Rule = ReviewRow::Rule;
    EXPECT_EQ(rules, (std::vector<Rule>{Rule::kLookAhead, Rule::kBestPlay, Rule::kBestPlay,
                                        Rule::kBestPlay, Rule::kBestPlay, Rule::kBestPlay,
                                        Rule::kBestPlay, Rule::kBestPlay}));
}

}  // namespace
}  // namespace odds
