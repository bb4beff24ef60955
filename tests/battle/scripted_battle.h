// SPDX-License-Identifier: GPL-3.0-or-later
// One short battle, scripted end to end, that both the engine's and the window's log tests
// play: two Frontal Assaults against three, the defender keeping the initiative until the
// attacker runs dry, then a pursuit.
#pragma once

#include <string>
#include <vector>

namespace battle::testing {

// The four replies; the shuffle leaves the deck as built, Frontal Assaults first.
inline const std::vector<std::string> kScriptedReplies = {"2", "1", "3", "2"};
// The dice of the attacker's one choice, then the pursuit's.
inline const std::vector<int> kScriptedExchangeDice = {2, 1, 1, 3};
inline constexpr int kScriptedPursuitDie = 5;

inline const std::vector<std::string> kScriptedLog = {
    "Battle 1",
    "Dealt: attacker 2 cards, defender 3 cards",
    "Tactical ratings: attacker 1, defender 2",
    "Attacker's hand: Frontal Assault, Frontal Assault",
    "Morvane is not played.",
    "Round 1: the attacker plays Frontal Assault",
    "Round 1: the defender answers with Frontal Assault",
    "Initiative roll 2 against Defender Tactical 2: the defender plays on",
    "Round 2: the defender plays Frontal Assault",
    "Round 2: the attacker answers with Frontal Assault",
    "Initiative roll 1 against Defender Tactical 2: the defender plays on",
    "Round 3: the defender plays Frontal Assault",
    "Round 3: the attacker cannot answer Frontal Assault: the defender wins",
    "Initiative roll 1 against Defender Tactical 2: the attacker has lost",
    "Roll 3 against Attacker Tactical 1: the exchange ends",
    "Round 3: the attacker has no card left: the defender wins",
    "Decided: the defender wins, deciding card Frontal Assault",
    "Defender's hand as dealt: Frontal Assault, Frontal Assault, Frontal Assault",
    "Pursue: roll 5, Loser Losses 2 Combat Units, Winner Losses 1 Combat Units",
};

}  // namespace battle::testing
