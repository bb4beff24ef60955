// SPDX-License-Identifier: GPL-3.0-or-later
// The Battle Log: the whole session's story, told the way a careful umpire writes it down, one
// line for each event, every battle under its own header. It keeps the defender's hand to itself
// until the battle is decided. The lines sit end to end in one buffer, so a session of 10,000
// battles costs little more than its text, and adding a line costs the same at any length.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/observer.h"

namespace battle {

class BattleLog : public BattleObserver {
  public:
    std::size_t count() const { return ends_.size(); }
    // The bytes the log holds for its lines, room to grow included.
    std::size_t memory() const {
        return text_.capacity() + ends_.capacity() * sizeof(std::size_t) + hidden_.capacity();
    }
    std::string_view line(std::size_t index) const;
    // The first line of the battle on the board now: its header, or the log's start before any
    // deal.
    std::size_t currentBattle() const { return battleStart_; }
    // Lines `first` to `last` (exclusive), each ended by a line feed.
    std::string text(std::size_t first, std::size_t last) const;
    std::string text() const { return text(0, count()); }
    // Told after each line added, with its index.
    void onAdd(std::function<void(std::size_t)> added) { added_ = std::move(added); }
    // Told when the log goes back to one it was, with how many lines it holds now.
    void onRewind(std::function<void(std::size_t)> rewound) { rewound_ = std::move(rewound); }
    // Where the log stands: enough to take it back there, as play going on from a replay's step
    // does.
    struct Mark {
        std::size_t lines = 0;
        std::size_t battleStart = 0;
        int battles = 0;
        bool onBoard = false;
        std::string hidden;
    };
    Mark mark() const { return {count(), battleStart_, battles_, onBoard_, hidden_}; }
    // Drops every line after `kept`, which must be a mark of this log, and tells who listens.
    void rewind(const Mark& kept);
    // The lines after `from`, a mark of this log, with the mark after them: what a rewind to
    // `from` would drop, to be put back.
    struct Tail {
        std::string text;
        std::vector<std::size_t> lengths;
        Mark end;
    };
    Tail tail(const Mark& from) const;
    // Back to `from`, then the lines of `tail` after it, as they were; tells who listens.
    void restore(const Mark& from, const Tail& tail);

    // Play went on from a replay's step `step` (counted from 0), with new dice.
    void playedOn(std::size_t step);

    void cleared() override;
    void dealt(const Deal& deal) override;
    void leaderPlaced(Leader state) override;
    void attackerPlays(int round, Card card) override;
    void defenderAnswers(int round, Card card, Card answer, bool byLeader) override;
    void defenderCannotAnswer(int round, Card card) override;
    void initiativeRoll(int roll, int rating, bool playsOn, bool lost) override;
    void defenderPlays(int round, Card card) override;
    void attackerAnswers(int round, Card card, Card answer, bool byLeader) override;
    void attackerCannotAnswer(int round, Card card) override;
    void attackerOutOfCards(int round) override;
    void furtherPassRoll(int roll, int rating, bool again) override;
    void decided(Side winner, Card decidingCard) override;
    void pursued(int roll, std::string_view loser, std::string_view winner) override;

  private:
    void add(std::initializer_list<std::string_view> pieces);
    // One side's answer to a card, by the same card or by the leader's leave.
    void answers(const char* side, int round, Card card, Card answer, bool byLeader);

    std::string text_;
    std::vector<std::size_t> ends_;
    std::size_t battleStart_ = 0;
    int battles_ = 0;
    // A deal is on the board: a Clear now clears something worth telling.
    bool onBoard_ = false;
    // The defender's hand as dealt, told once the battle is decided.
    std::string hidden_;
    std::function<void(std::size_t)> added_;
    std::function<void(std::size_t)> rewound_;
};

}  // namespace battle
