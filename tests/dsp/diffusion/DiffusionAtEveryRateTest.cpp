#include "dsp/common/MathConstants.h"
#include "dsp/diffusion/DiffusionEngine.h"

#include "helpers/DecayTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

// AMBIENT's lines, diffusers and all-passes keep their lengths in time, so its tail lasts as long and
// sounds as loud at every rate as at 48 kHz.
namespace
{
constexpr double rates[] { 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 };

struct Stereo
{
    std::vector<float> l, r;
};

Stereo renderAmbient (double rate, float size, float decay, Stereo io)
{
    auto engine = std::make_unique<DiffusionEngine>();
    engine->prepare (rate);
    DiffusionBlockValues v;
    v.mode = DiffusionBlockValues::ambient;
    v.size = size;
    v.decay = decay;
    v.damp = 0.0f;
    v.preDelayMs = 0.0f;
    v.fieldMix = 0.0f;
    std::vector<float> mix (DiffusionEngine::maxRun, 1.0f);
    for (size_t start = 0; start < io.l.size(); start += DiffusionEngine::maxRun)
    {
        if (start % 512 == 0)
        {
            engine->prepareBlock (v);
            engine->beginBlock();
        }
        const int n = (int) std::min ((size_t) DiffusionEngine::maxRun, io.l.size() - start);
        engine->processRun (io.l.data() + start, io.r.data() + start, mix.data(), n);
    }
    return io;
}

// An impulse after a fifth of a second (for the controls to settle), in seconds of silence.
Stereo impulse (double rate, double seconds)
{
    Stereo s { std::vector<float> ((size_t) (seconds * rate)), {} };
    s.l[(size_t) (0.2 * rate)] = 0.5f;
    s.r = s.l;
    return s;
}

double t20 (const Stereo& s, double rate)
{
    return decayTimeT20 (s.l, s.r, (size_t) (0.2 * rate), rate);
}

double rmsDb (const std::vector<float>& x, size_t from)
{
    double sum = 0.0;
    for (size_t i = from; i < x.size(); ++i)
        sum += (double) x[i] * x[i];
    return 10.0 * std::log10 (sum / (double) (x.size() - from));
}
} // namespace

TEST (DiffusionAtEveryRate, AmbientTailLastsAsLongAsAt48k)
{
    const struct { float size, decay; double seconds; } settings[] { { 0.5f, 0.5f, 3.0 }, { 1.0f, 0.8f, 5.0 } };
    for (const auto& setting : settings)
    {
        const double at48k = t20 (renderAmbient (48000.0, setting.size, setting.decay, impulse (48000.0, setting.seconds)), 48000.0);
        EXPECT_GT (at48k, setting.decay > 0.6f ? 3.0 : 1.0);
        for (const double rate : rates)
        {
            const double t = t20 (renderAmbient (rate, setting.size, setting.decay, impulse (rate, setting.seconds)), rate);
            EXPECT_NEAR (t / at48k, 1.0, 0.1) << "size " << setting.size << ", decay " << setting.decay << " at " << rate
                                              << " Hz: " << t << " s against " << at48k << " s";
        }
    }
}

TEST (DiffusionAtEveryRate, AmbientIsAsLoudAsAt48k)
{
    // The same sound at every rate, inside every rate's band: three tones, held for two seconds.
    const auto tones = [] (double rate)
    {
        Stereo s { std::vector<float> ((size_t) (2.0 * rate)), {} };
        for (size_t i = 0; i < s.l.size(); ++i)
        {
            const double t = (double) i / rate;
            s.l[i] = (float) (0.1 * (std::sin (maths::twoPiDouble * 220.0 * t) + std::sin (maths::twoPiDouble * 1250.0 * t)
                                     + std::sin (maths::twoPiDouble * 4100.0 * t)));
        }
        s.r = s.l;
        return s;
    };
    double at48k = 0.0;
    for (const double rate : { 48000.0, 44100.0, 88200.0, 96000.0, 192000.0 })
    {
        const auto out = renderAmbient (rate, 0.5f, 0.5f, tones (rate));
        const auto from = (size_t) rate; // the second second, once the tail has built up
        const double level = 0.5 * (rmsDb (out.l, from) + rmsDb (out.r, from));
        if (rate == 48000.0)
            at48k = level;
        EXPECT_NEAR (level, at48k, 1.5) << rate << " Hz";
    }
}

TEST (DiffusionAtEveryRate, AmbientRingsOutToNothing)
{
    // Rounded as they were fed back, small values held the lines at a DC floor (-112 dB at 48 kHz,
    // above the engine's rest level at 96 kHz and a long setting), so a switched-off engine never slept.
    for (const double rate : { 48000.0, 96000.0 })
    {
        const auto out = renderAmbient (rate, 0.5f, 0.5f, impulse (rate, 8.0));
        float latest = 0.0f;
        for (size_t i = out.l.size() - (size_t) (0.1 * rate); i < out.l.size(); ++i)
            latest = std::max (latest, std::max (std::abs (out.l[i]), std::abs (out.r[i])));
        EXPECT_LT (latest, 1.0e-7f) << rate << " Hz";
    }
}
