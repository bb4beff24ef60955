// SPDX-License-Identifier: GPL-3.0-or-later
// A whole battle on in-memory controls: the session and the casualties rules wired together as
// the two windows wire them, for tests, benchmarks and any tool without a screen.
#pragma once

#include "battle/casualties.h"
#include "battle/session.h"
#include "runtime/memory_controls.h"

namespace battle {

struct HeadlessBattle {
    // The prompts are the scripted ones below unless `user` answers them.
    explicit HeadlessBattle(runtime::RandomSource& random, runtime::Prompts* user = nullptr);
    HeadlessBattle(const HeadlessBattle&) = delete;
    HeadlessBattle& operator=(const HeadlessBattle&) = delete;

    // What the user does: choose the attacker's item `index` (the list's Click follows).
    void choose(int index);

    runtime::MemoryLabel lblCard;
    runtime::MemoryLabel lblDraw;
    runtime::MemoryLabel lblAttackerHand;
    runtime::MemoryLabel lblDefenderHand;
    runtime::MemoryList cmbAttacker;
    runtime::MemoryList cmbDefender;
    runtime::MemoryFrame fraMorvane;
    runtime::MemoryOptionGroup leaderOptions;
    runtime::MemoryOptionButton optMN{leaderOptions};
    runtime::MemoryOptionButton optMA{leaderOptions};
    runtime::MemoryOptionButton optMD{leaderOptions};
    runtime::MemoryWindow fmCasualty;
    runtime::MemoryLabel lblLose;
    runtime::MemoryLabel lblWin;
    runtime::ScriptedPrompts prompts;
    Session session;
    CardsModule& cards = session.cards();
    Battle& battle = session.engine();
    Casualties casualties;
};

}  // namespace battle
