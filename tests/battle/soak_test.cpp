// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of random sequences of user actions on a headless battle, checking after every
// action what must always hold. A failure names the seed that replays it:
//   HALVORY_SOAK_SEED=<seed> halvory_engine_tests --gtest_filter='Soak.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>

#include "battle/captions.h"
#include "battle/casualties.h"
#include "battle/session.h"
#include "battle_fixture.h"
#include "runtime/number_text.h"
#include "tests/doubles/scripted_prompts.h"
#include "tests/doubles/scripted_random.h"

namespace battle::testing {
namespace {

using runtime::NumberText;

// The seeded stream, counting what it gives: the same seed, the same battle.
class CountedRandom : public runtime::SeededRandom {
  public:
    using SeededRandom::SeededRandom;
    // Counted before the draw is passed on, so act() can compare drawn() before and after a Draw
    // and tell a full deal from a cancelled one.
    float RandomUniform() override {
        ++drawn_;
        return SeededRandom::RandomUniform();
    }
    std::uint64_t drawn() const { return drawn_; }

  private:
    std::uint64_t drawn_ = 0;
};

// A user at the prompts: good replies, bad ones, Cancel; and Yes or No at a question.
class RandomUser : public runtime::Prompts {
  public:
    explicit RandomUser(std::mt19937& dice) : dice_(dice) {}

    // The plan is looked at first, then the number of questions, then chance. After eight replies
    // in one Draw the ninth question gets an empty reply, which Draw takes as Cancel, so a run of
    // refused replies cannot keep it asking for ever.
    std::string InputBox(std::string_view message, std::string_view, std::string_view) override {
        // Gives 300 once and then switches the plan, so the next question and those after it are
        // cancelled.
        if (plan_ == Plan::ThreeHundredThenCancel) {
            plan_ = Plan::Cancel;
            return "300";
        }
        if (plan_ == Plan::Cancel || ++asked_ > 8) {
            return "";
        }
        // What is bad depends on the question: "4" is too high for a rating here but within the 1
        // to 16 used for a hand, and "0" is within the defender's rating range. The empty entry is
        // the same reply as Cancel.
        static const std::string bad[] = {"0",   "17",    "-1",   "4",     "",     "abc",
                                          "1e3", "0x10",  "2.5.", "99999", "-",    " ",
                                          "1,5", "32768", "+-1",  "3.5",   "16.5", "0.4"};
        if (pick(4) == 0) {
            return bad[pick(std::size(bad))];
        }
        // Ranges by question: the defender's rating runs 0 to 3, another tactical rating 1 to 3,
        // and the rest 1 to 16. For the defender, pick(3 - 0 + 1) gives 0 to 3, so both ends can
        // come up.
        const bool tactical = message.find("Tactical") != std::string::npos;
        const int lowest = message == "Defender Tactical Rating" ? 0 : 1;
        const int highest = tactical ? 3 : 16;
        const int value = lowest + static_cast<int>(pick(highest - lowest + 1));
        // The same value in several spellings: 2 may be typed as "2", " 2 ", "+2", "2.0" or "2.4".
        // The longest, such as " 16 " or "16.4", fits the 16 bytes of reply with room to spare.
        static const char* dressing[] = {"%d", " %d ", "+%d", "%d.0", "%d.4"};
        char reply[16];
        std::snprintf(reply, sizeof reply, dressing[pick(std::size(dressing))], value);
        return reply;
    }

    int MsgBox(std::string_view, int, std::string_view) override {
        return pick(2) == 0 ? runtime::vbYes : runtime::vbNo;
    }

    enum class Plan { Random, ThreeHundredThenCancel, Cancel };
    // Must come before each Draw: plan_ and asked_ outlive the Draw that used them, and a plan
    // left at Cancel would cancel the following one too.
    void startDraw(Plan plan) {
        plan_ = plan;
        asked_ = 0;
    }

  private:
    // The distribution includes both its ends, hence n - 1. n must be at least 1: with 0 the
    // subtraction wraps round to the largest size_t, so callers pick from a list only once they
    // know it is not empty.
    std::size_t pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(dice_);
    }

