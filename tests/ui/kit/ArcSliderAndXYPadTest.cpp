/*
 * Drives the arc slider and the XY pad with made-up mouse events and reads the results from the
 * parameters of a real processor. The fixtures own the processor and hand its parameters to the
 * widgets as plain pointers, so the processor has to outlive them. Values are compared in the
 * normalised range 0 to 1. Both widgets are also run without parameters, when they must neither
 * crash nor write.
 */
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/HoloArcSlider.h"
#include "ui/kit/HoloXYPad.h"

#include "helpers/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace m = testing_mouse;

namespace
{
struct ParameterWidgetTest : ::testing::Test
{
    // The id must be one the processor knows: getParameter returns null for others, and that is
    // dereferenced here.
    juce::RangedAudioParameter& parameter (const char* id) { return *processor->apvts.getParameter (id); }

    void wheel (juce::Component& c, float deltaY)
    {
        // Zeroed first, so that the vertical movement is the only input.
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        c.mouseWheelMove (m::event (c, { 10, 10 }), details);
    }

    // Lives in the base class, so it exists before a derived constructor asks for a parameter and
    // goes after the derived class's widgets.
    std::unique_ptr<QuarnelleAudioProcessor> processor = std::make_unique<QuarnelleAudioProcessor>();
};

struct ArcSliderTest : ParameterWidgetTest
{
    ArcSliderTest()
    {
        arc.setSize (80, 80);
        arc.parameter = &parameter (ParamID::mix);
        // A known start at the bottom of the range, since drags and wheel steps are relative to
        // the current value.
        arc.parameter->setValueNotifyingHost (0.0f);
    }

    // One whole press, move and release along a vertical line. Upwards, towards smaller y, raises
    // the value.
    void drag (float fromY, float toY, juce::ModifierKeys mods = m::left)
    {
        arc.mouseDown (m::event (arc, { 40, fromY }, mods));
        arc.mouseDrag (m::event (arc, { 40, toY }, mods));
        arc.mouseUp (m::event (arc, { 40, toY }, {}));
    }

    HoloArcSlider arc;
};
} // namespace

// The drags build on each other. 250 px up takes 0 to 1, 125 px down leaves 0.5, and 250 px up
// with shift adds 250 / 1000 to give 0.75. The last one goes far beyond the range and stops at 0.
TEST_F (ArcSliderTest, DragCovers250PixelsOr1000WithShift)
{
    drag (300, 50);
    EXPECT_NEAR (arc.parameter->getValue(), 1.0f, 1.0e-4f);

    drag (300, 425); // 125 px down
    EXPECT_NEAR (arc.parameter->getValue(), 0.5f, 1.0e-3f);

    drag (300, 50, m::leftShift);
    EXPECT_NEAR (arc.parameter->getValue(), 0.75f, 1.0e-3f);

    drag (0, 900); // clamps
    EXPECT_EQ (arc.parameter->getValue(), 0.0f);
}

TEST_F (ArcSliderTest, WheelAndDoubleClick)
{
    wheel (arc, 0.5f);
    EXPECT_NEAR (arc.parameter->getValue(), 0.015f, 1.0e-3f);
    // Much more than the 0.015 there is to lose, so this shows that the wheel stops at 0.
    wheel (arc, -3.0f);
    EXPECT_EQ (arc.parameter->getValue(), 0.0f);

    arc.mouseDoubleClick (m::event (arc, { 40, 40 }, m::left, 2));
    EXPECT_NEAR (arc.parameter->getValue(), arc.parameter->getDefaultValue(), 1.0e-6f);
}

TEST_F (ArcSliderTest, ValueTextTruncatesTowardsZero)
{
    struct Case
    {
        const char* id;
        const char* unit;
        float real;
        const char* text;
    };
    // The fraction is cut off, not rounded or floored: 12.9 gives 12 and -12.5 gives -12. -0.6
    // becomes 0 without a minus sign. With an empty unit a percent sign follows the number
    // directly.
    const Case cases[] { { ParamID::outputGain, "dB", -0.6f, "0 dB" },  { ParamID::outputGain, "dB", -12.5f, "-12 dB" },
                         { ParamID::delayTime, "ms", 12.9f, "12 ms" },  { ParamID::delayTime, "ms", 2000.0f, "2000 ms" },
                         { ParamID::mix, "", 37.0f, "37%" } };
    for (const auto& c : cases)
    {
        auto& p = parameter (c.id);
        p.setValueNotifyingHost (p.convertTo0to1 (c.real));
        arc.parameter = &p;
        arc.unit = c.unit;
        EXPECT_EQ (arc.getValueText(), c.text) << c.id << " " << c.real;
    }

    arc.parameter = nullptr;
    EXPECT_EQ (arc.getValueText(), "");
}

