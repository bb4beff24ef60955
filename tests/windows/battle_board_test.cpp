// SPDX-License-Identifier: GPL-3.0-or-later
// The board draws a battle's state as it is: captions as plain text broken at character 13, and
// lists with the rules' own selection, whatever the combo box would do by itself.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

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

}  // namespace
