// The defender's counter-play and the attacker's answer to it.
#include "battle/battle.h"
#include "runtime/number_text.h"

namespace battle {

using runtime::NumberText;

void Battle::defenderPlay() {
    DefenderCard = "Test";
    // The card held most often wins, a later text taking a tie; Envelopment counts its copies
    // into best at once, so only a third copy of another card displaces two Envelopments.
    int best = 0;
    int nEnv = 0, nFL = 0, nFR = 0, nFA = 0, nProbe = 0, nBomb = 0;
    for (int i = 1; i <= LastSlot(DefenderCount); ++i) {
        const std::string& S = Cards.DefenderHand[i];
        if (S == kEnvelopment) {
            ++nEnv;
            if (best <= nEnv) {
                best += nEnv;
                DefenderCard = S;
            }
        } else {
            int* counter = S == kFlankLeft        ? &nFL
                           : S == kFlankRight     ? &nFR
                           : S == kFrontalAssault ? &nFA
                           : S == kProbe          ? &nProbe
                           : S == kBombard        ? &nBomb
                                                  : nullptr;
            if (counter == nullptr) {
                continue;
            }
            ++*counter;
            if (best <= *counter) {
                best += 1;
                DefenderCard = S;
            }
        }
    }

    for (int i = 1; i <= LastSlot(DefenderCount); ++i) {
        if (Cards.DefenderHand[i] == DefenderCard) {
            Cards.DefenderHand[i] = "";
            break;
        }
    }
    Cards.RoundNo = Cards.RoundNo + 1;
    s_.cmbDefender.AddItem(DefenderCard);
    SetCommentary(Compose({"Round ", NumberText(Cards.RoundNo), "defender plays ", DefenderCard}));
    Told().DefenderPlays(Round(), DefenderCard);
}

void Battle::match() {
    Matched = 0;
    for (int i = 1; i <= LastSlot(AttackerCount); ++i) {
        std::string& A = Cards.AttackerHand[i];
        if (A == DefenderCard) {
            Matched = 1;
        }
        // Morvane lets the attacker answer a Bombard with the first card it still holds, and is
        // used up there even when that card is a Bombard itself.
        bool byLeader = false;
        if (DefenderCard == kBombard && LeaderState == "a" && !A.empty()) {
            LeaderState = "x";
            Matched = 1;
            byLeader = true;
            s_.fraMorvane.SetEnabled(false);
        }
        if (Matched == 1) {
            Told().AttackerAnswers(Round(), DefenderCard, A, byLeader);
            SetCommentary(Compose({"Round  ", NumberText(Cards.RoundNo), " Attacker matches ",
                                   DefenderCard, " Attacker to play"}));
            Cards.AttackCard = A;
            A = "";
            ListAttackerHand();
            return;
        }
    }
    SetCommentary(Compose({"Round  ", NumberText(Cards.RoundNo), "  ", "Unable to match ",
                           DefenderCard, " Attacker loses"}));
    Told().AttackerCannotAnswer(Round(), DefenderCard);
    Cards.DecidingCard = DefenderCard;
    ShowCasualties();
    s_.cmbAttacker.SetEnabled(false);
}

}  // namespace battle