    // The Soak's own generator, by reference. Actions and replies come from one stream, so an
    // added, removed or reordered pick() changes what a given seed plays from there on.
    std::mt19937& dice_;
    Plan plan_ = Plan::Random;
    int asked_ = 0;
};

const std::set<std::string> kCardTexts = {kFrontalAssault, kFlankLeft,   kFlankRight,
                                          kProbe,          kEnvelopment, kBombard};

// "Test" passes for a card only in the captions that allow it, which the caller says with orTest.
bool isCard(const std::string& text, bool orTest) {
    return kCardTexts.count(text) == 1 || (orTest && text == "Test");
}

// True when `caption` is one the rules write, at round `round`.
bool isCommentary(const std::string& caption, double round) {
    if (caption.empty() || caption == "No more cards to play, Attacker loses") {
        return true;
    }
    const std::string n = NumberText(round);
    // The spacing is part of what is checked: some forms have two spaces after "Round", and one
    // has none before "defender". Tidying these strings would make the check refuse captions the
    // rules write.
    const struct {
        std::string prefix, suffix;
        bool orTest;
    } forms[] = {
        {"Round " + n + " Attacker plays ", "", false},
        {"Round  " + n + " Card ", " matched play again", false},
        {"Round " + n + " Cannot match ", ", Attacker wins", false},
        {"Round " + n + "defender plays ", "", true},
        {"Round  " + n + " Attacker matches ", " Attacker to play", false},
        {"Round  " + n + "  Unable to match ", " Attacker loses", true},
    };
    for (const auto& form : forms) {
        // Strictly longer, so at least one character is left between prefix and suffix for the
        // card, and the size subtractions below cannot wrap.
        if (caption.size() > form.prefix.size() + form.suffix.size() &&
            caption.compare(0, form.prefix.size(), form.prefix) == 0 &&
            caption.compare(caption.size() - form.suffix.size(), form.suffix.size(), form.suffix) ==
                0) {
            // What remains once both ends are cut off, such as "Probe", must be a card's whole
            // name. A form whose ends match but whose middle is no card does not end the search.
            const std::string card = caption.substr(
                form.prefix.size(), caption.size() - form.prefix.size() - form.suffix.size());
            if (isCard(card, form.orTest)) {
                return true;
            }
        }
    }
    return false;
}

bool isLossCaption(const std::string& caption, const std::string& head) {
    if (caption == head) {
        return true;
    }
    // Losses run from 0 to 4 units. One unit may be spelt in the singular only for the loser; the
    // winner's caption keeps "Combat Units" even for 1. The head alone, with no number, was
    // accepted above.
    for (int units = 0; units <= 4; ++units) {
        if (caption == head + NumberText(units) + " Combat Units" ||
            (head == "Loser Losses" && units == 1 && caption == head + " 1 Combat Unit")) {
            return true;
        }
    }
    return false;
}

// A session that asks nothing and never rolls: what a reopened battle or a resumed journal
// plays must come from the file.
struct Apart {
    // Nothing is scripted here, neither replies nor dice, so a reopened or resumed battle that
    // tried to ask or roll would be noticed instead of quietly playing something new.
    Apart() { session.load(); }
    runtime::ScriptedPrompts prompts;
    Session session{prompts, std::make_unique<runtime::ScriptedRandom>()};
};

// The board without what no scan reads: hand slots past the counts keep whatever earlier
// battles left there.
State seenBoard(State state) {
    // Works on the copy passed by value, so the session's board is untouched. With a last slot of
    // 5, indexes 0 to 5 stay and clearing starts at 6. The hands held in the labels are cut to the
    // same counts as those in Cards.
    for (Hand* hand : {&state.Cards.AttackerHand, &state.Cards.DefenderHand,
                       &state.lblAttackerHand.cards, &state.lblDefenderHand.cards}) {
        const bool attacker =
            hand == &state.Cards.AttackerHand || hand == &state.lblAttackerHand.cards;
        const int count = lastSlot(attacker ? state.AttackerCount : state.DefenderCount);
        std::fill(hand->begin() + count + 1, hand->end(), Card());
    }
    return state;
}

// Takes the lines from first up to but not including last, so a count of lines can be passed as
// last.
std::vector<std::string> logLines(const BattleLog& log, std::size_t first, std::size_t last) {
    std::vector<std::string> lines;
    for (std::size_t i = first; i < last; ++i) {
        lines.emplace_back(log.line(i));
    }
    return lines;
}

class Soak {
  public:
    // random_ is bound to the generator before owned_ is moved into the session. The object itself
    // does not move, so the reference stays good while the session lives, but owned_ is null
    // afterwards and must not be used.
    explicit Soak(std::uint64_t seed, bool keepFiles = false)
        : dice_(seed),
          user_(dice_),
          owned_(std::make_unique<CountedRandom>(seed ^ 0x5EEDull)),
          random_(*owned_),
          session_(user_, std::move(owned_)),
          keepFiles_(keepFiles) {
        session_.load();
        if (keepFiles_) {
            journal_ = journalHeader("soak");
            // Lines are appended as they come, so journal_ is at any moment what another program
            // would find. The callback holds this, so a Soak must stay where it was built.
            session_.journalTo([this](const std::string& lines, bool) { journal_ += lines; });
        }
    }

