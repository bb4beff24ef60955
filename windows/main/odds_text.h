// SPDX-License-Identifier: GPL-3.0-or-later
// The words and figures of the Odds tab, made from what the odds have found so far: each row's
// cells, the interval column's heading and the status line.
#pragma once

#include <QString>

#include "odds/odds_job.h"

namespace odds_text {

// The table's columns. How many battles each row rests on is in the status line, not a column:
// at 14 points every column then still fits beside the battle on a screen 1280 pixels wide.
enum Column { kCard, kChance, kInterval, kAttackerLoses, kDefenderLoses, kColumns };

// The headings, on two lines so that the figures, not the words, set the columns' widths; the
// interval column names what it holds when the figures are exact.
QString heading(int column, bool exact);
// The widest text each column will hold.
QString widest(int column);
// One cell of a row with its mark.
QString cell(const odds::Row& row, odds::Progress::Mark mark, int column);
// The status line under the table.
QString status(const odds::Progress& progress);
// What the figures assume of the attacker's later cards with the hand hidden: the fixed rule of
// the simulations, until a search has worked out the best later play from what the attacker
// sees, or failing that the look-ahead rule.
enum class LaterCards { kFixedRule, kBest, kLookAhead };
// What the figures are, in plain words: the attacker's chance with each card now, where the
// defender's hand comes from, and what is assumed of the later cards. `seenBefore`: the hand is
// known from an earlier View, though hidden now.
QString assumes(bool defenderInView, LaterCards later = LaterCards::kFixedRule,
                bool seenBefore = false);
// The same stated exactly, for the tooltip behind it.
QString assumesInDetail(bool defenderInView, LaterCards later = LaterCards::kFixedRule,
                        bool seenBefore = false);

}  // namespace odds_text
