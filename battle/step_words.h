// SPDX-License-Identifier: GPL-3.0-or-later
// What one step of a battle was, in the replay's words: "the deal", "round 2, the attacker plays
// Probe", "Pursue, roll 5".
#pragma once

#include <string>

#include "battle/move.h"
#include "battle/state.h"

namespace battle {

// The words for `move`, made on the board `before` it.
std::string stepWords(const Move& move, const State& before);

}  // namespace battle
