/*
 * Checks the delay page's readout helpers as plain functions, with no page: each table row gives
 * an input and the exact text or choice expected.
 */
#include "ui/pages/delay/DelayReadoutText.h"

#include <gtest/gtest.h>

using namespace delay_readouts;

TEST (DelayReadoutText, LabelsAndChoices)
{
    // Cut toward zero, not rounded: 12.9 reads 12. The plus goes by the uncut value, so -0.4 gives
    // "0ms" but 0 gives "+0ms".
    const struct { float bend; const char* label; } bends[] { { 0.0f, "+0ms" }, { -12.7f, "-12ms" }, { 12.9f, "+12ms" },
                                                              { -0.4f, "0ms" } };
    for (const auto& c : bends)
        EXPECT_EQ (bendLabel (c.bend), c.label) << c.bend;

    // A gain of 0.63 is a 37% reduction; a 1% reduction, ducking at 0.4% or a gain above 1 shows
    // nothing.
    const struct { float gain, duckPercent; const char* label; } reductions[] {
        { 0.63f, 50.0f, "-37% GR" }, { 0.99f, 50.0f, "" }, { 0.5f, 0.4f, "" }, { 1.4f, 80.0f, "" }, { 0.0f, 100.0f, "-100% GR" } };
    for (const auto& c : reductions)
        EXPECT_EQ (gainReductionLabel (c.gain, c.duckPercent), c.label) << c.gain << " " << c.duckPercent;

    const struct { float timing; int button; } timings[] { { 0.15f, 0 }, { 0.33f, 1 }, { 0.5f, 1 }, { 0.85f, 2 } };
    for (const auto& c : timings)
        EXPECT_EQ (timingButton (c.timing), c.button) << c.timing;

    EXPECT_FLOAT_EQ (bendSpan (1.0f, 1.0f), 100.0f);   // 0.8 ms is below 1
    // 500 * 0.8 * 0.5 is 200.
    EXPECT_FLOAT_EQ (bendSpan (500.0f, 0.5f), 200.0f);
    EXPECT_FLOAT_EQ (bendSpan (500.0f, 0.0f), 100.0f);

    EXPECT_FALSE (duckingGraphShown (2));
    EXPECT_TRUE (duckingGraphShown (3));
    EXPECT_EQ (duckingPointCount (500), 120);

    // A missing callback gives "Default"; an empty answer stays empty.
    EXPECT_EQ (presetName ({}), "Default");
    EXPECT_EQ (presetName ([] { return juce::String(); }), "");
    EXPECT_EQ (rangeText (0.0f) + rangeText (0.5f) + rangeText (1.0f), "4TH5THOCT");
}
