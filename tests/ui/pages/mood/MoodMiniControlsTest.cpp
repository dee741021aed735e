/*
 * Works the small grain and tail controls by drag, wheel and double click, and checks the
 * parameter values and host gestures that result. A drag starts from the value at the press and
 * adds 140 for a distance equal to the larger side, then limits or snaps the result. The tail
 * controls look up their parameter from the current mode and wet mode, so several tests change
 * those first and expect the same control to edit something else.
 */
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "tests/helpers/HostGestureLog.h"
#include "tests/helpers/SyntheticMouse.h"
#include "ui/pages/mood/MoodGrainCtls.h"
#include "ui/pages/mood/MoodTailCtls.h"

#include <gtest/gtest.h>

namespace
{
struct MiniControls : ::testing::Test
{
    // The controls below point to this processor, so it has to be built before them and destroyed
    // after them.
    QuarnelleAudioProcessor processor;
    MoodShapeCtl shape { &processor };
    MoodPitchCtl pitch { &processor };
    MoodTailTimeCtl time { &processor };
    MoodTailAmtCtl amount { &processor };

    MiniControls()
    {
        // The list type is spelled out because the four addresses have different types and no
        // common one could be deduced. At 90 x 120 the larger side is 120 px, the base of the drag
        // sums below.
        for (MoodMiniCtl* c : std::initializer_list<MoodMiniCtl*> { &shape, &pitch, &time, &amount })
            c->setSize (90, 120);
    }

    void set (const char* id, float plain)
    {
        auto* p = processor.apvts.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }
    float value (const char* id) { return processor.apvts.getRawParameterValue (id)->load(); }

    // A complete press, drag and release. The three events carry the same start point, from which
    // the drag distance is measured, and the release has no button held.
    static void drag (MoodMiniCtl& c, juce::Point<float> from, juce::Point<float> to)
    {
        c.mouseDown (testing_mouse::event (c, from, testing_mouse::left, 1, from));
        c.mouseDrag (testing_mouse::event (c, to, testing_mouse::left, 1, from));
        c.mouseUp (testing_mouse::event (c, to, {}, 1, from));
    }
    static void wheel (MoodMiniCtl& c, float deltaY)
    {
        juce::MouseWheelDetails w {};
        w.deltaY = deltaY;
        c.mouseWheelMove (testing_mouse::event (c, { 40, 60 }), w);
    }
};
} // namespace

TEST_F (MiniControls, ADragAsLongAsTheLargerSideFromZeroGivesAHundredInOneGesture)
{
    set (ParamID::moodShape, 0.0f);
    HostGestureLog log (*processor.apvts.getParameter (ParamID::moodShape));
    const juce::Point<float> from { 10, 60 };
    shape.mouseDown (testing_mouse::event (shape, from, testing_mouse::left, 1, from));
    shape.mouseDrag (testing_mouse::event (shape, from + juce::Point<float> (60, 0), testing_mouse::left, 1, from));
    // 120 px is worth 140, so the value is held at 100. The step at 60 px passes through 70 within
    // the same gesture.
    shape.mouseDrag (testing_mouse::event (shape, from + juce::Point<float> (120, 0), testing_mouse::left, 1, from));
    shape.mouseUp (testing_mouse::event (shape, from + juce::Point<float> (120, 0), {}, 1, from));
    EXPECT_FLOAT_EQ (value (ParamID::moodShape), 100.0f);
    EXPECT_TRUE (log.isOneGesture()) << log.events;

    // Upwards raises too; 30 px of 120 is 35.
    set (ParamID::moodShape, 10.0f);
    drag (shape, { 40, 80 }, { 40, 50 });
    EXPECT_NEAR (value (ParamID::moodShape), 45.0f, 0.05f);
}

TEST_F (MiniControls, WheelStepsAndResetsAreOneGestureEach)
{
    set (ParamID::moodShape, 40.0f);
    HostGestureLog log (*processor.apvts.getParameter (ParamID::moodShape));
    // The step is 2 however far the wheel turns: a delta of 0.5 moves this control as much as 1.0
    // moves the tone fader.
    wheel (shape, 0.5f);
    EXPECT_FLOAT_EQ (value (ParamID::moodShape), 42.0f);
    wheel (shape, 0.00005f); // too small to count
    EXPECT_EQ (log.events, "(v)");
    shape.mouseDoubleClick (testing_mouse::event (shape, { 40, 60 }, testing_mouse::left, 2));
    EXPECT_FLOAT_EQ (value (ParamID::moodShape), 50.0f);
    EXPECT_EQ (log.events, "(v)(v)");
}

