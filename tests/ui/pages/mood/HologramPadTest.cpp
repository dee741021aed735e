/*
 * Checks how the mood pad answers the mouse, its timer, the window focus and the chop lane. A
 * press or drag inside the band writes modify from x and the amount of the current wet mode from
 * y, as host gestures that must end on the parameters they began on. Timer ticks read the
 * parameters back, advance the trail and hide the strip after a change of mode, so several tests
 * call timerCallback by hand after setting a value. In CHOP, presses on the lane open, move and
 * close the sweep strip.
 */
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "tests/helpers/DesktopWindows.h"
#include "tests/helpers/EditorHarness.h"
#include "tests/helpers/HostGestureLog.h"
#include "tests/helpers/SyntheticMouse.h"
#include "tests/helpers/XServerProbe.h"
#include "ui/pages/mood/MoodXYVisualizer.h"

#include <gtest/gtest.h>

using testing_mouse::event;
using testing_mouse::left;

namespace
{
// A fresh pad on its own processor: the trail keeps history, so every test makes its own.
struct Pad
{
    explicit Pad (int w = 600, int h = 600) { pad.setBounds (0, 0, w, h); }

    float plain (const char* id) { return processor.apvts.getRawParameterValue (id)->load(); }
    // Takes the parameter's own units, such as 50 for half, and converts them because the host
    // call expects 0 to 1.
    void set (const char* id, float value)
    {
        auto* parameter = processor.apvts.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }
    void press (int x, int y) { pad.mouseDown (event (pad, { (float) x, (float) y }, left)); }
    void drag (int x, int y) { pad.mouseDrag (event (pad, { (float) x, (float) y }, left)); }
    void release (int x, int y) { pad.mouseUp (event (pad, { (float) x, (float) y })); }

    // Declared before the pad, which is built from it and has to go first.
    QuarnelleAudioProcessor processor;
    MoodXYVisualizer pad { processor };
};
} // namespace

TEST (HologramPad, DragMapsTheBandOntoModifyAndTheWetAmount)
{
    struct Case
    {
        int x, y;
        // Wet is 100 * (1 - (y - 45) / 223.8), so y 268 leaves 0.36. Positions outside are
        // clamped: x -40 gives modify 0, and y 10 gives wet 100.
        float modify, wet;
    };
    // Height 600: the band runs from y 45 (wet 100) to 268.8 (wet 0).
    const Case cases[] { { 300, 10, 50.0f, 100.0f }, { 300, 45, 50.0f, 100.0f }, { 600, 300, 100.0f, 0.0f },
                         { -40, 157, 0.0f, 49.9f },  { 150, 268, 25.0f, 0.36f } };
    for (const auto& c : cases)
    {
        // A new pad for each case, so no value is left over from the one before.
        Pad p;
        p.press (c.x, c.y);
        EXPECT_NEAR (p.plain (ParamID::moodModify), c.modify, 0.11f) << c.x << ", " << c.y;
        EXPECT_NEAR (p.plain (ParamID::moodAmtRev), c.wet, 0.11f) << c.x << ", " << c.y;
        p.release (c.x, c.y);
    }
}

TEST (HologramPad, TakesClicksOnlyInTheBandInMood)
{
    Pad p;
    const struct
    {
        // The band ends at 268.8, so row 268 is still in and 269 is out. Elsewhere the pad lets
        // the click go through to what lies below.
        int y;
        bool taken;
    } cases[] { { 44, false }, { 45, true }, { 268, true }, { 269, false }, { 500, false } };
    for (const auto& c : cases)
        EXPECT_EQ (p.pad.hitTest (300, c.y), c.taken) << c.y;
}

