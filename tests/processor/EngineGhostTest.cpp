#include "helpers/GhostMeasure.h"

#include <gtest/gtest.h>

using GhostMeasure::Away;

// An engine taken away while its sound rings on (its power button, its mix to 0, the plug-in's or
// the host's bypass) and brought back after its line has gone round plays nothing it would not
// have played had it run on all along: it rang out on silence meanwhile and holds no old sound.
// Each way away, every engine and each of the mood engine's wet modes, across rates and blocks.
TEST (EngineGhosts, AnEngineBackPlaysNoOldSound)
{
    struct Row
    {
        int engine;
        Away away;
        int moodWetMode;
        double rate;
        int blockSize;
        double back; // from 1 s; by 6 s every engine has rung out and rests
    };
    const Row rows[] = {
        { 0, Away::power, -1, 44100.0, 512, 3.3 },      { 0, Away::hostBypass, -1, 96000.0, 32, 6.0 },
        { 1, Away::power, -1, 96000.0, 512, 6.0 },      { 1, Away::dry, -1, 44100.0, 32, 3.3 },
        { 2, Away::power, -1, 44100.0, 4096, 3.3 },     { 3, Away::power, -1, 44100.0, 512, 3.3 },
        { 3, Away::dry, -1, 96000.0, 4096, 3.3 },       { 3, Away::bypass, -1, 44100.0, 32, 3.3 },
        { 4, Away::power, 0, 44100.0, 512, 3.3 },       { 4, Away::dry, 0, 96000.0, 512, 6.0 },
        { 4, Away::dry, 1, 44100.0, 4096, 3.3 },        { 4, Away::bypass, 2, 44100.0, 512, 3.3 },
        { 0, Away::dry, -1, 44100.0, 4096, 3.3 },       { 1, Away::bypass, -1, 44100.0, 4096, 3.3 },
        { 2, Away::dry, -1, 96000.0, 32, 3.3 },         { 4, Away::power, 2, 96000.0, 32, 3.3 },
    };
    for (const auto& r : rows)
    {
        const GhostMeasure::Case c { r.engine, r.away, r.moodWetMode, r.rate, r.blockSize };
        EXPECT_LE (GhostMeasure::ghost (c, { 1.0, r.back, 1.2 }), 0.01f) << GhostMeasure::describe (c) << ", back at " << r.back;
    }
}

// Switched off for longer than its line and back, the delay's repeats of the sound after its return
// start without a seam: the line rang out on silence meanwhile rather than standing a lap behind.
TEST (EngineGhosts, TheDelayBackAfterItsLineWentRoundDoesNotClick)
{
    const std::pair<double, int> settings[] = { { 44100.0, 512 }, { 96000.0, 32 }, { 44100.0, 4096 } };
    for (const auto& [rate, blockSize] : settings)
        EXPECT_LE (GhostMeasure::delaySeam (rate, blockSize, 3.0, 1.0), 2.0f) << rate << " Hz, block " << blockSize;
}
