// SPDX-License-Identifier: GPL-3.0-or-later
// The battle in progress, between the windows and the rules: it owns the battle's state, the
// random source, the session's list of moves, the battle log and the list of those who listen.
// Every move, live, opened, resumed or replayed, goes through the one checked executor; each
// move of the battle on the board is kept with the board after it and where its log lines end,
// so that a replay only moves a position along the list. The windows forward each of their
// handlers here, draw the state it tells them of, and talk to nothing else of the battle; tests
// and tools drive the same session with scripted prompts and dice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "battle/battle_file.h"
#include "battle/battle_log.h"
#include "battle/journal.h"
#include "battle/move.h"
#include "battle/observer_list.h"
#include "battle/situation.h"
#include "battle/state.h"
#include "runtime/preset_replies.h"
#include "runtime/prompts.h"
#include "runtime/random.h"

namespace battle {

class Session {
  public:
    Session(runtime::Prompts& prompts, std::unique_ptr<runtime::RandomSource> random);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Hears every event of the battle after the log, and is told each time the board is to be
    // shown.
    void listen(BattleObserver* listener) { listeners_.add(listener); }

    // The main window's start-up.
    void load();
    // Clears, asks, shuffles and deals; false when it ended at a reply that did not convert.
    bool Draw();
    // The same with the first questions answered by `answers`, in order, as a user would: the
    // log and the journal see an ordinary Draw.
    bool Draw(const std::vector<std::string>& answers);
    void Clear();
    // The user chose item `index` of the attacker's list: one whole exchange, kept with every
    // face it rolled. Nothing happens where no user could choose: on a disabled list, or outside
    // it.
    bool choose(int index);
    // The user set one of the leader's options; only while the frame can be used.
    void chooseLeader(Leader option);
    void viewDefender();
    void hideDefender();

    // The casualties window's buttons, and its title bar's close button.
    void pursue();
    void closeCasualties();
    void casualtiesClosed();

    // The battle on the board, or the last one dealt, as a file: its deal and every move of it,
    // wherever a replay stands. None before the first deal.
    std::optional<BattleFile> battleFile() const;
    bool hasBattle() const { return dealt_; }
    // Opens a battle: checked whole apart first, then applied move by move, so that the log and
    // every listener follow it as they follow a battle played here, and shown at its deal as a
    // replay. A file the rules do not play as it says changes nothing, and the fault is
    // returned.
    std::optional<FileError> open(const BattleFile& file);

    // Every entry of the list is told to `sink` as journal lines, before the board shows it,
    // with whether it only moves the replay's view (a step shown, or the replay left): no move
    // is made or dropped by it.
    void journalTo(std::function<void(const std::string& lines, bool view)> sink) {
        journal_ = std::move(sink);
    }
    // Applies a journal's entries again, with their own faces and decks, to where the session
    // stood; nothing is told to the journal meanwhile. At an entry that does not apply, stops
    // there and says why, with the session as the entries before it left it. A deal of the
    // earlier spelling gets what the board held filled in: `applied`, when given, receives the
    // entries that applied as this version spells them.
    std::optional<FileError> resume(const std::vector<JournalEntry>& entries,
                                    std::vector<JournalEntry>* applied = nullptr);

    // The file the battle on the board was last saved to or opened from, with the mark of what
    // it holds: the battle as it stood then and its moves. Told to the journal, so that a
    // resumed session knows it too; forgotten at the next deal, which is another battle.
    struct Kept {
        std::string path;
        std::uint64_t serial = 0;
        std::vector<Move> moves;
    };
    const std::optional<Kept>& kept() const { return kept_; }
    void keptIn(std::string path);
    // The battle on the board is no longer what its file holds: moves played since, or play
    // gone on from a step of it.
    bool changedSinceKept() const;
    // What a save over the file would no longer hold: the moves of the file after the last
    // step the battle still shares with it. None when it holds every one.
    struct Dropped {
        std::size_t moves = 0;
        std::size_t afterStep = 0;
    };
    std::optional<Dropped> droppedSinceKept() const;

    // A replay shows one step of the battle on the board: step 0 is its deal, step n the board
    // after its nth move. An opened battle starts at its deal; any other enters it by a step.
    bool replaying() const { return shown_.has_value(); }
    std::size_t replayStep() const { return shown_.value_or(0); }
    std::size_t replaySteps() const { return battleLength(); }
    void replayTo(std::size_t step);
    // What step `step` of the battle on the board was: "round 2, the attacker plays Probe".
    std::string stepWords(std::size_t step) const;
    // The step whose log line `line` is, in a replay.
    std::optional<std::size_t> stepOfLine(std::size_t line) const;
    // The log lines the step shown added, from `first` up to `end`; none out of a replay.
    struct Lines {
        std::size_t first = 0;
        std::size_t end = 0;
        bool operator==(const Lines&) const = default;
    };
    std::optional<Lines> stepLines() const;
    // The replay becomes a live battle from the step it shows: the moves after it are dropped,
    // as an undo drops them, and from there the dice are new. A card, a Pursue, Morvane's place
    // and the Casualties window's Close do the same first: they are play. View and Hide show or
    // hide the hand over the step shown, and Draw and Clear leave the replay for the live board:
    // none of them drops a move.
    void playOn();
    // What the last play on dropped comes back, and the replay shows the step it went on from;
    // what was played since is dropped in its turn. Until the next deal or save.
    bool canUndoPlayOn() const { return undo_.has_value(); }
    // The step the play on that an undo would take back went on from.
    std::size_t undoStep() const { return undo_ ? undo_->step : 0; }
    // How many moves the undo would drop: those played since the play on.
    std::size_t playedSincePlayOn() const;
    void undoPlayOn();
    // The earliest step play went on from in the battle on the board: its moves after that step
    // were played here, with new dice, not as it was dealt or opened. None when it never did.
    std::optional<std::size_t> playedOnFrom() const { return playedOnFrom_; }

