// SPDX-License-Identifier: GPL-3.0-or-later
#include "odds/plan.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/casualties.h"
#include "battle/situation.h"
#include "odds/hand_counts.h"
#include "odds/simulator.h"

namespace odds {

namespace {

// Values a battle before the deal in two ways, both ending in PlanFigures. exactPlan walks each
// attacker hand and each defender hand the remaining cards allow, sums the searched results
// weighted by deals, and divides by the number of deals at the end. simulatePlan deals random
// hands, plays them out and adds to a PlanTally; tallies from separate runs are merged with add,
// and figures turns the sums into estimates with intervals. The tally and the random source belong
// to the caller, so nothing is kept here between calls.
constexpr double kZ = 1.959964;  // the 95% interval's
// Two openings' chances of one hand closer than this share of its deals are the same chance,
// summed two ways.
constexpr double kLevel = 1e-12;

Estimate exactly(double value) {
    return {value, value, value};
}

// The mean of `n` values whose sum and sum of squares are given, with its interval.
Estimate meanOf(double sum, double squares, long n, double least, double most) {
    // With no values the mean is unknown, so the interval spans the whole range the caller allows.
    if (n == 0) {
        return {0, least, most};
    }
    const double count = static_cast<double>(n);
    const double mean = sum / count;
    // The sample variance from the two sums; rounding can take the difference slightly below zero,
    // which would make the square root NaN, hence the max. For the values 1 and 3, sum 4 and
    // squares 10 give mean 2 and variance (10 - 2 * 4) / 1 = 2, so half is 1.96 * sqrt(2 / 2) =
    // 1.96.
    const double variance =
        n > 1 ? std::max(0.0, (squares - count * mean * mean) / (count - 1)) : 0.0;
    const double half = kZ * std::sqrt(variance / count);
    return {mean, std::max(least, mean - half), std::min(most, mean + half)};
}

// The Wilson interval of `wins` in `n`.
Estimate chanceOf(long wins, long n) {
    if (n == 0) {
        return {0, 0, 1};
    }
    const double count = static_cast<double>(n);
    const double p = static_cast<double>(wins) / count;
    // The centre is drawn from p towards one half, more strongly when n is small. For 50 wins in
    // 100 it stays at 0.5 and half is about 0.096, giving 0.404 to 0.596.
    const double centre = (p + kZ * kZ / (2 * count)) / (1 + kZ * kZ / count);
    const double half =
        kZ * std::sqrt(p * (1 - p) / count + kZ * kZ / (4 * count * count)) / (1 + kZ * kZ / count);
    // At 0 wins or n wins that end of the interval is exactly 0 or 1 in theory; setting it
    // outright keeps rounding from moving it. No wins in 10 gives 0 to about 0.28.
    return {p, wins == 0 ? 0.0 : std::max(0.0, centre - half),
            wins == n ? 1.0 : std::min(1.0, centre + half)};
}

}  // namespace

// Both ends of each range are accepted. exactPlan and simulatePlan do not call this, so a caller
// checks a question first.
bool PlanQuestion::valid() const {
    const auto within = [](int n, int least, int most) { return n >= least && n <= most; };
    return within(attackerCount, 1, 16) && within(attackerTactical, 1, 3) &&
           within(defenderCount, 1, 16) && within(defenderTactical, 0, 3) &&
           (leader == battle::Leader::kNotPlayed || leader == battle::Leader::kWithAttacker ||
            leader == battle::Leader::kWithDefender);
}

// Goes by play alone, not by exact: an exact plan asked for with the rule is described as playing
// by the rule.
std::string playInWords(const PlanFigures& figures) {
    return figures.play == PlanPlay::kBestFirstCard
               ? "its best first card, its only choice: the one that wins most over every "
                 "deal its hand may meet"
               : "by a rule at every choice, the first included: the card of which the fewest "
                 "copies can still be in the defender's hand";
}

double PlanFigures::precision() const {
    return exact ? 0.0 : win.halfWidth();
}

std::optional<PlanFigures> exactPlan(const PlanQuestion& question, PlanPlay play,
                                     const std::stop_token& stop) {
    const std::array<int, 9> pool = deckCounts();
    BasicBestPlay<LossShares> search(question.attackerTactical, question.defenderTactical);
    LossShares total;
    double deals = 0;
    for (const HandCounts& attacker : everyHand(pool, question.attackerCount)) {
        // The defender can hold only what this attacker hand leaves, so the list of defender hands
        // is made anew for each attacker hand.
        std::array<int, 9> rest = pool;
        for (std::size_t code = 0; code < rest.size(); ++code) {
            rest[code] -= attacker.counts[code];
        }
        const std::vector<HandCounts> defenders = everyHand(rest, question.defenderCount);
        // Each card the hand may open with, over every defender hand.
        std::vector<std::pair<Card, LossShares>> openings;
        double handDeals = 0;
        // Goes by card code, not by card, so two copies of one card make a single opening.
        for (std::uint8_t code = kFirstCard; code <= kLastCard; ++code) {
            if (attacker.counts[code] == 0) {
                continue;
            }
            LossShares opening;
            // Each opening meets the same defender hands, so the total is the same each time;
            // without the reset it would grow with the number of openings.
            handDeals = 0;
            for (const HandCounts& defender : defenders) {
                if (stop.stop_requested()) {
                    // The sums cover only part of the deals at this point, so they are dropped
                    // rather than returned.
                    return std::nullopt;
                }
                Position position;
                position.attacker = attacker.counts;
                position.defender = defender.counts;
                position.leader = question.leader;
                addLater(opening, defender.deals,
                         search.play(position, static_cast<Card::Code>(code)));
                handDeals += defender.deals;
            }
            openings.emplace_back(static_cast<Card::Code>(code), opening);
        }
        // The positions of one hand are of little use to the next.
        search.forget();
        const Card chosen =
            play == PlanPlay::kRule ? fewestPossible(attacker.counts, rest) : Card();
        // Stays null only if no opening matches; a hand of at least one card always gives the
        // best-card choice something to take.
        const LossShares* taken = nullptr;
        for (const auto& [card, opening] : openings) {
            // A card ahead of another only by the sums' rounding is level with it: the first
            // in the hand's order is taken.
            if (play == PlanPlay::kRule
                    ? card == chosen
                    : taken == nullptr || opening.win > taken->win + kLevel * handDeals) {
                // The binding is a reference, so this points into openings, which does not change
                // again before taken is used below.
                taken = &opening;
            }
        }
        // The opening is already weighted by the defender's deals, so it needs only the
        // attacker's. An attacker hand of 6 deals whose opening wins 40 of 100 adds 240 to the
        // wins and 600 to deals, a chance of 0.4.
        addLater(total, attacker.deals, *taken);
        deals += attacker.deals * handDeals;
    }
    PlanFigures figures;
    figures.exact = true;
    figures.play = play == PlanPlay::kRule ? PlanPlay::kRule : PlanPlay::kBestFirstCard;
    figures.win = exactly(total.win / deals);
    double attackerMean = 0, defenderMean = 0;
    for (std::size_t loss = 0; loss <= kMostLoss; ++loss) {
        figures.attackerLosses[loss] = exactly(total.attacker[loss] / deals);
        figures.defenderLosses[loss] = exactly(total.defender[loss] / deals);
        // The mean is each loss times its share: shares of 0.5, 0.25 and 0.25 for losses 0, 1 and
        // 2 give 0.75.
        attackerMean += static_cast<double>(loss) * total.attacker[loss] / deals;
        defenderMean += static_cast<double>(loss) * total.defender[loss] / deals;
    }
    figures.attackerLoss = exactly(attackerMean);
    figures.defenderLoss = exactly(defenderMean);
    return figures;
}

// Adding the squares as well as the sums lets figures() compute the variance over all the battles
// together, with no need to keep the batches apart.
void PlanTally::add(const PlanTally& other) {
    battles += other.battles;
    wins += other.wins;
    attackerLoss += other.attackerLoss;
    attackerLossSquares += other.attackerLossSquares;
    defenderLoss += other.defenderLoss;
    defenderLossSquares += other.defenderLossSquares;
    for (std::size_t loss = 0; loss <= kMostLoss; ++loss) {
        attackerShare[loss] += other.attackerShare[loss];
        attackerShareSquares[loss] += other.attackerShareSquares[loss];
        defenderShare[loss] += other.defenderShare[loss];
        defenderShareSquares[loss] += other.defenderShareSquares[loss];
    }
}

// Can be called at any time: an empty tally gives value 0 with the widest intervals, 0 to
// kMostLoss for the means and 0 to 1 for the shares.
PlanFigures PlanTally::figures() const {
    PlanFigures figures;
    figures.play = PlanPlay::kRule;
    figures.battles = battles;
    figures.win = chanceOf(wins, battles);
    figures.attackerLoss = meanOf(attackerLoss, attackerLossSquares, battles, 0, kMostLoss);
    figures.defenderLoss = meanOf(defenderLoss, defenderLossSquares, battles, 0, kMostLoss);
    for (std::size_t loss = 0; loss <= kMostLoss; ++loss) {
        figures.attackerLosses[loss] =
            meanOf(attackerShare[loss], attackerShareSquares[loss], battles, 0, 1);
        figures.defenderLosses[loss] =
            meanOf(defenderShare[loss], defenderShareSquares[loss], battles, 0, 1);
    }
    return figures;
}

void simulatePlan(const PlanQuestion& question, long battles, runtime::RandomSource& random,
                  PlanTally& tally) {
    battle::DeckSlots built;
    battle::BuildDeck(built);
    std::array<Card, battle::kDeckSize> deck{};
    // The first slot is left out of the copy; the deck is indexed from 0 from here on.
    std::copy(built.begin() + 1, built.end(), deck.begin());
    const auto dealt = static_cast<std::size_t>(question.attackerCount) +
                       static_cast<std::size_t>(question.defenderCount);
    Situation situation;
    situation.defenderCount = question.defenderCount;
    situation.attackerTactical = question.attackerTactical;
    situation.defenderTactical = question.defenderTactical;
    situation.leader = question.leader;
    std::vector<Card> defender;
    for (long battle = 0; battle < battles; ++battle) {
        // A uniform deal: the first cards of a shuffle, the attacker's then the defender's.
        for (std::size_t i = 0; i < dealt; ++i) {
            const auto left = static_cast<float>(deck.size() - i);
            // Picks a place from i to the end. The product is a float and may round up to the full
            // count, so the min keeps the index inside the deck. The deck is not put back in order
            // between battles, as this shuffle is uniform from any starting order.
            const auto pick = std::min(deck.size() - 1,
                                       i + static_cast<std::size_t>(random.RandomUniform() * left));
            std::swap(deck[i], deck[pick]);
        }
        const auto split = deck.begin() + question.attackerCount;
        situation.attackerDealt.assign(deck.begin(), split);
        std::sort(situation.attackerDealt.begin(), situation.attackerDealt.end());
        situation.attackerList = situation.attackerDealt;
        defender.assign(split, deck.begin() + static_cast<long>(dealt));
        std::sort(defender.begin(), defender.end());

        Simulator simulator(situation);
        simulator.replayWith(defender);
        // policyChoice gives a place in the attacker's list, and List turns it into the card that
        // playOut opens with.
        const Card first = simulator.state().cmbAttacker.List(simulator.policyChoice());
        const Outcome outcome = simulator.playOut(first, random);

        ++tally.battles;
        tally.wins += outcome.attackerWins ? 1 : 0;
        std::array<double, kMostLoss + 1> attacker{}, defenderShares{};
        double attackerLoss = 0, defenderLoss = 0;
        // All six faces are averaged instead of rolling one, which takes the die's chance out of
        // the spread. If the attacker loses 1 on two faces and 0 on four, its loss is 1/3 and its
        // shares are 2/3 at 0 and 1/3 at 1.
        for (int face = 1; face <= 6; ++face) {
            const battle::Losses losses = battle::calculateLosses(face, outcome.decidingCard);
            const double a = outcome.attackerWins ? losses.WinnerLoss : losses.LoserLoss;
            const double d = outcome.attackerWins ? losses.LoserLoss : losses.WinnerLoss;
            // The loss itself is the index, so it must lie between 0 and kMostLoss.
            attacker[static_cast<std::size_t>(a)] += 1.0 / 6;
            defenderShares[static_cast<std::size_t>(d)] += 1.0 / 6;
            attackerLoss += a / 6;
            defenderLoss += d / 6;
        }
        tally.attackerLoss += attackerLoss;
        // The square is taken of the battle's average, not of each face, because one battle counts
        // as one value in meanOf.
        tally.attackerLossSquares += attackerLoss * attackerLoss;
        tally.defenderLoss += defenderLoss;
        tally.defenderLossSquares += defenderLoss * defenderLoss;
        for (std::size_t loss = 0; loss <= kMostLoss; ++loss) {
            tally.attackerShare[loss] += attacker[loss];
            tally.attackerShareSquares[loss] += attacker[loss] * attacker[loss];
            tally.defenderShare[loss] += defenderShares[loss];
            tally.defenderShareSquares[loss] += defenderShares[loss] * defenderShares[loss];
        }
    }
}

}  // namespace odds
