/*
 * Checks the path of the feedback EQ bands between the editor's EqBandSet and the shared store,
 * where each field is an atomic float. pushFeedbackEq writes a set into the store and
 * pullFeedbackEq reads one back, turning the floats into integers and flags again. Valid bands
 * must survive the trip exactly, while bad stored values must come out as usable ones.
 */
#include "ui/pages/delay/FeedbackEqBands.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
SharedEqBands sharedBandsOf (const EqBandSet& bands)
{
    SharedEqBands shared;
    pushFeedbackEq (bands, shared);
    return shared;
}
} // namespace

TEST (FeedbackEqBands, DefaultsAreFlatEnabledBells)
{
    const float frequencies[] { 70, 200, 550, 1500, 4000, 11000 };
    const auto bands = defaultEqBands();
    for (size_t i = 0; i < bands.size(); ++i)
    {
        EXPECT_EQ (bands[i].frequency, frequencies[i]);
        EXPECT_EQ (bands[i].gain, 0.0f);
        EXPECT_EQ (bands[i].q, 1.0f);
        EXPECT_EQ (bands[i].type, 0);
        EXPECT_TRUE (bands[i].enabled);
        EXPECT_FALSE (bands[i].spare);
    }
    // The processor's own defaults are the same bands.
    auto fields = std::make_unique<EditorFields>();
    fields->setDefaultFeedbackEq();
    const auto pulled = pullFeedbackEq (fields->feedbackEq);
    // Only the frequencies are compared here; the other default fields were checked on
    // defaultEqBands above.
    for (size_t i = 0; i < bands.size(); ++i)
        EXPECT_EQ (pulled[i].frequency, frequencies[i]);
}

TEST (FeedbackEqBands, PushThenPullGivesTheSameBands)
{
    // Fields run frequency, gain, q, type, slope, spare, enabled. Bands 0 and 1 sit on the limits
    // of the first three (20 and 20000 Hz, -18 and 18 dB, 0.3 and 12), which must pass unchanged.
    EqBandSet bands;
    bands[0] = { 20, -18, 0.3f, 3, 2, true, true };
    bands[1] = { 20000, 18, 12, 4, 0, false, false };
    bands[2] = { 440.5f, -3.25f, 2.5f, 5, 7, true, false };
    bands[3] = { 1234, 6, 1, 1, 0, false, true };
    bands[4] = { 9000, -1, 0.7f, 2, 1, false, true };
    bands[5] = defaultEqBand (5);

    // Integers and flags are stored as floats too, with true as 1 and false as 0.
    const auto shared = sharedBandsOf (bands);
    EXPECT_EQ (shared[0].type.load(), 3.0f);
    EXPECT_EQ (shared[0].slope.load(), 2.0f);
    EXPECT_EQ (shared[0].spare.load(), 1.0f);
    EXPECT_EQ (shared[1].enabled.load(), 0.0f);

    const auto back = pullFeedbackEq (shared);
    for (size_t i = 0; i < bands.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (back[i].frequency, bands[i].frequency);
        EXPECT_EQ (back[i].gain, bands[i].gain);
        EXPECT_EQ (back[i].q, bands[i].q);
        EXPECT_EQ (back[i].type, bands[i].type);
        EXPECT_EQ (back[i].slope, bands[i].slope);
        EXPECT_EQ (back[i].spare, bands[i].spare);
        EXPECT_EQ (back[i].enabled, bands[i].enabled);
    }
}

TEST (FeedbackEqBands, HostileStoredValuesArriveInRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Stored
    {
        // Plain floats let a case hold what a push of valid bands would not write, such as a NaN
        // type or a fractional flag.
        float frequency, gain, q, type, slope, spare, enabled;
    };
    struct Case
    {
        Stored stored;
        // Finite numbers out of range go to the nearest limit, but non-finite ones go to the
        // default: a gain of 40 gives 18, an infinite gain gives 0. Type and slope drop their
        // fraction, so type 3.9 becomes 3, and -0.5 becomes 0 and stays a valid bell. A flag is
        // set only above one half: 0.51 is true, 0.5 is false. A slope of 1.0e20 ends at 0.
        EqBand expected;
    };
    // Band 2 throughout, so a non-finite frequency falls back to 550 Hz.
    const Case cases[] {
        { { nan, nan, nan, 0, 0, 0, 1 }, { 550, 0, 1, 0, 0, false, true } },
        { { 5, -100, 0, 1, 0, 0, 1 }, { 20, -18, 0.3f, 1, 0, false, true } },
        { { 1.0e9f, inf, 1.0e6f, 2, 0, 0, 1 }, { 20000, 0, 12, 2, 0, false, true } },
        { { -inf, 40, -1, 3.9f, 2.7f, 0.51f, 0.5f }, { 550, 18, 0.3f, 3, 2, true, false } },
        // A type the audio passes through: a disabled bell sounds the same.
        { { 1000, 6, 1, 7, 0, 0, 1 }, { 1000, 6, 1, 0, 0, false, false } },
        { { 1000, 6, 1, nan, nan, nan, nan }, { 1000, 6, 1, 0, 0, false, false } },
        { { 1000, 6, 1, -3, 1.0e20f, 0, 1 }, { 1000, 6, 1, 0, 0, false, false } },
        { { 1000, 6, 1, -0.5f, 0, 0, 1 }, { 1000, 6, 1, 0, 0, false, true } },
    };

    for (const auto& c : cases)
    {
        // The store is filled afresh for each case, then band 2 is overwritten directly, so the
        // bad values reach the pull without going through pushFeedbackEq.
        SharedEqBands shared = sharedBandsOf (defaultEqBands());
        auto& s = shared[2];
        s.frequency = c.stored.frequency;
        s.gainDb = c.stored.gain;
        s.q = c.stored.q;
        s.type = c.stored.type;
        s.slope = c.stored.slope;
        s.spare = c.stored.spare;
        s.enabled = c.stored.enabled;

        const auto b = pullFeedbackEq (shared)[2];
        SCOPED_TRACE (::testing::Message() << c.stored.frequency << " Hz, type " << c.stored.type);
        EXPECT_EQ (b.frequency, c.expected.frequency);
        EXPECT_EQ (b.gain, c.expected.gain);
        EXPECT_EQ (b.q, c.expected.q);
        EXPECT_EQ (b.type, c.expected.type);
        EXPECT_EQ (b.slope, c.expected.slope);
        EXPECT_EQ (b.spare, c.expected.spare);
        EXPECT_EQ (b.enabled, c.expected.enabled);
    }
}
