#include "dsp/diffusion/DiffusionEngine.h"

#include "helpers/FloatBits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
struct RunCase
{
    const char* name;
    int mode;
    bool freeze;
    float mixFrom, mixTo; // the mix ramps across the render, through the engine's silent threshold
};

// The engine rendered once sample by sample and once in runs of changing length must agree bit for
// bit, through mode changes, the freeze and mixes that switch the engine off and on.
void expectRunsMatchSamples (const RunCase& c)
{
    constexpr double rate = 48000.0;
    DiffusionBlockValues values;
    values.mode = c.mode;
    values.freezeOn = c.freeze;
    values.samplesPerBar = 4096;
    values.drive = 0.4f;
    values.surge = 0.5f;
    values.dark = 0.3f;
    // Rain and lo-fi stay off: their noise comes from a clock-seeded generator.
    values.preDelayMs = 20.0f;

    auto bySample = std::make_unique<DiffusionEngine>();
    auto byRun = std::make_unique<DiffusionEngine>();
    for (auto* e : { bySample.get(), byRun.get() })
    {
        e->prepare (rate);
        e->prepareBlock (values);
    }

    constexpr int total = 24000;
    std::vector<float> l (total), r (total), mix (total);
    uint32_t seed = 7;
    for (size_t n = 0; n < (size_t) total; ++n)
    {
        seed = seed * 1664525u + 1013904223u;
        l[n] = ((float) (seed >> 8) / 8388608.0f - 1.0f) * (n % 5000 < 2500 ? 0.5f : 0.0f);
        r[n] = -0.5f * l[n];
        mix[n] = c.mixFrom + (c.mixTo - c.mixFrom) * (float) n / (float) total;
    }
    std::vector<float> sl = l, sr = r;

    int n = 0, length = 1;
    while (n < total)
    {
        const int count = std::min (length, total - n);
        if (n > total / 2 && n - count <= total / 2)
        {
            // A mode change half-way through.
            values.mode = (c.mode + 1) % 3;
            bySample->prepareBlock (values);
            byRun->prepareBlock (values);
        }
        for (int k = 0; k < count; ++k)
            bySample->processSample (sl[(size_t) (n + k)], sr[(size_t) (n + k)], mix[(size_t) (n + k)]);
        byRun->processRun (l.data() + n, r.data() + n, mix.data() + n, count);
        n += count;
        length = length % 151 + 7; // some runs longer than the engine takes in one go
    }
    for (int i = 0; i < total; ++i)
    {
        ASSERT_EQ (floatBits (sl[(size_t) i]), floatBits (l[(size_t) i])) << c.name << " sample " << i;
        ASSERT_EQ (floatBits (sr[(size_t) i]), floatBits (r[(size_t) i])) << c.name << " sample " << i;
    }
    for (int m = 0; m < DiffusionEngine::numMeters; ++m)
        EXPECT_EQ (bySample->meter (m), byRun->meter (m)) << c.name;
    EXPECT_EQ (bySample->getBlockPeak(), byRun->getBlockPeak()) << c.name;
    EXPECT_EQ (bySample->freezeField().state(), byRun->freezeField().state()) << c.name;
}
} // namespace

TEST (DiffusionRun, RunsGiveTheSameOutputAsSampleBySample)
{
    const RunCase cases[] = {
        { "ambient", DiffusionBlockValues::ambient, false, 0.6f, 0.6f },
        { "storm", DiffusionBlockValues::storm, false, 0.8f, 0.0f },
        { "shatter", DiffusionBlockValues::shatter, false, 0.0f, 1.0f },
        { "shatter frozen", DiffusionBlockValues::shatter, true, 0.5f, 0.0f },
        { "ambient frozen, mix off", DiffusionBlockValues::ambient, true, 0.0f, 0.0f },
    };
    for (const auto& c : cases)
        expectRunsMatchSamples (c);
}
