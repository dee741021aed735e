/*
 * Checks the strip that opens by a chop cell and sets the sweep and grain of that step. segmentAt
 * turns a point into a code, and a press writes the matching value into the processor's chopSweeps
 * or chopGrains and reports a state change to the host. openForStep comes first, because it picks
 * the step that later presses write. The last test presses and paints while a second thread saves
 * the state.
 */
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "tests/helpers/EditorHarness.h"
#include "tests/helpers/HostChangeLog.h"
#include "tests/helpers/SyntheticMouse.h"
#include "ui/pages/mood/ChopSweepStrip.h"
#include "ui/pages/mood/MoodXYVisualizer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace chop_strip;
using testing_mouse::event;
using testing_mouse::left;

TEST (ChopSweepStrip, Segments)
{
    const struct
    {
        // Codes 0 to 8 are 46 wide from x 8, in rows 14 to 53, so x 54 starts code 1 and 422 is
        // past the end. Codes 100 to 103 start 104 apart in rows 65 to 84, with dead gaps such as
        // 109 to 111.
        int x, y, code;
    } cases[] { { 7, 30, -1 },    { 8, 14, 0 },     { 53, 53, 0 },    { 54, 30, 1 },    { 421, 30, 8 },  { 422, 30, -1 },
                { 30, 13, -1 },   { 30, 54, -1 },   { 30, 5, -1 },    { 8, 65, 100 },   { 108, 84, 100 }, { 109, 70, -1 },
                { 111, 70, -1 },  { 112, 70, 101 }, { 216, 70, 102 }, { 320, 70, 103 }, { 420, 70, 103 }, { 424, 70, -1 },
                { 200, 85, -1 },  { 200, 91, -1 } };
    for (const auto& c : cases)
        EXPECT_EQ (segmentAt (c.x, c.y), c.code) << c.x << ", " << c.y;
}

TEST (ChopSweepStrip, OpensUnderTheCellInsideTheArea)
{
    const juce::Rectangle<int> area (0, 0, 600, 600);
    // Centred on the cell and 6 below it: 300 + 17 - 215 = 102, and 111 + 100 + 6 = 217.
    EXPECT_EQ (boundsFor ({ 300, 111, 34, 100 }, area), juce::Rectangle<int> (102, 217, 430, 92));
    EXPECT_EQ (boundsFor ({ 560, 111, 34, 100 }, area), juce::Rectangle<int> (166, 217, 430, 92)) << "right edge";
    // The strip is wider than this area, so the left margin wins: 50 + 4 = 54.
    EXPECT_EQ (boundsFor ({ 260, 111, 34, 100 }, { 50, 0, 300, 600 }), juce::Rectangle<int> (54, 217, 430, 92)) << "narrow area";
    // 500 + 60 + 6 = 566 would run out at the bottom, so it is pulled up to 600 - 92 - 4 = 504,
    // over the cell.
    EXPECT_EQ (boundsFor ({ 100, 500, 34, 60 }, area), juce::Rectangle<int> (4, 504, 430, 92)) << "bottom";
    EXPECT_EQ (boundsFor ({ 100, 400, 34, 96 }, area), juce::Rectangle<int> (4, 502, 430, 92)) << "just fits under";
}

TEST (ChopSweepStrip, ClicksWriteTheStepAndTellTheHostOnce)
{
    QuarnelleAudioProcessor p;
    HostChangeLog log (p);
    ChopSweepStrip strip (p);
    // Step 40 is clamped to 31, the last step.
    strip.openForStep (40, { 0, 0, 30, 30 }, { 0, 0, 600, 600 });
    ASSERT_EQ (strip.step, 31);

    const struct
    {
        juce::Point<int> at;
        // A sweep is stored as its code less one: x 168 is code 3, sweep 2. The reports are a
        // running total, so a click that hits nothing leaves it at 4.
        int sweep, grain, reports;
    } clicks[] { { { 30 + 46 * 3, 30 }, 2, -1, 1 },  // TRI
                 { { 30, 30 }, -1, -1, 2 },           // NONE
                 { { 370, 75 }, -1, 0, 3 },           // OFF
                 { { 160, 75 }, -1, 1, 4 },           // GRN up
                 { { 110, 75 }, -1, 1, 4 },           // the gap
                 { { 30, 8 }, -1, 1, 4 } };           // the title
    for (const auto& c : clicks)
    {
        strip.mouseDown (event (strip, c.at.toFloat(), left));
        // Messages are dispatched before the checks, so that a report still waiting in the queue
        // counts for its own click.
        editor_harness::dispatchPendingMessages();
        EXPECT_EQ (p.chopSweeps[31].load(), c.sweep) << c.at.toString();
        EXPECT_EQ (p.chopGrains[31].load(), c.grain) << c.at.toString();
        EXPECT_EQ (log.stateChanges.load(), c.reports) << c.at.toString();
    }
    EXPECT_EQ (p.chopSweeps[30].load(), -1);
}

TEST (ChopSweepStrip, HoverHoldsStillWhileTheClockIsFrozen)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    auto& strip = e.moodXYVisualizer.sweepStrip;
    strip.openForStep (2, { 0, 0, 30, 30 }, { 0, 0, 600, 600 });
    strip.mouseMove (event (strip, { 60.0f, 30.0f }));
    EXPECT_EQ (strip.hoverSegment, 1);
    e.clockFreeze.frozen = true;
    // This point is code 101, but the hover has to stay at 1 until the clock runs again.
    strip.mouseMove (event (strip, { 160.0f, 75.0f }));
    EXPECT_EQ (strip.hoverSegment, 1);
    e.clockFreeze.frozen = false;
    strip.mouseMove (event (strip, { 160.0f, 75.0f }));
    EXPECT_EQ (strip.hoverSegment, 101);
    strip.mouseExit (event (strip, { 500.0f, 75.0f }));
    EXPECT_EQ (strip.hoverSegment, -1);
}

// The host saves the state on its own thread while the strip writes the steps and the lane reads them.
TEST (ChopSweepStrip, WritesAndReadsRaceNoStateSave)
{
    QuarnelleAudioProcessor p;
    p.apvts.getParameter (ParamID::moodMode)->setValueNotifyingHost (1.0f);
    p.chopCapturedLength = 4000;
    MoodXYVisualizer pad (p);
    pad.setBounds (0, 0, 300, 300);
    auto& strip = pad.sweepStrip;
    strip.openForStep (1, { 0, 0, 30, 30 }, { 0, 0, 600, 600 });

    std::atomic<bool> stop { false };
    std::thread host ([&]
    {
        juce::MemoryBlock block;
        while (! stop.load())
            p.getStateInformation (block);
    });
    for (int i = 0; i < 6; ++i)
    {
        // The last turn, i = 5, presses x 260, which is code 5 and stores sweep 4, the value
        // checked at the end.
        strip.mouseDown (event (strip, { 30.0f + 46.0f * (float) (i % 9), 30.0f }, left));
        strip.mouseDown (event (strip, { 20.0f + 104.0f * (float) (i % 4), 75.0f }, left));
        ++pad.frameCounter;
        pad.createComponentSnapshot (pad.getLocalBounds(), false);
    }
    stop = true;
    // The thread holds p and stop by reference, so it has to end before they go.
    host.join();
    editor_harness::dispatchPendingMessages();
    EXPECT_EQ (p.chopSweeps[1].load(), 4);
}
