// SPDX-License-Identifier: GPL-3.0-or-later
// The search over what the attacker will have seen against the plain search over the rules' own
// state: every defender hand a world of its own with its whole history, every face of every die
// a branch, the worlds that show the attacker the same screen kept together, nothing remembered.
// The screen is the whole of it, the Battle Log's words included, not the search's own summary
// of what a choice shows: the two cannot share a blind spot.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <numeric>
#include <random>
#include <span>
#include <thread>

#include "battle/battle_log.h"
#include "battle/captions.h"
#include "odds/best_seen_play.h"
#include "odds/odds_job.h"
#include "odds_fixture.h"

namespace odds {
namespace {

using namespace odds::testing;  // NOLINT: the fixture's helpers read as the tests' own

// Fixed faces, then a note that the battle wanted one more.
class Faces : public runtime::RandomSource {
  public:
    explicit Faces(const std::vector<int>& faces) : faces_(faces) {}
    float RandomUniform() override {
        if (next_ < faces_.size()) {
            return runtime::ScriptedRandom::dieNumber(faces_[next_++]);
        }
        wantsMore = true;
        return runtime::ScriptedRandom::dieNumber(1);
    }
    void Randomize() override {}
    std::size_t used() const { return next_; }
    bool wantsMore = false;

  private:
    const std::vector<int>& faces_;
    std::size_t next_ = 0;
};

// One defender hand's battle as the attacker has seen it, and how likely it is.
struct World {
    battle::State state;
    double weight = 0;
};

// Everything the screen shows after a choice, a line each: the lines the choice added to the
// Battle Log, the commentary, both lists and whether the attacker's is open, both hand labels as
// shown, the leader's frame, and the Casualties window's labels once pursued.
using Screen = std::vector<std::string>;

std::string joined(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        line += (line.empty() ? "" : ", ") + word;
    }
    return line;
}

Screen screenOf(const battle::State& s, const battle::BattleLog& log) {
    Screen screen;
    for (std::size_t i = 0; i < log.count(); ++i) {
        screen.push_back("log: " + std::string(log.line(i)));
    }
    screen.push_back("commentary: " + battle::commentaryText(s.lblCard));
    screen.push_back("attacker's list: " + joined(battle::testing::items(s.cmbAttacker)) +
                     (s.cmbAttacker.Enabled ? "" : " (closed)"));
    screen.push_back("defender's list: " + joined(battle::testing::items(s.cmbDefender)));
    screen.push_back("attacker's hand: " + (s.lblAttackerHand.Visible
                                                ? battle::attackerHandText(s.lblAttackerHand)
                                                : std::string()));
    screen.push_back("defender's hand: " + (s.lblDefenderHand.Visible
                                                ? battle::defenderHandText(s.lblDefenderHand)
                                                : std::string()));
    screen.push_back(std::string("leader: ") + (s.fraMorvaneEnabled ? "open" : "closed"));
    if (s.fmCasualty.pursued) {
        screen.push_back("casualties: " + std::to_string(s.fmCasualty.DieRoll) + " " +
                         std::to_string(s.fmCasualty.LoserLoss) + " " +
                         std::to_string(s.fmCasualty.WinnerLoss));
    }
    return screen;
}

// What the worlds of one screen give with the later cards played by `later`.
Expectation plainOn(const std::vector<World>& worlds, LaterPlay later);

Expectation plainPlay(const std::vector<World>& worlds, Card card,
                      LaterPlay later = LaterPlay::kBest) {
    double total = 0;
    for (const World& world : worlds) {
        total += world.weight;
    }
    Expectation value;
    std::map<Screen, std::vector<World>> next;
    for (const World& world : worlds) {
        std::vector<int> faces;
        std::function<void()> explore = [&] {
            World after{world.state, world.weight};
            battle::State& s = after.state;
            const Cards listed = s.cmbAttacker.cards();
            s.cmbAttacker.select(
                static_cast<int>(std::find(listed.begin(), listed.end(), card) - listed.begin()));
            // Played once to learn whether the faces are enough, and once more, from the same
            // board and faces, for the screen it leaves.
            const battle::State before = s;
            Faces dice(faces);
            battle::cmbAttacker_Click(s, dice, battle::BattleObserver::nobody());
            if (dice.wantsMore) {
                for (int face = 1; face <= 6; ++face) {
                    faces.push_back(face);
                    explore();
                    faces.pop_back();
                }
                return;
            }
            for (std::size_t i = 0; i < faces.size(); ++i) {
                after.weight /= 6;
            }
            if (s.decided) {
                const double w = after.weight / total;
                const ExpectedLosses losses = averageLosses(s.Cards.DecidingCard);
                const bool won = s.cmbAttacker.Enabled;
                value.win += won ? w : 0;
                value.attackerLoss += w * (won ? losses.winner : losses.loser);
                value.defenderLoss += w * (won ? losses.loser : losses.winner);
                return;
            }
            s = before;
            Faces again(faces);
            battle::BattleLog log;
            battle::cmbAttacker_Click(s, again, log);
            next[screenOf(s, log)].push_back(after);
        };
        explore();
    }
    for (const auto& [shown, group] : next) {
        double weight = 0;
        for (const World& world : group) {
            weight += world.weight;
        }
        const Expectation after = plainOn(group, later);
        value.win += weight / total * after.win;
        value.attackerLoss += weight / total * after.attackerLoss;
        value.defenderLoss += weight / total * after.defenderLoss;
    }
    return value;
}

// The least answered card, read from the worlds' boards with the rules playing each card: of the
// cards in the attacker's list, the one the defender answers in the fewest worlds by weight, the
// first such in the list.
Card plainLeastAnswered(const std::vector<World>& worlds) {
    double total = 0;
    for (const World& world : worlds) {
        total += world.weight;
    }
    Card chosen;
    double fewest = 0;
    const Cards listed = worlds.front().state.cmbAttacker.cards();
    for (std::size_t index = 0; index < listed.size(); ++index) {
        double answered = 0;
        for (const World& world : worlds) {
            // The defender's answer comes before any die: whatever the faces, its list grows
            // only where it answers.
            battle::State s = world.state;
            const int before = s.cmbDefender.ListCount();
            const std::vector<int> none;
            Faces dice(none);
            s.cmbAttacker.select(static_cast<int>(index));
            battle::cmbAttacker_Click(s, dice, battle::BattleObserver::nobody());
            answered += s.cmbDefender.ListCount() > before ? world.weight : 0;
        }
        // Shares of the worlds' weight, which carry their dice's chances: equal but for rounding
        // is equal.
        if (chosen.empty() || answered < fewest - 1e-12 * total) {
            chosen = listed[index];
            fewest = answered;
        }
    }
    return chosen;
}

Expectation plainOn(const std::vector<World>& worlds, LaterPlay later) {
    if (later == LaterPlay::kLeastAnswered) {
        return plainPlay(worlds, plainLeastAnswered(worlds), LaterPlay::kLeastAnswered);
    }
    // The best card, played on by the best cards; or, one step of look-ahead, the best card were
    // every card after it the least answered one, and so they are.
    Cards cards = worlds.front().state.cmbAttacker.cards();
    cards.erase(std::unique(cards.begin(), cards.end()), cards.end());
    std::vector<Expectation> values;
    double highest = 0;
    for (Card card : cards) {
        values.push_back(
            plainPlay(worlds, card,
                      later == LaterPlay::kBest ? LaterPlay::kBest : LaterPlay::kLeastAnswered));
        highest = std::max(highest, values.back().win);
    }
    // Equal but for rounding: the first card of those as high keeps it.
    for (const Expectation& value : values) {
        if (value.win >= highest - 1e-12) {
            return value;
        }
    }
    return {};
}

// The battle so far replayed with a defender hand: the board it leaves, and the screen after
// each choice; not whole where the hand asks for more dice than the battle drew.
struct Replayed {
    battle::State state;
    std::vector<Screen> screens;
    bool whole = false;
};

Replayed replayed(const Situation& situation, const Cards& hand) {
    const std::vector<float> drawn = drawsOf(situation);
    const std::vector<int> none;
    Branches dice(drawn, none);
    Situation dealt = situation;
    dealt.history.clear();
    HandBoard board(dealt, hand, dice);
    Replayed replay;
    for (const Choice& choice : situation.history) {
        battle::BattleLog log;
        board.s.cmbAttacker.select(itemOf(board.s.cmbAttacker.cards(), choice.move.card));
        battle::cmbAttacker_Click(board.s, dice, log);
        replay.screens.push_back(screenOf(board.s, log));
    }
    replay.state = board.s;
    replay.whole = !dice.wantsMore;
    return replay;
}

// Every hand the deck allows that shows the screens the battle so far showed, played against
// `defender`, as a world.
std::vector<World> worldsOf(const Situation& situation, const Cards& defender) {
    const Replayed real = replayed(situation, defender);
    EXPECT_TRUE(real.whole) << "the battle so far asks for more dice than it drew";
    std::vector<World> worlds;
    for (const auto& [hand, ways] : handsOf(situation)) {
        const Replayed world = replayed(situation, hand);
        if (world.whole && world.screens == real.screens) {
            worlds.push_back({world.state, ways});
        }
    }
    return worlds;
}

// The situation after `choices` were played against `defender`, each with its faces, as the
// attacker saw them.
Situation afterChoices(Situation situation, const Cards& defender,
                       const std::vector<std::pair<int, std::vector<int>>>& choices) {
    std::vector<float> none;
    const std::vector<int> noFaces;
    Branches quiet(none, noFaces);
    HandBoard board(situation, defender, quiet);
    for (const auto& [index, faces] : choices) {
        Faces dice(faces);
        const Card card = board.s.cmbAttacker.cards().at(static_cast<std::size_t>(index));
        const std::size_t put = board.s.cmbDefender.cards().size();
        board.s.cmbAttacker.select(index);
        battle::cmbAttacker_Click(board.s, dice, battle::BattleObserver::nobody());
        EXPECT_FALSE(dice.wantsMore) << "the faces given run out";
        EXPECT_EQ(dice.used(), faces.size()) << "the choice rolls fewer dice than given";
        const Cards defender = board.s.cmbDefender.cards();
        Choice choice =
            choiceOf(card, faces, Cards(defender.begin() + static_cast<long>(put), defender.end()));
        choice.seen.attackerList = board.s.cmbAttacker.cards();
        choice.seen.defenderList = board.s.cmbDefender.cards();
        choice.seen.attackerListEnabled = board.s.cmbAttacker.Enabled;
        choice.seen.round = board.s.Cards.RoundNo;
        choice.seen.decided = board.s.decided;
        situation.history.push_back(choice);
    }
    situation.attackerList = board.s.cmbAttacker.cards();
    situation.attackerListEnabled = board.s.cmbAttacker.Enabled;
    return situation;
}

std::vector<Expectation> searched(const Situation& situation, unsigned threads,
                                  LaterPlay later = LaterPlay::kBest) {
    BestSeenPlay search(situation.attackerTactical, situation.defenderTactical, later);
    SearchBudget budget;
    budget.seconds = 600;
    budget.threads = threads;
    const auto rows = search.solve(beliefOf(situation), situation.candidates(), budget);
    EXPECT_TRUE(rows.has_value());
    return rows.value_or(std::vector<Expectation>{});
}

const Card B = Card::kBombard, P = Card::kProbe, FL = Card::kFlankLeft, FR = Card::kFlankRight,
           FA = Card::kFrontalAssault, E = Card::kEnvelopment;

struct Case {
    const char* what;
    Cards attacker;
    int defenderCount, attackerTactical, defenderTactical;
    battle::Leader leader;
    // The battle so far: a defender hand it was played against, and each choice with its faces.
    Cards defender;
    std::vector<std::pair<int, std::vector<int>>> history;
};

const Case kCases[] = {
    {"two against two", {FL, P}, 2, 2, 2, "x", {}, {}},
    {"the leader with the defender", {B, FL, P}, 2, 3, 3, "d", {}, {}},
    {"the leader with the attacker", {B, FL}, 3, 1, 3, "a", {}, {}},
    {"a defender rated 0", {FL, FR, P}, 3, 3, 0, "x", {}, {}},
    {"a Probe answered, no initiative", {B, FL, P}, 3, 1, 2, "x", {FL, FA, P}, {{2, {6, 6}}}},
    {"a Flank Left answered and answered again",
     {B, E, FL, FL},
     2,
     2,
     2,
     "d",
     {FL, FL},
     {{2, {1, 6, 6}}}},
    {"the leader spent on a Bombard", {B, E, FR}, 3, 2, 1, "d", {FA, FR, P}, {{0, {6, 6}}}},
    {"four against three", {B, FL, FR, P}, 3, 2, 3, "a", {}, {}},
    {"three against four, rated 1 and 0", {E, FA, P}, 4, 1, 0, "x", {}, {}},
    {"the counter-card answered", {B, FL, FA, P}, 3, 3, 2, "d", {E, FL, P}, {{0, {1, 6, 2}}}},
};

TEST(BestSeenPlay, EqualsThePlainSearchOverEveryFaceAndHandWithTheWholeHistory) {
    for (const Case& c : kCases) {
        Situation situation =
            deal(c.attacker, c.defenderCount, c.attackerTactical, c.defenderTactical, c.leader);
        situation = afterChoices(situation, c.defender, c.history);
        ASSERT_FALSE(situation.over()) << c.what;
        ASSERT_EQ(situation.decision(), nullptr) << c.what;
        const std::vector<World> worlds = worldsOf(situation, c.defender);
        ASSERT_FALSE(worlds.empty()) << c.what;
        const Cards cards = situation.candidates();
        std::vector<Expectation> plains;
        for (Card card : cards) {
            plains.push_back(plainPlay(worlds, card));
        }
        for (unsigned threads : {1u, 2u}) {
            const std::vector<Expectation> rows = searched(situation, threads);
            ASSERT_EQ(rows.size(), cards.size()) << c.what;
            for (std::size_t i = 0; i < cards.size(); ++i) {
                const Expectation& plain = plains[i];
                EXPECT_NEAR(rows[i].win, plain.win, 1e-12) << c.what << ", " << cards[i];
                EXPECT_NEAR(rows[i].attackerLoss, plain.attackerLoss, 1e-12)
                    << c.what << ", " << cards[i];
                EXPECT_NEAR(rows[i].defenderLoss, plain.defenderLoss, 1e-12)
                    << c.what << ", " << cards[i];
            }
        }
    }
}

// The two rules that stand in for the best later play where it is beyond the budget: the least
// answered card, and one step of look-ahead before it. Each equals the plain model that plays the
// same rule from the worlds' own boards.
TEST(BestSeenPlay, TheLookAheadAndTheLeastAnsweredRuleEqualThePlainModelsOfThem) {
    for (LaterPlay later : {LaterPlay::kLookAhead, LaterPlay::kLeastAnswered}) {
        const char* rule = later == LaterPlay::kLookAhead ? "look-ahead" : "least answered";
        for (const Case& c : kCases) {
            Situation situation =
                deal(c.attacker, c.defenderCount, c.attackerTactical, c.defenderTactical, c.leader);
            situation = afterChoices(situation, c.defender, c.history);
            const std::vector<World> worlds = worldsOf(situation, c.defender);
            ASSERT_FALSE(worlds.empty()) << c.what;
            const Cards cards = situation.candidates();
            const std::vector<Expectation> rows = searched(situation, 2, later);
            ASSERT_EQ(rows.size(), cards.size()) << c.what;
            for (std::size_t i = 0; i < cards.size(); ++i) {
                const Expectation plain = plainPlay(worlds, cards[i], later);
                EXPECT_NEAR(rows[i].win, plain.win, 1e-12)
                    << rule << ", " << c.what << ", " << cards[i];
                EXPECT_NEAR(rows[i].attackerLoss, plain.attackerLoss, 1e-12)
                    << rule << ", " << c.what << ", " << cards[i];
                EXPECT_NEAR(rows[i].defenderLoss, plain.defenderLoss, 1e-12)
                    << rule << ", " << c.what << ", " << cards[i];
            }
        }
    }
}

// One step of look-ahead never does worse than the rule it looks ahead with, nor better
// than the best play, row by row; and it is neither of them in every row.
TEST(BestSeenPlay, TheLookAheadRuleLiesBetweenTheRuleItLooksAheadWithAndTheBestPlay) {
    int belowBest = 0, aboveRule = 0, rows = 0;
    std::mt19937 shuffled(20261226);
    const char* const places[] = {"x", "a", "d"};
    for (int n = 0; n < 12; ++n) {
        // Fresh deals of 5 to 8 cards a side.
        const int size = 5 + n % 4;
        const Situation situation =
            deal(attackerHand(size, shuffled), size, 1 + n % 3, n % 4, places[n % 3]);
        const std::vector<Expectation> best = searched(situation, 2);
        const std::vector<Expectation> ahead = searched(situation, 2, LaterPlay::kLookAhead);
        const std::vector<Expectation> ruled = searched(situation, 2, LaterPlay::kLeastAnswered);
        ASSERT_EQ(ahead.size(), best.size());
        ASSERT_EQ(ruled.size(), best.size());
        for (std::size_t i = 0; i < best.size(); ++i) {
            EXPECT_LE(ahead[i].win, best[i].win + 1e-12) << n << ", row " << i;
            EXPECT_GE(ahead[i].win, ruled[i].win - 1e-12) << n << ", row " << i;
            belowBest += ahead[i].win < best[i].win - 1e-9 ? 1 : 0;
            aboveRule += ahead[i].win > ruled[i].win + 1e-9 ? 1 : 0;
            ++rows;
        }
    }
    EXPECT_GT(rows, 30);
    EXPECT_GT(belowBest, 0);
    EXPECT_GT(aboveRule, 0);
}

// A belief is one form whatever its deals are multiplied by and in whatever order its positions
// come: each position once, in the order of its key, the deals divided by their greatest common
// divisor. The multipliers mix powers of two with large odd factors.
TEST(Belief, TakesOneFormWhateverItsDealsAreMultipliedBy) {
    using Hidden = Belief::Hidden;
    const Belief::Hiddens form = {{3, 1}, {5, 6}, {9, 35}, {12, 4}};
    const struct {
        std::uint64_t times;
        std::vector<Hidden> hidden;
    } cases[] = {
        {1, {{3, 1}, {5, 6}, {9, 35}, {12, 4}}},
        {2, {{12, 4}, {3, 1}, {9, 35}, {5, 6}}},
        {96, {{5, 6}, {3, 1}, {12, 4}, {9, 35}}},
        {std::uint64_t{3} * 7 * 11 * 13 * 1021, {{9, 35}, {12, 4}, {5, 6}, {3, 1}}},
        {(std::uint64_t{1} << 20) * 2305843, {{3, 1}, {12, 4}, {5, 6}, {9, 35}}},
        // A position twice: its deals summed, then divided with the rest.
        {1000003, {{3, 1}, {5, 2}, {9, 35}, {5, 4}, {12, 4}}},
    };
    for (const auto& c : cases) {
        Belief belief;
        belief.attacker = 7;
        for (Hidden one : c.hidden) {
            one.deals *= c.times;
            belief.hidden.push_back(one);
        }
        belief.normalise();
        EXPECT_EQ(belief.hidden, form) << "times " << c.times;
        EXPECT_EQ(belief.attacker, 7u);
    }
}

// A deal of `size` cards a side, the attacker's shuffled from `seed`, on the given ratings and
// with Morvane at `leader`.
struct RandomDeal {
    unsigned seed;
    int size;
    int attackerTactical, defenderTactical;
    const char* leader;