TEST (HologramPad, OneGesturePerParameterEndedWhereThePressBegan)
{
    Pad p;
    // Wet mode 1 puts y on the delay amount and mode 2 on the pitch amount. It is set before the
    // logs start, so they hold just the drag.
    p.set (ParamID::moodWetMode, 1.0f);
    HostGestureLog modify (*p.processor.apvts.getParameter (ParamID::moodModify));
    HostGestureLog delay (*p.processor.apvts.getParameter (ParamID::moodAmtDly));
    HostGestureLog pitch (*p.processor.apvts.getParameter (ParamID::moodAmtPit));
    HostGestureLog reverb (*p.processor.apvts.getParameter (ParamID::moodAmtRev));

    p.press (100, 100);
    p.drag (200, 150);
    // y 150 is 105 below the top of the band, which gives about 53.1.
    EXPECT_NEAR (p.plain (ParamID::moodAmtDly), 100.0f * (1.0f - 105.0f / 223.8f), 0.11f);
    // The wet mode changes mid-drag: the gesture begun on the delay amount is the one that ends.
    p.set (ParamID::moodWetMode, 2.0f);
    p.drag (220, 160);
    p.release (220, 160);

    EXPECT_TRUE (modify.isOneGesture()) << modify.events;
    EXPECT_EQ (delay.events.front(), '(');
    EXPECT_EQ (delay.events.back(), ')');
    // The pitch log may hold values but no begin or end, since no gesture was opened on that
    // parameter. An end without a begin would leave the host with unpaired calls.
    EXPECT_EQ (pitch.events.find_first_of ("()"), std::string::npos) << pitch.events;
    EXPECT_TRUE (reverb.events.empty());
    EXPECT_FALSE (p.pad.dragging);
}

// A pad that goes mid-drag (the editor closed under the mouse) ends the gestures its press began.
TEST (HologramPad, APadGoingMidDragEndsItsGestures)
{
    // The processor and the log live outside the inner block, so the log can still record what the
    // pad does as it is destroyed.
    QuarnelleAudioProcessor processor;
    HostGestureLog modify (*processor.apvts.getParameter (ParamID::moodModify));
    {
        MoodXYVisualizer pad { processor };
        pad.setBounds (0, 0, 600, 600);
        pad.mouseDown (event (pad, { 100.0f, 100.0f }, left));
        pad.mouseDrag (event (pad, { 200.0f, 150.0f }, left));
    }
    EXPECT_TRUE (modify.isOneGesture()) << modify.events;
}

TEST (HologramPad, AccentFollowsModifyAndMode)
{
    Pad p;
    const struct
    {
        // The first three rows are the colours at the ends and the middle of modify. The CHOP row
        // uses 30, which is none of these, and gets the mode's own colour.
        float modify;
        bool chop;
        juce::uint32 argb;
    } cases[] { { 0.0f, false, 0xff9f7fff }, { 50.0f, false, 0xffaef0ff }, { 100.0f, false, 0xff00d4ff }, { 30.0f, true, 0xffffbe5a } };
    for (const auto& c : cases)
    {
        p.set (ParamID::moodModify, c.modify);
        p.set (ParamID::moodMode, c.chop ? 1.0f : 0.0f);
        // No tick runs after the values are set, so the colour must not wait for one.
        EXPECT_EQ (p.pad.getAccentColour().getARGB(), c.argb) << c.modify;
    }
}

TEST (HologramPad, TrailRedrawsEverySecondTickAndEveryTickWhileDragging)
{
    Pad p;
    for (int i = 0; i < 6; ++i)
        p.pad.timerCallback();
    // Six ticks make three frames here. The six while dragging make six more, so the total below
    // is 9, and the press itself adds none.
    EXPECT_EQ (p.pad.frameCounter, 3);

    p.press (300, 100);
    for (int i = 0; i < 6; ++i)
        p.pad.timerCallback();
    EXPECT_EQ (p.pad.frameCounter, 9);
    p.release (300, 100);

    // While dragging the parameters are not read back; afterwards the point follows them again.
    p.set (ParamID::moodModify, 10.0f);
    p.pad.timerCallback();
    // One tick is enough: 10 of 100 gives 0.1 at once, without gliding there.
    EXPECT_FLOAT_EQ (p.pad.padX, 0.1f);
}

