// SPDX-License-Identifier: GPL-3.0-or-later
// Tens of thousands of seeded random user events on the real widgets: deals with odd replies,
// keys and clicks on the attacker's list, the leader's buttons, Pursue and Close, the menus, Help
// and the Battle Log opened and closed. After every event the attacker's list shows exactly the
// cards left in the attacker's hand, in slot order. A failure names the seed that replays it:
//   HALVORY_WIDGET_SOAK_SEED=<seed> halvory_window_tests --gtest_filter='WidgetSoak.*'
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <cstdio>
#include <memory>
#include <random>

#include "battle/state.h"
#include "window_fixture.h"
#include "windows/main/battle_log_tab.h"
#include "windows/main/help_window.h"

namespace windows::testing {
namespace {

// A user at the prompts: mostly good replies, some bad ones, now and then Cancel.
class RandomUser : public runtime::Prompts {
  public:
    // Holds a reference to the soak's own generator, so replies and events draw from one sequence
    // and a single seed replays both. The generator must outlive this object.
    explicit RandomUser(std::mt19937& dice) : dice_(dice) {}
    std::string InputBox(std::string_view message, std::string_view, std::string_view) override {
        static const std::string odd[] = {"",    "0",   "17", "300", "-1",    "abc",
                                          "2.5", "5\n", " 3", "1e3", "99999", "4\r\n"};
        // One reply in five is odd: out of range, not a whole number, or with stray white space
        // around it.
        if (pick(5) == 0) {
            return odd[pick(std::size(odd))];
        }
        const bool tactical = message.find("Tactical") != std::string::npos;
        // Only this exact message allows 0. Another message containing "Tactical" gets 1 to 3, and
        // the rest get 1 to 16.
        const int lowest = message == "Defender Tactical Rating" ? 0 : 1;
        const int highest = tactical ? 3 : 16;
        // Both ends are included: for the defender's tactical rating, pick(3 - 0 + 1) gives 0 to
        // 3.
        return std::to_string(lowest + static_cast<int>(pick(highest - lowest + 1)));
    }
    int MsgBox(std::string_view, int, std::string_view) override {
        return pick(2) == 0 ? runtime::vbYes : runtime::vbNo;
    }

  private:
    // Gives 0 to n - 1. n must be at least 1, since 0 - 1 wraps round to the largest size_t.
    std::size_t pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(dice_);
    }
    std::mt19937& dice_;
};

// Takes the seed from the environment to replay a run, or a fresh one when the variable is unset
// or empty. Text that is not a number reads as 0.
std::uint64_t soakSeed() {
    const QByteArray given = qgetenv("HALVORY_WIDGET_SOAK_SEED");
    return given.isEmpty() ? std::random_device{}() : given.toULongLong();
}

// Drives one real window with random events and compares the list with the engine's hand after
// each. The window, the prompts and the choice of events all follow from the one seed, so an
// added, removed or reordered draw changes what an old seed replays.
class WidgetSoak {
  public:
    // The battle's own dice get a seed derived from the same number but different from it, so they
    // do not repeat the sequence that picks the events.
    explicit WidgetSoak(std::uint64_t seed)
        : dice_(seed),
          user_(dice_),
          window_(user_, std::make_unique<runtime::SeededRandom>(seed ^ 0x5EEDull), [] {}) {
        window_.show();
        attacker_ = window_.findChild<QComboBox*>(QStringLiteral("cmbAttacker"));
    }
    bool shown() { return QTest::qWaitForWindowExposed(&window_); }

    // The assertions in check() only leave check(), so the loop itself looks for a failure and
    // stops at the first one, before later events can hide its cause.
    void Run(int events) {
        for (int event = 0; event < events && !::testing::Test::HasFailure(); ++event) {
            // Read before the event: only a higher round afterwards counts as a play, so an event
            // that leaves the round as it was or sets it back adds nothing.
            const double round = window_.state().Cards.RoundNo;
            act();
            plays_ += window_.state().Cards.RoundNo > round ? 1 : 0;
            check(event);
        }
        // The last event may have left the list open.
        attacker_->hidePopup();
    }
    // How many events played a card.
    int plays() const { return plays_; }

  private:
    std::size_t pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(dice_);
    }
    QAction* Action(const char* name) {
        return window_.findChild<QAction*>(QString::fromLatin1(name));
    }

