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

    // Puts a whole board in place of the one in progress, as a kept board, a replay step or a
    // test's fixture has it; the record starts afresh from it.
    void resume(const State& state);

    const State& state() const { return state_; }
    // What the attacker knows of the battle now, for the odds.
    Situation situation() const;
    const BattleLog& log() const { return log_; }
    // Told after each line the log adds, with its index.
    void onLogLine(std::function<void(std::size_t)> added) { log_.onAdd(std::move(added)); }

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

    void show() { listeners_.boardChanged(state_); }
    void note(BattleFile::Action action) {
        if (file_) {
            file_->actions.push_back(std::move(action));
        }
    }

    ShowingPrompts prompts_;
    std::unique_ptr<runtime::RandomSource> random_;
    // The rules draw through this, so that each choice's numbers are written down.
    runtime::RecordingRandom recorded_;
    State state_;
    BattleLog log_;
    BattleRecord record_{state_};
    std::optional<BattleFile> file_;
    ObserverList listeners_;
};

}  // namespace battle
