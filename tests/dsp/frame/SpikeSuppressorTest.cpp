#include "dsp/frame/SpikeSuppressor.h"

#include <gtest/gtest.h>

TEST (SpikeSuppressor, ReplacesAnIsolatedClickInQuietMaterialByTheMedian)
{
    SpikeSuppressor s;
    s.reset();
    float l = 0.01f, r = 0.01f;
    for (int n = 0; n < 100; ++n)
    {
        l = r = 0.01f;
        s.process (l, r);
    }
    // Envelope 0.01 -> threshold 0.12 + 0.1 x 2.38 = 0.358: a 0.9 click goes.
    l = 0.9f;
    r = 0.01f;
    s.process (l, r);
    EXPECT_FLOAT_EQ (l, 0.01f);
    EXPECT_FLOAT_EQ (r, 0.01f);

    // History shifted with the unreplaced click: the next sample sees median(0.01, 0.9, 0.01).
    l = r = 0.01f;
    s.process (l, r);
    EXPECT_FLOAT_EQ (l, 0.01f);
}

TEST (SpikeSuppressor, SustainedLoudSignalRaisesTheThresholdAndPasses)
{
    SpikeSuppressor s;
    s.reset();
    int changed = 0;
    for (int n = 0; n < 48000; ++n)
    {
        // A full-scale square wave at 1 kHz: steps of 2.0, under the 2.5 ceiling.
        const float x = ((n / 24) & 1) ? 1.0f : -1.0f;
        float l = x, r = -x;
        s.process (l, r);
        if (n > 10)
            changed += (l != x) + (r != -x);
    }
    EXPECT_EQ (changed, 0);
    EXPECT_GE (s.getEnvelope(), 0.1f);
}

TEST (SpikeSuppressor, ThresholdFloorPassesSmallSteps)
{
    SpikeSuppressor s;
    s.reset();
    float l = 0.1f, r = 0.0f;
    s.process (l, r);
    EXPECT_FLOAT_EQ (l, 0.1f); // 0.1 from silence is under the 0.12 floor
    l = 0.35f;                 // envelope caught 0.1 -> threshold 2.5
    s.process (l, r);
    EXPECT_FLOAT_EQ (l, 0.35f);
}
