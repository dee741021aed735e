#include "dsp/diffusion/ShatterFrontEnd.h"
#include "helpers/FloatBits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

namespace
{
struct ShatterNoise
{
    uint32_t seed = 7;
    float next()
    {
        seed = seed * 1664525u + 1013904223u;
        return (float) (seed >> 8) / 8388608.0f - 1.0f;
    }
};

std::unique_ptr<ShatterFrontEnd> makeShatter (double sampleRate, bool eachSampleAlone)
{
    auto shatter = std::make_unique<ShatterFrontEnd>();
    shatter->prepare (sampleRate);
    shatter->renderEachSampleAlone (eachSampleAlone);
    return shatter;
}
} // namespace

// The grain cloud is rendered a run of samples ahead. That must not change a single bit, also when
// grains start or end inside a run, when the controls move or the mode restarts.
TEST (ShatterFrontEnd, RenderingAheadMatchesRenderingEachSampleAlone)
{
    struct Case
    {
        double sampleRate;
        float hold, release;
    };
    for (const Case& c : { Case { 48000.0, 0.205f, 0.2f }, Case { 44100.0, 1.0f, 1.0f }, Case { 96000.0, 0.9f, 0.0f },
                           Case { 192000.0, 0.5f, 0.3f }, Case { 22050.0, 0.0f, 0.5f } })
    {
        SCOPED_TRACE (c.sampleRate);
        auto ahead = makeShatter (c.sampleRate, false);
        auto alone = makeShatter (c.sampleRate, true);
        ShatterNoise noise;
        int firstDifference = -1;
        for (int n = 0; n < 48000 * 30 && firstDifference < 0; ++n)
        {
            float l = noise.next(), r = noise.next();
            if ((n / 100000) % 7 == 3)
            {
                l *= 0.001f;
                r = 0.0f;
            }
            const bool flipped = (n / 200000) % 5 == 4;
            const float hold = flipped ? 1.0f - c.hold : c.hold, release = flipped ? 1.0f - c.release : c.release;
            if (n == 700001)
            {
                ahead->restart();
                alone->restart();
            }

            float aheadL = l, aheadR = r, aloneL = l, aloneR = r;
            ahead->process (aheadL, aheadR, hold, release);
            alone->process (aloneL, aloneR, hold, release);
            bool same = floatBits (aheadL) == floatBits (aloneL) && floatBits (aheadR) == floatBits (aloneR);
            for (int v = 0; v < ShatterFrontEnd::numVoices; ++v)
                same = same && ahead->isVoiceActive (v) == alone->isVoiceActive (v);
            if (! same)
                firstDifference = n;
        }
        EXPECT_EQ (firstDifference, -1);
    }
}

// The head writes on while a grain plays. A grain reading backwards reaches its oldest audio last;
// if the head had written over it by then, the read stepped from one stretch of sound to another: a
// click some 18-22 s into any sound through SHATTER (a bend of ~0.3 here). With the crush and the
// feedback off, the cloud of a steady sine bends no harder than its re-pitched grains do.
TEST (ShatterFrontEnd, NoGrainReadsAudioTheHeadHasWrittenOver)
{
    for (const double sampleRate : { 44100.0, 96000.0 })
    {
        SCOPED_TRACE (sampleRate);
        auto shatter = makeShatter (sampleRate, false);
        // Not a whole number of cycles in the capture, so audio written over differs from what was there.
        const double step = 2.0 * 3.14159265358979 * 110.37 / sampleRate;
        float last = 0.0f, beforeLast = 0.0f, worstBend = 0.0f;
        double worstAt = 0.0;
        const int samples = (int) (sampleRate * 23.0);
        for (int n = 0; n < samples; ++n)
        {
            float l = 0.5f * (float) std::sin (step * n), r = l;
            shatter->process (l, r, 0.0f, 0.0f);
            const float bend = std::abs (l - 2.0f * last + beforeLast);
            if (n >= 2 && bend > worstBend)
            {
                worstBend = bend;
                worstAt = n / sampleRate;
            }
            beforeLast = last;
            last = l;
        }
        EXPECT_LT (worstBend, 0.02f) << "at " << worstAt << " s";
    }
}
