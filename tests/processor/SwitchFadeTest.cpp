#include "helpers/ClickMeasure.h"
#include "helpers/OfflineRender.h"
#include "helpers/WaveBend.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

// Switching an engine, the plug-in's bypass or the host's bypass while a sine plays: the output
// fades, so that the sharpest bend of the waveform just after a switch is no sharper than the
// sharpest anywhere in the same render left unswitched.
namespace
{
constexpr double rate = ClickMeasure::rate;
constexpr float sineGain = 0.5f;
// Off for as long as the delay's synced quarter note at 120 BPM: once back on, it reads what it
// recorded as it was switched off.
constexpr double offAt = 0.35, onAt = 0.85, window = 0.15;
constexpr int length = (int) ((onAt + window) * rate) + 512;
// The sine fades in over the onset, and the unswitched render counts once the engines have
// settled from their own start.
constexpr int onset = (int) (0.05 * rate), settled = (int) (0.3 * rate);

enum class Switch { pluginBypass, hostBypass, engine };

struct SwitchCase
{
    const char* name;
    Switch what;
    int engine; // the one engine on
    bool chop = false;
    bool drift = false; // the delay's pitch bend, whose shifters lag by a frame
};

const char* const engineBypassIds[] = { ParamID::bypassDelay, ParamID::bypassDiffusion, ParamID::bypassTexture,
                                        ParamID::bypassHarmonic, ParamID::bypassMood };

std::unique_ptr<QuarnelleAudioProcessor> oneEngineOn (const SwitchCase& c, OfflineRender::HostTransport& transport,
                                                      int blockSize)
{
    auto p = std::make_unique<QuarnelleAudioProcessor>();
    for (int e = 0; e < 5; ++e)
        OfflineRender::setParameter (*p, engineBypassIds[e], e == c.engine ? 0.0f : 1.0f);
    OfflineRender::setParameter (*p, ParamID::mix, 70.0f);
    // The walk draws from a random seed: each render bends differently, though just as smoothly.
    OfflineRender::setParameter (*p, ParamID::driftMode, c.drift ? 1.0f : 0.0f);
    OfflineRender::setParameter (*p, ParamID::harmKey, 9.0f);   // A, the sine's own key
    OfflineRender::setParameter (*p, ParamID::moodMode, c.chop ? 1.0f : 0.0f);
    OfflineRender::setParameter (*p, ParamID::chopMix, 60.0f);
    OfflineRender::prepare (*p, transport, rate, blockSize);
    return p;
}

ClickMeasure::Sound render (const SwitchCase& c, int blockSize, bool switching)
{
    OfflineRender::HostTransport transport;
    auto p = oneEngineOn (c, transport, blockSize);
    const char* id = c.what == Switch::pluginBypass ? ParamID::bypass : engineBypassIds[c.engine];
    bool off = false;
    return ClickMeasure::playSine (*p, transport, length, blockSize, onset, [&] (int64_t start)
    {
        // As a host's automation does: the value changes between blocks, at the first block that
        // starts at or after the time.
        const bool offNow = switching && start >= (int) (offAt * rate) && start < (int) (onAt * rate);
        if (offNow != off && c.what != Switch::hostBypass)
            OfflineRender::setParameter (*p, id, offNow ? 1.0f : 0.0f);
        off = offNow;
        return c.what == Switch::hostBypass && off;
    });
}

float worstBendOfEitherChannel (const ClickMeasure::Sound& s, int from, int to)
{
    return std::max (worstBend (s.left, (size_t) from, (size_t) to), worstBend (s.right, (size_t) from, (size_t) to));
}
} // namespace

TEST (SwitchFade, NoSwitchBendsTheWaveformMoreThanTwiceTheUnswitchedRenderDoes)
{
    const SwitchCase cases[] = {
        { "bypass", Switch::pluginBypass, 0 },
        { "host bypass", Switch::hostBypass, 0 },
        { "bypassDelay", Switch::engine, 0 },
        { "bypassDelay (drift)", Switch::engine, 0, false, true },
        { "bypassDiffusion", Switch::engine, 1 },
        { "bypassTexture", Switch::engine, 2 },
        { "bypassHarmonic", Switch::engine, 3 },
        { "bypassMood (MOOD)", Switch::engine, 4, false },
        { "bypassMood (CHOP)", Switch::engine, 4, true },
    };
    // Unswitched, a render sounds the same in any block size (BlockSizeRender holds that).
    std::map<std::tuple<int, bool, bool>, float> references;
    for (const int blockSize : { 512, 333 })
        for (const auto& c : cases)
        {
            auto& reference = references[{ c.engine, c.chop, c.drift }];
            if (reference == 0.0f)
                reference = worstBendOfEitherChannel (render (c, 512, false), settled, length);
            ASSERT_GT (reference, 0.0f) << c.name;

            const auto switched = render (c, blockSize, true);
            for (const double at : { offAt, onAt })
            {
                const int first = (int) std::ceil (at * rate / blockSize) * blockSize;
                const float figure = worstBendOfEitherChannel (switched, first, first + (int) (window * rate)) / reference;
                EXPECT_LE (figure, 2.0f) << c.name << (at == offAt ? " off" : " on") << ", blocks of " << blockSize;
            }
        }
}

TEST (SwitchFade, WhatIsSwitchedOffBeforeTheFirstBlockStaysOffWithoutAFade)
{
    // A session restored with the plug-in, or every engine, switched off: its first block already
    // passes the input as it is. The host's bypass likewise.
    for (const char* id : { ParamID::bypass, "every engine", "host" })
    {
        auto p = std::make_unique<QuarnelleAudioProcessor>();
        if (juce::String (id) == ParamID::bypass)
            OfflineRender::setParameter (*p, id, 1.0f);
        else if (juce::String (id) == "every engine")
            for (const char* engine : engineBypassIds)
                OfflineRender::setParameter (*p, engine, 1.0f);
        OfflineRender::HostTransport transport;
        OfflineRender::prepare (*p, transport, rate, 512);

        juce::AudioBuffer<float> buffer (2, 512);
        juce::Random unused (1);
        // From its zero crossing: the spike suppressor takes a first sample far from silence for a click.
        OfflineRender::fillSignal (buffer, OfflineRender::Signal::Sine, 0, rate, 440.0f, sineGain, unused);
        const auto input = buffer;
        juce::MidiBuffer midi;
        if (juce::String (id) == "host")
            p->processBlockBypassed (buffer, midi);
        else
            p->processBlock (buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            for (int n = 0; n < 512; ++n)
                ASSERT_EQ (buffer.getSample (ch, n), input.getSample (ch, n)) << id << " channel " << ch << " sample " << n;
    }
}
