/*
 * Checks the module that edits the chop voice by mouse. controlAt picks a control from the press
 * point, dragValues turns a position into parameter ids with values, and wheelStep gives the
 * change for one notch. They are tested as plain functions first; then a real module gets
 * synthetic mouse events, to see that a drag reaches each parameter as one host gesture and that a
 * press which brings the window back edits nothing.
 */
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "tests/helpers/HostGestureLog.h"
#include "tests/helpers/SyntheticMouse.h"
#include "ui/pages/mood/ChopVoiceModule.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace chop_voice;

TEST (ChopVoiceMath, Regions)
{
    const int h = 91;
    struct Case
    {
        // Up to x 108 the split between grain and sweep is at y 30. Right of it the blend takes
        // the bottom 17 rows, from y 74 at this height.
        int x, y;
        Control control;
    };
    const Case cases[] { { 108, 29, grain }, { 108, 30, sweep }, { 109, 29, pad }, { 109, 30, pad },
                         { 300, h - 18, pad }, { 300, h - 17, blend }, { 0, 0, grain }, { 0, 90, sweep } };
    for (const auto& c : cases)
        EXPECT_EQ (controlAt (c.x, c.y, h), c.control) << c.x << ", " << c.y;
}

TEST (ChopVoiceMath, DragMappings)
{
    const int w = 400, h = 91;
    // For the controls with one parameter. The pad returns two, texture first and spray second.
    const auto one = [&] (Control c, int x, int y) { return dragValues (c, x, y, w, h).front().value; };
    EXPECT_FLOAT_EQ (one (sweep, 50, 44), 100.0f);
    // The sweep is full at y 44 and stays full above it; it reaches 0 at h - 8 and stays there
    // below.
    EXPECT_FLOAT_EQ (one (sweep, 50, 20), 100.0f);
    EXPECT_FLOAT_EQ (one (sweep, 50, h - 8), 0.0f);
    EXPECT_FLOAT_EQ (one (sweep, 50, h), 0.0f);
    EXPECT_FLOAT_EQ (one (grain, 52, 10), 50.0f);

    const auto corner = [&] (int x, int y) { return dragValues (pad, x, y, w, h); };
    EXPECT_STREQ (corner (120, 14)[0].id, ParamID::chopTexture);
    // On the pad, texture runs from 15 to 80 over x 120 to w - 8, and spray from 100 down to 0
    // over y 14 to h - 24.
    EXPECT_FLOAT_EQ (corner (120, 14)[0].value, 15.0f);
    EXPECT_FLOAT_EQ (corner (120, 14)[1].value, 100.0f);
    EXPECT_FLOAT_EQ (corner (w - 8, h - 24)[0].value, 80.0f);
    EXPECT_FLOAT_EQ (corner (w - 8, h - 24)[1].value, 0.0f);
    EXPECT_FLOAT_EQ (one (blend, 120 + (w - 128) / 2, h - 5), 50.0f);

    EXPECT_FLOAT_EQ (wheelStep (pad, false, 1).value, 4.0f);
    EXPECT_STREQ (wheelStep (pad, false, 1).id, ParamID::chopSpray);
    EXPECT_FLOAT_EQ (wheelStep (pad, true, -1).value, -3.0f);
    EXPECT_STREQ (wheelStep (pad, true, -1).id, ParamID::chopTexture);
    // Shift swaps the parameter over the pad but not over the sweep.
    EXPECT_STREQ (wheelStep (sweep, true, 1).id, ParamID::chopDepth);

    EXPECT_EQ (scatterCount (0.0f), 9);
    EXPECT_EQ (scatterCount (1.0f), 17);
    EXPECT_EQ (litGrainCells (50.0f), 4); // 3.5 rounds to even
    // Seven cells: 7.14 percent of them is 0.4998, which rounds to none.
    EXPECT_EQ (litGrainCells (7.14f), 0);
}

// A module 128 wide or 38 high used to divide by zero and write NaN into the collage.
TEST (ChopVoiceMath, ADegenerateModuleWritesNumbers)
{
    // At 128 wide the pad's edges 120 and w - 8 meet, at 38 high 14 and h - 24 do, and 100 x 20
    // turns both spans negative.
    for (const auto size : { juce::Point<int> (128, 91), juce::Point<int> (400, 38), juce::Point<int> (100, 20) })
        for (const auto c : { pad, blend, sweep })
            for (const auto& v : dragValues (c, 120, 14, size.x, size.y))
                EXPECT_TRUE (std::isfinite (v.value)) << v.id << " at " << size.x << " x " << size.y;
}

namespace
{
// The processor is declared before the module that points to it, so it outlives it. The size
// matches the DragMappings numbers.
struct VoiceModule : ::testing::Test
{
    QuarnelleAudioProcessor processor;
    ChopVoiceModule module { &processor };
    VoiceModule() { module.setSize (400, 91); }
    float value (const char* id) { return processor.apvts.getRawParameterValue (id)->load(); }
    // The press point goes with all three events as the origin of the drag, and the release
    // carries no button.
    void drag (juce::Point<float> from, juce::Point<float> to)
    {
        module.mouseDown (testing_mouse::event (module, from, testing_mouse::left, 1, from));
        module.mouseDrag (testing_mouse::event (module, to, testing_mouse::left, 1, from));
        module.mouseUp (testing_mouse::event (module, to, {}, 1, from));
    }
};
} // namespace

TEST_F (VoiceModule, ADragOnThePadIsOneGesturePerParameter)
{
    HostGestureLog texture (*processor.apvts.getParameter (ParamID::chopTexture));
    HostGestureLog spray (*processor.apvts.getParameter (ParamID::chopSpray));
    drag ({ 200, 40 }, { 392, 14 });
    EXPECT_FLOAT_EQ (value (ParamID::chopTexture), 80.0f);
    EXPECT_FLOAT_EQ (value (ParamID::chopSpray), 100.0f);
    EXPECT_TRUE (texture.isOneGesture()) << texture.events;
    EXPECT_TRUE (spray.isOneGesture()) << spray.events;

    // A wheel step is a gesture of its own, over the pad spray, with Shift texture.
    juce::MouseWheelDetails w {};
    // One notch down takes 4 off the spray, 100 to 96, and with Shift 3 off the texture, 80 to 77.
    w.deltaY = -1.0f;
    module.mouseWheelMove (testing_mouse::event (module, { 200, 40 }), w);
    EXPECT_FLOAT_EQ (value (ParamID::chopSpray), 96.0f);
    module.mouseWheelMove (testing_mouse::event (module, { 200, 40 }, testing_mouse::leftShift), w);
    EXPECT_FLOAT_EQ (value (ParamID::chopTexture), 77.0f);
    // The ")" closes the earlier drag; "(v)" is the notch's own begin, value and end.
    EXPECT_TRUE (juce::String (spray.events).endsWith (")(v)"));
    EXPECT_TRUE (juce::String (texture.events).endsWith (")(v)"));
}

TEST_F (VoiceModule, ThePressThatBringsTheWindowBackEditsNothing)
{
    module.focusGuard.raise();
    // y 90 is below h - 8, so this drag would set the depth to 0 if it were let through. It uses
    // up the guard, and the same drag then works.
    drag ({ 50, 60 }, { 50, 90 });
    EXPECT_FLOAT_EQ (value (ParamID::chopDepth), 100.0f);
    EXPECT_FALSE (module.focusGuard.isRaised());
    drag ({ 50, 60 }, { 50, 90 });
    EXPECT_FLOAT_EQ (value (ParamID::chopDepth), 0.0f);
}
