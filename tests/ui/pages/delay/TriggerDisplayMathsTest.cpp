/*
 * Checks the trigger display's geometry, drag rules and value texts as plain functions. The
 * threshold and handle drags measure against the rectangle from triggerLayout, while the mix drag
 * needs only the mix and height at the press and the pointer's height now.
 */
#include "ui/pages/delay/TriggerDisplayMaths.h"

#include <gtest/gtest.h>

TEST (TriggerDisplayMaths, Layout)
{
    const auto l = triggerLayout (300, 200);
    // The shorter side less 3 at each edge gives 194, centred across: (300 - 194) / 2 = 53.
    EXPECT_FLOAT_EQ (l.x, 53);
    EXPECT_FLOAT_EQ (l.y, 3);
    EXPECT_FLOAT_EQ (l.w, 194);
    EXPECT_FLOAT_EQ (l.h, 194 - 12 - 4);
    EXPECT_FLOAT_EQ (l.boxSize, 56); // floor (0.32 x 178)
    EXPECT_FLOAT_EQ (l.boxX, 53 + 194 - 56 - 3);
    EXPECT_FLOAT_EQ (l.envelopeRight, l.boxX - 4);
    EXPECT_FALSE (l.isEmpty());
    EXPECT_TRUE (triggerLayout (0, 0).isEmpty());
    EXPECT_TRUE (triggerLayout (8, 500).isEmpty());
}

TEST (TriggerDisplayMaths, DragsClamp)
{
    const auto l = triggerLayout (300, 200);
    EXPECT_EQ (TriggerText::thresholdDb (triggerThresholdAt (l, -500, 0.45f)), "-3dB");
    EXPECT_EQ (TriggerText::thresholdDb (triggerThresholdAt (l, 900, 0.45f)), "-58dB");
    // A quarter of the way down gives 0.75, since the share is measured up from the bottom.
    EXPECT_FLOAT_EQ (triggerThresholdAt (l, l.y + 0.25f * l.h, 0.45f), 0.75f);
    // An empty layout has no height to divide by, so the value passed in comes back.
    EXPECT_EQ (triggerThresholdAt (triggerLayout (0, 0), 10, 0.45f), 0.45f);

    struct Case
    {
        int mode;
        float pointerX;
        TriggerShares expected;
    };
    const float far = 10000;
    // The default shares are 0.2, 0.3 and 0.4. A handle changes its own share alone, and mix is no
    // envelope handle, so there all three stay.
    const Case cases[] {
        { TriggerDrag::attackHandle, far, { 0.9f, 0.3f, 0.4f } },
        { TriggerDrag::attackHandle, -far, { 0.02f, 0.3f, 0.4f } },
        { TriggerDrag::holdHandle, far, { 0.2f, 0.9f, 0.4f } },
        { TriggerDrag::releaseHandle, far, { 0.2f, 0.3f, 1.0f } },
        { TriggerDrag::releaseHandle, -far, { 0.2f, 0.3f, 0.02f } },
        { TriggerDrag::mix, far, { 0.2f, 0.3f, 0.4f } },
    };
    for (const auto& c : cases)
    {
        const auto s = dragTriggerHandle ({}, c.mode, l, c.pointerX);
        EXPECT_FLOAT_EQ (s.attack, c.expected.attack) << "mode " << c.mode << " at " << c.pointerX;
        EXPECT_FLOAT_EQ (s.hold, c.expected.hold) << "mode " << c.mode << " at " << c.pointerX;
        EXPECT_FLOAT_EQ (s.release, c.expected.release) << "mode " << c.mode << " at " << c.pointerX;
    }
    // Too small for an envelope: nothing moves, nothing turns NaN.
    const auto tiny = dragTriggerHandle ({}, TriggerDrag::attackHandle, triggerLayout (20, 20), 5);
    EXPECT_FLOAT_EQ (tiny.attack, 0.2f);

    EXPECT_EQ (TriggerText::attackOrHoldMs (0.9f), "450ms");
    EXPECT_EQ (TriggerText::releaseMs (1.0f), "2000ms");
    EXPECT_EQ (TriggerText::mix (0.3f), "MIX 30%");
}

TEST (TriggerDisplayMaths, MixDragDependsOnDistanceNotOnEventCount)
{
    // Ten drag events on the way to 50 px below the press end where one event would.
    float mix = 0.3f;
    // Each event starts again from the mix and height at the press. At 0.001 per pixel, 50 px take
    // 0.3 to 0.25; feeding each result into the next would add up 275 px and reach 0.025.
    for (int px = 5; px <= 50; px += 5)
        mix = triggerMixAfterDrag (0.3f, 100, 100.0f + (float) px);
    EXPECT_NEAR (mix, 0.25f, 1.0e-6f);
    EXPECT_NEAR (triggerMixAfterDrag (0.3f, 100, 80), 0.32f, 1.0e-6f);
    EXPECT_EQ (triggerMixAfterDrag (0.3f, 100, 2000), 0.0f);
    EXPECT_EQ (triggerMixAfterDrag (0.3f, 100, -2000), 1.0f);
}