    Situation situation() const {
        std::mt19937 shuffled(seed);
        return deal(attackerHand(size, shuffled), size, attackerTactical, defenderTactical, leader);
    }
};

// Each row's figures are the other's to the last bit.
void expectSameFigures(const std::vector<Expectation>& got, const std::vector<Expectation>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].win, want[i].win) << "row " << i;
        EXPECT_EQ(got[i].attackerLoss, want[i].attackerLoss) << "row " << i;
        EXPECT_EQ(got[i].defenderLoss, want[i].defenderLoss) << "row " << i;
    }
}

// What a card must reach is passed down to the beliefs after it, which then stop once they are
// sure to fall short; on deals of 10 to 12 cards a side, by the best play and by the look-ahead
// rule, that cuts states and leaves every figure as the search that works each belief out in
// full gives it. (The least answered card alone has no choice to pass a bound from.)
TEST(BestSeenPlay, TheBoundsPassedDownCutStatesAndNoFigure) {
    const struct {
        RandomDeal dealt;
        LaterPlay later;
    } cases[] = {
        {{3, 10, 2, 1, "x"}, LaterPlay::kBest},       {{7, 11, 3, 2, "a"}, LaterPlay::kBest},
        {{9, 11, 1, 3, "d"}, LaterPlay::kBest},       {{11, 12, 2, 1, "x"}, LaterPlay::kBest},
        {{14, 12, 1, 2, "d"}, LaterPlay::kBest},      {{5, 10, 2, 2, "d"}, LaterPlay::kLookAhead},
        {{11, 12, 2, 1, "x"}, LaterPlay::kLookAhead},
    };
    for (const auto& c : cases) {
        const Situation situation = c.dealt.situation();
        SearchBudget budget;
        budget.seconds = 600;
        budget.memory = std::size_t{1} << 30;
        BestSeenPlay passed(situation.attackerTactical, situation.defenderTactical, c.later);
        BestSeenPlay full(situation.attackerTactical, situation.defenderTactical, c.later,
                          Bounds::kAtEachChoice);
        const auto cut = passed.solve(beliefOf(situation), situation.candidates(), budget);
        const auto whole = full.solve(beliefOf(situation), situation.candidates(), budget);
        SCOPED_TRACE("seed " + std::to_string(c.dealt.seed) + ", " + std::to_string(c.dealt.size) +
                     " cards, later play " + std::to_string(static_cast<int>(c.later)));
        ASSERT_TRUE(cut && whole);
        expectSameFigures(*cut, *whole);
        EXPECT_LT(passed.states(), full.states());
    }
}

