/*
 * Checks the pixel arithmetic of a scrolled list whose rows are 19 pixels high. Offsets run from 0
 * to the content height less the viewport height, and the wheel and thumb functions are tested at
 * both ends of that range. The recurring case is 30 rows in a 152-pixel viewport: 30 * 19 - 152 =
 * 418.
 */
#include "ui/library/LibraryScrolling.h"

#include <gtest/gtest.h>

using namespace LibraryScrolling;

TEST (LibraryScrolling, TheListScrollsOnlyPastItsViewport)
{
    // Eight rows fill 152 pixels; a ninth lies wholly below and needs one row of scroll.
    const struct
    {
        int rows, largest, visibleAtTop;
    } cases[] = { { 30, 418, 9 }, { 9, 19, 9 }, { 8, 0, 8 }, { 0, 0, 0 }, { 3, 0, 3 } };
    for (const auto& c : cases)
    {
        EXPECT_EQ (maxOffset (c.rows, 152), c.largest) << c.rows;
        EXPECT_EQ (visibleRowCount (c.rows, 0, 152), c.visibleAtTop) << c.rows;
        EXPECT_EQ (clampOffset (100000, c.rows, 152), c.largest) << c.rows;
        EXPECT_EQ (clampOffset (-5, c.rows, 152), 0) << c.rows;
    }
    EXPECT_EQ (visibleRowCount (30, 418, 152), 8);
    EXPECT_EQ (visibleRowCount (5, 0, 20), 2);
    // 1000 / 19 would allow more than 50 rows, yet the count stops at 16.
    EXPECT_EQ (visibleRowCount (40, 0, 1000), 16);
    EXPECT_EQ (rowTop (32, 418, 0), 32 - 418 % 19);
}

TEST (LibraryScrolling, WheelMovesARowPerNotchAndKeepsSmoothFractions)
{
    // A smooth delta moves 90 pixels per unit: -0.05 gives 4.5, so 4 are applied and 0.5 is
    // carried, which the next -0.05 completes to 5.
    const struct
    {
        int offset;
        float remainderBefore, deltaY;
        bool smooth;
        int expected;
        float remainderAfter;
    } cases[] = {
        { 0, 0.0f, -0.1f, false, 19, 0.0f },    // wheel down
        { 38, 0.7f, 0.1f, false, 19, 0.0f },    // wheel up clears the fraction
        { 0, 0.0f, 1.0f, false, 0, 0.0f },      // never above the first row
        { 410, 0.0f, -1.0f, false, 418, 0.0f }, // nor past the last
        { 100, 0.0f, -0.05f, true, 104, 0.5f },
        { 100, 0.5f, -0.05f, true, 105, 0.0f },
        { 100, 0.0f, 0.01f, true, 100, -0.9f },
        { 100, 0.0f, -1.0e30f, true, 418, 0.0f },
    };
    for (const auto& c : cases)
    {
        auto remainder = c.remainderBefore;
        EXPECT_EQ (wheel (c.offset, remainder, c.deltaY, c.smooth, 30, 152), c.expected) << c.offset << " " << c.deltaY;
        EXPECT_NEAR (remainder, c.remainderAfter, 1.0e-4f);
    }
}

TEST (LibraryScrolling, ThumbAndReveal)
{
    EXPECT_FLOAT_EQ (thumbHeight (30, 152), 152.0f * 152.0f / 570.0f);
    // 152 * 152 / 5700 is about 4, so the 16-pixel minimum applies.
    EXPECT_FLOAT_EQ (thumbHeight (300, 152), 16.0f);
    EXPECT_FLOAT_EQ (thumbTop (62.0f, 30, 152, 0), 62.0f);
    EXPECT_FLOAT_EQ (thumbTop (62.0f, 30, 152, 418), 62.0f + 152.0f - thumbHeight (30, 152));
    EXPECT_FLOAT_EQ (thumbTop (62.0f, 3, 152, 0), 62.0f);

    // Half of 9, rounded down, is kept above the row: 29 - 4 = 25.
    EXPECT_EQ (revealOffset (29, 9), 25 * 19);
    EXPECT_EQ (revealOffset (2, 9), 0);
    EXPECT_EQ (revealOffset (5, 0), 0);
    EXPECT_EQ (revealOffset (-1, 9), 0);
}