    void Run(int actions) {
        // An ASSERT in a helper leaves only that helper, so the loop has to ask for failures
        // itself. The remaining checks of the failing step still run before it stops.
        for (int step = 0; step < actions && !::testing::Test::HasFailure(); ++step) {
            act(step);
            check(step);
            if (keepFiles_) {
                reopen(step);
                resume(step);
                kept(step);
            }
        }
    }

  private:
    std::size_t pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(dice_);
    }

    void act(int step) {
        // Read again after Draw for the new hand, so b has to stay a reference to the session's
        // live board; a copy would record the hand of the battle before.
        const State& b = session_.state();
        switch (pick(10)) {
            case 0:
            case 1:
            case 2: {
                last_ = "Draw";
                user_.startDraw(pick(12) == 0 ? RandomUser::Plan::ThreeHundredThenCancel
                                              : RandomUser::Plan::Random);
                const auto before = random_.drawn();
                session_.Draw();
                // A Draw cancelled at its questions draws no number and leaves the lists empty,
                // which is what check() expects when inBattle_ is false.
                inBattle_ = random_.drawn() != before;  // the shuffle ran: a full deal
                if (inBattle_) {
                    // Refilled only by a full deal. The replay and undo branches turn inBattle_ on
                    // again without touching these counts, so they must last until the next deal.
                    dealt_.clear();
                    for (int i = 1; i <= b.DefenderCount; ++i) {
                        ++dealt_[std::string(b.Cards.DefenderHand[i].Text())];
                    }
                }
                lastRound_ = 0;
                break;
            }
            case 3:
                last_ = "Clear";
                session_.Clear();
                inBattle_ = false;
                lastRound_ = 0;
                break;
            case 4:
            case 5:
            case 6:
                last_ = "Choose";
                // The session refuses a choice on a closed list by itself; asking first keeps to
                // what a user can do and keeps pick() from being called with 0.
                if (b.cmbAttacker.Enabled && b.cmbAttacker.ListCount() > 0) {
                    session_.choose(static_cast<int>(pick(b.cmbAttacker.ListCount())));
                }
                break;
            case 7:
                last_ = "Leader";
                if (b.fraMorvaneEnabled) {
                    const Leader options[] = {Leader::kNotPlayed, Leader::kWithAttacker,
                                              Leader::kWithDefender};
                    session_.chooseLeader(options[pick(3)]);
                }
                break;
            case 8:
                last_ = "View or Hide";
                if (pick(2) == 0) {
                    session_.viewDefender();
                } else {
                    session_.hideDefender();
                }
                break;
            case 9:
                // The tests run left to right, so without files no number is drawn here. With a
                // battle and files, a quarter of these actions save or undo, a third of the
                // remaining three quarters replay, and half fall through to the casualties window.
                if (keepFiles_ && session_.hasBattle() && pick(4) == 0) {
                    // Saved to its file, or what play on dropped brought back.
                    if (pick(2) == 0) {
                        last_ = "Save";
                        // The step number makes each save's name its own, so resume() would notice
                        // a journal that still named an earlier save.
                        session_.keptIn("/soak/battle " + std::to_string(step) + ".halvory");
                    } else if (session_.canUndoPlayOn()) {
                        last_ = "Undo Play On";
                        session_.undoPlayOn();
                        // Undo may land on a step with no cards to choose from or on another
                        // round, so both marks are read from the board instead of being carried
                        // over.
                        inBattle_ = session_.state().cmbAttacker.ListCount() > 0;
                        lastRound_ = session_.state().Cards.RoundNo;
                    }
                    break;
                }
                if (keepFiles_ && session_.hasBattle() && pick(3) == 0) {
                    // A replay: a step of the battle shown, then play on from it, or not yet.
                    last_ = "Replay";
                    // Steps count from 0, so the last one that can be shown is replaySteps() - 1,
                    // the same range reopen() walks.
                    session_.replayTo(pick(session_.replaySteps()));
                    if (pick(2) == 0) {
                        last_ = "Replay and play on";
                        session_.playOn();
                    }
                    inBattle_ = session_.state().cmbAttacker.ListCount() > 0;
                    // Going back may lower the round, say from 3 to 1. Without this, check() would
                    // take that for a round running backwards.
                    lastRound_ = session_.state().Cards.RoundNo;
                    break;
                }
                if (b.fmCasualty.loaded) {
                    last_ = pick(2) == 0 ? "Pursue" : "Close";
                    if (last_ == "Pursue") {
                        session_.pursue();
                    } else {
                        session_.closeCasualties();
                    }
                }
                break;
        }
        (void)step;
    }

