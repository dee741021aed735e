/*
 * Checks where the texture list and the row of action buttons lie, and what a press on them means.
 * place works out the list's rectangles once, and hitTest reads presses against that result. The
 * buttons keep no layout: bounds and at each take the page size, so both must be given the same
 * one to agree.
 */
#include "ui/pages/harmonic/ActionButtons.h"
#include "ui/pages/harmonic/TextureList.h"

#include <gtest/gtest.h>

TEST (TextureList, OpensUnderItsAnchorWithinThePage)
{
    struct Case
    {
        float anchor;
        int width, wantX;
    } cases[] {
        { 100.0f, 792, 16 },   // near the left edge
        { 500.0f, 792, 337 },
        { 760.0f, 792, 442 },  // never right of w - 350
        { 400.0f, 300, 16 },   // a narrow page: w - 350 is below 16
    };
    // The list is 326 wide and centred on its anchor, so 500 - 163 gives 337. Anchor 760 would
    // give 597 and is held at 792 - 350 = 442. On the 300 wide page that limit is -50, and the
    // left margin of 16 wins.
    for (const auto& c : cases)
        EXPECT_EQ (texture_list::place (c.anchor, 80, c.width).list.getX(), c.wantX) << c.anchor << " " << c.width;

    const auto p = texture_list::place (500.0f, 80, 792);
    EXPECT_EQ (p.list, juce::Rectangle<int> (337, 84, 326, 188));
    EXPECT_EQ (p.off, juce::Rectangle<int> (599, 91, 54, 18));
    // Items run left to right, then down: odd indices are in the right column, 6 px from the left
    // one, and rows are 38 px apart. Item 7 is therefore right column, fourth row, at 114 + 3 x 38
    // = 228.
    EXPECT_EQ (p.items[0], juce::Rectangle<int> (347, 114, 150, 34));
    EXPECT_EQ (p.items[3], juce::Rectangle<int> (503, 152, 150, 34));
    EXPECT_EQ (p.items[7], juce::Rectangle<int> (503, 228, 150, 34));
}

TEST (TextureList, PicksItemsAndTakesEmptyPressesInside)
{
    const auto p = texture_list::place (500.0f, 80, 792);
    using H = texture_list::Hit;
    // A pick gives 0 for the off button and the item's index plus one otherwise, so item 7 gives
    // 8. Right and bottom edges lie outside a rectangle, which is why an item's top right corner
    // falls in the gap and the list's bottom right corner is outside.
    struct Case
    {
        juce::Point<int> at;
        H::Kind kind;
        int value;
    } cases[] {
        { p.off.getCentre(), H::pick, 0 },
        { p.items[2].getCentre(), H::pick, 3 },
        { p.items[7].getTopLeft(), H::pick, 8 },
        { p.items[0].getTopRight(), H::taken, -1 },        // between the columns
        { { p.list.getX() + 20, p.list.getY() + 10 }, H::taken, -1 }, // the caption
        { p.list.getBottomRight(), H::outside, -1 },
        { { p.list.getX() - 1, p.list.getY() + 40 }, H::outside, -1 },
    };
    for (const auto& c : cases)
    {
        const auto hit = texture_list::hitTest (p, c.at.x, c.at.y);
        EXPECT_EQ (hit.kind, c.kind) << c.at.toString();
        EXPECT_EQ (hit.value, c.value) << c.at.toString();
    }
}

TEST (HarmonicActionButtons, RowEndsAtTheRightWithDeadGapsAndEdges)
{
    const auto random = action_buttons::bounds (0, 792, 637), reset = action_buttons::bounds (1, 792, 637),
               gesture = action_buttons::bounds (2, 792, 637);
    for (const auto& b : { random, reset, gesture })
    {
        EXPECT_EQ (b.getY(), 345);
        EXPECT_EQ (b.getHeight(), 24);
    }
    // The row is anchored at the right, 24 px in from the page's 792.
    EXPECT_EQ (gesture.getRight(), 768);
    EXPECT_EQ (reset.getX(), random.getRight() + 5);
    EXPECT_EQ (gesture.getX(), reset.getRight() + 5);
    // There are three buttons, so index 3 has no place and gives an empty rectangle.
    EXPECT_TRUE (action_buttons::bounds (3, 792, 637).isEmpty());

    EXPECT_EQ (action_buttons::at (random.getX(), 345, 792, 637), 0);
    EXPECT_EQ (action_buttons::at (reset.getCentreX(), 360, 792, 637), 1);
    // The last pixel inside: the buttons cover rows 345 to 368, so 369 already misses.
    EXPECT_EQ (action_buttons::at (gesture.getRight() - 1, 368, 792, 637), 2);
    EXPECT_EQ (action_buttons::at (random.getRight(), 350, 792, 637), -1);   // right edge and gap
    EXPECT_EQ (action_buttons::at (reset.getRight() + 2, 350, 792, 637), -1);
    EXPECT_EQ (action_buttons::at (gesture.getRight(), 350, 792, 637), -1);
    EXPECT_EQ (action_buttons::at (reset.getCentreX(), 369, 792, 637), -1); // bottom edge
}
