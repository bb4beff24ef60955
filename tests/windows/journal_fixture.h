// SPDX-License-Identifier: GPL-3.0-or-later
// The journal a killed program leaves of a session of one battle: dealt, and its first card
// played or not yet.
#pragma once

#include <memory>
#include <string>

#include "battle/journal.h"
#include "battle/session.h"
#include "tests/doubles/scripted_prompts.h"
#include "tests/doubles/scripted_random.h"

namespace windows::testing {

inline std::string aSessionJournal(bool cardPlayed) {
    runtime::ScriptedPrompts prompts;
    auto owned = std::make_unique<runtime::ScriptedRandom>();
    runtime::ScriptedRandom& random = *owned;
    battle::Session session(prompts, std::move(owned));
    session.load();
    std::string journal = battle::journalHeader("test");
    session.journalTo([&journal](const std::string& lines, bool) { journal += lines; });
    prompts.reply({"2", "1", "3", "2"});
    random.addPlainShuffle();
    EXPECT_TRUE(session.Draw());
    if (cardPlayed) {
        for (int face : {2, 1, 1, 3}) {
            random.addDie(face);
        }
        EXPECT_TRUE(session.choose(0));
    }
    return journal;
}

}  // namespace windows::testing
