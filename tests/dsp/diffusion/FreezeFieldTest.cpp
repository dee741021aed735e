/*
 * Takes a FreezeField through its states off, armed, recording and frozen and checks what it
 * captures, loops and reports on the way. The fixture feeds it one sample at a time and leaves the
 * latest output in fieldL and fieldR. A capture needs freeze on, a signal above the trigger level
 * and then a full loop length of samples, so the tests feed them in that order. The last test
 * takes the same path through DiffusionEngine, with the settings handed over by prepareBlock.
 */
#include "dsp/diffusion/DiffusionEngine.h"
#include "dsp/diffusion/FreezeField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
constexpr double freezeRate = 48000.0;

struct FieldFixture : ::testing::Test
{
    std::unique_ptr<FreezeField> field = std::make_unique<FreezeField>();
    float fieldL = 0.0f, fieldR = 0.0f;

    void SetUp() override { field->prepare (freezeRate); }

    // The sine restarts at n = 0 on each call. Its phase of 1.0 makes the first sample 0.84 x
    // level instead of 0, so a loud call can trigger the recording at once.
    void run (int samples, float level, bool freezeOn, int length, float frozenLevel = 0.0f)
    {
        for (int n = 0; n < samples; ++n)
        {
            const float x = level * (float) std::sin (0.01 * n + 1.0);
            field->process (x, -x, freezeOn, length, frozenLevel, 0.0f, 0.0f, fieldL, fieldR);
        }
    }
};
} // namespace

TEST_F (FieldFixture, StaysArmedInSilenceAndRecordsOnceTheSignalArrives)
{
    run (1000, 0.0f, true, 4096);
    EXPECT_EQ (field->state(), FreezeField::armed);
    run (1000, 0.001f, true, 4096); // |L| + |R| stays at or below 0.004
    EXPECT_EQ (field->state(), FreezeField::armed);

    run (100, 0.5f, true, 4096);
    EXPECT_EQ (field->state(), FreezeField::recording);
    EXPECT_GT (field->recordedCount(), 0);

    run (4096, 0.5f, true, 4096);
    EXPECT_EQ (field->state(), FreezeField::frozen);

    run (10, 0.5f, false, 4096);
    EXPECT_EQ (field->state(), FreezeField::off);
}

TEST_F (FieldFixture, LoopsTheBarLockedLengthWithFadedEdges)
{
    const int samplesPerBar = 2400;
    const int length = field->lengthFor (samplesPerBar, 1);
    ASSERT_EQ (length, 4800);

    // One silent sample arms the field, so the next call's n = 0 is the first sample captured.
    // Capture index i then holds the sine at n = i, which the check of the middle relies on, and
    // exactly length samples complete the loop.
    run (1, 0.0f, true, length);
    run (length, 0.5f, true, length);
    ASSERT_EQ (field->state(), FreezeField::frozen);

    // Edges faded over 4 ms, the middle untouched.
    EXPECT_EQ (field->captureSampleL (0), 0.0f);
    EXPECT_EQ (field->captureSampleL (length - 1), 0.0f);
    EXPECT_FLOAT_EQ (field->captureSampleL (length / 2), 0.5f * (float) std::sin (0.01 * (length / 2) + 1.0));

    // Playing length samples must bring the read position back to where it began; a loop one
    // sample too long or too short would miss it.
    const float start = field->playPosition();
    for (int n = 0; n < length; ++n)
        field->process (0.0f, 0.0f, true, length, 1.0f, 0.0f, 0.0f, fieldL, fieldR);
    EXPECT_FLOAT_EQ (field->playPosition(), start);
    EXPECT_EQ (field->state(), FreezeField::frozen);
    EXPECT_GT (std::abs (fieldL), 0.1f);
}

TEST_F (FieldFixture, LengthFollowsTheBarAndIsLimitedToTheCapture)
{
    // The second argument doubles the bar that many times: 96000 x 2^2 = 384000. 192000 x 2^3 =
    // 1536000 is more than 30 s holds (1440000) and is cut to that, while 100 is raised to 1024.
    EXPECT_EQ (field->lengthFor (96000, 0), 96000);
    EXPECT_EQ (field->lengthFor (96000, 2), 384000);
    EXPECT_EQ (field->lengthFor (192000, 3), (int) (freezeRate * 30)); // 8 bars at 60 bpm
    EXPECT_EQ (field->lengthFor (100, 0), 1024);
}