TEST_F (MiniControls, ModifyRestsOnWholeSemitones)
{
    set (ParamID::moodModify, 50.0f);
    // 50 + 8.2 = 58.2 is 1.96 semitones, so the value rests on 2, stored as 58.33. The wheel then
    // goes by whole semitones, down to 1, and stops at the top of the range.
    drag (pitch, { 40, 60 }, { 47, 60 }); // 7 / 120 x 140 = 8.2, between semitones
    const auto v = value (ParamID::moodModify);
    EXPECT_NEAR (v, (2.0f / 12.0f + 1.0f) * 50.0f, 0.05f);
    wheel (pitch, -1.0f);
    EXPECT_NEAR (value (ParamID::moodModify), (1.0f / 12.0f + 1.0f) * 50.0f, 0.05f);
    set (ParamID::moodModify, 100.0f);
    wheel (pitch, 1.0f);
    EXPECT_FLOAT_EQ (value (ParamID::moodModify), 100.0f);
}

TEST_F (MiniControls, SyncBoxOnlyInDelayWetMode)
{
    const auto sync = MoodMiniCtl::syncBox (time.getWidth()).getCentre().toFloat();
    set (ParamID::moodTimeRev, 30.0f);
    set (ParamID::moodDelaySync, 0.0f);
    EXPECT_FALSE (time.hasSync());
    // 24 px upwards is 24 / 120 x 140 = 28, added to 30. The same drag is repeated in delay mode,
    // where it must move nothing.
    drag (time, sync, sync + juce::Point<float> (0, -24)); // reverb: the corner is an ordinary drag
    EXPECT_NEAR (value (ParamID::moodTimeRev), 58.0f, 0.05f);
    EXPECT_FLOAT_EQ (value (ParamID::moodDelaySync), 0.0f);

    set (ParamID::moodWetMode, 1.0f);
    EXPECT_TRUE (time.hasSync());
    EXPECT_STREQ (time.getParamId(), ParamID::moodTimeDly);
    set (ParamID::moodTimeDly, 30.0f);
    HostGestureLog syncLog (*processor.apvts.getParameter (ParamID::moodDelaySync));
    drag (time, sync, sync + juce::Point<float> (0, -24));
    time.mouseDoubleClick (testing_mouse::event (time, sync, testing_mouse::left, 2));
    EXPECT_FLOAT_EQ (value (ParamID::moodDelaySync), 1.0f);
    // Press, drag, release and double click together leave a single toggle. A second one from the
    // double click would switch sync back off.
    EXPECT_EQ (syncLog.events, "(v)");
    EXPECT_FLOAT_EQ (value (ParamID::moodTimeDly), 30.0f); // no drag, no reset from the box
    EXPECT_EQ (time.getValueText(), "1/8t");

    // CHOP edits its own tail; the one SYNC switch serves both.
    set (ParamID::moodMode, 1.0f);
    // The mood side is still set to delay with sync on, but in CHOP the control goes by
    // chopWetMode alone: pitch has no sync box.
    set (ParamID::chopWetMode, 2.0f);
    EXPECT_STREQ (time.getParamId(), ParamID::chopTimePit);
    EXPECT_FALSE (time.hasSync());
    EXPECT_EQ (time.getCaption(), "CHUNK");
}

TEST_F (MiniControls, PitchSpeedsSnapByDragAndStepByWheel)
{
    set (ParamID::moodWetMode, 2.0f);
    set (ParamID::moodAmtPit, 50.0f);
    drag (amount, { 40, 60 }, { 52, 60 }); // 50 + 14 = 64: nearest speed 67.5
    EXPECT_FLOAT_EQ (value (ParamID::moodAmtPit), 67.5f);
    wheel (amount, 1.0f);
    EXPECT_FLOAT_EQ (value (ParamID::moodAmtPit), 82.5f);
    wheel (amount, 1.0f);
    // One step more than there are speeds: 82.5 goes to 95, the last one, and the extra step stays
    // there.
    wheel (amount, 1.0f);
    EXPECT_FLOAT_EQ (value (ParamID::moodAmtPit), 95.0f);
    EXPECT_EQ (amount.getValueText(), "+16 st");
}

TEST_F (MiniControls, TooSmallToDrawButStillThere)
{
    // Each size falls short in one direction only, 23 px wide or 29 px high, so either limit alone
    // must stop the drawing. The image keeps the full 90 x 120, which also catches paint outside
    // the shrunken control.
    for (const auto size : { juce::Point<int> (23, 120), juce::Point<int> (90, 29) })
    {
        shape.setSize (size.x, size.y);
        juce::Image image (juce::Image::ARGB, 90, 120, true);
        juce::Graphics g (image);
        shape.paint (g);
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 90; ++x)
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0);
    }
}
