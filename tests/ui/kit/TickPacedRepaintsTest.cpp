// What a control held by a hand asks to have repainted reaches the window on the owner's tick, and only its own area.
#include "ui/kit/HoloLookAndFeel.h"
#include "ui/kit/HoloSlider.h"
#include "ui/kit/TickPacedRepaints.h"

#include "helpers/RepaintLog.h"
#include "helpers/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace m = testing_mouse;

namespace
{
struct RepaintedPage : juce::Component
{
    RepaintedPage()
    {
        setSize (300, 200);
        setVisible (true);
    }
};
} // namespace

TEST (TickPacedRepaintsTest, HeldRequestsReachTheParentOnTheTickWithTheirOwnAreas)
{
    RepaintedPage page;
    juce::Component control, child;
    control.setBounds (40, 30, 100, 60);
    child.setBounds (10, 40, 50, 15);
    control.addAndMakeVisible (child);
    page.addAndMakeVisible (control);
    auto* paced = new TickPacedRepaints (control);
    control.setCachedComponentImage (paced);

    // Not ticked yet: nothing is held.
    auto passed = testing_repaint::record (page, [&] { control.repaint (5, 5, 10, 10); });
    EXPECT_EQ (passed.areas.getBounds(), juce::Rectangle<int> (45, 35, 10, 10));

    paced->tick();
    struct Case
    {
        const char* what;
        std::function<void()> ask;
        juce::Rectangle<int> expected; // in the page
    };
    const Case cases[] {
        { "a part", [&] { control.repaint (5, 5, 10, 10); }, { 45, 35, 10, 10 } },
        { "two parts", [&] { control.repaint (5, 5, 10, 10); control.repaint (70, 20, 10, 10); }, { 45, 35, 75, 25 } },
        { "a child", [&] { child.repaint(); }, { 50, 70, 50, 15 } },
        { "the whole", [&] { control.repaint (5, 5, 10, 10); control.repaint(); }, { 40, 30, 100, 60 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto between = testing_repaint::record (page, c.ask);
        EXPECT_FALSE (between.whole);
        EXPECT_TRUE (between.areas.isEmpty());
        const auto onTick = testing_repaint::record (page, [&] { paced->tick(); });
        EXPECT_FALSE (onTick.whole);
        EXPECT_EQ (onTick.areas.getBounds(), c.expected);
        // Once passed on, nothing is passed again.
        EXPECT_TRUE (testing_repaint::record (page, [&] { paced->tick(); }).areas.isEmpty());
    }

    // Let go, what was held goes at once, and what comes after as it comes.
    control.repaint (5, 5, 10, 10);
    EXPECT_EQ (testing_repaint::record (page, [&] { paced->release(); }).areas.getBounds(), juce::Rectangle<int> (45, 35, 10, 10));
    EXPECT_FALSE (testing_repaint::record (page, [&] { control.repaint (0, 0, 4, 4); }).areas.isEmpty());
}

TEST (TickPacedRepaintsTest, AControlNoLongerTickedRepaintsAsItIsAsked)
{
    RepaintedPage page;
    juce::Component control;
    control.setBounds (40, 30, 100, 60);
    page.addAndMakeVisible (control);
    auto* paced = new TickPacedRepaints (control);
    control.setCachedComponentImage (paced);
    paced->tick();
    EXPECT_TRUE (paced->holds());

    // What was held when the ticks stopped goes with the first request once they are stale.
    EXPECT_TRUE (testing_repaint::record (page, [&] { control.repaint (5, 5, 10, 10); }).areas.isEmpty());
    juce::Thread::sleep ((int) TickPacedRepaints::staleMs + 20);
    EXPECT_FALSE (paced->holds());
    EXPECT_EQ (testing_repaint::record (page, [&] { control.repaint (0, 0, 4, 4); }).areas.getBounds(), juce::Rectangle<int> (40, 30, 15, 15));
    EXPECT_EQ (testing_repaint::record (page, [&] { control.repaint (0, 0, 4, 4); }).areas.getBounds(), juce::Rectangle<int> (40, 30, 4, 4));
}

TEST (TickPacedRepaintsTest, ADraggedKnobFollowsEveryEventAndRepaintsOnItsTickWithinItself)
{
    HoloLookAndFeel lnf;
    RepaintedPage page;
    HoloSlider knob;
    knob.setLookAndFeel (&lnf);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 55, 12);
    knob.setRange (0.0, 1.0);
    knob.setBounds (20, 20, 60, 80);
    page.addAndMakeVisible (knob);
    knob.animationTick();

    // A pointer coming over it (the slider repaints whole then) is shown on the tick as well.
    EXPECT_TRUE (testing_repaint::record (page, [&] { knob.repaint(); }).areas.isEmpty());
    knob.mouseDown (m::event (knob, { 30, 30 }, m::left));
    EXPECT_FALSE (testing_repaint::record (page, [&] { knob.animationTick(); }).areas.isEmpty());
    for (int frame = 0; frame < 4; ++frame)
    {
        SCOPED_TRACE (frame);
        // Two mouse events in a frame: the value follows each, nothing reaches the window meanwhile.
        const auto before = knob.getValue();
        const auto between = testing_repaint::record (page, [&]
        {
            knob.mouseDrag (m::event (knob, { 30.0f, 30.0f - 6.0f * (float) frame - 3.0f }, m::left));
            EXPECT_GT (knob.getValue(), before);
            const auto first = knob.getValue();
            knob.mouseDrag (m::event (knob, { 30.0f, 30.0f - 6.0f * (float) frame - 6.0f }, m::left));
            EXPECT_GT (knob.getValue(), first);
        });
        EXPECT_FALSE (between.whole);
        EXPECT_TRUE (between.areas.isEmpty());

        const auto onTick = testing_repaint::record (page, [&] { knob.animationTick(); });
        EXPECT_FALSE (onTick.areas.isEmpty());
        EXPECT_TRUE (knob.getBounds().contains (onTick.areas.getBounds()));
    }

    // Let go, its flash shows on the next tick too.
    EXPECT_TRUE (testing_repaint::record (page, [&] { knob.mouseUp (m::event (knob, { 30, 6 }, {})); }).areas.isEmpty());
    EXPECT_FALSE (testing_repaint::record (page, [&] { knob.animationTick(); }).areas.isEmpty());
    knob.setLookAndFeel (nullptr);
}
