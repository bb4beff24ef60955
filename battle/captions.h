// SPDX-License-Identifier: GPL-3.0-or-later
// The captions of the board, made from the facts the state keeps: each is the rules' pieces
// joined with nothing in between, character 13 starting a new line.
#pragma once

#include <string>

#include "battle/state.h"

namespace battle {

std::string commentaryText(const Commentary& line);
std::string drawText(const DrawSummary& summary);
// One line per card, each after a character 13.
std::string attackerHandText(const HandLabel& label);
// The same, numbered: "\r 1:  Bombard".
std::string defenderHandText(const HandLabel& label);

}  // namespace battle
