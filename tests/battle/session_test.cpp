// SPDX-License-Identifier: GPL-3.0-or-later
// The session that owns the battle in progress: what its listeners are shown, and when, and
// what it refuses that no user could do.
#include <gtest/gtest.h>

#include <memory>

#include "battle/session.h"
#include "battle_fixture.h"
#include "scripted_battle.h"

namespace battle::testing {
namespace {

// Keeps every board it was shown, and what the prompts were asking when it was.
class Shown : public BattleObserver {
  public:
    explicit Shown(const runtime::ScriptedPrompts& prompts) : prompts_(prompts) {}
    void boardChanged(const State& state) override {
        boards.push_back(state);
        asked.push_back(prompts_.inputs().size());
    }
    std::vector<State> boards;
    std::vector<std::size_t> asked;

  private:
    const runtime::ScriptedPrompts& prompts_;
};

class SessionTest : public ::testing::Test {
  protected:
    SessionTest() {
        session.listen(&shown);
        session.load();
    }
    // Deals the scripted battle and scripts the dice of its one choice.
    void dealScripted() {
        prompts.reply({"2", "1", "3", "2"});
        random.addPlainShuffle();
        ASSERT_TRUE(session.Draw());
        for (int face : kScriptedExchangeDice) {
            random.addDie(face);
        }
    }
    std::unique_ptr<runtime::ScriptedRandom> owned = std::make_unique<runtime::ScriptedRandom>();
    runtime::ScriptedRandom& random = *owned;
    runtime::ScriptedPrompts prompts;
    Session session{prompts, std::move(owned)};
    Shown shown{prompts};
};

// A question opens in the middle of Draw: behind it the board shows what Clear left, with the
// summary of the last deal still standing.
TEST_F(SessionTest, BehindEachOfDrawsQuestionsTheBoardIsAsClearLeftIt) {
    dealScripted();
    ASSERT_TRUE(session.choose(0));
    const State before = session.state();

    shown.boards.clear();
    shown.asked.clear();
    prompts.reply({"1", "1", "1", ""});
    EXPECT_FALSE(session.Draw());
    // One showing before each of the four questions, and one when Draw has ended.
    ASSERT_EQ(shown.asked, (std::vector<std::size_t>{4, 5, 6, 7, 8}));
    for (std::size_t i = 0; i < 4; ++i) {
        const State& behind = shown.boards[i];
        EXPECT_EQ(commentaryText(behind.lblCard), "");
        EXPECT_EQ(behind.cmbAttacker.ListCount(), 0);
        EXPECT_TRUE(behind.cmbAttacker.Enabled);
        EXPECT_EQ(behind.cmbDefender.ListCount(), 0);
        EXPECT_EQ(attackerHandText(behind.lblAttackerHand), "");
        EXPECT_EQ(defenderHandText(behind.lblDefenderHand), "");
        EXPECT_EQ(drawText(behind.lblDraw), drawText(before.lblDraw));
        EXPECT_EQ(behind.fmCasualty, before.fmCasualty);
    }
    EXPECT_EQ(shown.boards.back(), session.state());
}

// Only what a user can do is done: a choice on a closed list, or of an item it does not hold,
// plays nothing and draws no number.
TEST_F(SessionTest, AChoiceNoUserCouldMakePlaysNothing) {
    EXPECT_FALSE(session.choose(0));  // before any deal: the list is empty
    prompts.reply({"2", "1", "3", "2"});
    random.addPlainShuffle();
    ASSERT_TRUE(session.Draw());
    EXPECT_FALSE(session.choose(2));
    EXPECT_FALSE(session.choose(-1));
    for (int face : kScriptedExchangeDice) {
        random.addDie(face);
    }
    ASSERT_TRUE(session.choose(0));
    ASSERT_FALSE(session.state().cmbAttacker.Enabled);
    const State lost = session.state();
    EXPECT_FALSE(session.choose(0));
    EXPECT_EQ(session.state(), lost);
    EXPECT_EQ(random.remaining(), 0u);
}

// The casualties window's buttons go through the session, and the log hears the pursuit.
TEST_F(SessionTest, ThePursuitIsToldAndTheWindowClosesOnlyAfterYes) {
    dealScripted();
    session.choose(0);
    ASSERT_TRUE(session.state().fmCasualty.loaded);
    random.addDie(kScriptedPursuitDie);
    session.pursue();
    EXPECT_EQ(session.log().line(session.log().count() - 1), kScriptedLog.back());
    EXPECT_EQ(casualties::lblLose(session.state().fmCasualty), "Loser Losses 2 Combat Units");

    prompts.answer(runtime::vbNo);
    session.closeCasualties();
    EXPECT_TRUE(session.state().fmCasualty.loaded);
    prompts.answer(runtime::vbYes);
    session.closeCasualties();
    EXPECT_FALSE(session.state().fmCasualty.loaded);
    EXPECT_EQ(prompts.questions().size(), 2u);
}

}  // namespace
}  // namespace battle::testing
