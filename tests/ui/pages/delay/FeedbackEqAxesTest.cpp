/*
 * Checks the mapping between EQ values and page pixels in both directions, and the hit test built
 * on the same axes. Expected positions are written in page units and multiplied by the scale s, so
 * each test can run at several page sizes. Frequency runs logarithmically along x, gain linearly
 * along y with positive gain towards the top.
 */
#include "ui/pages/delay/FeedbackEqAxes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST (FeedbackEqAxes, KnownPointsAtTwoScales)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float s : { 1.0f, 1.5f })
    {
        SCOPED_TRACE (s);
        // The plot is 318 units wide for three decades, 20 Hz to 20 kHz, so a decade takes 106
        // units: 200 Hz lies at left + 106 * s. Zero, NaN and values below 20 Hz land on the left
        // edge.
        const float left = 48 * s, right = 366 * s, top = 444 * s, bottom = 594 * s;
        struct XCase
        {
            float hz, x;
        };
        for (const auto& c : { XCase { 20, left }, XCase { 200, left + 106 * s }, XCase { 2000, left + 212 * s },
                               XCase { 20000, right }, XCase { 5, left }, XCase { 0, left }, XCase { nan, left },
                               XCase { 1.0e9f, right } })
            EXPECT_NEAR (eqFreqToX (c.hz, s), c.x, 1.0e-3f) << c.hz << " Hz";

        // +-18 dB sit 8 pixels (not units) inside the plotting area.
        EXPECT_NEAR (eqGainToY (18, s), top + 8, 1.0e-3f);
        EXPECT_NEAR (eqGainToY (-18, s), bottom - 8, 1.0e-3f);
        EXPECT_NEAR (eqGainToY (0, s), 519 * s, 1.0e-3f);
    }
}

TEST (FeedbackEqAxes, RoundTrips)
{
    for (const float s : { 0.5f, 1.0f, 2.0f })
    {
        // Dividing by hz makes the error relative, so one tolerance suits both 20 Hz and 20 kHz.
        for (const float hz : { 20.0f, 63.0f, 1000.0f, 12345.0f, 20000.0f })
            EXPECT_NEAR (eqXToFreq (eqFreqToX (hz, s), s) / hz, 1.0f, 1.0e-4f) << hz << " Hz at " << s;
        // 30 dB lies beyond the 18 dB marks and must still come back as 30, so neither direction
        // may clamp the gain.
        for (const float db : { -18.0f, -7.5f, 0.0f, 3.25f, 18.0f, 30.0f })
            EXPECT_NEAR (eqYToGain (eqGainToY (db, s), s), db, 1.0e-3f) << db << " dB at " << s;
    }
}

TEST (FeedbackEqAxes, TinyPagesKeepTheGainAxisUpright)
{
    // At 0.1 the fixed 8 px margin would pass the middle of a 15 px plot and flip the axis.
    for (const float s : { 0.05f, 0.1f, 0.2f })
    {
        EXPECT_LT (eqGainToY (18, s), eqGainToY (0, s)) << s;
        EXPECT_LT (eqGainToY (0, s), eqGainToY (-18, s)) << s;
        EXPECT_GT (eqYToGain (eqGainToY (6, s), s), 0.0f) << s;
    }
    // At scale 0 the plot has no width or height, so an unguarded division by its size would give
    // infinity or NaN.
    EXPECT_TRUE (std::isfinite (eqXToFreq (100, 0)));
    EXPECT_TRUE (std::isfinite (eqYToGain (100, 0)));
}

TEST (FeedbackEqAxes, NodeHitTest)
{
    const float s = 1.5f;
    auto bands = defaultEqBands();
    std::array<float, EditorFields::numEqBands> nodes {};
    for (size_t i = 0; i < nodes.size(); ++i)
        nodes[i] = bands[i].frequency;

    bands[2].gain = 6;
    bands[3].type = 3; // LO-CUT: the node stays on 0 dB whatever its gain says
    bands[3].gain = 12;
    // Band 5 moved since the last paint: the hit test still uses where it was drawn.
    bands[5].frequency = 100;

    // The hit radius is 14 units, 21 px at this scale: 13.9 units off hits and 14.1 misses. Band 2
    // at 6 dB sits about 35 px above the 0 dB line, so a press on that line misses it.
    const float x550 = eqFreqToX (550, s), x1500 = eqFreqToX (1500, s), y0 = eqGainToY (0, s);
    struct Case
    {
        float x, y;
        int band;
    };
    const Case cases[] {
        { x550, eqGainToY (6, s), 2 },
        { x550 + 13.9f * s, eqGainToY (6, s), 2 },
        { x550 + 14.1f * s, eqGainToY (6, s), -1 },
        { x550, y0, -1 },
        { x1500, y0, 3 },
        { x1500, eqGainToY (12, s), -1 },
        { eqFreqToX (11000, s), y0, 5 },
        { eqFreqToX (100, s), y0, -1 },
        { 0, 0, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (eqNodeAt (bands, nodes, c.x, c.y, s), c.band) << c.x << ", " << c.y;

    // Overlapping nodes: the higher band wins.
    nodes[1] = nodes[4] = 1000;
    EXPECT_EQ (eqNodeAt (bands, nodes, eqFreqToX (1000, s), y0, s), 4);
}