    // Performs one event. An open list comes first, so menus and buttons are reached only while it
    // is closed. last_ is set before each step so that a failure can name it.
    void act() {
        QAbstractItemView* popup = attacker_->view();
        if (popup->isVisible()) {
            // In the open list: move, play, or close it.
            static const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up,     Qt::Key_Home,
                                           Qt::Key_End,  Qt::Key_Return, Qt::Key_Escape};
            last_ = "a key in the open list";
            // Sent to the popup's view, which handles keys while the list is open, not to the
            // combo box.
            QTest::keyClick(popup, keys[pick(std::size(keys))]);
            return;
        }
        // Sixteen equal chances: keys on the closed list take four of them and clicks on an item
        // two, as these are the ways to play a card; the others take one each.
        switch (pick(16)) {
            case 0:
                last_ = "Draw";
                Action("menDraw")->trigger();
                break;
            case 1:
                last_ = "a click on the picture";
                QTest::mouseClick(window_.findChild<QWidget*>(QStringLiteral("picHead")),
                                  Qt::LeftButton);
                break;
            case 2:
                last_ = "a right-click on the background";
                QTest::mouseClick(window_.centralWidget(), Qt::RightButton, {}, QPoint(420, 230));
                break;
            case 3:
            case 4:
            case 5:
            case 6: {
                static const Qt::Key keys[] = {Qt::Key_Down,   Qt::Key_Up,    Qt::Key_PageDown,
                                               Qt::Key_End,    Qt::Key_F,     Qt::Key_P,
                                               Qt::Key_Return, Qt::Key_Space, Qt::Key_Tab};
                last_ = "a key on the closed list";
                attacker_->setFocus();
                // Some of these keys can open the list, and the next event then finds it open. The
                // letters try the search by typing that a combo box offers.
                QTest::keyClick(attacker_, keys[pick(std::size(keys))]);
                break;
            }
            case 7:
            case 8:
                last_ = "a click on an item";
                // An empty list would make pick(0) wrap round, and a disabled one offers nothing
                // to choose.
                if (attacker_->isEnabled() && attacker_->count() > 0) {
                    clickItem(static_cast<int>(pick(attacker_->count())));
                }
                break;
            case 9: {
                static const char* options[] = {"optMN", "optMA", "optMD"};
                last_ = "a leader's button";
                QTest::mouseClick(window_.findChild<QRadioButton*>(
                                      QString::fromLatin1(options[pick(std::size(options))])),
                                  Qt::LeftButton);
                break;
            }
            case 10:
                last_ = "Pursue";
                // With the casualties window hidden the event does nothing, yet it still counts as
                // one and is still checked.
                if (window_.casualtyWindow().isVisible()) {
                    QTest::mouseClick(window_.casualtyWindow().findChild<QPushButton*>(
                                          QStringLiteral("cmdPursue")),
                                      Qt::LeftButton);
                }
                break;
            case 11:
                last_ = "Close";
                if (window_.casualtyWindow().isVisible()) {
                    QTest::mouseClick(window_.casualtyWindow().findChild<QPushButton*>(
                                          QStringLiteral("cmdClose")),
                                      Qt::LeftButton);
                }
                break;
            case 12:
                last_ = "Clear";
                Action("menClear")->trigger();
                break;
            case 13:
                last_ = "View or Hide Defender";
                Action(pick(2) == 0 ? "menDef" : "menHide")->trigger();
                break;
            case 14:
                last_ = "Help opened or closed";
                // The pointer can be null, so it is tested before the window is asked whether it
                // is visible.
                if (window_.helpWindow() != nullptr && window_.helpWindow()->isVisible()) {
                    window_.helpWindow()->close();
                } else {
                    Action("menHelp")->trigger();
                }
                break;
            // Only 15 arrives here, as the cases above cover 0 to 14.
            default:
                last_ = "the Battle Log opened or closed";
                if (window_.logTab() != nullptr && window_.logTab()->isVisible()) {
                    window_.logTab()->close();
                } else {
                    Action("menLog")->trigger();
                }
                break;
        }
    }

    // Opens the list and clicks the item's middle. The index must be below the list's count.
    void clickItem(int index) {
        attacker_->showPopup();
        QAbstractItemView* view = attacker_->view();
        // Without a window on the screen there is no place to click. The list may stay open, and
        // the next event then goes on from there.
        if (!QTest::qWaitForWindowExposed(view->window())) {
            return;
        }
        const QRect item = view->visualRect(view->model()->index(index, 0));
        // visualRect() answers in the viewport's coordinates, so the click goes to the viewport
        // and not to the view.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    }

    // The attacker's list and its hand: the dealt cards not yet played ("0" marks a cleared
    // slot), in slot order.
    void check(int event) {
        const battle::State& engine = window_.state();
        std::vector<std::string> held, listed;
        // Slots count from 1, and lastSlot() is itself included.
        for (int i = 1; i <= battle::lastSlot(engine.AttackerCount); ++i) {
            const battle::Card slot = engine.Cards.AttackerHand[i];
            if (!slot.empty() && slot != battle::Card::kCleared) {
                held.emplace_back(slot.Text());
            }
        }
        for (int i = 0; i < attacker_->count(); ++i) {
            listed.push_back(attacker_->itemText(i).toStdString());
        }
        // Compares texts and order together: a card missing, left over or out of place fails
        // alike.
        ASSERT_EQ(listed, held) << "after event " << event << ", " << last_;
        // No item may stay selected after an event, even one that has just played a card.
        ASSERT_EQ(attacker_->currentIndex(), -1) << "after event " << event << ", " << last_;
    }

    // The order of these members matters: user_ refers to dice_, and window_ is given user_, so
    // each is built after what it uses and destroyed before it.
    std::mt19937 dice_;
    RandomUser user_;
    fmHalvory window_;
    // Owned by the window and looked up once, in the constructor.
    QComboBox* attacker_ = nullptr;
    const char* last_ = "";
    int plays_ = 0;
};

TEST(WidgetSoak, ThirtyThousandRandomEventsKeepTheListAndTheHandTogether) {
    const std::uint64_t seed = soakSeed();
    // Printed before the first event and flushed, so the seed is known even if the run crashes.
    std::printf("widget soak seed %llu (HALVORY_WIDGET_SOAK_SEED=%llu replays it)\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    // Qt Test's notes on keys nobody took, and the offscreen platform's on raising, by the
    // thousand: not what this test is about.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& message) {
            // Information, critical and fatal messages still reach stderr.
            if (type != QtDebugMsg && type != QtWarningMsg) {
                std::fprintf(stderr, "%s\n", qPrintable(message));
            }
        });
    // Built after the handler is installed, so what the window says while it is being made is
    // filtered too.
    WidgetSoak soak(seed);
    ASSERT_TRUE(soak.shown());
    soak.Run(30000);
    qInstallMessageHandler(previous);
    // The events did play battles, not only knock on a closed list.
    EXPECT_GT(soak.plays(), 1000);
}

}  // namespace
}  // namespace windows::testing
