// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/start_watch.h"

#include <gtest/gtest.h>

namespace {

// Every case ends with this message. Its last sentence supplies the list that the "no platform
// named bogus" lines repeat, "wayland-egl, offscreen, xcb, wayland", without the closing full stop
// and newline.
const QString kFatal = QStringLiteral(
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: "
    "wayland-egl, offscreen, xcb, wayland.\n");

// What the toolkit says as each start fails, as Qt 6.4 on Debian says it.
TEST(PlatformFailure, NamesTheDisplayTriedAndWhatToDo) {
    // "Could not load ... even though it was found" means the plugin is there but could not start.
    // The cases for a missing platform use "Could not find" instead, and that difference decides
    // which reason the line gives.
    const QString xcbFailed = QStringLiteral(
        "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.");
    const QString waylandFailed = QStringLiteral(
        "Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found.");
    // Each case pairs what was said with the displays named at the time, because the same messages
    // lead to different advice. A failed Wayland start suggests xcb when :0 is named, and a
    // desktop when no X display is.
    const struct {
        // In order of arrival: when Wayland fails before X, the line reports them in that order,
        // joined by "then".
        QStringList said;
        // The X display, the Wayland display, and whether XDG_RUNTIME_DIR is set. An empty Wayland
        // name is reported as wayland-0, while an empty X name is reported as DISPLAY not being
        // set.
        DisplayNames displays;
        // The whole line, compared exactly, so any change of wording in platformFailure has to be
        // made here too.
        std::string line;
    } cases[] = {
        {{"could not connect to display :999", xcbFailed, kFatal},
         {":999", "", true},
         "halvory: cannot open a window: no X server at :999; run it on a desktop, or name a "
         "running X server with DISPLAY"},
        {{"Failed to create wl_display (No such file or directory)", waylandFailed, kFatal},
         {"", "", true},
         "halvory: cannot open a window: no Wayland compositor at wayland-0; run it on a "
         "desktop, or name a running X server with DISPLAY"},
        {{"Failed to create wl_display (No such file or directory)", waylandFailed, kFatal},
         {":0", "wayland-1", true},
         "halvory: cannot open a window: no Wayland compositor at wayland-1; set "
         "QT_QPA_PLATFORM=xcb to use the X server at :0"},
        {{"Failed to create wl_display (No such file or directory)", waylandFailed,
          "could not connect to display ", xcbFailed, kFatal},
         {"", "nothere", false},
         "halvory: cannot open a window: no Wayland compositor at nothere (XDG_RUNTIME_DIR is "
         "not set), then no X server (DISPLAY is not set); run it on a desktop, or name a "
         "running X server with DISPLAY"},
        {{"Could not find the Qt platform plugin \"bogus\" in \"\"", kFatal},
         {":0", "", true},
         "halvory: cannot open a window: no platform named bogus (there are: wayland-egl, "
         "offscreen, xcb, wayland); set QT_QPA_PLATFORM=xcb to use the X server at :0"},
        // No display of any kind: no other platform can work either.
        {{"Could not find the Qt platform plugin \"bogus\" in \"\"", kFatal},
         {"", "", true},
         "halvory: cannot open a window: no platform named bogus (there are: wayland-egl, "
         "offscreen, xcb, wayland); run it on a desktop, or name a running X server with "
         "DISPLAY"},
        {{"Could not find the Qt platform plugin \"bogus\" in \"\"", kFatal},
         {"", "wayland-1", true},
         "halvory: cannot open a window: no platform named bogus (there are: wayland-egl, "
         "offscreen, xcb, wayland); set QT_QPA_PLATFORM=wayland to use the compositor at "
         "wayland-1"},
        {{"Could not find the Qt platform plugin \"wayland\" in \"\"", kFatal},
         {"", "", true},
         "halvory: cannot open a window: no Wayland support installed (Debian's qt6-wayland); "
         "run it on a desktop, or name a running X server with DISPLAY"},
        {{"Could not load the Qt platform plugin \"eglfs\" in \"\" even though it was found.",
          kFatal},
         {"", "", true},
         "halvory: cannot open a window: the eglfs platform could not start; run it on a "
         "desktop, or name a running X server with DISPLAY"},
        {{kFatal},
         {"", "", true},
         "halvory: cannot open a window: no platform could start; run it on a desktop, or name "
         "a running X server with DISPLAY"},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the joined
    // messages tell which case failed.
    for (const auto& c : cases) {
        EXPECT_EQ(platformFailure(c.said, c.displays), c.line) << c.said.join('|').toStdString();
    }
}

}  // namespace
