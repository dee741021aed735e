/*
 * Follows a row of three buttons from layout to callback. buttonBounds turns a component size and
 * three widths into rectangles, and the later presses aim at the centres that getButtonBounds
 * reports, so layout, hit test and dispatch are exercised together. The countdown rule is checked
 * apart, as a plain function of a number from 0 to 1.
 */
#include "tests/helpers/SyntheticMouse.h"
#include "ui/pages/mood/MoodActionButtons.h"

#include <gtest/gtest.h>

TEST (MoodActionButtons, RectanglesFromTheRightWithGaps)
{
    // The first two buttons are 10 px wider than the width given, the last 25 px: 50, 40 and 60
    // become 60, 50 and 85. Laid from the right edge at 232, they start at x = 147, 94 and 31.
    const auto r = MoodActionButtons::buttonBounds (232, 30, { 50, 40, 60 });
    EXPECT_EQ (r[2], juce::Rectangle<int> (232 - 85, 0, 85, 30));
    EXPECT_EQ (r[1], juce::Rectangle<int> (232 - 60 - 40 - 38, 0, 50, 30));
    EXPECT_EQ (r[0], juce::Rectangle<int> (232 - 60 - 40 - 60 - 41, 0, 60, 30));
    EXPECT_EQ (r[1].getX() - r[0].getRight(), 3);
    EXPECT_EQ (r[2].getX() - r[1].getRight(), 3);
    // The 30 px row is centred in the height: 41 leaves 11 px over, and half of that is cut to 5.
    EXPECT_EQ (MoodActionButtons::buttonBounds (232, 41, { 50, 40, 60 })[0].getY(), 5);
}

TEST (MoodActionButtons, PressesReachTheirCallbacks)
{
    MoodActionButtons buttons;
    buttons.setSize (232, 30);
    juce::String calls;
    buttons.onRandom = [&] { calls << "R"; };
    buttons.onReset = [&] { calls << "Z"; };
    buttons.onGesture = [&] { calls << "G"; };
    buttons.onGestureClear = [&] { calls << "C"; };
    const auto press = [&] (juce::Point<int> p, juce::ModifierKeys mods)
    { buttons.mouseDown (testing_mouse::event (buttons, p.toFloat(), mods)); };

    for (int i = 0; i < 3; ++i)
    {
        press (buttons.getButtonBounds (i).getCentre(), testing_mouse::left);
        press (buttons.getButtonBounds (i).getCentre(), testing_mouse::right);
    }
    EXPECT_EQ (calls, "RRZZGC"); // only GESTURE knows the right button

    calls.clear();
    // One pixel left of button 1 lies in the 3 px gap, which belongs to neither neighbour.
    const auto gap = buttons.getButtonBounds (1).getX() - 1;
    press ({ gap, 15 }, testing_mouse::left);
    EXPECT_EQ (buttons.getButtonAt (gap, 15), -1);
    EXPECT_EQ (buttons.getButtonAt (buttons.getButtonBounds (0).getX() - 1, 15), -1);
    EXPECT_EQ (buttons.getButtonAt (buttons.getButtonBounds (2).getCentreX(), 30), -1); // below the row
    EXPECT_TRUE (calls.isEmpty());

    MoodActionButtons bare; // no callbacks yet: presses do nothing
    bare.setSize (232, 30);
    bare.mouseDown (testing_mouse::event (bare, bare.getButtonBounds (2).getCentre().toFloat(), testing_mouse::left));
}

TEST (MoodActionButtons, TheCountdownRingGoesWhenTheRecordingIsAllButDone)
{
    EXPECT_TRUE (MoodActionButtons::showsCountdown (0.0f));
    EXPECT_TRUE (MoodActionButtons::showsCountdown (0.998f));
    EXPECT_FALSE (MoodActionButtons::showsCountdown (0.999f));
    EXPECT_FALSE (MoodActionButtons::showsCountdown (1.0f));
}