TEST_F (FieldFixture, ClearEmptiesTheCaptureAndRearms)
{
    run (1, 0.5f, true, 2048);
    run (3000, 0.5f, true, 2048);
    ASSERT_EQ (field->state(), FreezeField::frozen);
    field->updateOverview();
    EXPECT_EQ (field->overview().state, FreezeField::frozen);
    EXPECT_FLOAT_EQ (field->overview().fill, 1.0f);
    EXPECT_GT (field->overview().bins[110], 0.1f);

    field->clear();
    EXPECT_EQ (field->state(), FreezeField::off);
    for (int i = 0; i < 2048; i += 97)
        ASSERT_EQ (field->captureSampleL (i), 0.0f);
    field->updateOverview();
    EXPECT_EQ (field->overview().bins[110], 0.0f);

    run (1, 0.0f, true, 2048);
    EXPECT_EQ (field->state(), FreezeField::armed);
}

TEST_F (FieldFixture, OverviewFillsAsTheRecordingProceeds)
{
    const int length = 22000;
    run (1, 0.5f, true, length);
    // 11000 of 22000 samples give a fill of 0.5; the one sample before them is far inside the
    // tolerance.
    run (length / 2, 0.5f, true, length);
    field->updateOverview();
    const auto& o = field->overview();
    EXPECT_EQ (o.state, FreezeField::recording);
    EXPECT_NEAR (o.fill, 0.5f, 0.01f);
    EXPECT_GT (o.bins[50], 0.1f);
    EXPECT_EQ (o.bins[200], 0.0f);
}

TEST_F (FieldFixture, RainDropsCountTheirEvents)
{
    for (int n = 0; n < 3000; ++n)
        field->process (0.5f, 0.5f, true, 2048, 0.0f, 0.0f, 0.0f, fieldL, fieldR);
    ASSERT_EQ (field->state(), FreezeField::frozen);
    for (int n = 0; n < 48000; ++n)
        field->process (0.0f, 0.0f, true, 2048, 1.0f, 1.0f, 0.0f, fieldL, fieldR);
    EXPECT_GT (field->rainEventCount(), 5);
}

// Through the engine: the frozen field keeps sounding after the input stops, and the clear
// request silences it.
TEST (DiffusionFreeze, FrozenFieldSoundsOnAfterTheInputAndClearsOnRequest)
{
    auto engine = std::make_unique<DiffusionEngine>();
    engine->prepare (freezeRate);
    DiffusionBlockValues values;
    values.mode = DiffusionBlockValues::ambient;
    values.freezeOn = true;
    values.decay = 0.0f; // a short tail, so nothing is left to re-record after the clear
    values.samplesPerBar = 24000;
    engine->prepareBlock (values);

    auto run = [&] (int samples, float amplitude)
    {
        float peak = 0.0f;
        for (int n = 0; n < samples; ++n)
        {
            float l = amplitude * (float) std::sin (0.05 * n), r = l;
            engine->processSample (l, r, 0.0f);
            peak = std::max (peak, std::abs (l));
        }
        engine->finishBlock();
        return peak;
    };

    run (48000, 0.5f);
    EXPECT_EQ (engine->freezeOverview().state, FreezeField::frozen);
    EXPECT_NEAR (engine->freezeOverview().lengthSeconds, 0.5f, 1.0e-6f);
    // Two seconds of silence let the input's own tail fade. The peak is then taken over 24000
    // samples, one whole loop, so a quiet stretch of it cannot decide the result.
    run (96000, 0.0f);
    EXPECT_GT (run (24000, 0.0f), 0.01f);

    values.clearFreeze = true;
    // The request is up for one prepareBlock and down for the next with no sample between them, so
    // the clear must outlast the second call.
    engine->prepareBlock (values);
    values.clearFreeze = false;
    engine->prepareBlock (values);
    run (4800, 0.0f);
    EXPECT_LT (run (4800, 0.0f), 1.0e-4f);
    EXPECT_EQ (engine->freezeOverview().state, FreezeField::armed);
}
