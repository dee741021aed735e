/*
 * Checks how a HoloSlider answers presses, drags, the wheel, double-clicks and its padlock. The
 * fixture puts a 60 x 80 knob on a page and calls the mouse handlers directly, so a test must keep
 * the order press, drag, release itself. Most expected values follow from one rule: a drag of 250
 * px, right and up added together, covers the range, or 1000 px with Shift. The page counts wheel
 * events that the knob lets through, and a listener counts drag starts and ends.
 */
#include "ui/kit/HoloLookAndFeel.h"
#include "ui/kit/HoloSlider.h"

#include "helpers/DesktopWindows.h"
#include "helpers/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace m = testing_mouse;

namespace
{
// A parent that notices any wheel event that gets past the knob.
struct Page : juce::Component
{
    // JUCE's default handler would hand the event on to the parent; this one ends its way here and
    // counts it.
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheelEvents; }
    int wheelEvents = 0;
};

struct GestureCounter : juce::Slider::Listener
{
    void sliderValueChanged (juce::Slider*) override {}
    void sliderDragStarted (juce::Slider*) override { ++started; }
    void sliderDragEnded (juce::Slider*) override { ++ended; }
    int started = 0, ended = 0;
};

// The editor's knob set-up: 60 x 80, a 55 x 12 text box below. Lock box: x 23..36, y 56..69.
class HoloSliderTest : public ::testing::Test
{
protected:
    HoloSliderTest()
    {
        knob.setLookAndFeel (&lnf);
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 55, 12);
        knob.setRange (0.0, 1.0);
        knob.setBounds (20, 20, 60, 80);
        page.setSize (200, 200);
        page.addAndMakeVisible (knob);
    }

    // Detaches the look-and-feel before the members go, as JUCE expects none to be deleted while a
    // component still uses it.
    ~HoloSliderTest() override { knob.setLookAndFeel (nullptr); }

    // Positions are relative to the knob and may lie far outside it, as in a real drag that leaves
    // the component.
    void press (float x, float y, juce::ModifierKeys mods = m::left) { knob.mouseDown (m::event (knob, { x, y }, mods)); }
    void dragTo (float x, float y, juce::ModifierKeys mods = m::left) { knob.mouseDrag (m::event (knob, { x, y }, mods)); }
    void release (float x, float y) { knob.mouseUp (m::event (knob, { x, y }, {})); }

    void wheel (float deltaY)
    {
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        knob.mouseWheelMove (m::event (knob, { 30, 34 }, {}), details);
    }

    // Declared before the knob, so it is destroyed after it.
    HoloLookAndFeel lnf;
    Page page;
    HoloSlider knob;
};
} // namespace

TEST_F (HoloSliderTest, HitAreaIsTheRoundKnobTheTextStripAndThePadlock)
{
    struct Case
    {
        int x, y;
        bool hit;
    };
    // The text box takes the lowest 12 px, which leaves 60 x 68 for the dial, centred on (30, 34).
    // The corner (1, 1) is about 44 px from there, well outside a circle that fits 60 px.
    const Case cases[] {
        { 30, 34, true },  // centre of the knob
        { 1, 1, false },   // corner outside the circle
        { 58, 2, false },
        { 0, 70, true },   // text strip, full width
        { 59, 79, true },
        { 23, 56, true },  // padlock
        { 36, 69, true },
        { 30, 80, false }, // below the component
    };

    for (const auto& c : cases)
        EXPECT_EQ (knob.hitTest (c.x, c.y), c.hit) << c.x << ", " << c.y;

    // Without a padlock and in a linear style, the corner that missed above is a hit.
    knob.hasLockBox = false;
    knob.setSliderStyle (juce::Slider::LinearHorizontal);
    EXPECT_TRUE (knob.hitTest (1, 1));
}

TEST_F (HoloSliderTest, PadlockEdgesToggleTheLockOnlyInside)
{
    struct Case
    {
        float x;
        bool toggles;
    };
    // One pixel to either side of the box starts a drag; on its edges the press toggles the lock
    // and starts none.
    for (const auto& c : { Case { 22.0f, false }, Case { 23.0f, true }, Case { 36.0f, true }, Case { 37.0f, false } })
    {
        // Undoes the toggle of the round before.
        knob.locked = false;
        press (c.x, 60.0f);
        EXPECT_EQ (knob.locked, c.toggles) << c.x;
        EXPECT_EQ (knob.dragging, ! c.toggles) << c.x;
        release (c.x, 60.0f);
    }
}