    // Puts a whole board in place of the one in progress, as a test's fixture has it; the list
    // of moves starts afresh from it.
    void resume(const State& state);

    const State& state() const { return state_; }
    // A battle is on the board, undecided, with a card to play. A deal starts undecided, though
    // the rules' flag still says how the battle before it ended.
    bool inProgress() const;
    // What the attacker knows of the battle now, for the odds; and at step `step` of the battle
    // on the board.
    Situation situation() const {
        return situationAt(shown_.value_or(steps_.size() - 1), shownDefender_);
    }
    // `defenderShown`: the hand shown or hidden over the step, as View and Hide in a replay do.
    Situation situationAt(std::size_t step, std::optional<bool> defenderShown = {}) const;
    // The moves of the battle on the board, from its deal, each with the board after it. Empty
    // before the first deal.
    struct Step {
        Move move;
        State after;
        BattleLog::Mark mark;  // the log after it
    };
    const std::vector<Step>& battleSteps() const { return dealt_ ? steps_ : noSteps(); }
    // The bytes the list of moves takes, room to grow included: each move of the battle on the
    // board with the board and the log's mark after it. A battle once over keeps nothing here:
    // its moves are in the journal.
    std::size_t movesMemory() const;
    // Changes whenever the battle on the board becomes another: a deal, an opened battle, play
    // going on from a step. What was worked out for one battle is not shown for another.
    std::uint64_t battleSerial() const { return serial_; }

    const BattleLog& log() const { return log_; }
    // How many of its lines are shown: all, or in a replay those up to the step shown.
    std::size_t logShown() const { return shown_ ? steps_[*shown_].mark.lines : log_.count(); }
    // Told how many of the log's lines are to be shown: after each line added, and at each step
    // of a replay, which shows the log up to that step.
    void onLogShown(std::function<void(std::size_t)> shown) { logShown_ = std::move(shown); }

  private:
    // Prompts that first show the board as it stands: a question opens in the middle of a step.
    class ShowingPrompts : public runtime::Prompts {
      public:
        ShowingPrompts(runtime::Prompts& prompts, Session& session)
            : prompts_(prompts), session_(session) {}
        std::string InputBox(std::string_view message, std::string_view title,
                             std::string_view defaultReply) override;
        int MsgBox(std::string_view message, int style, std::string_view title) override;

      private:
        runtime::Prompts& prompts_;
        Session& session_;
    };

    static const std::vector<Step>& noSteps();
    void show() { listeners_.boardChanged(state_); }
    // A play of the user's: a replay shown ends at the step it shows.
    void live() {
        if (shown_) {
            playOn();
        }
    }
    // How many of the kept file's moves, from its deal, the battle still has.
    std::size_t sharedWithKept() const;
    // A handler that is no play: a replay shown ends at the live board, nothing dropped.
    void leaveReplay();
    // View or Hide over the step a replay shows.
    void showDefenderOver(bool shown);
    // Checks `move` on a copy of the board, then applies it and keeps it; why not, if it
    // cannot be applied, with nothing changed.
    std::optional<std::string> execute(const Move& move);
    void tell(const JournalEntry& entry) {
        if (journal_ && !resuming_) {
            journal_(journalLines(entry), entry.kind == JournalEntry::Kind::kReplay ||
                                              entry.kind == JournalEntry::Kind::kLeave);
        }
    }
    // The steps of the battle on the board: from its deal to the move that ended it, or on.
    std::size_t battleLength() const;
    void showLog(std::size_t lines) {
        if (logShown_) {
            logShown_(lines);
        }
    }

    runtime::PresetReplies presets_;
    ShowingPrompts prompts_;
    std::unique_ptr<runtime::RandomSource> random_;
    State state_;
    BattleLog log_;
    // The moves since the last deal, the deal first when `dealt_`; before any deal, those made
    // so far.
    std::vector<Step> steps_;
    bool dealt_ = false;
    // The log's length before the deal of the battle on the board.
    std::size_t firstLine_ = 0;
    std::optional<std::size_t> shown_;  // the replay's step
    // In a replay: the defender's hand as View or Hide showed it over the steps.
    std::optional<bool> shownDefender_;
    std::optional<std::size_t> playedOnFrom_;
    // What the last play on dropped, to bring back.
    struct Undo {
        std::size_t step = 0;
        std::vector<Step> dropped;
        std::optional<std::size_t> playedOnFrom;
        std::uint64_t serial = 0;
        BattleLog::Tail log;
    };
    std::optional<Undo> undo_;
    std::optional<Kept> kept_;
    std::uint64_t serial_ = 0;
    std::uint64_t serials_ = 0;  // the last serial given: an undone play on takes its old one back
    bool resuming_ = false;      // while a journal is applied again: nothing is told to it
    std::function<void(const std::string& lines, bool view)> journal_;
    std::function<void(std::size_t)> logShown_;
    ObserverList listeners_;
};

}  // namespace battle
