/*
 * Ticks a harnessed editor by hand to check the two things other editor tests lean on: that
 * keyboard focus decides whether a tick advances the clocks and repaints, and that the harness's
 * pointer events land on the child under them.
 */
#include "helpers/EditorHarness.h"
#include "ui/kit/EditorClock.h"

#include <gtest/gtest.h>

// Without keyboard focus the clock stands still and nothing is repainted; with it the main page
// animates and repaints whole.
TEST (EditorTick, FocusDecidesBetweenAFrozenClockAndAFrame)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    auto& host = h.host();

    h.focused = false;
    h.tick();
    EXPECT_TRUE (e.clockFreeze.frozen);
    EXPECT_DOUBLE_EQ (e.clockFreeze.frozenSeconds, h.nowMs * 0.001);
    EXPECT_EQ (e.mainPaint.animClock, 0.0f);
    // Read through a child component, which gets the editor's frozen time and not the running one.
    const auto frozenAt = editorAnimationTime (&e.tipBar);
    host.dirty.clear(); // the first tick hid the click shield
    h.tick (3);
    EXPECT_EQ (editorAnimationTime (&e.tipBar), frozenAt);
    EXPECT_TRUE (host.dirty.isEmpty());

    h.focused = true;
    h.tick();
    EXPECT_FALSE (e.clockFreeze.frozen);
    EXPECT_DOUBLE_EQ (editorAnimationTime (&e.tipBar), h.nowMs * 0.001);
    // The animation clock moves by one tick's step only, with no catching up for the unfocused
    // ticks.
    EXPECT_FLOAT_EQ (e.mainPaint.animClock, 0.05f);
    EXPECT_TRUE (host.dirty.containsRectangle (e.getBounds()));
    // Painting hands back the area it covered and leaves nothing dirty.
    EXPECT_EQ (host.paintDirty(), e.getBounds());
    EXPECT_TRUE (host.dirty.isEmpty());
}

TEST (EditorTick, HarnessPointerReachesTheChildUnderIt)
{
    editor_harness::EditorHarness h;
    h.tick();
    EXPECT_EQ (h.componentAt ({ 700, 720 }), &h.editor().randomButton);
    EXPECT_EQ (h.componentAt ({ 600, 720 }), &h.editor().resetButton);
    // Where no child takes the pointer, the editor itself is hit.
    EXPECT_EQ (h.componentAt ({ 450, 600 }), &h.editor());

    int clicks = 0;
    // Replaces the button's own action, so the click is counted and randomises nothing.
    h.editor().randomButton.onClick = [&clicks] { ++clicks; };
    h.mouseDown ({ 720, 727 });
    h.mouseUp ({ 720, 727 });
    EXPECT_EQ (clicks, 1);
}