// Threads left without a task of their own help with those still being worked out, each from
// elsewhere among the beliefs; what they work out is the owner's to use. The figures of a first
// card alone, whose few beliefs after it leave most threads helping from the start, are the same
// to the last bit on one thread and on many, on deals of 10 to 12 cards a side.
TEST(BestSeenPlay, HelpingThreadsLeaveTheFiguresAsOneThreadGivesThem) {
    const RandomDeal cases[] = {
        {5, 10, 3, 2, "d"}, {5, 11, 3, 2, "d"}, {11, 12, 2, 1, "x"}, {21, 12, 1, 1, "a"}};
    // Under ThreadSanitizer, which checks how the helpers share the memo, the smallest alone.
#if defined(__SANITIZE_THREAD__)
    const std::size_t kept = 1;
#else
    const std::size_t kept = std::size(cases);
#endif
    for (const auto& c : std::span(cases).first(kept)) {
        const Situation situation = c.situation();
        const Belief belief = beliefOf(situation);
        for (Card card : situation.candidates()) {
            SCOPED_TRACE("seed " + std::to_string(c.seed) + ", " + std::to_string(c.size) +
                         " cards, first " + std::string(card.Text()));
            std::vector<Expectation> rows;
            for (unsigned threads : {1u, 3u, 8u}) {
                BestSeenPlay search(situation.attackerTactical, situation.defenderTactical);
                SearchBudget budget;
                budget.seconds = 600;
                budget.threads = threads;
                const auto row = search.solve(belief, {card}, budget);
                ASSERT_TRUE(row && row->size() == 1) << threads;
                rows.push_back(row->front());
            }
            // On 3 and 8 threads, as on one.
            expectSameFigures({rows[1], rows[2]}, {rows[0], rows[0]});
        }
    }
}