TEST_F (HoloSliderTest, LockCapturesTheProportionAndFreezesTheKnob)
{
    knob.setRange (-24.0, 24.0);
    knob.setValue (-12.0);
    press (30, 60);
    release (30, 60);
    ASSERT_TRUE (knob.locked);
    // (-12 + 24) / 48 = 0.25.
    EXPECT_FLOAT_EQ (knob.lockedProportion, 0.25f);

    // Unlocked, these 100 px would move the value by 0.4 of the range; locked, neither the drag
    // nor the double-click changes it.
    press (30, 34);
    dragTo (130, 34);
    release (130, 34);
    knob.mouseDoubleClick (m::event (knob, { 30, 34 }, m::left, 2));
    EXPECT_EQ (knob.getValue(), -12.0);
    EXPECT_FALSE (knob.dragging);

    // Unlocking keeps the captured proportion, and moving the mouse after that click drags nothing.
    press (30, 60);
    dragTo (130, 0);
    EXPECT_FALSE (knob.locked);
    EXPECT_FLOAT_EQ (knob.lockedProportion, 0.25f);
    EXPECT_EQ (knob.getValue(), -12.0);
}

TEST_F (HoloSliderTest, FullRangeTakes250PixelsOr1000WithShift)
{
    knob.setValue (0.0);
    press (30, 34);
    EXPECT_EQ (knob.getValue(), 0.0);
    // 155 - 30 = 125 px, half of 250.
    dragTo (155, 34);
    EXPECT_NEAR (knob.getValue(), 0.5, 1.0e-9);
    dragTo (155, -91); // 125 right + 125 up
    EXPECT_NEAR (knob.getValue(), 1.0, 1.0e-9);
    // Far past the end the value stops at 1, yet coming back to the point of the press gives the
    // starting value again.
    dragTo (400, -300);
    EXPECT_EQ (knob.getValue(), 1.0);
    dragTo (30, 34);
    EXPECT_NEAR (knob.getValue(), 0.0, 1.0e-9);
    release (30, 34);

    press (30, 34, m::leftShift);
    dragTo (280, 34, m::leftShift);
    EXPECT_NEAR (knob.getValue(), 0.25, 1.0e-9);
    // 250 px right and 34 + 716 = 750 px up make the 1000 px of a Shift drag.
    dragTo (280, -716, m::leftShift);
    EXPECT_NEAR (knob.getValue(), 1.0, 1.0e-9);
    release (280, -716);
}

TEST_F (HoloSliderTest, DragIsLinearInValueUnitsWhateverTheSkew)
{
    knob.setRange (20.0, 20000.0);
    knob.setSkewFactorFromMidPoint (1000.0);
    knob.setValue (20.0);
    press (30, 34);
    dragTo (155, 34);
    // Half the distance gives half the span in Hz-like units, 10010, and not the skew's mid point
    // of 1000.
    EXPECT_NEAR (knob.getValue(), 20.0 + 0.5 * 19980.0, 1.0e-6);
    release (155, 34);
}

TEST_F (HoloSliderTest, LinearSliderDragGoesOnFromWhereThePressPutIt)
{
    knob.hasLockBox = false;
    knob.setSliderStyle (juce::Slider::LinearHorizontal);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    knob.setValue (0.0);

    // The press itself moves the value to the pointer, right of the middle of a 60 px track. The
    // drag then counts from that value, not from the 0 before it: 25 px left takes off 25 / 250 =
    // 0.1.
    press (45, 10);
    const auto pressed = knob.getValue();
    EXPECT_GT (pressed, 0.5);
    dragTo (45, 10);
    EXPECT_EQ (knob.getValue(), pressed);
    dragTo (20, 10);
    EXPECT_NEAR (knob.getValue(), pressed - 0.1, 1.0e-9);
    release (20, 10);
}

TEST_F (HoloSliderTest, ChangingShiftMidDragNeverJumps)
{
    knob.setValue (0.0);
    press (30, 34);
    dragTo (80, 34);
    EXPECT_NEAR (knob.getValue(), 0.2, 1.0e-9);

    // Shift goes down without a move, so the value must hold. Applying the slow rate to the whole
    // 50 px would drop it from 0.2 to 0.05. From here 100 px add 0.1, and after Shift is let go 25
    // px add 0.1 again.
    dragTo (80, 34, m::leftShift);
    EXPECT_NEAR (knob.getValue(), 0.2, 1.0e-9);
    dragTo (180, 34, m::leftShift);
    EXPECT_NEAR (knob.getValue(), 0.3, 1.0e-9);

    dragTo (180, 34);
    EXPECT_NEAR (knob.getValue(), 0.3, 1.0e-9);
    dragTo (205, 34);
    EXPECT_NEAR (knob.getValue(), 0.4, 1.0e-9);
    release (205, 34);
}