TEST_F (ArcSliderTest, WithoutParameterTheMouseDoesNothing)
{
    arc.parameter = nullptr;
    arc.mouseDown (m::event (arc, { 40, 40 }, m::left));
    EXPECT_FALSE (arc.dragging);
    arc.mouseDrag (m::event (arc, { 40, 0 }, m::left));
    wheel (arc, 1.0f);
    arc.mouseDoubleClick (m::event (arc, { 40, 40 }, m::left, 2));
    // Painting has to cope with the missing parameter too, and a snapshot forces a paint without a
    // window.
    arc.createComponentSnapshot (arc.getLocalBounds());
    EXPECT_EQ (parameter (ParamID::mix).getValue(), 0.0f);
}

TEST_F (ParameterWidgetTest, XYPadMapsTheFieldAndClampsTheStrips)
{
    HoloXYPad pad;
    pad.setSize (116, 116); // field 100 x 100 from x 16, y 0
    pad.xParameter = &parameter (ParamID::mix);
    pad.yParameter = &parameter (ParamID::feedback);

    struct Case
    {
        juce::Point<float> at;
        float x, y;
    };
    // Inside the field x is (66 - 16) / 100 = 0.5, and y counts from the bottom, 1 - 25 / 100 =
    // 0.75. Points in the strips to the left and below, or outside the pad, are held to the
    // nearest edge.
    const Case cases[] { { { 16, 100 }, 0.0f, 0.0f }, { { 116, 0 }, 1.0f, 1.0f }, { { 66, 25 }, 0.5f, 0.75f },
                         { { 4, 110 }, 0.0f, 0.0f }, { { 140, -20 }, 1.0f, 1.0f } };
    for (const auto& c : cases)
    {
        pad.mouseDown (m::event (pad, c.at, m::left));
        EXPECT_NEAR (pad.xParameter->getValue(), c.x, 1.0e-3f) << c.at.toString();
        EXPECT_NEAR (pad.yParameter->getValue(), c.y, 1.0e-3f) << c.at.toString();
        pad.mouseUp (m::event (pad, c.at, {}));
    }

    // A drag follows the pointer; after the release the pad no longer does.
    pad.mouseDown (m::event (pad, { 16, 100 }, m::left));
    pad.mouseDrag (m::event (pad, { 91, 50 }, m::left));
    EXPECT_NEAR (pad.xParameter->getValue(), 0.75f, 1.0e-3f);
    pad.mouseUp (m::event (pad, { 91, 50 }, {}));
    // Would set both values to 0 if the pad still followed; y stays at the 0.5 of the drag before.
    pad.mouseDrag (m::event (pad, { 16, 100 }, m::left));
    EXPECT_NEAR (pad.yParameter->getValue(), 0.5f, 1.0e-3f);
}

TEST_F (ParameterWidgetTest, XYPadWithoutParametersFollowsButWritesNothing)
{
    HoloXYPad pad;
    pad.setSize (116, 116);
    pad.yParameter = &parameter (ParamID::feedback);
    // Differs from the 1 that a press in the top right corner would write, so a parameter still
    // attached would be noticed.
    pad.yParameter->setValueNotifyingHost (0.2f);
    pad.clearParameters();

    pad.mouseDown (m::event (pad, { 116, 0 }, m::left));
    // Unlike the arc slider, the pad starts a drag without parameters, and it still works out
    // values for a position.
    EXPECT_TRUE (pad.dragging);
    EXPECT_NEAR (parameter (ParamID::feedback).getValue(), 0.2f, 1.0e-6f);
    EXPECT_EQ (pad.valuesAt ({ 116, 0 }), juce::Point<float> (1.0f, 1.0f));
    pad.createComponentSnapshot (pad.getLocalBounds());
}