    void check(int step) {
        const State& b = session_.state();
        // Said only when an assertion fails.
        const auto where = [&] {
            return "after action " + std::to_string(step) + " (" + last_ + ")";
        };

        // The deck is only ever reordered, never used up: the counts add up to 15 + 14 + 14 + 7 +
        // 7 + 7 = 64. Slot 0 is skipped because the cards start at 1.
        const std::pair<const std::string*, int> composition[] = {
            {&kFrontalAssault, 15}, {&kFlankLeft, 14},  {&kFlankRight, 14},
            {&kProbe, 7},           {&kEnvelopment, 7}, {&kBombard, 7}};
        int counted = 0;
        for (const auto& [card, count] : composition) {
            const int found = static_cast<int>(std::count(b.Deck.begin() + 1, b.Deck.end(), *card));
            ASSERT_EQ(found, count) << *card << " " << where();
            counted += found;
        }
        // With each count already matched, counted is 64, so this holds the table above to
        // kDeckSize.
        ASSERT_EQ(counted, kDeckSize) << where();

        const std::string commentary = commentaryText(b.lblCard);
        ASSERT_TRUE(isCommentary(commentary, b.Cards.RoundNo))
            << '"' << commentary << "\" at round " << b.Cards.RoundNo << " " << where();
        if (b.fmCasualty.shows > 0) {
            const std::string lose = casualties::lblLose(b.fmCasualty);
            const std::string win = casualties::lblWin(b.fmCasualty);
            ASSERT_TRUE(isLossCaption(lose, "Loser Losses")) << lose << " " << where();
            ASSERT_TRUE(isLossCaption(win, "Winner Losses")) << win << " " << where();
        }

        // Without a battle only the empty list is promised. The hand checks below would be reading
        // counts that belong to no current deal.
        if (!inBattle_) {
            ASSERT_EQ(b.cmbAttacker.ListCount(), 0) << where();
            return;
        }
        ASSERT_GE(b.AttackerCount, 1) << where();
        ASSERT_LE(b.AttackerCount, 16) << where();
        ASSERT_GE(b.DefenderCount, 1) << where();
        ASSERT_LE(b.DefenderCount, 16) << where();

        // A played card leaves an empty slot, and the list must show the rest in hand order: slots
        // holding Probe, nothing, Bombard give the list Probe, Bombard.
        std::vector<std::string> held;
        for (int i = 1; i <= b.AttackerCount; ++i) {
            if (!b.Cards.AttackerHand[i].empty()) {
                held.emplace_back(b.Cards.AttackerHand[i].Text());
            }
        }
        ASSERT_EQ(items(b.cmbAttacker), held) << where();

        std::map<std::string, int> played;
        for (const std::string& card : items(b.cmbDefender)) {
            if (card != "Test") {
                ++played[card];
            }
        }
        for (const auto& [card, count] : played) {
            // A card the defender was never dealt is looked up as 0, so showing it even once
            // fails.
            ASSERT_LE(count, dealt_[card])
                << card << " was never dealt to the defender that often " << where();
        }

        ASSERT_GE(b.Cards.RoundNo, lastRound_) << where();
        lastRound_ = b.Cards.RoundNo;
    }

