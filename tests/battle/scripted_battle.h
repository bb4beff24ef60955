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
    "Attacker Hand  2 Defender Hand 3",
    "Attacker Tactical  1 Defender Tactical  2",
    "Round  1 Attacker plays Frontal Assault",
    "Round   1 Card Frontal Assault matched play again",
    "Initiative roll 2 against Defender Tactical 2: the defender plays on",
    "Round  2defender plays Frontal Assault",
    "Round   2 Attacker matches Frontal Assault Attacker to play",
    "Initiative roll 1 against Defender Tactical 2: the defender plays on",
    "Round  3defender plays Frontal Assault",
    "Round   3  Unable to match Frontal Assault Attacker loses",
    "Initiative roll 1 against Defender Tactical 2: the attacker has lost",
    "Roll 3 against Attacker Tactical 1: no further pass",
    "No more cards to play, Attacker loses",
    "Pursue: roll 5, Loser Losses 2 Combat Units, Winner Losses 1 Combat Units",
};

}  // namespace battle::testing
