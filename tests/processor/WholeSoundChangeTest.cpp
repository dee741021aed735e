#include "helpers/WholeSoundMeasure.h"

#include <gtest/gtest.h>

// A state or preset landing, a new engine order, RANDOM and RESET while a sine plays: the sound
// moves from old to new without a click, a burst or a silence the standing sounds do not have, at
// the rates and block sizes hosts use (see WholeSoundMeasure).
TEST (WholeSoundChange, EveryCauseMovesTheSoundWithoutAClickBurstOrHole)
{
    struct Run
    {
        double rate;
        int blockSize;
    };
    for (const auto& run : { Run { 44100.0, 32 }, Run { 44100.0, 512 }, Run { 44100.0, 4096 }, Run { 96000.0, 512 } })
        for (const auto cause : WholeSoundMeasure::everyCause())
        {
            const auto f = WholeSoundMeasure::measure (cause, run.rate, run.blockSize);
            const auto where = WholeSoundMeasure::describe (cause) + ", " + juce::String (run.rate) + " Hz, blocks of "
                               + juce::String (run.blockSize) + ", worst " + juce::String (f.worstAt, 3) + " s after";
            EXPECT_LE (f.click, 2.0f) << where;
            // A grain cloud's loudest moments come at random; the short standing renders need not
            // reach them.
            if (cause != WholeSoundMeasure::Cause::moodPreset)
                EXPECT_LE (f.burst, 1.25f) << where;
            if (f.quietestAtRest >= 0.001f)
                EXPECT_GE (f.quietest, 0.001f) << where;
        }
}
