// SPDX-License-Identifier: GPL-3.0-or-later
// The evening: each battle of the session as the journal holds it, dealt here or opened from a
// file, resumed after a kill or played on since: its numbers, where Morvane stood, who won and
// what the first Pursue after the decision showed. It listens to the session, which hears every
// move of the journal again when a session is resumed, so it counts what the journal counts.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "battle/journal.h"
#include "battle/observer.h"

namespace battle {

struct EveningBattle {
    int attackerCount = 0;
    int attackerTactical = 0;
    int defenderCount = 0;
    int defenderTactical = 0;
    // Where Morvane stood as the first card went down: "Not played" before it.
    Leader leader = Leader::kNotPlayed;
    bool opened = false;  // from a battle file, not dealt here
    // The first choice that decided it: who won, with which card.
    std::optional<Side> winner;
    Card decidingCard;
    // Each side's combat units lost, as the first Pursue after the decision showed them.
    std::optional<int> attackerLoss;
    std::optional<int> defenderLoss;
    bool operator==(const EveningBattle&) const = default;
};

class EveningTally : public BattleObserver {
  public:
    const std::vector<EveningBattle>& battles() const { return battles_; }
    // Told after each change of the list.
    void onChange(std::function<void()> changed) { changed_ = std::move(changed); }

    void opened() override { opening_ = true; }
    void dealt(const Deal& deal) override;
    void leaderPlaced(Leader state) override;
    void decided(Side winner, Card decidingCard) override;
    void pursued(int roll, std::string_view loser, std::string_view winner) override;

  private:
    void changed() {
        if (changed_) {
            changed_();
        }
    }
    std::vector<EveningBattle> battles_;
    bool opening_ = false;
    bool placed_ = false;
    // The card the casualties window reads now: the last decided choice's.
    Card deciding_;
    std::function<void()> changed_;
};

// The evening a journal's entries hold, played through a session of their own.
std::vector<EveningBattle> eveningOf(const std::vector<JournalEntry>& entries);

}  // namespace battle
