// SPDX-License-Identifier: GPL-3.0-or-later
// The Review's words: each row's, and the line under the list as the review stands.
#pragma once

#include <QString>
#include <cstddef>

#include "odds/review.h"

namespace review_text {

// "Round 2: Probe 64.1%; Bombard was 71.0%", "Round 2: Probe 64.1%, the best", ...
QString row(const odds::ReviewRow& row);
// The line under the list: what is worked out so far, or what the rows say once all are.
QString status(std::size_t done, std::size_t rows);
// Said when no card was played before the battle was decided.
QString nothingToReview();
// Said while the tab has no battle.
QString empty();

}  // namespace review_text