// What a thread keeps of the figures it found is its search's own: a search of the same hands on
// other ratings, after it on the same thread, gives what it gives on a thread of its own.
TEST(BestSeenPlay, ASearchOnOtherRatingsUsesNoneOfTheFiguresBeforeIt) {
    std::mt19937 shuffled(3);
    const Situation situation = deal(attackerHand(9, shuffled), 9, 2, 1, "x");
    const Belief belief = beliefOf(situation);
    const auto solveOn = [&](int attackerTactical, int defenderTactical) {
        BestSeenPlay search(attackerTactical, defenderTactical);
        SearchBudget budget;
        budget.seconds = 600;
        budget.threads = 1;
        return search.solve(belief, situation.candidates(), budget);
    };
    std::optional<std::vector<Expectation>> alone;
    std::thread([&] { alone = solveOn(4, 2); }).join();
    ASSERT_TRUE(solveOn(2, 1).has_value());
    const auto after = solveOn(4, 2);
    ASSERT_TRUE(alone && after);
    expectSameFigures(*after, *alone);
}

// A Pursue in the last battle's window between two choices shows the losses of the deciding card
// the defender's scan left: whether the defender held a card that sorts before the one it
// answered with. A hand that gives other losses is struck out, in the belief and in the figures:
// they equal the plain search over the worlds that show those losses, judged here from each
// world's own board.
TEST(BestSeenPlay, APursueBetweenChoicesStrikesOutTheHandsThatGiveOtherLosses) {
    Situation situation = deal({E, FL, FA, P}, 4, 1, 0, "x");
    // The Frontal Assault, answered by a defender that holds nothing sorting before it.
    situation = afterChoices(situation, {FA, FA, P, P}, {{2, {5, 3}}});
    ASSERT_FALSE(situation.over());
    ASSERT_EQ(situation.decision(), nullptr);
    const std::vector<World> unfiltered = worldsOf(situation, {FA, FA, P, P});
    const int roll = 4;
    const battle::Losses shown = battle::calculateLosses(roll, battle::State().Cards.DecidingCard);
    battle::Move pursue = battle::Move::of(battle::Move::Kind::kPursue);
    pursue.faces = {roll};
    situation.history.back().seen.pursued.push_back({pursue, shown});

    std::vector<World> worlds;
    for (const World& world : unfiltered) {
        if (battle::calculateLosses(roll, world.state.Cards.DecidingCard) == shown) {
            worlds.push_back(world);
        }
    }
    ASSERT_FALSE(worlds.empty());
    ASSERT_LT(worlds.size(), unfiltered.size()) << "the Pursue told nothing";
    const Situation unseen =
        afterChoices(deal({E, FL, FA, P}, 4, 1, 0, "x"), {FA, FA, P, P}, {{2, {5, 3}}});
    EXPECT_LT(beliefOf(situation).hidden.size(), beliefOf(unseen).hidden.size());
    const Cards cards = situation.candidates();
    const std::vector<Expectation> rows = searched(situation, 2);
    ASSERT_EQ(rows.size(), cards.size());
    bool moved = false;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Expectation plain = plainPlay(worlds, cards[i]);
        EXPECT_NEAR(rows[i].win, plain.win, 1e-12) << cards[i];
        EXPECT_NEAR(rows[i].attackerLoss, plain.attackerLoss, 1e-12) << cards[i];
        EXPECT_NEAR(rows[i].defenderLoss, plain.defenderLoss, 1e-12) << cards[i];
        moved = moved || std::abs(plain.win - plainPlay(unfiltered, cards[i]).win) > 1e-9;
    }
    EXPECT_TRUE(moved) << "no figure moved with what the Pursue showed";
    // The Odds tab's job gives the same exact figures.
    const Progress job = OddsJob(situation, 2, 1).wait();
    ASSERT_TRUE(job.exact);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_NEAR(job.rows[i].chance(), plainPlay(worlds, job.rows[i].card).win, 1e-12)
            << job.rows[i].card;
    }
}

