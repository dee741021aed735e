/*
 * Checks where HoloLookAndFeel places a tooltip and how large it makes it, given the text, the
 * mouse position and the area it must stay in. The tip is centred below the mouse, then moved
 * above it or inwards where the area ends. Sizes are compared as ranges where they depend on the
 * font.
 */
#include "ui/kit/HoloLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
const juce::Rectangle<int> screen (0, 0, 1200, 800);
}

TEST (HoloTooltipBounds, ShortTipIsAtLeast120WideAndSitsBelowTheMouse)
{
    HoloLookAndFeel lnf;
    const auto bounds = lnf.getTooltipBounds ("Mix", { 600, 300 }, screen);

    EXPECT_EQ (bounds.getWidth(), 120);
    EXPECT_EQ (bounds.getX(), 600 - 60);
    // 22 px below the mouse.
    EXPECT_EQ (bounds.getY(), 322);
    // One line of 11.5 px text with 16 px of padding.
    EXPECT_GT (bounds.getHeight(), 16 + 10);
    EXPECT_LT (bounds.getHeight(), 16 + 20);
}

TEST (HoloTooltipBounds, LongTipWrapsAndStaysAtMost380Wide)
{
    HoloLookAndFeel lnf;
    const auto oneLine = lnf.getTooltipBounds ("Mix", { 600, 300 }, screen);
    const juce::String text = "Drag to set the delay time. Hold Shift for fine control, double-click to reset it to "
                              "its default, click the padlock to keep it where it is while presets change.";
    const auto bounds = lnf.getTooltipBounds (text, { 600, 300 }, screen);

    EXPECT_LE (bounds.getWidth(), 380);
    // Taking off the padding leaves the height of one line, so this asks for at least three.
    EXPECT_GE (bounds.getHeight(), 3 * (oneLine.getHeight() - 16));

    // Wrapped lines are balanced, but never wider than 360 px of text.
    const auto longer = lnf.getTooltipBounds (text + " " + text + " " + text, { 600, 300 }, screen);
    EXPECT_GT (longer.getWidth(), 300);
    EXPECT_LE (longer.getWidth(), 380);
}

TEST (HoloTooltipBounds, StaysInsideTheParentArea)
{
    HoloLookAndFeel lnf;

    const auto nearBottom = lnf.getTooltipBounds ("Mix", { 600, 790 }, screen);
    // Below the mouse it would start at 812, past the area's 800, so it goes above.
    EXPECT_EQ (nearBottom.getBottom(), 790 - 12);

    const auto nearLeft = lnf.getTooltipBounds ("Mix", { 10, 300 }, screen);
    // Centred it would start at 10 - 60 = -50; it is held 8 px inside the edge.
    EXPECT_EQ (nearLeft.getX(), 8);

    const auto nearRight = lnf.getTooltipBounds ("Mix", { 1195, 300 }, screen);
    EXPECT_EQ (nearRight.getRight(), 1200 - 8);

    // An area that does not start at 0: the margin counts from its own left edge, 1920 + 8.
    const juce::Rectangle<int> display (1920, 0, 800, 600);
    const auto secondScreen = lnf.getTooltipBounds ("Mix", { 1925, 100 }, display);
    EXPECT_EQ (secondScreen.getX(), 1928);
}
