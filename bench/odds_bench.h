// SPDX-License-Identifier: GPL-3.0-or-later
// The situation the odds' benchmarks measure: a 16-card hand in the first round of a 16-against-
// 16 battle, both ratings 3.
#pragma once

#include "battle/situation.h"

battle::Situation sixteenAgainstSixteen();
