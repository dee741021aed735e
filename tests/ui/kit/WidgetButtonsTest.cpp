/*
 * Clicks and paints the small buttons without a window, using synthetic mouse events and
 * snapshots. Clicks are judged by the callbacks they fire and the state they leave, and the
 * animation by setting its clock fields by hand and painting once. Callbacks count or record their
 * calls, so a missing, doubled or unwanted report shows up.
 */
#include "ui/kit/EngLockButton.h"
#include "ui/kit/HoloPowerButton.h"
#include "ui/kit/HoloToggleButton.h"
#include "ui/kit/RandomizeButton.h"

#include "helpers/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace m = testing_mouse;

namespace
{
// A snapshot runs the paint code at once, with no window or message loop, and the image is thrown
// away. The component needs a size first, or there would be nothing to paint.
void paintOnce (juce::Component& c)
{
    c.createComponentSnapshot (c.getLocalBounds());
}
} // namespace

TEST (HoloPowerButton, RightClickOnlyReportsTheClick)
{
    HoloPowerButton button;
    button.setSize (40, 40);
    int toggles = 0, rightClicks = 0;
    button.onToggle = [&] (bool) { ++toggles; };
    button.onRightClick = [&] (const juce::MouseEvent&) { ++rightClicks; };

    button.mouseDown (m::event (button, { 20, 20 }, m::right));

    EXPECT_EQ (rightClicks, 1);
    EXPECT_EQ (toggles, 0);
    // The button starts switched on, so a right click that toggled would be seen here as off.
    EXPECT_TRUE (button.isOn);
    EXPECT_EQ (button.pulse, 0.0f);
}

TEST (HoloPowerButton, OnlySwitchingOnPulses)
{
    HoloPowerButton button;
    button.setSize (40, 40);
    std::vector<bool> reported;
    button.onToggle = [&] (bool on) { reported.push_back (on); };

    // The first click switches off from the initial on state and must leave the pulse at 0; only
    // the second one starts it.
    button.mouseDown (m::event (button, { 20, 20 }, m::left));
    EXPECT_FALSE (button.isOn);
    EXPECT_EQ (button.pulse, 0.0f);

    button.mouseDown (m::event (button, { 20, 20 }, m::left));
    EXPECT_TRUE (button.isOn);
    EXPECT_EQ (button.pulse, 1.0f);
    EXPECT_EQ (reported, (std::vector<bool> { false, true }));

    // The owner's setter never calls back.
    button.setOn (false);
    EXPECT_EQ (reported.size(), 2u);
}

TEST (HoloPowerButton, LongPauseAdvancesOneFrame)
{
    HoloPowerButton button;
    button.setSize (40, 40);
    button.pulse = 1.0f;
    button.animationTime = 5.0f; // 5 s since the last paint

    paintOnce (button);

    // The 5 s pause counts as 1/30 s, so the pulse only falls to about 0.878. Taken in full, 0.02
    // to the power of 5 would wipe it out in one paint.
    EXPECT_NEAR (button.pulse, std::pow (0.02f, 1.0f / 30.0f), 1.0e-5f);
    EXPECT_NEAR (button.flickerTimer, 1.6f - 1.0f / 30.0f, 1.0e-5f);
    // The clock still catches up completely, so the skipped time is dropped and not worked off in
    // later paints.
    EXPECT_EQ (button.lastTime, 5.0f);
}

TEST (TwoStateButtons, AnyClickFlipsAndReports)
{
    HoloToggleButton toggle ("FREE", "SYNC");
    EngLockButton lock;
    toggle.setSize (80, 24);
    lock.setSize (20, 20);
    std::vector<bool> toggled, locked;
    toggle.onToggle = [&] (bool on) { toggled.push_back (on); };
    lock.onToggle = [&] (bool on) { locked.push_back (on); };

    // The second click uses the right button and has to undo the first, hence true and then false
    // for both.
    for (const auto& mods : { m::left, m::right })
    {
        toggle.mouseDown (m::event (toggle, { 5, 5 }, mods));
        lock.mouseDown (m::event (lock, { 5, 5 }, mods));
    }

    EXPECT_EQ (toggled, (std::vector<bool> { true, false }));
    EXPECT_EQ (locked, (std::vector<bool> { true, false }));
}

TEST (RandomizeButton, EveryPressFlashesAndCalls)
{
    RandomizeButton button;
    button.setSize (100, 26);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };

    button.mouseDown (m::event (button, { 5, 5 }, m::left));
    // Lowered by hand between the presses, so that 1 at the end proves the second press restarted
    // the flash.
    button.flash = 0.3f;
    button.mouseDown (m::event (button, { 5, 5 }, m::right));

    EXPECT_EQ (clicks, 2);
    EXPECT_EQ (button.flash, 1.0f);
}

TEST (WidgetPainting, EveryLookPaintsWithoutCallbacks)
{
    // Painting must never report anything to the owner, in any look or bypass state.
    HoloToggleButton toggle ("OFF", "CAPTURE");
    toggle.setSize (90, 26);
    int calls = 0;
    toggle.onToggle = [&] (bool) { ++calls; };

    // All 16 combinations of look, state and off style are painted, each style at a different
    // moment of the animation.
    for (const auto crt : { false, true })
        for (const auto on : { false, true })
            for (int style = 0; style < 4; ++style)
            {
                toggle.getProperties().set ("moodCRT", crt);
                toggle.isOn = on;
                toggle.offStyle = style;
                toggle.animationTime = 0.37f * (float) style;
                paintOnce (toggle);
            }

    RandomizeButton button;
    button.setSize (100, 26);
    for (const auto* caption : { "RANDOM", "reset", "Settings" })
    {
        button.caption = caption;
        paintOnce (button);
    }
    EXPECT_EQ (calls, 0);
}
