// SPDX-License-Identifier: GPL-3.0-or-later
// The battle in progress, between the windows and the rules: it owns the cards module, the
// engine, the battle log, the record of each choice with the numbers it drew, and the list of
// those who listen. The windows forward each of their handlers here and talk to nothing else of
// the battle; tests and tools drive the same session over in-memory controls.
#pragma once

#include "battle/battle.h"
#include "battle/battle_log.h"
#include "battle/battle_record.h"
#include "battle/observer_list.h"
#include "battle/situation.h"
#include "runtime/controls.h"
#include "runtime/random.h"
#include "runtime/recording_random.h"

namespace battle {

class Session {
  public:
    Session(const Surface& surface, runtime::Prompts& prompts, runtime::RandomSource& random);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The main window's start-up.
    void load() { engine_.Form_Load(); }
    void Draw() { engine_.Draw(); }
    void Clear() { engine_.ClearBattle(); }
    // The user chose the attacker's selected item: one whole exchange, recorded with every
    // number it drew and what it showed.
    void choose();
    void viewDefender() { surface_.lblDefenderHand.setVisible(true); }
    void hideDefender() { surface_.lblDefenderHand.setVisible(false); }

    // What the attacker knows of the battle now, as the controls show it, for the odds.
    battle::Situation situation() const;

    Battle& engine() { return engine_; }
    CardsModule& cards() { return cards_; }
    const BattleLog& log() const { return log_; }
    BattleLog& log() { return log_; }

  private:
    Surface surface_;
    CardsModule cards_;
    // The engine draws through this, so that each choice's numbers are written down.
    runtime::RecordingRandom recorded_;
    Battle engine_;
    BattleLog log_;
    BattleRecord record_{engine_};
    ObserverList listeners_;
};

}  // namespace battle
