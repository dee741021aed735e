/*
 * Checks the arithmetic behind the grain lane and the faders without creating a component.
 * Interval and length turn control positions into milliseconds, and the overlap caption compares
 * the two. The fader tests go from geometry to value, as a press does: faderGeometry places the
 * track and faderValueAt reads a position against it.
 */
#include "ui/pages/mood/MoodControlTexts.h"
#include "ui/pages/mood/MoodLaneMath.h"

#include <gtest/gtest.h>

using namespace mood_lane;

TEST (MoodLaneMath, IntervalAndLength)
{
    EXPECT_NEAR (grainIntervalMs (0.0f, false, 120.0), 2000.0f, 1.0e-3f);
    EXPECT_NEAR (grainIntervalMs (1.0f, false, 120.0), 20.0f, 1.0e-3f);
    // A whole note at 120 bpm is four beats of 500 ms; a 32nd of that is 62.5 ms.
    EXPECT_NEAR (grainIntervalMs (0.0f, true, 120.0), 2000.0f, 1.0e-3f); // "1/1" at 120 bpm
    EXPECT_NEAR (grainIntervalMs (1.0f, true, 120.0), 62.5f, 1.0e-3f);   // "1/32"
    // The scale is geometric: halfway between 5 and 800 ms is the root of 5 x 800, or 63.2, not
    // the mean of 402.5.
    EXPECT_EQ (mood_texts::formatMilliseconds (grainLengthMs (0.5f)), "63.2 ms");
    EXPECT_NEAR (grainLengthMs (1.0f), 800.0f, 1.0e-2f);
    EXPECT_NEAR (grainLengthMs (0.0f), 5.0f, 1.0e-4f);

    EXPECT_EQ (clockText (1.0f, false, 120.0), "EVERY 20.0 ms");
    EXPECT_EQ (clockText (0.0f, true, 120.0), "1/1");
    EXPECT_EQ (clockText (1.0f, true, 120.0), "1/32");
}

TEST (MoodLaneMath, OverlapCaptions)
{
    EXPECT_EQ (overlapText (250.0f, 500.0f), "GRAINS OVERLAP 2x");
    // The ratio is length over interval. Exactly 1 still counts as overlap; 100 / 250 leaves gaps.
    EXPECT_EQ (overlapText (250.0f, 250.0f), "GRAINS OVERLAP 1x");
    EXPECT_EQ (overlapText (250.0f, 100.0f), "GRAINS LEAVE GAPS");
    EXPECT_FALSE (grainsOverlap (250.0f, 100.0f));
    // An interval of zero must still give a caption, so only its 14 leading characters are
    // compared, not the factor.
    EXPECT_EQ (overlapText (0.0f, 5.0f).substring (0, 14), "GRAINS OVERLAP");
}

TEST (MoodLaneMath, OnsetsFillTheLastTwoSeconds)
{
    const auto lane = laneGeometry (300, 120);
    // Clock 100: one grain every 20 ms, about 110 across the lane, well before the 480 limit.
    const auto fast = grainOnsets (100000.0, 20.0f, lane.laneW, 1.5f);
    EXPECT_GE (fast.size(), 110u);
    EXPECT_LE (fast.size(), 112u);
    // Clock 0: one every 2 s, two at most.
    EXPECT_LE (grainOnsets (100000.0, 2000.0f, lane.laneW, 1.5f).size(), 2u);

    // The list runs from right to left, so the row index falls by one per entry and wraps from 0
    // to 7.
    for (size_t i = 1; i < fast.size(); ++i)
    {
        EXPECT_LT (fast[i].x, fast[i - 1].x);
        EXPECT_EQ ((fast[i].row + 1) % 8, fast[i - 1].row); // a row lower each grain, eight to a cycle
    }
    EXPECT_LE (fast.front().x, 20.0f + lane.laneW);
}

TEST (MoodLaneMath, FaderReadingsAndGeometry)
{
    const std::pair<float, const char*> hiCut[] { { 100.0f, "OPEN" }, { 99.0f, "19.6k" }, { 50.0f, "5.3k" }, { 0.0f, "0.4k" } };
    for (const auto& [v, text] : hiCut)
        EXPECT_EQ (faderValueText (v, true), text) << v;
    EXPECT_EQ (faderValueText (42.5f, false), "43%");

    // A caption width of 0 asks for a column fitted to the text; the 46 below is taken as given.
    const auto automatic = faderGeometry (200, 22, 0, "GATE", false);
    EXPECT_EQ (automatic.captionWidth, 32);
    EXPECT_EQ (automatic.valueWidth, 34);
    const auto tone = faderGeometry (200, 22, 46, "TONE", true);
    EXPECT_EQ (tone.valueWidth, 36);
    EXPECT_FLOAT_EQ (tone.trackX, 50.0f);
    EXPECT_FLOAT_EQ (tone.trackLength, 200.0f - 46 - 36 - 12);
    EXPECT_EQ (faderValueAt (tone, 0.0f), 0.0f);
    EXPECT_EQ (faderValueAt (tone, 199.0f), 100.0f);
    // The track is 106 px long from x = 50, so 53 px along it is half. Positions beyond either
    // end, like 0 and 199 above, are held to 0 and 100.
    EXPECT_FLOAT_EQ (faderValueAt (tone, 50.0f + 53.0f), 50.0f);
    // 40 - 46 - 36 - 12 would be negative, so the track length has a floor of 10 px.
    EXPECT_FLOAT_EQ (faderGeometry (40, 22, 46, "TONE", true).trackLength, 10.0f);
}