TEST (HologramPad, TicksAtTheSlowerRateAfterAHideAndShow)
{
    if (! x_server::juceConnected())
        GTEST_SKIP() << "needs an X server";
    Pad p;
    EXPECT_EQ (p.pad.tickIntervalMs(), 16);

    juce::Component window;
    window.setSize (600, 600);
    // Has to come before the window is put on the desktop, since an X error would otherwise end
    // the whole test run.
    testing_desktop::makeXErrorsNonFatal();
    window.addToDesktop (0);
    window.setVisible (true);
    window.addAndMakeVisible (p.pad);
    p.set (ParamID::moodMode, 1.0f);
    p.pad.timerCallback();
    // Opened by hand, to see that hiding the pad closes it and that showing the pad again is
    // enough to restart the ticks.
    p.pad.sweepStrip.setVisible (true);

    p.pad.setVisible (false);
    EXPECT_FALSE (p.pad.isTicking());
    EXPECT_FALSE (p.pad.sweepStrip.isVisible());
    p.pad.setVisible (true);
    EXPECT_TRUE (p.pad.isTicking());
    EXPECT_EQ (p.pad.tickIntervalMs(), 33);
    window.removeChildComponent (&p.pad);
    window.removeFromDesktop();
}

TEST (HologramPad, TheClickThatFocusesTheWindowIsSwallowed)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    e.showEnginePageNow (4);
    auto& pad = e.moodXYVisualizer;
    auto* modify = h.processor().apvts.getRawParameterValue (ParamID::moodModify);
    const float before = modify->load();

    // The shield goes up on a tick that finds the window without focus, not at the moment the
    // focus is lost.
    h.focused = false;
    const int frames = pad.frameCounter;
    pad.timerCallback();
    EXPECT_TRUE (pad.focusShield.isRaised());
    EXPECT_EQ (pad.frameCounter, frames) << "no animation while unfocused";

    h.focused = true;
    // A single focused tick leaves the shield up, so the click below is still swallowed. That
    // click lowers it, and the next one edits.
    pad.timerCallback();
    const juce::Point<float> at (20.0f, 0.3f * (float) pad.getHeight());
    pad.mouseDown (event (pad, at, left));
    pad.mouseUp (event (pad, at));
    EXPECT_EQ (modify->load(), before);
    EXPECT_FALSE (pad.focusShield.isRaised());

    pad.mouseDown (event (pad, at, left));
    pad.mouseUp (event (pad, at));
    EXPECT_NE (modify->load(), before);

    // Nine focused ticks lift the shield without a click.
    h.focused = false;
    pad.timerCallback();
    h.focused = true;
    for (int i = 0; i < 9; ++i)
        pad.timerCallback();
    EXPECT_FALSE (pad.focusShield.isRaised());
}

TEST (HologramPad, ChopCellsOpenMoveAndCloseTheStrip)
{
    Pad p (600, 600);
    p.set (ParamID::moodMode, 1.0f);
    // The pad takes over the mode on a tick, so one has to run before the lane is used.
    p.pad.timerCallback();
    const auto lane = p.pad.getChopLaneArea();
    const int y = (int) lane.getCentreY();
    // The default grid has eight cells. Pressing at a cell's centre keeps the rounding of the
    // width away from its edges.
    const int cellW = (int) (lane.getWidth() / 8.0f);
    const int x0 = (int) lane.getX() + cellW / 2;

    p.press (x0, y);
    EXPECT_TRUE (p.pad.sweepStrip.isVisible());
    EXPECT_EQ (p.pad.sweepStrip.step, 0);
    // While the strip is open the pad takes clicks everywhere, because a click far from the lane
    // has to reach it to close the strip.
    EXPECT_TRUE (p.pad.hitTest (5, 590)) << "anywhere, while the strip is open";
    p.press (x0 + 3 * cellW, y);
    EXPECT_EQ (p.pad.sweepStrip.step, 3);
    p.press (x0 + 3 * cellW, y);
    EXPECT_FALSE (p.pad.sweepStrip.isVisible()) << "the same cell closes it";
    EXPECT_FALSE (p.pad.hitTest (5, 590));

    p.press (x0, y);
    p.press (5, 590);
    EXPECT_FALSE (p.pad.sweepStrip.isVisible()) << "outside the lane closes it";

    p.press (x0, y);
    p.set (ParamID::moodMode, 0.0f);
    p.pad.timerCallback();
    EXPECT_FALSE (p.pad.sweepStrip.isVisible()) << "MOOD hides it at the next tick";
}
