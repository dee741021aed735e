#include "helpers/OfflineRender.h"
#include "helpers/WholeSoundMeasure.h"
#include "processor/ParameterIds.h"
#include "processor/WholeSoundLanding.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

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
    // 48 kHz at long blocks: a fully wet pitch preset landing waited a whole block at the bottom for
    // its choices, and then its window had nothing to play.
    for (const auto& run : { Run { 44100.0, 32 }, Run { 44100.0, 512 }, Run { 44100.0, 4096 }, Run { 48000.0, 4096 },
                             Run { 96000.0, 512 } })
        for (const auto cause : WholeSoundMeasure::everyCause())
        {
            const auto f = WholeSoundMeasure::measure (cause, run.rate, run.blockSize);
            const auto where = WholeSoundMeasure::describe (cause) + ", " + juce::String (run.rate) + " Hz, blocks of "
                               + juce::String (run.blockSize) + ", worst " + juce::String (f.worstAt, 3) + " s after";
            EXPECT_LE (f.click, 2.0f) << where;
            // The bottom of a change is the input at the level that stood: a quiet sound (a grain
            // cloud behind a low mix, a fully wet engine) does not burst to the louder input there.
            EXPECT_LE (f.burst, 1.25f) << where << " (the loudest " << juce::String (f.loudestAt, 3) << " s after)";
            // No hole: nothing quieter than a quarter of the standing sounds' quietest 5 ms, and no
            // stretch below -60 dBFS that they do not have.
            EXPECT_GE (f.quietest, 0.25f * f.quietestAtRest) << where << " (the quietest " << juce::String (f.quietestAt, 3) << " s after)";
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

// New EQ bands arrive from outside the EQ's editor with a whole-sound change. They land at its
// bottom: glided in at once, the old repeats were heard through them on the way out, and with
// narrow boosts at the repeats' pitch that rang out as a click. Until the old sound has faded out, a
// change that brings new bands sounds exactly like one that keeps the old ones.
TEST (WholeSoundChange, NewEqBandsAreNotHeardOnTheWayOut)
{
    struct Run
    {
        double rate;
        int blockSize;
    };
    for (const auto& run : { Run { 44100.0, 32 }, Run { 48000.0, 512 }, Run { 96000.0, 4096 } })
    {
        SCOPED_TRACE (juce::String (run.rate) + " Hz, blocks of " + juce::String (run.blockSize));
        const auto render = [&run] (bool newBands)
        {
            QuarnelleAudioProcessor p;
            for (const char* id : { ParamID::bypassDiffusion, ParamID::bypassTexture, ParamID::bypassHarmonic,
                                    ParamID::bypassMood })
                OfflineRender::setParameter (p, id, 1.0f);
            OfflineRender::setParameter (p, ParamID::bypassDelay, 0.0f);
            OfflineRender::setParameter (p, ParamID::driftMode, 0.0f);
            OfflineRender::setParameter (p, ParamID::feedback, 74.0f);
            OfflineRender::setParameter (p, ParamID::mix, 70.0f);
            // Narrow boosts at the sine and below it.
            p.setDefaultFeedbackEq();
            for (const auto& [band, frequency, gain, q] :
                 { std::tuple { 0, 220.0f, 9.0f, 7.0f }, std::tuple { 1, 440.0f, 8.0f, 8.0f } })
            {
                p.feedbackEq[(size_t) band].frequency = frequency;
                p.feedbackEq[(size_t) band].gainDb = gain;
                p.feedbackEq[(size_t) band].q = q;
            }
            p.feedbackEqVersion.fetch_add (1);
            OfflineRender::HostTransport transport;
            OfflineRender::prepare (p, transport, run.rate, run.blockSize);
            juce::AudioBuffer<float> buffer (2, run.blockSize);
            juce::MidiBuffer midi;
            juce::Random random (1);
            const auto changeAt = (int64_t) (0.6 * run.rate) / run.blockSize * run.blockSize;
            const auto end = changeAt + (int64_t) (0.01 * run.rate); // the way out
            std::vector<float> out;
            for (int64_t start = 0; start < end; start += run.blockSize)
            {
                if (start == changeAt)
                {
                    if (newBands)
                        p.setDefaultFeedbackEq();
                    p.feedbackEqVersion.fetch_add (1);
                }
                OfflineRender::fillSignal (buffer, OfflineRender::Signal::Sine, start, run.rate, 440.0f, 0.5f, random);
                p.processBlock (buffer, midi);
                transport.advance (run.blockSize);
                for (int k = 0; k < run.blockSize && start + k < end; ++k)
                    if (start + k >= changeAt)
                        out.push_back (buffer.getSample (0, k));
            }
            return out;
        };
        const auto kept = render (false), moved = render (true);
        ASSERT_EQ (kept.size(), moved.size());
        for (size_t n = 0; n < kept.size(); ++n)
            ASSERT_EQ (moved[n], kept[n]) << n << " samples after the change";
    }
}
