// SPDX-License-Identifier: GPL-3.0-or-later
// The battle in progress, between the windows and the rules: it owns the battle's state, the
// random source, the record of each choice with the numbers it drew, the battle log and the list
// of those who listen. The windows forward each of their handlers here, draw the state it tells
// them of, and talk to nothing else of the battle; tests and tools drive the same session with
// scripted prompts and dice.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "battle/battle_file.h"
#include "battle/battle_log.h"
#include "battle/battle_record.h"
#include "battle/observer_list.h"
#include "battle/situation.h"
#include "battle/state.h"
#include "runtime/prompts.h"
#include "runtime/random.h"
#include "runtime/recording_random.h"

namespace battle {

class Session {
  public:
    Session(runtime::Prompts& prompts, std::unique_ptr<runtime::RandomSource> random);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Hears every event of the battle after the log and the record, and is told each time the
    // board is to be shown.
    void listen(BattleObserver* listener) { listeners_.add(listener); }

    // The main window's start-up.
    void load();
    // Asks, shuffles and deals; false when it ended at a reply that did not convert.
    bool Draw();
    void Clear();
    // The user chose item `index` of the attacker's list: one whole exchange, recorded with
    // every number it drew and what it showed. Nothing happens where no user could choose: on a
    // disabled list, or outside it.
    bool choose(int index);
    // The user set one of the leader's options; only while the frame can be used.
    void chooseLeader(Leader option);
    void viewDefender();
    void hideDefender();

    // The casualties window's buttons, and its title bar's close button.
    void pursue();
    void closeCasualties();
    void casualtiesClosed();

    // The battle on the board, or the last one dealt, as a file: its deal and every action
    // since, with what it rolled and what the defender did. None before the first deal.
    const std::optional<BattleFile>& battleFile() const { return file_; }
    // Opens a battle: checked whole by playing it apart first, then dealt on the board and
    // played again through the handlers with its own faces, so that the log, the record and
    // every listener follow it as they follow a battle played here. A file the rules do not
    // play as it says changes nothing, and the fault is returned.
    std::optional<FileError> open(const BattleFile& file);

    // Every handler that changes something is told to `sink` as a journal record, before the
    // board shows its result.
    void journalTo(std::function<void(const std::string&)> sink) { journal_ = std::move(sink); }
    // Plays a journal's records through the handlers again, with their own dice and deals, to
    // where the session stood; nothing is told to the journal meanwhile. False, with the
    // session as it stood, at a record no user could have made there.
    std::optional<FileError> resume(const std::vector<JournalRecord>& records);

    // An opened battle is replayed: it shows its first step, the deal, and goes to any other;
    // each step shows the board and the log exactly as they were there. Step 0 is the deal,
    // step n the board after the file's nth action.
    bool replaying() const { return replay_.has_value(); }
    std::size_t replayStep() const { return replay_ ? replay_->step : 0; }
    std::size_t replaySteps() const { return replay_ ? replay_->logEnds.size() : 0; }
    void replayTo(std::size_t step);
    // The step whose log line `line` is, when it is one of the replayed battle's.
    std::optional<std::size_t> stepOfLine(std::size_t line) const;
    // The replay becomes a live battle from the step it shows: from there the dice are new.
    // Any other handler does the same first.
    void playOn();

    // Puts a whole board in place of the one in progress, as a kept board, a replay step or a
    // test's fixture has it; the record starts afresh from it.
    void resume(const State& state);

    const State& state() const { return state_; }
    // A battle is on the board, undecided, with a card to play.
    bool inProgress() const {
        return state_.cmbAttacker.ListCount() > 0 && state_.cmbAttacker.Enabled && !state_.decided;
    }
    // What the attacker knows of the battle now, for the odds.
    Situation situation() const;
    const BattleLog& log() const { return log_; }
    // Told after each line the log adds, with its index.
    void onLogLine(std::function<void(std::size_t)> added) { log_.onAdd(std::move(added)); }
    // Told when a replay takes the log back, with how many lines it keeps.
    void onLogRewind(std::function<void(std::size_t)> rewound) {
        log_.onRewind(std::move(rewound));
    }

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

    void show() {
        if (!quiet_) {
            listeners_.boardChanged(state_);
        }
    }
    // A handler of the user's, not of a replay: a replay shown ends at the step it shows.
    void live() {
        if (replay_ && !quiet_) {
            playOn();
        }
    }
    // The board and the log as they were after the first `steps - 1` actions of the replay.
    void rebuild(std::size_t steps);
    void note(BattleFile::Action action) {
        JournalRecord record;
        record.kind = JournalRecord::Kind::kAction;
        record.action = action;
        tell(record);
        if (file_) {
            file_->actions.push_back(std::move(action));
        }
    }
    void tell(const JournalRecord& record) {
        if (journal_ && !quiet_ && !resuming_) {
            journal_(journalLines(record));
        }
    }
    // One record of a journal, through the handlers; false where it cannot be played.
    bool play(const JournalRecord& record);

    ShowingPrompts prompts_;
    std::unique_ptr<runtime::RandomSource> random_;
    // The rules draw through this, so that each choice's numbers are written down.
    runtime::RecordingRandom recorded_;
    State state_;
    BattleLog log_;
    BattleRecord record_{state_};
    std::optional<BattleFile> file_;
    struct Replay {
        BattleFile file;
        BattleLog before;                  // the log as it was before the battle was opened
        std::vector<std::size_t> logEnds;  // the log's length after each step
        std::size_t step = 0;
    };
    std::optional<Replay> replay_;
    bool quiet_ = false;     // while a replay is being rebuilt: nothing is shown, and it goes on
    bool resuming_ = false;  // while a journal is played again: nothing is told to it
    std::function<void(const std::string&)> journal_;
    ObserverList listeners_;
};

}  // namespace battle
