#include "helpers/HoleMeasure.h"

#include "helpers/ClickMeasure.h"
#include "helpers/OfflineRender.h"
#include "helpers/WaveBend.h"
#include "processor/ParameterIds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace HoleMeasure
{
namespace
{
constexpr double jumpAt = 1.0, fadeIn = 0.1, settled = 0.3, quietLength = 0.005;

const char* const engineSwitches[] = { ParamID::bypassDelay, ParamID::bypassDiffusion, ParamID::bypassTexture,
                                       ParamID::bypassHarmonic, ParamID::bypassMood };

using ClickMeasure::Sound;

// The sine through the processor with the case's engine alone; the choice at `to` from the first
// block at or after jump (a negative jump: never; standing: from the start).
Sound render (const Case& c, double rate, int blockSize, bool standing, int64_t jump, int64_t length)
{
    auto p = std::make_unique<QuarnelleAudioProcessor>();
    OfflineRender::HostTransport transport;
    for (int e = 0; e < 5; ++e)
        OfflineRender::setParameter (*p, engineSwitches[e], e == c.engine ? 0.0f : 1.0f);
    // The sine's own key, so that the harmonic engine rings with it.
    OfflineRender::setParameter (*p, ParamID::harmKey, 9.0f);
    for (const auto& [id, value] : c.setup)
        OfflineRender::setParameter (*p, id, value);
    if (standing)
        OfflineRender::setParameter (*p, c.id, c.to);
    OfflineRender::prepare (*p, transport, rate, blockSize);
    // The same drift walk in every render, so that they differ only by the jump.
    p->engines.delay.seedPitchBendWalk (1);

    return ClickMeasure::playSine (*p, transport, length, blockSize, (int64_t) (fadeIn * rate), [&] (int64_t start)
    {
        if (! standing && jump >= 0 && start >= jump && start - blockSize < jump)
            OfflineRender::setParameter (*p, c.id, c.to);
        return false;
    });
}

struct Level
{
    float quietest = 0.0f, loudest = 0.0f, bend = 0.0f, peak = 0.0f;
    int64_t quietestAt = 0, bendAt = 0;
};

// Over from .. to: the quietest and loudest 5 ms (RMS of both channels, every millisecond), the sharpest bend
// and the loudest sample.
Level levelOf (const Sound& s, int64_t from, int64_t to, double rate)
{
    Level l;
    l.quietest = std::numeric_limits<float>::max();
    const auto span = (int64_t) (quietLength * rate), hop = std::max<int64_t> (1, (int64_t) (0.001 * rate));
    for (int64_t a = from; a + span <= to; a += hop)
    {
        double sum = 0.0;
        for (int64_t k = a; k < a + span; ++k)
            sum += (double) s.left[(size_t) k] * s.left[(size_t) k] + (double) s.right[(size_t) k] * s.right[(size_t) k];
        const auto rms = (float) std::sqrt (sum / (double) (2 * span));
        l.loudest = std::max (l.loudest, rms);
        if (rms < l.quietest)
        {
            l.quietest = rms;
            l.quietestAt = a;
        }
    }
    for (const auto* channel : { &s.left, &s.right })
        if (const auto b = worstBendAt (*channel, (size_t) from, (size_t) to); b.bend > l.bend)
        {
            l.bend = b.bend;
            l.bendAt = (int64_t) b.at;
        }
    for (int64_t k = from; k < to; ++k)
        l.peak = std::max (l.peak, std::max (std::abs (s.left[(size_t) k]), std::abs (s.right[(size_t) k])));
    return l;
}
} // namespace

std::vector<Case> cases()
{
    using namespace ParamID;
    // Fully wet, feedback 0.6 and no drift range, so that the repeats build up and a render
    // repeats exactly.
    const std::vector<std::pair<juce::String, float>> delay { { mix, 100.0f }, { feedback, 60.0f }, { driftRange, 0.0f } };
    const auto delayWith = [&] (std::vector<std::pair<juce::String, float>> more)
    {
        auto all = delay;
        all.insert (all.end(), more.begin(), more.end());
        return all;
    };
    return {
        { "delay mode to analog", 0, delay, delayMode, 1.0f },
        { "delay mode to tape", 0, delay, delayMode, 2.0f },
        { "delay mode to reverse", 0, delay, delayMode, 3.0f },
        { "drift mode off", 0, delay, driftMode, 0.0f },
        { "drift mode on", 0, delayWith ({ { driftMode, 0.0f } }), driftMode, 2.0f },
        { "note division in sync", 0, delay, noteDivision, 7.0f },
        { "ping-pong on", 0, delay, pingPong, 1.0f },
        { "ping-pong off", 0, delayWith ({ { pingPong, 1.0f } }), pingPong, 0.0f },
        { "diffusion mode to ambient", 1, { { diffMix, 100.0f } }, diffMode, 0.0f },
        { "diffusion mode to storm", 1, { { diffMix, 100.0f } }, diffMode, 1.0f },
        { "diffusion freeze to its capture's end", 1, {}, diffFreeze, 1.0f, 2.5, false },
        { "harmonic key", 3, { { harmMix, 100.0f } }, harmKey, 4.0f },
        { "harmonic scale", 3, { { harmMix, 100.0f } }, harmScale, 3.0f },
        { "mood wet mode to delay", 4, { { moodMix, 100.0f } }, moodWetMode, 1.0f },
    };
}

Result measure (const Case& c, double rate, int blockSize)
{
    const auto jump = (int64_t) (jumpAt * rate);
    const auto length = jump + (int64_t) (c.window * rate) + blockSize;
    const auto from = (jump + blockSize - 1) / blockSize * blockSize;
    const auto at = [&] (const Sound& s) { return levelOf (s, from, length, rate); };
    // The standing renders' bends and peaks count from once the sine is in: a mode may start with
    // a swell of its own (a storm's first gust), which its standing render has at its start.
    const auto standing = [&] (bool atTo)
    {
        const auto s = render (c, rate, blockSize, atTo, -1, length);
        auto l = at (s);
        const auto whole = levelOf (s, (int64_t) (settled * rate), length, rate);
        l.bend = whole.bend;
        l.peak = whole.peak;
        return l;
    };
    const auto before = standing (false);
    const auto after = c.standingAfter ? standing (true) : before;
    const auto moved = at (render (c, rate, blockSize, false, jump, length));

    Result r;
    const float quietest = std::min (before.quietest, after.quietest);
    r.hole = quietest > 0.0f ? moved.quietest / quietest : 1.0f;
    const float loudest = std::max (before.loudest, after.loudest);
    r.swell = loudest > 0.0f ? moved.loudest / loudest : 1.0f;
    const float bend = std::max (before.bend, after.bend);
    r.click = bend > 0.0f ? moved.bend / bend : 0.0f;
    const float peak = std::max (before.peak, after.peak);
    r.burst = peak > 0.0f ? moved.peak / peak : 0.0f;
    r.quietestAt = (double) moved.quietestAt / rate;
    r.clickAt = (double) moved.bendAt / rate;
    return r;
}
} // namespace HoleMeasure