// Over the hands, the best play from what the attacker sees is never below the fixed rule, and
// never above the best play of an attacker who sees the defender's hand.
TEST(BestSeenPlay, LiesBetweenTheFixedRuleAndTheBestPlayWithTheHandInView) {
    for (const Case& c : kCases) {
        Situation situation =
            deal(c.attacker, c.defenderCount, c.attackerTactical, c.defenderTactical, c.leader);
        situation = afterChoices(situation, c.defender, c.history);
        const std::vector<Expectation> rows = searched(situation, 2);
        const Cards cards = situation.candidates();
        ASSERT_EQ(rows.size(), cards.size()) << c.what;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            double inView = 0, deals = 0;
            for (const auto& [hand, ways] : handsOf(situation)) {
                Situation seeing = situation;
                seeing.defenderDealt = hand;
                if (Simulator(seeing).replayWith(hand)) {
                    inView += ways * bestPlayChance(seeing, cards[i]);
                    deals += ways;
                }
            }
            ASSERT_GT(deals, 0) << c.what;
            EXPECT_GE(rows[i].win + 1e-12, exactChanceHidden(situation, cards[i]))
                << c.what << ", " << cards[i];
            EXPECT_LE(rows[i].win, inView / deals + 1e-12) << c.what << ", " << cards[i];
        }
    }
}

