// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/step_words.h"

namespace battle {

std::string stepWords(const Move& move, const State& before) {
    using Kind = Move::Kind;
    switch (move.kind) {
        case Kind::kDeal:
            return "the deal";
        case Kind::kClear:
            return "the board cleared";
        case Kind::kCancelled:
            return "a Draw cancelled";
        // Any value but the two sides, a default one included, reads as not played.
        case Kind::kLeader:
            return move.leader == Leader::kWithAttacker   ? "Morvane with the attacker"
                   : move.leader == Leader::kWithDefender ? "Morvane with the defender"
                                                          : "Morvane not played";
        case Kind::kPlay:
            // `before` still holds the round count from ahead of this play, hence the one added: 1
            // there reads "round 2". The cast keeps decimals out of the text.
            return "round " + std::to_string(static_cast<int>(before.Cards.RoundNo) + 1) +
                   ", the attacker plays " + std::string(move.card.Text());
        case Kind::kView:
            return "the defender's hand shown";
        case Kind::kHide:
            return "the defender's hand hidden";
        case Kind::kPursue:
            // Only the first face is told; with none kept the roll reads 0, since front() needs a
            // face.
            return "Pursue, roll " + std::to_string(move.faces.empty() ? 0 : move.faces.front());
        case Kind::kClose:
            return "the Casualties window closed";
    }
    // Reached only by a kind without a case above, which gets no words.
    return {};
}

}  // namespace battle
