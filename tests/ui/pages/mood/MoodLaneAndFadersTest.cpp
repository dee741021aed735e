/*
 * Drives the grain lane and the strip faders with synthetic mouse events and reads the result back
 * from the processor's parameters. Gesture logs record what the host would see: "(" opens a
 * gesture, "v" is a value change and ")" closes it. A press opens the gesture, drags change the
 * value inside it and the release closes it, so events must be sent in that order.
 */
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "tests/helpers/HostGestureLog.h"
#include "tests/helpers/SyntheticMouse.h"
#include "ui/pages/mood/MoodGrainLane.h"
#include "ui/pages/mood/MoodLaneMath.h"
#include "ui/pages/mood/MoodStripFader.h"

#include <gtest/gtest.h>

namespace
{
struct LaneAndFaders : ::testing::Test
{
    // Declared before the controls because they hold its address: members are destroyed in reverse
    // order, so the processor outlives them.
    QuarnelleAudioProcessor processor;
    MoodGrainLane lane { &processor };
    MoodStripFader tone { &processor, ParamID::moodTone, "TONE", true };

    LaneAndFaders()
    {
        lane.setSize (300, 140);
        tone.setSize (176, 22);
        tone.captionColumnWidth = 46;
        tone.captionRightAligned = true;
    }
    void set (const char* id, float plain)
    {
        // setValueNotifyingHost expects 0 to 1, so the plain value is converted first; value()
        // below reads plain units again.
        auto* p = processor.apvts.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }
    float value (const char* id) { return processor.apvts.getRawParameterValue (id)->load(); }
    template <typename C>
    static void press (C& c, juce::Point<float> at) { c.mouseDown (testing_mouse::event (c, at, testing_mouse::left, 1, at)); }
    template <typename C>
    static void dragTo (C& c, juce::Point<float> from, juce::Point<float> to) { c.mouseDrag (testing_mouse::event (c, to, testing_mouse::left, 1, from)); }
    // The button is already up at this point, hence the empty modifiers. The start point still
    // goes along, as it does with each drag.
    template <typename C>
    static void release (C& c, juce::Point<float> from, juce::Point<float> to) { c.mouseUp (testing_mouse::event (c, to, {}, 1, from)); }
};
} // namespace

TEST_F (LaneAndFaders, SyncPressTogglesOnceAndLeavesTheLaneUntouched)
{
    HostGestureLog sync (*processor.apvts.getParameter (ParamID::moodClockSync));
    const auto box = mood_lane::laneSyncBox (lane.getWidth()).getCentre().toFloat();
    press (lane, box);
    dragTo (lane, box, box + juce::Point<float> (-100, 40)); // no drag from the box
    release (lane, box, box + juce::Point<float> (-100, 40));
    EXPECT_TRUE (lane.isClockSynced());
    // The whole toggle, gesture included, belongs to the press; the drag and release that follow
    // add nothing to the log.
    EXPECT_EQ (sync.events, "(v)");
    EXPECT_FALSE (lane.touched);
    EXPECT_FLOAT_EQ (value (ParamID::moodClock), 100.0f);

    press (lane, { 150, 70 });
    EXPECT_TRUE (lane.touched);
}

TEST_F (LaneAndFaders, ADragMovesClockAndLengthEachInOneGesture)
{
    // Set before the logs exist, so that these changes are not counted as part of the drag.
    set (ParamID::moodClock, 80.0f);
    set (ParamID::moodLength, 20.0f);
    HostGestureLog clock (*processor.apvts.getParameter (ParamID::moodClock));
    HostGestureLog length (*processor.apvts.getParameter (ParamID::moodLength));
    const juce::Point<float> from { 150, 70 };
    press (lane, from);
    dragTo (lane, from, from + juce::Point<float> (30, 0));   // right: longer interval
    // Both drags are measured from the press, not from each other. 60 px of the 300 px width is
    // 20, taken from clock 80 to give 60; 28 px of the 140 px height is 20, added to length 20 to
    // give 40. Adding up the steps would leave clock at 50.
    dragTo (lane, from, from + juce::Point<float> (60, -28)); // up: longer grains
    release (lane, from, from + juce::Point<float> (60, -28));
    EXPECT_FLOAT_EQ (value (ParamID::moodClock), 60.0f);
    EXPECT_FLOAT_EQ (value (ParamID::moodLength), 40.0f);
    EXPECT_TRUE (clock.isOneGesture()) << clock.events;
    EXPECT_TRUE (length.isOneGesture()) << length.events;
}

TEST_F (LaneAndFaders, FaderPressJumpsDragFollowsAndWheelStepsAlone)
{
    HostGestureLog log (*processor.apvts.getParameter (ParamID::moodTone));
    const auto geometry = mood_lane::faderGeometry (176, 22, 46, "TONE", true);
    // The track starts at 50 and is 176 - 46 - 36 - 12 = 82 px long, so its middle is x = 91.
    const juce::Point<float> half { geometry.trackX + geometry.trackLength * 0.5f, 11.0f };
    press (tone, half);
    EXPECT_NEAR (value (ParamID::moodTone), 50.0f, 0.05f);
    EXPECT_EQ (tone.getValueText(), "5.3k");
    // x = 0 is left of the track, over the caption: the value stops at 0 instead of going
    // negative.
    dragTo (tone, half, { 0.0f, 11.0f });
    release (tone, half, { 0.0f, 11.0f });
    EXPECT_FLOAT_EQ (value (ParamID::moodTone), 0.0f);
    EXPECT_TRUE (log.isOneGesture()) << log.events;

    juce::MouseWheelDetails w {};
    w.deltaY = 1.0f;
    tone.mouseWheelMove (testing_mouse::event (tone, half), w);
    EXPECT_FLOAT_EQ (value (ParamID::moodTone), 2.0f);
    tone.mouseDoubleClick (testing_mouse::event (tone, half, testing_mouse::left, 2));
    EXPECT_FLOAT_EQ (value (ParamID::moodTone), 100.0f);
    EXPECT_EQ (tone.getValueText(), "OPEN");
    // The first bracket closes the drag; the wheel step and the reset each follow as a complete
    // gesture of their own.
    EXPECT_TRUE (juce::String (log.events).endsWith (")(v)(v)")) << log.events;
}

TEST_F (LaneAndFaders, ANarrowFaderDrawsNothingButResponds)
{
    MoodStripFader mix { &processor, ParamID::moodMix, "MIX", false };
    mix.setSize (59, 22);
    // Cleared on creation, so a pixel with any alpha must have come from paint.
    juce::Image image (juce::Image::ARGB, 59, 22, true);
    {
        juce::Graphics g (image);
        mix.paint (g);
    }
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 59; ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0);

    press (mix, { 0.0f, 11.0f });
    EXPECT_FLOAT_EQ (value (ParamID::moodMix), 0.0f);
}
