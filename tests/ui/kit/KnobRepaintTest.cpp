// What a knob asks to have repainted on the editor's ticks, and that what it then paints matches.
#include "ui/kit/HoloLookAndFeel.h"
#include "ui/kit/HoloSlider.h"

#include "helpers/RepaintLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
class KnobRepaintTest : public ::testing::Test
{
protected:
    KnobRepaintTest()
    {
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 55, 12);
        knob.setRange (0.0, 1.0, 0.01);
        knob.setLookAndFeel (&lnf);
        knob.setValue (0.42, juce::dontSendNotification);
        knob.setSize (100, 86);
        knob.setVisible (true);
    }

    ~KnobRepaintTest() override { knob.setLookAndFeel (nullptr); }

    // One editor tick: the phase moves on, the knob is told, and the window paints what it asked for.
    testing_repaint::Requests tick()
    {
        lnf.animationPhase += 0.05f;
        const auto request = testing_repaint::record (knob, [this] { knob.animationTick(); });
        lastPicture = knob.createComponentSnapshot (knob.getLocalBounds());
        return request;
    }

    void tickUntilIdle()
    {
        for (int i = 0; i < 3; ++i)
            tick();
        ASSERT_TRUE (knob.isIdle());
    }

    HoloLookAndFeel lnf;
    HoloSlider knob;
    juce::Image lastPicture;
};

int pixelsDifferingOutside (const juce::Image& a, const juce::Image& b, const juce::RectangleList<int>& allowed)
{
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y) && ! allowed.containsPoint ({ x, y }))
                ++count;
    return count;
}

int largestChannelDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            largest = std::max ({ largest, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                  std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) });
        }
    return largest;
}
} // namespace

TEST_F (KnobRepaintTest, IdleStandardKnobRepaintsOnlyItsThumbAndOnlyWhenItsStepChanges)
{
    tickUntilIdle();

    int ticksWithRepaint = 0, ticksWithout = 0;
    for (int i = 0; i < 63; ++i)
    {
        const auto request = tick();
        ASSERT_FALSE (request.whole) << i;
        const auto box = request.areas.getBounds();
        EXPECT_LE (box.getWidth(), 34) << i;
        EXPECT_LE (box.getHeight(), 34) << i;
        (request.areas.isEmpty() ? ticksWithout : ticksWithRepaint) += 1;
    }
    // The thumb keeps breathing over a whole cycle of the pulse, in steps.
    EXPECT_GE (ticksWithRepaint, 12);
    EXPECT_GE (ticksWithout, 12);

    // A bypassed editor's knobs stand still.
    lnf.greyMode = true;
    tickUntilIdle();
    for (int i = 0; i < 30; ++i)
    {
        const auto request = tick();
        EXPECT_FALSE (request.whole);
        EXPECT_TRUE (request.areas.isEmpty()) << i;
    }
}

TEST_F (KnobRepaintTest, IdlePicturesChangeOnlyWhereARepaintWasAskedFor)
{
    for (const auto gesture : { false, true })
    {
        knob.hasGesture = gesture;
        knob.locked = gesture;
        tickUntilIdle();
        auto before = lastPicture;

        for (int i = 0; i < 40; ++i)
        {
            knob.lockPulseTime += 1.0f / 30.0f;
            const auto request = tick();
            ASSERT_FALSE (request.whole);
            EXPECT_EQ (pixelsDifferingOutside (before, lastPicture, request.areas), 0) << "tick " << i;
            before = lastPicture;
        }
    }
}

TEST_F (KnobRepaintTest, IdleGlowsAreTheLiveKnobAtMidPulse)
{
    // At phase 0 the pulse is 0.5, the value idle glows hold; the idle thumb's step is 0.5 too.
    lnf.animationPhase = 0.0f;
    const auto live = knob.createComponentSnapshot (knob.getLocalBounds());

    tickUntilIdle();
    lnf.animationPhase = 0.0f;
    const auto idle = knob.createComponentSnapshot (knob.getLocalBounds());

    // Drawing from ready-made layers may round a channel by a step or two, never more.
    EXPECT_LE (largestChannelDifference (live, idle), 2);
}

TEST_F (KnobRepaintTest, AnyChangeOfWhatItShowsRepaintsItWhole)
{
    const std::pair<const char*, std::function<void()>> changes[] {
        { "value", [this] { knob.setValue (0.7, juce::dontSendNotification); } },
        { "gesture position", [this] { knob.displayProportion = 0.2f; } },
        { "gesture activity", [this] { knob.gestureActivity = 0.6f; } },
        { "gesture recorded", [this] { knob.hasGesture = true; } },
        { "lock", [this] { knob.locked = true; } },
        // Before the knob has a fill of its own, which hides the look-and-feel's.
        { "look-and-feel fill", [this] { lnf.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::green); } },
        { "colour", [this] { knob.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::orange); } },
        { "grey mode", [this] { lnf.greyMode = ! lnf.greyMode; } },
    };

    // The accent colour tints only the reticle and CRT knobs: a standard knob stays idle when it changes.
    tickUntilIdle();
    lnf.accentColour = juce::Colours::red;
    EXPECT_FALSE (tick().whole);
    EXPECT_TRUE (knob.isIdle());

    for (const auto& [name, change] : changes)
    {
        tickUntilIdle();
        change();
        EXPECT_TRUE (tick().whole) << name;
        EXPECT_FALSE (knob.isIdle()) << name;
        // Unchanged for a tick: idle again, painted whole once more from the still layers.
        EXPECT_TRUE (tick().whole) << name;
        EXPECT_TRUE (knob.isIdle()) << name;
    }
}

TEST_F (KnobRepaintTest, CrtAndReticleKnobsRepaintWholeEveryTick)
{
    for (const auto* style : { "moodCRT", "holoReticle" })
    {
        knob.getProperties().set (style, true);
        tickUntilIdle();
        for (int i = 0; i < 5; ++i)
        {
            const auto request = tick();
            EXPECT_TRUE (request.whole || request.areas.containsRectangle (knob.getLocalBounds())) << style;
        }
        knob.getProperties().remove (style);
    }
}
