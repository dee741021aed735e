/*
 * Checks that every edit a control makes to a parameter reaches the host as a properly closed
 * gesture, which hosts rely on when recording automation. Mouse events are fed straight into the
 * controls while a log listens to the parameter: "(" stands for a gesture's start, "v" for a value
 * and ")" for its end. The controls write to parameters of a real processor, directly or through a
 * JUCE attachment. Each log lives in its own block where edits follow one another, so one edit's
 * events do not mix with the next.
 */
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/HoloArcSlider.h"
#include "ui/kit/HoloIconButton.h"
#include "ui/kit/HoloLookAndFeel.h"
#include "ui/kit/HoloSlider.h"
#include "ui/kit/HoloXYPad.h"

#include "helpers/HostGestureLog.h"
#include "helpers/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace m = testing_mouse;

namespace
{
using HostLog = HostGestureLog;

// The braces zero everything else, so only vertical movement is left and the direction is not
// reversed.
juce::MouseWheelDetails wheelBy (float deltaY)
{
    juce::MouseWheelDetails details {};
    details.deltaY = deltaY;
    return details;
}

// A fresh processor for each test. Its member initialiser runs before the constructor body, which
// already needs it to set the values. Starting at 0.3 leaves the edits room in both directions.
struct WidgetHostGestureTest : ::testing::Test
{
    WidgetHostGestureTest()
    {
        for (auto* id : { ParamID::mix, ParamID::feedback, ParamID::delayTime })
            parameter (id).setValueNotifyingHost (0.3f);
    }

    // getParameter returns null for an unknown id and the result is dereferenced unchecked, so
    // pass only ids the processor has.
    juce::RangedAudioParameter& parameter (const char* id) { return *processor->apvts.getParameter (id); }

    std::unique_ptr<QuarnelleAudioProcessor> processor = std::make_unique<QuarnelleAudioProcessor>();
};
} // namespace

TEST_F (WidgetHostGestureTest, ArcSliderEditsAreWholeGestures)
{
    HoloArcSlider arc;
    arc.setSize (80, 80);
    arc.parameter = &parameter (ParamID::mix);

    {
        HostLog log (parameter (ParamID::mix));
        arc.mouseDown (m::event (arc, { 40, 40 }, m::left));
        for (const auto y : { 30.0f, 20.0f, 10.0f })
            arc.mouseDrag (m::event (arc, { 40, y }, m::left));
        arc.mouseUp (m::event (arc, { 40, 10 }, {}));
        // Three drags give three values; the press and the release only open and close the
        // gesture.
        EXPECT_EQ (log.events, "(vvv)");
    }
    {
        HostLog log (parameter (ParamID::mix));
        arc.mouseWheelMove (m::event (arc, { 40, 40 }), wheelBy (1.0f));
        EXPECT_EQ (log.events, "(v)");
    }
    {
        // The second press of a double-click, the reset, then the release.
        HostLog log (parameter (ParamID::mix));
        arc.mouseDown (m::event (arc, { 40, 40 }, m::left, 2));
        arc.mouseDoubleClick (m::event (arc, { 40, 40 }, m::left, 2));
        arc.mouseUp (m::event (arc, { 40, 40 }, {}, 2));
        // Only a single closed gesture is demanded here, as the number of values inside it does
        // not matter.
        EXPECT_TRUE (log.isOneGesture()) << log.events;
    }
}

TEST_F (WidgetHostGestureTest, XYPadDragIsOneGesturePerAxis)
{
    HoloXYPad pad;
    pad.setSize (116, 116);
    pad.xParameter = &parameter (ParamID::mix);
    pad.yParameter = &parameter (ParamID::feedback);

    // Both logs listen during the same drag, since each movement changes both axes and each
    // parameter needs a gesture of its own.
    HostLog x (parameter (ParamID::mix)), y (parameter (ParamID::feedback));
    pad.mouseDown (m::event (pad, { 30, 30 }, m::left));
    pad.mouseDrag (m::event (pad, { 60, 70 }, m::left));
    pad.mouseDrag (m::event (pad, { 90, 10 }, m::left));
    EXPECT_EQ (x.events.back(), 'v'); // still held while the button is down
    pad.mouseUp (m::event (pad, { 90, 10 }, {}));

    EXPECT_TRUE (x.isOneGesture()) << x.events;
    EXPECT_TRUE (y.isOneGesture()) << y.events;

    // Dropping the parameters mid-drag still closes the gesture.
    HostLog again (parameter (ParamID::mix));
    pad.xParameter = &parameter (ParamID::mix);
    pad.mouseDown (m::event (pad, { 30, 30 }, m::left));
    // No mouseUp follows, so clearing has to end the gesture itself. Otherwise the host would go
    // on treating the parameter as held.
    pad.clearParameters();
    EXPECT_TRUE (again.isOneGesture()) << again.events;
}

