// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/placement.h"

#include <gtest/gtest.h>

#include "window_fixture.h"
#include "windows/main/battle_log_tab.h"
#include "windows/main/help_window.h"

namespace windows::testing {
namespace {

// Checks the geometry that puts a tool window next to the main one, first as plain rectangle
// arithmetic on made-up screens, then with the real Help window. Frames count the margins, so a
// 520 by 420 window with margins of 8 by 30 takes 528 by 450. The table expects a side with room
// for the full width, else the roomier side with the frame narrowed to it, and an overlap only
// where neither side will do.
TEST(Placement, AToolWindowGoesBesideTheMainWindowNeverOverIt) {
    const QSize size(520, 420), margins(8, 30), outer = size + margins;
    const struct {
        const char* where;
        QRect screen;
        QRect main;
        QRect frame;
    } cases[] = {
        {"room on the right", {0, 0, 1280, 800}, {10, 10, 496, 560}, {QPoint(514, 10), outer}},
        {"room on the left only", {0, 0, 1280, 800}, {700, 10, 496, 560}, {QPoint(164, 10), outer}},
        {"narrowed to the right's room",
         {0, 0, 1200, 800},
         {300, 10, 496, 560},
         {804, 10, 396, outer.height()}},
        {"narrowed to the left's room",
         {0, 0, 1200, 800},
         {404, 10, 496, 560},
         {0, 10, 396, outer.height()}},
        {"no room: at the screen's right edge",
         {0, 0, 800, 600},
         {100, 0, 496, 560},
         {QPoint(272, 0), outer}},
        {"kept above the screen's bottom",
         {0, 0, 1280, 800},
         {10, 500, 496, 200},
         {QPoint(514, 350), outer}},
        {"on a second screen",
         {1280, 0, 1280, 800},
         {1290, 10, 496, 560},
         {QPoint(1794, 10), outer}},
    };
    for (const auto& c : cases) {
        const QRect frame = placement::beside(c.main, size, c.screen, margins);
        EXPECT_EQ(frame, c.frame) << c.where;
        EXPECT_TRUE(c.screen.contains(frame)) << c.where;
        // Only the 800 wide screen is left out: past a gap of 8, 196 pixels remain on the right
        // and 92 on the left, so the frame has to overlap the main window.
        if (c.screen.width() >= 1200) {
            EXPECT_FALSE(frame.intersects(c.main)) << c.where;
        }
    }
}

TEST(Placement, KeepsAFrameOnTheScreen) {
    const QRect screen(0, 0, 1024, 768);
    // The size is kept and only the corner moves: 1024 - 274 = 750 and 768 - 190 = 578.
    EXPECT_EQ(placement::keptOn({900, 700, 274, 190}, screen), QRect(750, 578, 274, 190));
    EXPECT_EQ(placement::keptOn({-50, -20, 274, 190}, screen), QRect(0, 0, 274, 190));
    EXPECT_EQ(placement::keptOn({100, 100, 274, 190}, screen), QRect(100, 100, 274, 190));
}

// Help opens beside the main window once, then stays where the user put it.
TEST_F(WindowTest, HelpKeepsThePlaceTheUserGivesIt) {
    window.menHelp_Click();
    QWidget* help = window.helpWindow();
    // Moved off the place it opened at, so that being placed beside the main window again would
    // show as a different position.
    help->move(help->pos() + QPoint(40, 25));
    help->close();
    EXPECT_FALSE(help->isVisible());
    const QPoint place = help->pos();
    window.menHelp_Click();
    EXPECT_EQ(window.helpWindow()->pos(), place);
    EXPECT_EQ(window.helpWindow()->parentWidget(), &window);
}

}  // namespace
}  // namespace windows::testing
