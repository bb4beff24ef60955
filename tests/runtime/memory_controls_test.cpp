// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/memory_controls.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace runtime;

// Drives the in-memory controls the way a form would and checks the state they report back. Each
// test builds its own controls, so no state passes between tests. In a list, adding an item drops
// the selection, so a caller must select again after the last AddItem: index 1 gives "Bombard",
// then adding "Envelopment" puts ListIndex back to -1.
TEST(MemoryList, NothingIsSelectedAfterAddItemOrClear) {
    MemoryList list;
    list.AddItem("Probe");
    list.AddItem("Bombard");
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.Text(), "");
    list.select(1);
    EXPECT_EQ(list.Text(), "Bombard");
    list.AddItem("Envelopment");
    EXPECT_EQ(list.ListIndex(), -1);
    list.select(0);
    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_THROW(list.select(0), std::out_of_range);
}

// The buttons know of each other only through the shared group, so setting b is what turns a off.
TEST(MemoryOptionButton, SettingOneClearsTheOthersOfItsGroup) {
    MemoryOptionGroup group;
    MemoryOptionButton a(group), b(group), c(group);
    a.setValue(true);
    b.setValue(true);
    EXPECT_FALSE(a.Value());
    EXPECT_TRUE(b.Value());
    EXPECT_FALSE(c.Value());
}

// Three shows give two loads: the second show finds the window loaded, and the third follows
// Unload.
TEST(MemoryWindow, LoadsOnTheFirstShowAfterStartOrUnload) {
    int loads = 0;
    MemoryWindow window([&] { ++loads; });
    window.Show();
    window.Show();
    EXPECT_EQ(loads, 1);
    window.Unload();
    EXPECT_FALSE(window.loaded());
    window.Show();
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(window.showCount(), 3);
}

TEST(ScriptedPrompts, RecordsWhatWasAskedAndFailsWhenTheScriptRunsOut) {
    ScriptedPrompts prompts;
    prompts.reply({"5"});
    prompts.answer(vbNo);
    EXPECT_EQ(prompts.InputBox("How many", "Attacker", "1"), "5");
    EXPECT_EQ(prompts.MsgBox("Quit?", 36, "Halvory"), vbNo);
    // Asked holds prompt, title, then the default reply; for MsgBox the third field is the buttons
    // number as text, here "36".
    EXPECT_EQ(prompts.inputs(),
              (std::vector<ScriptedPrompts::Asked>{{"How many", "Attacker", "1"}}));
    EXPECT_EQ(prompts.questions(),
              (std::vector<ScriptedPrompts::Asked>{{"Quit?", "Halvory", "36"}}));
    EXPECT_THROW(prompts.InputBox("again", "Attacker", "1"), std::out_of_range);
    EXPECT_THROW(prompts.MsgBox("again", 36, "Halvory"), std::out_of_range);
}

}  // namespace

namespace {

// A long headless session must not grow by every caption it writes.
TEST(MemoryLabel, KeepsItsCaptionsOnlyWhenAsked) {
    runtime::MemoryLabel label;
    label.setCaption("Round  1 Attacker plays Probe");
    EXPECT_TRUE(label.history().empty());
    // Recording starts here, so the caption set earlier stays out, while the empty one set later
    // counts as an entry.
    label.keepHistory(true);
    label.setCaption("Round   1 Card Probe matched play again");
    label.setCaption("");
    EXPECT_EQ(label.history(),
              (std::vector<std::string>{"Round   1 Card Probe matched play again", ""}));
    EXPECT_EQ(label.Caption(), "");
}

// Refilled lists reuse their strings but show only what was added since the last Clear.
TEST(MemoryList, ARefilledListShowsOnlyItsNewItems) {
    runtime::MemoryList list;
    for (const char* item : {"Bombard", "Probe", "Frontal Assault"}) {
        list.AddItem(item);
    }
    list.Clear();
    list.AddItem("Flank Left");
    EXPECT_EQ(list.ListCount(), 1);
    EXPECT_EQ(list.items(), std::vector<std::string>{"Flank Left"});
    list.select(0);
    EXPECT_EQ(list.Text(), "Flank Left");
    // Index 1 held "Probe" before the Clear; a reused string must not make it selectable again.
    EXPECT_THROW(list.select(1), std::out_of_range);
}

}  // namespace