TEST_F (WidgetHostGestureTest, GlowTileEditsAreWholeGestures)
{
    HoloIconButton tile;
    tile.setSize (96, 124);
    tile.parameter = &parameter (ParamID::feedback);

    {
        HostLog log (parameter (ParamID::feedback));
        // The last argument is where the press happened. It stays at 60 through the drag, so the
        // two moves lie 20 and 40 pixels above it.
        tile.mouseDown (m::event (tile, { 48, 60 }, m::left, 1, { 48, 60 }));
        tile.mouseDrag (m::event (tile, { 48, 40 }, m::left, 1, { 48, 60 }));
        tile.mouseDrag (m::event (tile, { 48, 20 }, m::left, 1, { 48, 60 }));
        tile.mouseUp (m::event (tile, { 48, 20 }, {}, 1, { 48, 60 }));
        EXPECT_EQ (log.events, "(vv)");
    }
    {
        HostLog log (parameter (ParamID::feedback));
        tile.mouseWheelMove (m::event (tile, { 48, 60 }), wheelBy (-0.2f));
        tile.mouseDoubleClick (m::event (tile, { 48, 60 }, m::left, 2));
        // The wheel step and the reset are separate edits, so the host gets two gestures side by
        // side and not one around both.
        EXPECT_EQ (log.events, "(v)(v)");
    }
    {
        // A click without movement changes nothing, so the host hears nothing.
        HostLog log (parameter (ParamID::feedback));
        tile.mouseDown (m::event (tile, { 48, 60 }, m::left, 1, { 48, 60 }));
        tile.mouseUp (m::event (tile, { 48, 60 }, {}, 1, { 48, 60 }));
        EXPECT_EQ (log.events, "");
    }
}

TEST_F (WidgetHostGestureTest, KnobDoubleClickResetIsOneGesture)
{
    HoloLookAndFeel lnf;
    HoloSlider knob;
    knob.setLookAndFeel (&lnf);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 55, 12);
    knob.setBounds (0, 0, 60, 80);
    auto& delayTime = parameter (ParamID::delayTime);
    // Declared after the knob and so destroyed before it, which lets the attachment stop listening
    // while the slider still exists.
    juce::SliderParameterAttachment attachment (delayTime, knob);
    // The slider works in the parameter's real units, while getDefaultValue is from 0 to 1, so the
    // default is converted first.
    knob.setDoubleClickReturnValue (true, delayTime.convertFrom0to1 (delayTime.getDefaultValue()));
    delayTime.setValueNotifyingHost (0.9f);

    {
        // Alone, as an owner might call it.
        HostLog log (delayTime);
        knob.mouseDoubleClick (m::event (knob, { 30, 25 }, m::left, 2));
        EXPECT_EQ (log.events, "(v)");
    }

    // The first reset left the parameter at its default. Without moving it away again, the second
    // reset would have no change to report.
    delayTime.setValueNotifyingHost (0.9f);
    {
        // As a real double-click delivers it: inside the second press's drag, never a gesture in a gesture.
        HostLog log (delayTime);
        knob.mouseDown (m::event (knob, { 30, 25 }, m::left, 2));
        knob.mouseDoubleClick (m::event (knob, { 30, 25 }, m::left, 2));
        knob.mouseUp (m::event (knob, { 30, 25 }, {}, 2));
        EXPECT_TRUE (log.isOneGesture()) << log.events;
    }
    // The gesture alone does not prove a reset, so the value is checked too, with some tolerance
    // for the conversion to slider units and back.
    EXPECT_NEAR (delayTime.getValue(), delayTime.getDefaultValue(), 1.0e-3f);
    knob.setLookAndFeel (nullptr);
}