// Worked by hand: Bombard, Flank Left and Probe against two cards, Morvane with the defender,
// ratings 1 and 3; Flank Left first. Of the C(61, 2) = 1830 deals, 1128 hold no Flank Left:
// the attacker wins. The other 702 answer it, and the defender keeps one card W: a Flank Left in
// 78 deals, a Bombard in 78, a Probe in 78, the rest in 468. On a roll of 1 to 3 the defender
// counters with W; the attacker answers only a Bombard or a Probe, and then loses on the next
// roll of 1 to 3 to the empty hand's "Test": 2/9 x 1/2. Else the attacker chooses between its
// Bombard and its Probe. The fixed rule plays the Bombard (six copies unseen, as many as the
// Probe), which Morvane lets the defender answer with any card: 1/2. The best play is the Probe,
// answered only by a Probe, and then lost only on the defender's roll: 1 - 1/9 x 1/2.
// So (1128 + 702 x (1/2 x 1/9 + 1/2 x 1/2)) / 1830 = 0.733607 by the rule, and
// (1128 + 702 x (1/2 x 1/9 + 1/2 x 17/18)) / 1830 = 0.818852 at best.
TEST(BestSeenPlay, KeepsTheBombardFromTheLeaderWhereTheFixedRulePlaysIt) {
    const Situation situation = deal({B, FL, P}, 2, 1, 3, "d");
    const std::vector<Expectation> rows = searched(situation, 2);
    ASSERT_EQ(situation.candidates(), (Cards{B, FL, P}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NEAR(exactChanceHidden(situation, FL), 1342.5 / 1830, 1e-12);
    EXPECT_NEAR(rows[1].win, 1498.5 / 1830, 1e-12);
}

// In the odds job: once the search ends, every row is exact, and the marks follow the exact
// figures.
TEST(BestSeenPlay, TheOddsBecomeExactWhenTheSearchEndsWithinItsBudget) {
    const Situation situation = deal({B, FL, P}, 2, 1, 3, "d");
    const OddsJob job(situation, 2, 3, OddsJob::kPrecision);
    const Progress progress = job.wait();
    EXPECT_EQ(progress.search, Progress::Search::kExact);
    EXPECT_TRUE(progress.exact);
    const std::vector<Expectation> rows = searched(situation, 1);
    ASSERT_EQ(progress.rows.size(), rows.size());
    std::size_t best = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(progress.rows[i].exact) << i;
        EXPECT_EQ(progress.rows[i].chance(), rows[i].win) << i;
        EXPECT_EQ(progress.rows[i].attackerLoss(), rows[i].attackerLoss) << i;
        EXPECT_EQ(progress.rows[i].low(), progress.rows[i].high()) << i;
        best = rows[i].win > rows[best].win ? i : best;
    }
    EXPECT_NEAR(progress.rows[1].chance(), 1498.5 / 1830, 1e-12);
    std::vector<Progress::Mark> marks(rows.size(), Progress::Mark::kNone);
    marks[best] = Progress::Mark::kBest;
    EXPECT_EQ(progress.marks(), marks);
}

// Sixteen against sixteen, fresh: far beyond any budget.
Situation sixteenAgainstSixteen() {
    return deal({B, B, E, E, FL, FL, FL, FR, FR, FR, FA, FA, FA, FA, P, P}, 16, 2, 2, "x");
}

// Beyond its budget the search gives up, and the simulated figures stay, with their intervals.
TEST(BestSeenPlay, BeyondItsBudgetTheSimulatedFiguresStay) {
    const OddsJob job(sixteenAgainstSixteen(), 2, 5, OddsJob::kPrecision, SearchBudget{0.001, 2});
    const Progress progress = job.wait();
    EXPECT_EQ(progress.search, Progress::Search::kBeyondBudget);
    EXPECT_EQ(progress.budget, 0.001);
    EXPECT_FALSE(progress.exact);
    EXPECT_TRUE(progress.precise);
    ASSERT_FALSE(progress.rows.empty());
    for (const Row& row : progress.rows) {
        EXPECT_FALSE(row.exact);
        EXPECT_GE(row.battles, OddsJob::kLeastBattles);
        EXPECT_LT(row.low(), row.high());
    }
}

// Where the best later play is beyond the budget, the Odds' own search goes on to the look-ahead
// rule on the same budget, and its figures stand where it ends; where it does not, the simulated
// fixed rule's. Twelve against twelve, fresh, whose best play needs about 52 kB to work out and
// the look-ahead rule about 12 kB: a budget of 24 KiB ends one and not the other.
TEST(BestSeenPlay, BeyondItsBudgetTheOddsFollowTheLookAheadRuleWhereItEnds) {
    std::mt19937 shuffled(12);
    const Situation situation = deal(attackerHand(12, shuffled), 12, 1, 0, "x");
    const std::vector<Expectation> ahead = searched(situation, 1, LaterPlay::kLookAhead);
    const struct {
        std::size_t memory;
        bool lookAhead;
        Progress::Search search;
        bool exact;
    } cases[] = {
        {std::size_t{24} << 10, true, Progress::Search::kLookAhead, true},
        {std::size_t{24} << 10, false, Progress::Search::kBeyondBudget, false},
        {std::size_t{2} << 10, true, Progress::Search::kBeyondBudget, false},
    };
    for (const auto& c : cases) {
        SearchBudget budget{600, 1, c.memory, c.lookAhead};
        const Progress progress = OddsJob(situation, 2, 9, 0.02, budget).wait();
        EXPECT_EQ(progress.search, c.search) << c.memory << " " << c.lookAhead;
        EXPECT_EQ(progress.lookedAhead, c.lookAhead) << c.memory;
        EXPECT_EQ(progress.exact, c.exact) << c.memory << " " << c.lookAhead;
        ASSERT_EQ(progress.rows.size(), ahead.size());
        for (std::size_t i = 0; i < ahead.size(); ++i) {
            EXPECT_EQ(progress.rows[i].exact, c.exact) << i;
            if (c.exact) {
                EXPECT_EQ(progress.rows[i].chance(), ahead[i].win) << i;
                EXPECT_EQ(progress.rows[i].defenderLoss(), ahead[i].defenderLoss) << i;
            } else {
                EXPECT_LT(progress.rows[i].low(), progress.rows[i].high()) << i;
            }
        }
    }
}

// The simulated figures come while the search still runs: it never holds them back.
TEST(BestSeenPlay, TheSimulatedFiguresDoNotWaitForTheSearch) {
    const OddsJob job(sixteenAgainstSixteen(), 2, 7, OddsJob::kPrecision, SearchBudget{600, 1});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    Progress progress = job.snapshot();
    while (!progress.precise && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        progress = job.snapshot();
    }
    ASSERT_TRUE(progress.precise);
    EXPECT_EQ(progress.search, Progress::Search::kRunning);
    EXPECT_FALSE(progress.done());
    EXPECT_FALSE(progress.exact);
    // Destroying the job stops the search too.
}

}  // namespace
}  // namespace odds
