// SPDX-License-Identifier: GPL-3.0-or-later
// The words and figures of the Plan and Evening tabs: a chance with its interval, the losses,
// how the attacker plays, a chart cell.
#pragma once

#include <QString>

#include "odds/plan.h"

namespace plan_text {

// "62.4%": a tenth of a point while the interval is wider than that, else a hundredth.
QString percent(double share, bool fine);
// "The attacker wins 62.4% (95% interval 62.1% to 62.7%)", or "... 62.41%, exact".
QString win(const odds::PlanFigures& figures);
// "Expected losses: attacker 1.24 combat units (1.22 to 1.26), defender 0.87 (0.86 to 0.88)".
QString losses(const odds::PlanFigures& figures);
// "The attacker plays ..." with the rule or the best first card.
QString play(const odds::PlanFigures& figures);
// "Exact: every deal and every roll worked out." or "Simulated: 151,552 battles."
QString status(const odds::PlanFigures& figures);
// A chart cell's figure: "62.4".
QString chartCell(double chance);
// A chart cell for a tooltip or a screen reader.
QString cellInWords(int attackers, int defenders, const odds::PlanFigures* figures);
// "Morvane not played", "Morvane with the attacker", "Morvane with the defender".
QString morvane(battle::Leader leader);

}  // namespace plan_text