    // The battle saved now reopens, at every step, to the board and the log it had there.
    void reopen(int step) {
        if (!session_.hasBattle()) {
            return;
        }
        const std::string where = "after action " + std::to_string(step) + " (" + last_ + ")";
        // Goes through the written text and not the BattleFile in memory, so the spelling and the
        // reading of it are tested along with the replay.
        const std::string written = writeBattleFile(*session_.battleFile());
        const ReadBattle read = readBattleFile(written);
        ASSERT_TRUE(read.file) << read.error.text() << " " << where << "\n" << written;
        Apart apart;
        const auto fault = apart.session.open(*read.file);
        ASSERT_FALSE(fault) << fault->text() << " " << where << "\n" << written;
        const auto& steps = session_.battleSteps();
        ASSERT_EQ(apart.session.replaySteps(), session_.replaySteps()) << where;
        const BattleLog& log = session_.log();
        const std::size_t header = log.currentBattle();
        for (std::size_t k = 0; k < session_.replaySteps(); ++k) {
            apart.session.replayTo(k);
            // Compared through seenBoard because the reopened session never played the earlier
            // battles whose cards may still lie in the unused slots.
            ASSERT_EQ(seenBoard(apart.session.state()), seenBoard(steps[k].after))
                << "step " << k << " " << where << "\n"
                << written;
            // From the battle's title line up to the log's length when step k was done, so lines
            // of later steps are left out.
            std::vector<std::string> lines = logLines(log, header, steps[k].mark.lines);
            // The reopened session holds one battle and numbers it 1, while this one may be, say,
            // the seventh of the evening.
            lines.front() = "Battle 1";
            // Where play went on from a step is the session's, not the battle's.
            lines.erase(std::remove_if(lines.begin(), lines.end(),
                                       [](const std::string& line) {
                                           return line.rfind("Played on from step ", 0) == 0;
                                       }),
                        lines.end());
            ASSERT_EQ(logLines(apart.session.log(), 0, apart.session.logShown()), lines)
                << "step " << k << " " << where;
        }
    }

    // What a save over the battle's file would lose is said exactly when its moves are not all
    // still the battle's, and the mark shows exactly when the battle is not what the file holds.
    void kept(int step) {
        const auto& file = session_.kept();
        if (!file) {
            return;
        }
        const std::string where = "after action " + std::to_string(step) + " (" + last_ + ")";
        const auto spelt = [](const std::vector<Move>& moves) {
            std::string text;
            for (const Move& move : moves) {
                text += moveLines(move);
            }
            return text;
        };
        const std::string saved = spelt(file->moves);
        const std::string now = spelt(session_.battleFile()->moves);
        // The saved moves must be the beginning of the present ones. Saved A B C and now A B C D:
        // nothing dropped, but changed. Now A B X: dropped and changed. Now A B C: neither.
        ASSERT_EQ(session_.droppedSinceKept().has_value(), now.rfind(saved, 0) != 0) << where;
        ASSERT_EQ(session_.changedSinceKept(), now != saved) << where;
    }

    // The journal as it stands resumes to the same board, log and replay.
    void resume(int step) {
        const std::string where = "after action " + std::to_string(step) + " (" + last_ + ")";
        const ReadJournal read = readJournal(journal_);
        ASSERT_FALSE(read.error) << read.error->text() << " " << where;
        // The journal is read between actions, when its last entry has to be whole.
        ASSERT_FALSE(read.torn) << where;
        Apart apart;
        const auto fault = apart.session.resume(read.entries);
        ASSERT_FALSE(fault) << fault->text() << " " << where << "\n" << journal_;
        // Compared whole, without seenBoard: the journal replays the earlier battles too, so even
        // the cards left in unused slots must come out the same.
        ASSERT_EQ(apart.session.state(), session_.state()) << where;
        ASSERT_EQ(logLines(apart.session.log(), 0, apart.session.log().count()),
                  logLines(session_.log(), 0, session_.log().count()))
            << where;
        ASSERT_EQ(apart.session.replaying(), session_.replaying()) << where;
        ASSERT_EQ(apart.session.replayStep(), session_.replayStep()) << where;
        ASSERT_EQ(apart.session.kept().has_value(), session_.kept().has_value()) << where;
        if (session_.kept()) {
            ASSERT_EQ(apart.session.kept()->path, session_.kept()->path) << where;
            ASSERT_EQ(apart.session.changedSinceKept(), session_.changedSinceKept()) << where;
        }
        ASSERT_EQ(apart.session.canUndoPlayOn(), session_.canUndoPlayOn()) << where;
        // Written out again, the entries are the journal, line for line.
        ASSERT_EQ(journalText("soak", read.entries), journal_) << where;
    }

