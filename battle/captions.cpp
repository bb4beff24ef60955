// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/captions.h"

#include <initializer_list>
#include <string_view>

#include "runtime/number_text.h"

namespace battle {

namespace {

using runtime::NumberChars;

// A carriage return with no line feed: code that splits these captions has to look for this
// character alone.
constexpr std::string_view kNewLine = "\r";

// Copies every piece into a string of its own, so views of temporaries need to last only until the
// call returns.
std::string join(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces) {
        text.append(piece);
    }
    return text;
}

}  // namespace

std::string commentaryText(const Commentary& line) {
    // A named local, because the views handed to join() point into its characters. The number
    // brings its own leading space: round 3 after "Round " reads "Round  3", with two spaces.
    const NumberChars round(line.round);
    const std::string_view card = line.card.Text();
    switch (line.kind) {
        case Commentary::kEmpty:
            // Leaves the switch for the empty text at the end, as a kind without a case would.
            // There is no default, so a compiler can warn when a new kind is left out.
            break;
        case Commentary::kAttackerPlays:
            return join({"Round ", round, " Attacker plays ", card});
        case Commentary::kMatchedPlayAgain:
            return join({"Round  ", round, " Card ", card, " matched play again"});
        case Commentary::kCannotMatch:
            return join({"Round ", round, " Cannot match ", card, ", Attacker wins"});
        case Commentary::kDefenderPlays:
            return join({"Round ", round, "defender plays ", card});
        case Commentary::kAttackerMatches:
            return join({"Round  ", round, " Attacker matches ", card, " Attacker to play"});
        case Commentary::kUnableToMatch:
            return join({"Round  ", round, "  ", "Unable to match ", card, " Attacker loses"});
        case Commentary::kNoMoreCards:
            return "No more cards to play, Attacker loses";
    }
    return {};
}

std::string drawText(const DrawSummary& summary) {
    switch (summary.kind) {
        case DrawSummary::kDesign:
            return "First Draw the Cards";
        case DrawSummary::kStartUp:
            return "Click on the Picture to draw the Attacker's Hand";
        case DrawSummary::kDealt:
            break;
    }
    // Only a dealt summary reads the four numbers. Counts of 6 and 4 give the first line "Attacker
    // Hand  6 Defender Hand 4".
    return join({"Attacker Hand ", NumberChars(summary.attackerCount), " Defender Hand",
                 NumberChars(summary.defenderCount), kNewLine, "Attacker Tactical ",
                 NumberChars(summary.attackerTactical), " Defender Tactical ",
                 NumberChars(summary.defenderTactical), kNewLine, "Play Attacker Card"});
}

std::string attackerHandText(const HandLabel& label) {
    std::string text;
    // Starts at 1 because slot 0 is unused, and stops at the last slot even if lines says more.
    // With lines at 0 the text is empty.
    for (int i = 1; i <= label.lines && i <= kLastHandSlot; ++i) {
        text.append(kNewLine).append(label.cards[i].Text());
    }
    return text;
}

std::string defenderHandText(const HandLabel& label) {
    std::string text;
    for (int i = 1; i <= label.lines && i <= kLastHandSlot; ++i) {
        text.append(kNewLine)
            .append(std::string_view(NumberChars(i)))
            .append(":  ")
            .append(label.cards[i].Text());
    }
    return text;
}

}  // namespace battle
