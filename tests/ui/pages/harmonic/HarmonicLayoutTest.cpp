/*
 * Pins the harmonic page's layout arithmetic, which needs no page or processor: plain functions
 * turn a page size and a point into rows, values, keys and handle positions. Most expectations are
 * worked out for a page of 792 by 637. Hit tests answer -1 where nothing is hit.
 */
#include "ui/pages/harmonic/HarmonicLayout.h"

#include <gtest/gtest.h>

using namespace harmonic_layout;

TEST (HarmonicLayout, RowsFollowThePageHeight)
{
    // Rows shrink with the page but not below 26 px; bars start at 92, so row 3 is at 92 + 3 * 36
    // = 200.
    EXPECT_EQ (rowHeight (637), 36);
    EXPECT_EQ (rowHeight (440), 26);
    EXPECT_EQ (rowHeight (300), 26);
    EXPECT_EQ (rowBarY (0, 637), 92);
    EXPECT_EQ (rowBarY (3, 637), 200);
    EXPECT_EQ (rowBarY (3, 440), 170);

    // Hover and press use different areas. Hover takes x 14 up to but not including 190 and
    // includes the top edge at y 70; press reaches further left, ends sooner on the right and
    // needs y 71.
    struct Case
    {
        int x, y, h, hover, press;
    } cases[] {
        { 100, 70, 637, 0, -1 },   // the press rows' edges are strict
        { 100, 71, 637, 0, 0 },
        { 100, 109, 637, 0, 0 },   // rows overlap by 4 px: the first one wins
        { 100, 110, 637, 1, 1 },
        { 13, 100, 637, -1, 0 },   // the press row reaches the page's edge
        { 186, 100, 637, 0, -1 },
        { 190, 100, 637, -1, -1 },
        { 100, 70 + 8 * 36 + 3, 637, 7, 7 },
        { 100, 70 + 8 * 36 + 4, 637, -1, -1 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (sliderRowAt (c.x, c.y, c.h), c.hover) << c.x << ", " << c.y;
        EXPECT_EQ (sliderRowPressAt (c.x, c.y, c.h), c.press) << c.x << ", " << c.y;
    }
    EXPECT_EQ (sliderRowBounds (2, 637), juce::Rectangle<int> (14, 142, 176, 40));
}

TEST (HarmonicLayout, SegmentsTextAndPressValues)
{
    // Both round down, so only a full 1.0 lights segment 33 or reads 100%: 0.999 * 33 = 32.97
    // gives 32.
    EXPECT_EQ (litSegments (0.999f), 32);
    EXPECT_EQ (percentText (0.999f), "99%");
    EXPECT_EQ (litSegments (1.0f), 33);
    EXPECT_EQ (percentText (1.0f), "100%");
    EXPECT_EQ (litSegments (0.0f), 0);

    EXPECT_EQ (rowValueAt (12), 0.0f);
    EXPECT_EQ (rowValueAt (0), 0.0f);
    EXPECT_EQ (rowValueAt (177), 1.0f);
    EXPECT_EQ (rowValueAt (400), 1.0f);
    EXPECT_NEAR (rowValueAt (94), 82.0f / 165.0f, 1e-6f);
}

TEST (HarmonicLayout, VisualiserPadAndKeyboardPlaces)
{
    EXPECT_EQ (visualiser (792, 637), juce::Rectangle<float> (196, 54, 580, 321));
    EXPECT_EQ (padTop (637), 383);
    // The pad's y runs upwards: its top is 1, its bottom 0, and points outside are clamped.
    const auto v = padValueAt (16, 385, 792, 637);
    EXPECT_EQ (v, juce::Point<float> (0.0f, 1.0f));
    const auto far = padValueAt (900, 900, 792, 637);
    EXPECT_EQ (far, juce::Point<float> (1.0f, 0.0f));
    EXPECT_EQ (padPointOf (0.5f, 0.5f, 792, 637), juce::Point<float> (396.0f, 443.0f));

    // The keyboard: black keys first, 2 px between white keys dead, and the ends of the strip.
    const int w = 792, h = 637;
    // W is about 109.14, so the dead gap falls on x 122 and 123, and D starts at 124.
    const float W = (float) (w - 28) / 7.0f;
    struct Case
    {
        int x, y, pitch;
    } cases[] {
        { 20, h - 60, 0 },
        { (int) (W * 1.2f + 14.0f + 0.2f * W) + 2, h - 60, 1 },           // C#, upper part
        { (int) (W * 1.0f + 14.0f + 0.2f * W) + 2, h - 50, 2 },           // below C#: D
        { (int) (W + 13.0f), h - 30, -1 },                                 // gap C | D
        { (int) (W + 14.0f), h - 30, -1 },
        { (int) (W + 15.0f), h - 30, 2 },
        { 13, h - 30, -1 },
        { 20, h - 100, -1 },
        { 20, h - 14, -1 },
        { (int) (6.0f * W + 15.0f) + 1, h - 20, 11 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (keyboardKeyAt (c.x, c.y, w, h), c.pitch) << c.x << ", " << c.y;
}

TEST (HarmonicLayout, HandlesSitOnThePathAndSweepHasNoHeight)
{
    MotionView m;
    m.shape = 1;
    m.halfWidth = 0.2f;
    m.halfHeight = 0.35f;
    m.position = 0.5f;
    m.depth = 0.5f;
    const auto circle = handlePositions (m, 792, 637);
    EXPECT_NEAR (circle.width.x, 16.0f + 760.0f * 0.7f, 1e-3f);
    EXPECT_NEAR (circle.width.y, 443.0f, 1e-3f);
    EXPECT_NEAR (circle.height.y, 385.0f + 116.0f * (1.0f - 0.85f), 1e-3f);
    EXPECT_TRUE (circle.hasHeight);
    // 0.217 and 0.124 are 0.62 times the half height and half width. For the flat sweep below,
    // 0.18965517 is 22 / 116: 22 px of the pad's height.
    EXPECT_NEAR (circle.rotationBase, std::atan2 (0.217f, 0.124f), 1e-3f);

    m.shape = 2;
    const auto sweep = handlePositions (m, 792, 637);
    EXPECT_FALSE (sweep.hasHeight);
    // A flat path still gives the rotation handle a lift to grab.
    EXPECT_NEAR (sweep.rotationBase, std::atan2 (0.18965517f, 0.124f), 1e-4f);

    // Shapes: sweep is flat, the figure eight crosses its centre twice a turn.
    EXPECT_EQ (motionShapePoint (2, 1.0f, 0.2f, 0.35f, 0.0f).y, 0.0f);
    EXPECT_NEAR (motionShapePoint (3, juce::MathConstants<float>::pi, 0.2f, 0.35f, 0.0f).getDistanceFromOrigin(), 0.0f, 1e-5f);
    EXPECT_EQ (motionShapePoint (0, 1.0f, 0.2f, 0.35f, 0.0f), juce::Point<float>());
}
