// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/doubles/scripted_prompts.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace runtime;

// Scripts one reply and one answer, uses both up and checks what was recorded.
TEST(ScriptedPrompts, RecordsWhatWasAskedAndFailsWhenTheScriptRunsOut) {
    ScriptedPrompts prompts;
    prompts.reply({"5"});
    prompts.answer(vbNo);
    EXPECT_EQ(prompts.InputBox("How many", "Attacker", "1"), "5");
    EXPECT_EQ(prompts.MsgBox("Quit?", 36, "Halvory"), vbNo);
    EXPECT_EQ(prompts.inputs(),
              (std::vector<ScriptedPrompts::Asked>{{"How many", "Attacker", "1"}}));
    EXPECT_EQ(prompts.questions(),
              (std::vector<ScriptedPrompts::Asked>{{"Quit?", "Halvory", "36"}}));
    // Both scripts are now empty, so a further question throws instead of returning a default, and
    // a test that asks too often fails at that call.
    EXPECT_THROW(prompts.InputBox("again", "Attacker", "1"), std::out_of_range);
    EXPECT_THROW(prompts.MsgBox("again", 36, "Halvory"), std::out_of_range);
}

}  // namespace