    // Members are built in this order, not in the order of the constructor's list. user_ needs
    // dice_, random_ needs owned_, and session_ needs user_ and takes owned_ last, so moving a
    // declaration can break construction.
    std::mt19937 dice_;
    RandomUser user_;
    std::unique_ptr<CountedRandom> owned_;
    CountedRandom& random_;
    Session session_;
    const bool keepFiles_;
    std::string journal_;
    // Tells check() whether to expect cards on the board. It is the test's own record, so an
    // action that deals, clears or changes the step shown must set it.
    bool inBattle_ = false;
    std::map<std::string, int> dealt_;
    // The highest round seen since the last deal, Clear or jump to another step; check() raises it
    // as play goes on.
    double lastRound_ = 0;
    std::string last_;
};

// Reads the variable as a decimal number; text that does not start with one gives 0. Without the
// variable each run gets a seed from the system.
std::uint64_t baseSeed() {
    if (const char* text = std::getenv("HALVORY_SOAK_SEED")) {
        return std::strtoull(text, nullptr, 10);
    }
    return std::random_device{}();
}

TEST(Soak, TwentyThousandRandomSequencesKeepEveryRule) {
    const std::uint64_t base = baseSeed();
    // Printed first, so that even a run that aborts can be replayed.
    std::printf("soak seed %llu: replay with HALVORY_SOAK_SEED=%llu\n",
                static_cast<unsigned long long>(base), static_cast<unsigned long long>(base));
    std::fflush(stdout);
    // A generator of its own for the lengths, drawn once per sequence. The length of sequence 5
    // depends on the five draws before it, so a replay starts again from the base seed, not from
    // base + 5.
    std::mt19937 lengths(static_cast<std::mt19937::result_type>(base));
    for (int sequence = 0; sequence < 20'000 && !::testing::Test::HasFailure(); ++sequence) {
        SCOPED_TRACE("replay with HALVORY_SOAK_SEED=" + std::to_string(base) + " (sequence " +
                     std::to_string(sequence) + ")");
        Soak soak(base + static_cast<std::uint64_t>(sequence));
        // Between 1 and 60 actions.
        soak.Run(1 + static_cast<int>(lengths() % 60));
    }
}

// Every battle the rules can play, saved after every action, reopens to the same board, lists,
// captions, Casualties window and log at each of its steps; and the journal, as it stands after
// every action, resumes to the same session.
TEST(Soak, EveryBattleSavedAfterEveryActionReopensAndEveryJournalResumes) {
    const std::uint64_t base = baseSeed();
    std::printf("soak seed %llu: replay with HALVORY_SOAK_SEED=%llu\n",
                static_cast<unsigned long long>(base), static_cast<unsigned long long>(base));
    std::fflush(stdout);
    std::mt19937 lengths(static_cast<std::mt19937::result_type>(base));
    // Far fewer sequences than above, and shorter ones, because after each action the battle is
    // reopened at all its steps and the whole journal is played again.
    for (int sequence = 0; sequence < 1'500 && !::testing::Test::HasFailure(); ++sequence) {
        SCOPED_TRACE("replay with HALVORY_SOAK_SEED=" + std::to_string(base) + " (sequence " +
                     std::to_string(sequence) + ")");
        // Passing true keeps the journal and also lets act() save, replay, play on and undo, which
        // the plain soak never does.
        Soak soak(base + static_cast<std::uint64_t>(sequence), true);
        soak.Run(1 + static_cast<int>(lengths() % 40));
    }
}

}  // namespace
}  // namespace battle::testing
