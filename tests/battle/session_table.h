// SPDX-License-Identifier: GPL-3.0-or-later
// A session of its own for a test, with dice that fail loudly when drawn unscripted, keeping its
// journal; the battles the tests play on it; and the same session as another program resumes it
// from that journal.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/journal.h"
#include "battle/session.h"
#include "scripted_battle.h"
#include "tests/doubles/scripted_prompts.h"
#include "tests/doubles/scripted_random.h"

namespace battle::testing {

struct Table {
    explicit Table(bool journaled = true) {
        session.load();
        if (journaled) {
            journal = journalHeader("test");
            session.journalTo([this](const std::string& lines, bool) { journal += lines; });
        }
    }
    std::unique_ptr<runtime::ScriptedRandom> owned = std::make_unique<runtime::ScriptedRandom>();
    runtime::ScriptedRandom& random = *owned;
    runtime::ScriptedPrompts prompts;
    Session session{prompts, std::move(owned)};
    std::string journal;

    // The scripted battle: dealt, its one card played, pursued.
    void playScripted() {
        prompts.reply({"2", "1", "3", "2"});
        random.addPlainShuffle();
        ASSERT_TRUE(session.Draw());
        for (int face : kScriptedExchangeDice) {
            random.addDie(face);
        }
        ASSERT_TRUE(session.choose(0));
        random.addDie(kScriptedPursuitDie);
        session.pursue();
    }
    // Eight steps: the deal, View, Hide, View, the card, Pursue, Hide, Close.
    BattleFile playLong() {
        prompts.reply({"2", "1", "3", "2"});
        random.addPlainShuffle();
        EXPECT_TRUE(session.Draw());
        session.viewDefender();
        session.hideDefender();
        session.viewDefender();
        for (int face : kScriptedExchangeDice) {
            random.addDie(face);
        }
        EXPECT_TRUE(session.choose(0));
        random.addDie(kScriptedPursuitDie);
        session.pursue();
        session.hideDefender();
        prompts.answer(runtime::vbYes);
        session.closeCasualties();
        return *session.battleFile();
    }
    // The session as another program resumes it from the journal.
    std::unique_ptr<Table> resumed() const {
        auto again = std::make_unique<Table>();
        const ReadJournal read = readJournal(journal);
        EXPECT_FALSE(read.error) << read.error->text();
        const auto fault = again->session.resume(read.entries);
        EXPECT_FALSE(fault) << fault->text();
        return again;
    }
};

}  // namespace battle::testing
