#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "runtime/observer.h"
#include "scripted_battle.h"

namespace battle::testing {
namespace {

class BattleLogTest : public BattleTest {
  protected:
    void SetUp() override {
        b.SetObserver(&log);
        h.casualties.SetObserver(&log);
        b.Form_Load();
    }
    // Deals from the deck as it was built: Frontal Assaults first.
    void DealPlain(std::initializer_list<std::string> replies) {
        h.prompts.Reply(replies);
        random.AddPlainShuffle();
        b.Draw();
    }

    runtime::LogBook log;
};

TEST_F(BattleLogTest, TellsTheWholeBattleWithEveryRoll) {
    h.prompts.Reply(
        {kScriptedReplies[0], kScriptedReplies[1], kScriptedReplies[2], kScriptedReplies[3]});
    DealPlain({});
    h.lblCard.ForgetHistory();
    for (int face : kScriptedExchangeDice) {
        random.AddDie(face);
    }
    h.Choose(0);
    random.AddDie(kScriptedPursuitDie);
    h.casualties.cmdPursue_Click();
    EXPECT_EQ(log.Lines(), kScriptedLog);
    // The log heard every caption the commentary line showed, in the same order.
    Cards captions;
    for (const std::string& line : log.Lines()) {
        if (line.rfind("Round", 0) == 0 || line.rfind("No more", 0) == 0) {
            captions.push_back(line);
        }
    }
    EXPECT_EQ(h.lblCard.History(), captions);
}

TEST_F(BattleLogTest, TellsARollThatStopsTheDefender) {
    DealPlain({"3", "3", "1", "1"});
    h.lblCard.ForgetHistory();
    log.Restart();
    Dice({6, 6});
    h.Choose(0);
    EXPECT_EQ(log.Lines(),
              (Cards{"Round  1 Attacker plays Frontal Assault",
                     "Round   1 Card Frontal Assault matched play again",
                     "Initiative roll 6 against Defender Tactical 1: the defender stops",
                     "Roll 6 against Attacker Tactical 3: no further pass"}));
}

TEST_F(BattleLogTest, DrawAndClearEmptyIt) {
    DealPlain({"2", "1", "3", "2"});
    EXPECT_EQ(log.Lines().size(), 2u);
    b.ClearBattle();
    EXPECT_TRUE(log.Lines().empty());
    DealPlain({"2", "1", "3", "2"});
    Dice({6, 6});
    h.Choose(0);
    EXPECT_EQ(log.Lines().size(), 6u);
    DealPlain({"4", "1", "3", "2"});
    EXPECT_EQ(log.Lines(), (Cards{"Attacker Hand  4 Defender Hand 3",
                                  "Attacker Tactical  1 Defender Tactical  2"}));
    h.prompts.Reply({""});
    b.Draw();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(log.Text(), "");
}

TEST(LogBook, ItsTextIsOneLinePerEntry) {
    runtime::LogBook log;
    int changes = 0;
    log.OnChange([&] { ++changes; });
    log.Told("Round  1 Attacker plays Probe");
    log.Told("Roll 5 against Attacker Tactical 2: no further pass");
    EXPECT_EQ(
        log.Text(),
        "Round  1 Attacker plays Probe\nRoll 5 against Attacker Tactical 2: no further pass\n");
    log.Restart();
    EXPECT_EQ(changes, 3);
}

}  // namespace
}  // namespace battle::testing