TEST_F (HoloSliderTest, DragIsOneHostGestureWithGlowAndFlash)
{
    GestureCounter gestures;
    knob.addListener (&gestures);

    press (30, 34);
    EXPECT_TRUE (knob.dragging);
    EXPECT_FLOAT_EQ (knob.dragGlow, 0.2f);
    // Twenty drag events bring the glow from 0.2 to exactly 1, and still count as one started
    // gesture that ends at the release.
    for (int i = 1; i <= 20; ++i)
        dragTo (30.0f + (float) i, 34);
    EXPECT_FLOAT_EQ (knob.dragGlow, 1.0f);
    EXPECT_EQ (gestures.started, 1);
    EXPECT_EQ (gestures.ended, 0);

    release (50, 34);
    EXPECT_FALSE (knob.dragging);
    EXPECT_EQ (knob.releaseFlash, 1.0f);
    EXPECT_EQ (gestures.ended, 1);
    // The counter is local and dies before the fixture's knob, which must not keep a pointer to
    // it.
    knob.removeListener (&gestures);
}

TEST_F (HoloSliderTest, LockedKnobSwallowsTheWheel)
{
    knob.setValue (0.5);
    // Shows first that this turn does move an unlocked knob, so the unchanged value below is the
    // lock's doing.
    wheel (0.5f);
    EXPECT_NE (knob.getValue(), 0.5);
    EXPECT_EQ (page.wheelEvents, 0);

    knob.setValue (0.5);
    knob.locked = true;
    wheel (0.5f);
    EXPECT_EQ (knob.getValue(), 0.5);
    EXPECT_EQ (page.wheelEvents, 0);

    // Unlocked but with the wheel switched off, the page scrolls instead.
    knob.locked = false;
    knob.setScrollWheelEnabled (false);
    wheel (0.5f);
    EXPECT_EQ (page.wheelEvents, 1);
}

TEST_F (HoloSliderTest, DoubleClickResetsAndClearsTheGesture)
{
    std::vector<int> resetLanes;
    knob.onResetGesture = [&] (int lane) { resetLanes.push_back (lane); };
    knob.setDoubleClickReturnValue (true, 0.5);

    knob.setValue (0.9);
    knob.mouseDoubleClick (m::event (knob, { 30, 34 }, m::left, 2));
    EXPECT_EQ (knob.getValue(), 0.5);
    EXPECT_TRUE (resetLanes.empty());

    // With a lane set, the double-click resets the value and also reports the lane; before,
    // without one, it reported nothing.
    knob.gestureLane = 7;
    knob.setValue (0.9);
    knob.mouseDoubleClick (m::event (knob, { 30, 34 }, m::left, 2));
    EXPECT_EQ (knob.getValue(), 0.5);
    EXPECT_EQ (resetLanes, std::vector<int> { 7 });

    // Double-clicking the padlock toggles it twice and leaves the value alone.
    knob.setValue (0.9);
    knob.mouseDoubleClick (m::event (knob, { 30, 60 }, m::left, 2));
    EXPECT_EQ (knob.getValue(), 0.9);

    knob.setDoubleClickReturnValue (false, 0.5);
    knob.mouseDoubleClick (m::event (knob, { 30, 34 }, m::left, 2));
    EXPECT_EQ (knob.getValue(), 0.9);
    // One report from the first double-click with lane 7, none from the padlock, and one from the
    // last, which comes even though the value's own reset is off.
    EXPECT_EQ (resetLanes.size(), 2u);
}

TEST_F (HoloSliderTest, PressInTheTextStripEditsTheValueAndNeverDrags)
{
    // The editor takes the keyboard focus, which needs a window.
    testing_desktop::makeXErrorsNonFatal();
    page.addToDesktop (0);
    page.setVisible (true);

    knob.setValue (0.25);
    // y 75 lies in the text strip, which runs from 68 to 80.
    press (30, 75);
    release (30, 75);

    juce::Label* label = nullptr;
    for (auto* child : knob.getChildren())
        if (auto* l = dynamic_cast<juce::Label*> (child))
            label = l;
    ASSERT_NE (label, nullptr);
    EXPECT_TRUE (label->isBeingEdited());
    EXPECT_FALSE (knob.dragging);

    dragTo (200, 0);
    EXPECT_EQ (knob.getValue(), 0.25);

    label->hideEditor (true);
    page.removeFromDesktop();
}

TEST_F (HoloSliderTest, ValueTextFollowsTheDisplayedProportion)
{
    knob.setRange (0.0, 10.0, 0.1);
    knob.setValue (2.0);
    // 1.5 is held to the end of the range, so the text is that of 10.0, while the knob's own value
    // stays 2.0.
    knob.displayProportion = 1.5f;
    knob.updateValueText();

    juce::Label* label = nullptr;
    for (auto* child : knob.getChildren())
        if (auto* l = dynamic_cast<juce::Label*> (child))
            label = l;
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getText(), knob.getTextFromValue (10.0));

    // A negative proportion means there is none to show, and the text goes back to the knob's
    // value.
    knob.displayProportion = -1.0f;
    knob.updateValueText();
    EXPECT_EQ (label->getText(), knob.getTextFromValue (2.0));
}
