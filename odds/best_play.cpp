// SPDX-License-Identifier: GPL-3.0-or-later
#include "odds/best_play.h"

#include "battle/casualties.h"
#include "odds/exchange.h"
#include "odds/hand_counts.h"
#include "odds/simulator.h"

namespace odds {

namespace {

using battle::Leader;

}  // namespace

// Packs both hands and the leader's place into 62 bits: five for each count, attacker then
// defender, six cards, then two for the place. A count above 31 would spill into its neighbour and
// let two positions share a key.
std::uint64_t Position::key() const {
    std::uint64_t key = 0;
    for (std::uint8_t code = kFirstCard; code <= kLastCard; ++code) {
        key = key << 5 | attacker[code];
        key = key << 5 | defender[code];
    }
    // Every place other than these two packs as 0, so positions that differ only there share one
    // memo entry.
    key = key << 2 | (leader == Leader::kWithAttacker   ? 1
                      : leader == Leader::kWithDefender ? 2
                                                        : 0);
    return key;
}

void addDecided(Expectation& total, double weight, bool attackerLost, Card decidingCard) {
    // Each card's average losses once: the searches add a decided run hundreds of millions of
    // times.
    static const std::array<ExpectedLosses, 9> byCard = [] {
        std::array<ExpectedLosses, 9> losses{};
        // Indexed by card code, so the table is filled for every code from 0 to 8.
        for (std::size_t code = 0; code < losses.size(); ++code) {
            losses[code] = averageLosses(static_cast<Card::Code>(code));
        }
        return losses;
    }();
    const ExpectedLosses& losses = byCard[decidingCard.code()];
    total.win += attackerLost ? 0.0 : weight;
    total.attackerLoss += weight * (attackerLost ? losses.loser : losses.winner);
    total.defenderLoss += weight * (attackerLost ? losses.winner : losses.loser);
}

void addDecided(LossShares& total, double weight, bool attackerLost, Card decidingCard) {
    total.win += attackerLost ? 0.0 : weight;
    // Each face of the pursuit die carries a sixth of the weight: a run of chance 0.3 adds 0.05 a
    // face to one share of each side. Faces with equal losses add up in the same share.
    for (int face = 1; face <= 6; ++face) {
        const battle::Losses losses = battle::calculateLosses(face, decidingCard);
        const auto loser = static_cast<std::size_t>(losses.LoserLoss);
        const auto winner = static_cast<std::size_t>(losses.WinnerLoss);
        (attackerLost ? total.attacker[loser] : total.defender[loser]) += weight / 6;
        (attackerLost ? total.defender[winner] : total.attacker[winner]) += weight / 6;
    }
}

void addLater(Expectation& total, double weight, const Expectation& later) {
    total.win += weight * later.win;
    total.attackerLoss += weight * later.attackerLoss;
    total.defenderLoss += weight * later.defenderLoss;
}

void addLater(LossShares& total, double weight, const LossShares& later) {
    total.win += weight * later.win;
    for (std::size_t loss = 0; loss < total.attacker.size(); ++loss) {
        total.attacker[loss] += weight * later.attacker[loss];
        total.defender[loss] += weight * later.defender[loss];
    }
}

// Calls best() for each undecided end, which calls this again for the cards left. A run of chance
// 0.25 that leads to a position worth 0.6 adds 0.15 to the win.
template <class Value>
Value BasicBestPlay<Value>::play(const Position& position, Card card) {
    Value total;
    // A decided run adds what its deciding card gives; the others, the best cards after.
    auto ended = [&](Run<NothingSeen>& run) {
        if (run.decided) {
            addDecided(total, run.chance, !run.enabled, run.deciding);
            return;
        }
        Position next;
        next.attacker = run.attacker;
        next.defender = run.defender;
        next.leader = run.leader;
        addLater(total, run.chance, best(next));
    };
    Exchange<NothingSeen, decltype(ended)> exchange(attackerTactical_, defenderTactical_, ended);
    Run<NothingSeen> run;
    run.attacker = position.attacker;
    run.defender = position.defender;
    run.leader = position.leader;
    exchange.choose(run, card);
    return total;
}

template <class Value>
Value BasicBestPlay<Value>::best(const Position& position) {
    const std::uint64_t key = position.key();
    if (const auto known = memo_.find(key); known != memo_.end()) {
        return known->second;
    }
    Value best;
    bool any = false;
    for (std::uint8_t code = kFirstCard; code <= kLastCard; ++code) {
        if (position.attacker[code] == 0) {
            continue;
        }
        const Value now = play(position, static_cast<Card::Code>(code));
        // Only the chance of winning chooses; losses never break a tie. Without `any`, a hand
        // whose cards all win with chance 0 would keep the empty value and lose its expected
        // losses.
        if (!any || now.win > best.win) {
            best = now;
            any = true;
        }
    }
    // Stored only now, since play() adds entries of its own meanwhile. The key leaves out the
    // tactical values, which are fixed for each object.
    memo_.emplace(key, best);
    return best;
}

// The template bodies are visible only here, so another kind of figure needs its own line, besides
// its addDecided and addLater.
template class BasicBestPlay<Expectation>;
template class BasicBestPlay<LossShares>;

}  // namespace odds
