// SPDX-License-Identifier: GPL-3.0-or-later
// The Review's words: each row's, and the line under the list as the review stands.
#pragma once

#include <QString>
#include <cstddef>

#include "odds/review.h"

namespace review_text {

// "Round 2: Probe 64.1%; Bombard was 71.0%", "Round 2: Probe 64.1%, the best", "Round 3: Probe
// about 64%, the best (played on)", ...
QString row(const odds::ReviewRow& row);
// What a row's figures rest on, to the hundredth of a point or with their intervals: the
// statement a player may look up behind the plain row. `seconds`: the search's budget a choice.
QString toolTip(const odds::ReviewRow& row, double seconds);
// The line under the list: what is worked out so far, or, once all are, what the rows say, in
// plain words.
QString status(const odds::Review::Progress& progress);
// Said when no card was played before the battle was decided.
QString nothingToReview();
// Said while the tab has no battle.
QString empty();

}  // namespace review_text
