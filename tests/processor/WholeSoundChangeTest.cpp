#include "helpers/OfflineRender.h"
#include "helpers/WholeSoundMeasure.h"
#include "processor/WholeSoundLanding.h"

#include <gtest/gtest.h>

#include <memory>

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
            // The bottom of a change is the input at the level that stood: a quiet sound (a grain
            // cloud behind a low mix, a fully wet engine) does not burst to the louder input there.
            EXPECT_LE (f.burst, 1.25f) << where << " (the loudest " << juce::String (f.loudestAt, 3) << " s after)";
            if (f.quietestAtRest >= 0.001f)
            {
                EXPECT_GE (f.quietest, 0.001f) << where;
            }
        }
}

// A landing written inside another (a preset load that steps on to the next) keeps the sound at the
// bottom until the outermost one is written whole: an inner one's end lands nothing half-written.
TEST (WholeSoundChange, ANestedLandingLandsOnlyAsTheOutermostEnds)
{
    auto p = std::make_unique<QuarnelleAudioProcessor>();
    OfflineRender::HostTransport transport;
    OfflineRender::prepare (*p, transport, 44100.0, 512);
    juce::Random random (5);
    const auto play = [&] (double seconds) { OfflineRender::playNoise (*p, transport, (int) (seconds * 44100.0 / 512.0) + 1, 512, random); };
    play (0.1);
    auto& whole = p->engines.wholeSound;
    {
        const WholeSoundLanding outer (&p->wholeSoundLandings);
        play (0.1);
        {
            const WholeSoundLanding inner (&p->wholeSoundLandings);
            play (0.05);
            EXPECT_TRUE (whole.isAtBottom());
        }
        play (0.1);
        EXPECT_TRUE (whole.isAtBottom());
        {
            const WholeSoundLanding again (&p->wholeSoundLandings);
        }
        play (0.1);
        EXPECT_TRUE (whole.isAtBottom());
    }
    play (0.1);
    EXPECT_FALSE (whole.isPending());
    EXPECT_TRUE (whole.isSettled());
}
