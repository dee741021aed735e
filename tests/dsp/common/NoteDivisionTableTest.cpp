/*
 * Pins the table of note lengths and the conversions from an index and a tempo to milliseconds and
 * hertz. The names and beat counts are checked first, since the expected times follow from them.
 * The remaining tests cover the fallbacks for bad indices and tempos, and the limits, which differ
 * between the two conversions.
 */
#include "dsp/common/NoteDivisionTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

TEST (NoteDivisionTable, NamesAndBeatLengths)
{
    struct Row
    {
        const char* name;
        float beats;
    };
    const Row expected[] {
        { "1/1", 4.0f },     { "1/2d", 3.0f },     { "1/2", 2.0f },     { "1/2t", 1.333f },   { "1/4d", 1.5f },
        { "1/4", 1.0f },     { "1/4t", 0.6667f },  { "1/8d", 0.75f },   { "1/8", 0.5f },      { "1/8t", 0.3333f },
        { "1/16d", 0.375f }, { "1/16", 0.25f },    { "1/16t", 0.1667f }, { "1/32", 0.125f },
    };

    ASSERT_EQ (noteDivisionCount(), 14);
    ASSERT_EQ (NoteDivisionTable::defaultIndex, 5);
    for (int i = 0; i < 14; ++i)
    {
        EXPECT_EQ (std::string (noteDivisionName (i)), expected[i].name) << i;
        // The comparison is exact, so the rounded triplet values matter: 1.333 beats, not 4/3, is
        // what gives 666.5 ms at 120 bpm below.
        EXPECT_EQ (NoteDivisionTable::row (i).beats, expected[i].beats) << i;
        // At 60 bpm a beat lasts a second.
        EXPECT_FLOAT_EQ (noteDivisionToHz (i, 60.0), 1.0f / expected[i].beats) << i;
    }
}

TEST (NoteDivisionTable, IndicesOutsideTheTableSelectOneQuarter)
{
    // 14 is the first index past the end. A bad index is not clamped to the nearest row but falls
    // back to row 5, a beat of 500 ms or 2 Hz at 120 bpm.
    for (int index : { 14, 15, 1000, -1, -14, INT_MIN, INT_MAX })
    {
        EXPECT_EQ (std::string (noteDivisionName (index)), "1/4") << index;
        EXPECT_EQ (noteDivisionToMs (index, 120.0), 500.0f) << index;
        EXPECT_EQ (noteDivisionToHz (index, 120.0), 2.0f) << index;
    }
}

TEST (NoteDivisionTable, Milliseconds)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        int index;
        double bpm;
        float ms;
    };
    // Times are held between 1 and 2000 ms: row 0 at 60 bpm would last 4000 ms and gives 2000,
    // while row 13 at 1e6 bpm would last 0.0075 ms and gives 1. A tempo below 20 bpm or not finite
    // counts as 120, so 19.9 gives 500 ms but 20.0 gives 2000.
    const Case cases[] {
        { 5, 120.0, 500.0f },   { 0, 120.0, 2000.0f }, { 0, 60.0, 2000.0f },  { 13, 300.0, 25.0f },
        { 3, 120.0, 666.5f },   { 8, 90.0, 333.33334f }, { 5, 19.9, 500.0f }, { 5, 20.0, 2000.0f },
        { 11, 20.0, 750.0f },   { 13, 1.0e6, 1.0f },   { 13, 3000.0, 2.5f },  { 5, 0.0, 500.0f },
        { 5, -140.0, 500.0f },  { 5, nan, 500.0f },    { 5, inf, 500.0f },      { 5, -inf, 500.0f },
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (noteDivisionToMs (c.index, c.bpm), c.ms) << c.index << " at " << c.bpm;
}

TEST (NoteDivisionTable, Hertz)
{
    struct Case
    {
        int index;
        double bpm;
        float hz;
    };
    const Case cases[] {
        { 13, 2000.0, 100.0f },                 // a period of 3.75 ms is below 10 ms
        { 5, 120.0, 2.0f },  { 0, 120.0, 0.5f }, { 0, 20.0, 1.0f / 12.0f }, // no limit on long periods
        { 5, 10.0, 2.0f },   { 13, 120.0, 16.0f }, { 5, std::numeric_limits<double>::quiet_NaN(), 2.0f },
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (noteDivisionToHz (c.index, c.bpm), c.hz) << c.index << " at " << c.bpm;
}
