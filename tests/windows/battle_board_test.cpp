// SPDX-License-Identifier: GPL-3.0-or-later
// The board draws a battle's state as it is: captions as plain text broken at character 13, and
// lists with the rules' own selection, whatever the combo box would do by itself.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <string>
#include <vector>

#include "battle/rules.h"
#include "windows/main/battle_board.h"

namespace {

// Gives null when no child label has that object name, and the tests use the result unchecked, so
// a renamed label crashes them instead of failing an expectation.
QLabel* label(BattleBoard& board, const char* name) {
    return board.findChild<QLabel*>(QString::fromLatin1(name));
}

TEST(BattleBoard, CaptionsBreakAtCharacterThirteenAndAreNeverMarkup) {
    BattleBoard board;
    battle::State state;
    state.AttackerCount = 5;
    state.DefenderCount = 4;
    state.AttackerTactical = 2;
    state.DefenderTactical = 1;
    battle::layOut(state);
    state.lblCard = {battle::Commentary::kAttackerPlays, 1, battle::Card::kProbe};
    board.draw(state);
    EXPECT_EQ(label(board, "lblDraw")->text(),
              "Attacker Hand  5 Defender Hand 4\nAttacker Tactical  2 Defender Tactical  1\n"
              "Play Attacker Card");
    EXPECT_EQ(label(board, "lblCard")->text(), "Round  1 Attacker plays Probe");
    // QLabel's default, AutoText, would guess at rich text and could swallow a caption's angle
    // brackets as tags.
    EXPECT_EQ(label(board, "lblCard")->textFormat(), Qt::PlainText);
}

TEST(BattleBoard, ListsShowTheRulesSelectionAndTheirDrawingChoosesNothing) {
    BattleBoard board;
    // Connected before the first draw, so the count at the end covers both draws.
    QSignalSpy chosen(&board, &BattleBoard::cardChosen);
    auto* list = board.findChild<QComboBox*>(QStringLiteral("cmbAttacker"));
    battle::State state;
    state.cmbAttacker.AddItem(battle::Card::kBombard);
    state.cmbAttacker.AddItem(battle::Card::kProbe);
    board.draw(state);
    EXPECT_EQ(list->count(), 2);
    // A QComboBox selects its first item by itself when filled from empty, so -1 holds only if
    // drawing puts the rules' selection back.
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(list->currentText(), "");

    state.cmbAttacker.Clear();
    state.cmbAttacker.AddItem(battle::Card::kEnvelopment);
    state.cmbAttacker.Enabled = false;
    board.draw(state);
    // One, not three: a second draw replaces the earlier items instead of adding to them.
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(list->itemText(0), "Envelopment");
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_FALSE(list->isEnabled());
    // Refilling the list and resetting its index must not pass for a player's choice.
    EXPECT_EQ(chosen.count(), 0);
}

// A list drawn again takes out and puts in only the items that differ from what it shows: a
// card played or drawn is one item, a list of another hand is filled anew. Each row gives the
// cards before and after, and how many items go out and come in.
TEST(BattleBoard, ListsChangeOnlyTheItemsThatDiffer) {
    using battle::Card;
    struct Change {
        std::vector<Card::Code> before, after;
        int out, in;
    };
    const Card::Code B = Card::kBombard, E = Card::kEnvelopment, L = Card::kFlankLeft,
                     R = Card::kFlankRight, P = Card::kProbe;
    const Change kChanges[] = {
        {{B, E, L, P}, {B, L, P}, 1, 0},  // one played from the middle
        {{B, E, L, P}, {E, L, P}, 1, 0},  // the first
        {{B, E, L, P}, {B, E, L}, 1, 0},  // the last
        {{B, B, P}, {B, P}, 1, 0},        // one of two the same
        {{B, P}, {B, E, P}, 0, 1},        // one put back, as a step back does
        {{B, E, L, P}, {R, P}, 3, 1},     // another hand with the last card the same
        {{B, E}, {L, R, P}, 2, 3},        // another hand
        {{B, E, L}, {B, E, L}, 0, 0},     // the same
        {{B, E}, {}, 2, 0},               // the last played
        {{}, {P, B}, 0, 2},               // dealt
    };
    for (const Change& change : kChanges) {
        BattleBoard board;
        auto* list = board.findChild<QComboBox*>(QStringLiteral("cmbAttacker"));
        battle::State state;
        for (Card::Code card : change.before) {
            state.cmbAttacker.AddItem(card);
        }
        board.draw(state);
        QSignalSpy out(list->model(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy in(list->model(), &QAbstractItemModel::rowsInserted);
        state.cmbAttacker.Clear();
        std::vector<std::string> expected;
        for (Card::Code card : change.after) {
            state.cmbAttacker.AddItem(card);
            expected.emplace_back(Card(card).Text());
        }
        board.draw(state);
        std::vector<std::string> shown;
        shown.reserve(static_cast<std::size_t>(list->count()));
        for (int i = 0; i < list->count(); ++i) {
            shown.push_back(list->itemText(i).toStdString());
        }
        const auto rows = [](const QSignalSpy& spy) {
            int rows = 0;
            for (const QList<QVariant>& signal : spy) {
                rows += signal.at(2).toInt() - signal.at(1).toInt() + 1;
            }
            return rows;
        };
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(rows(out), change.out) << ::testing::PrintToString(expected);
        EXPECT_EQ(rows(in), change.in) << ::testing::PrintToString(expected);
        EXPECT_EQ(list->currentIndex(), -1);
    }
}

}  // namespace
