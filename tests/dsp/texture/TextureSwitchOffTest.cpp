#include "dsp/texture/TextureEngine.h"
#include "helpers/WaveBend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

// The drop and warp stages switch off at a threshold where their output is not their input: crossing
// it must not step the sound, and just above it they must sound as they always have.
namespace textureSwitchOff
{
namespace
{
constexpr double rate = 48000.0;
constexpr double pi = 3.141592653589793;

using StageControl = float TextureSmoothedValues::*;

TextureSmoothedValues transparent()
{
    TextureSmoothedValues v;
    v.mix = v.widenWet = v.outputGain = 1.0f;
    return v;
}

// A 440 Hz sine at 0.5, faded in over 0.1 s as the sweep plays it, through the engine in its
// longest runs, with control at amountAt (n) for sample n. Returns the left channel.
template <typename StageAmount>
std::vector<float> render (StageControl control, int length, StageAmount amountAt)
{
    constexpr std::array<StageControl, 14> order { &TextureSmoothedValues::widen,       &TextureSmoothedValues::swell,
                                              &TextureSmoothedValues::character,   &TextureSmoothedValues::darkness,
                                              &TextureSmoothedValues::warp,        &TextureSmoothedValues::flangManual,
                                              &TextureSmoothedValues::flangRate,   &TextureSmoothedValues::flangDepth,
                                              &TextureSmoothedValues::flangRes,    &TextureSmoothedValues::bloomOpen,
                                              &TextureSmoothedValues::bloomShimmer, &TextureSmoothedValues::mix,
                                              &TextureSmoothedValues::widenWet,    &TextureSmoothedValues::outputGain };
    std::array<std::vector<float>, 14> rows;
    const auto v = transparent();
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].assign ((size_t) length, v.*order[i]);
    const auto controlRow = (size_t) (std::find (order.begin(), order.end(), control) - order.begin());
    std::vector<float> left ((size_t) length), right ((size_t) length);
    for (int n = 0; n < length; ++n)
    {
        rows[controlRow][(size_t) n] = amountAt (n);
        const double fade = std::min (1.0, n / (0.1 * rate));
        left[(size_t) n] = right[(size_t) n] = (float) (0.5 * (0.5 - 0.5 * std::cos (pi * fade)) * std::sin (2.0 * pi * 440.0 * n / rate));
    }

    auto engine = std::make_unique<TextureEngine>();
    engine->prepare (rate);
    for (int start = 0; start < length; start += TextureEngine::maxRun)
    {
        const auto r = [&] (size_t i) { return rows[i].data() + start; };
        const TextureRunValues values { r (0), r (1), r (2), r (3), r (4), r (5), r (6), r (7), r (8), r (9), r (10), r (11), r (12), r (13) };
        engine->processRun (left.data() + start, right.data() + start, std::min (TextureEngine::maxRun, length - start),
                            values, false, nullptr);
    }
    return left;
}

float worstBend (const std::vector<float>& x, int from, int to)
{
    return ::worstBend (x, (size_t) from, (size_t) to);
}

int samples (double seconds)
{
    return (int) std::lround (seconds * rate);
}
} // namespace
} // namespace textureSwitchOff

TEST (TextureSwitchOff, CrossingTheThresholdBendsTheSoundNoMoreThanStandingDoes)
{
    using namespace textureSwitchOff;
    // Each glides from `from` to `to` over `seconds`, stays 0.3 s, and glides back: off and on again,
    // so that a stage coming back shows whether it reads what it heard before it went off.
    struct Case
    {
        const char* name;
        StageControl control;
        float from, to;
        double start, seconds;
    };
    const Case cases[] {
        // As every start glides the controls from their start values to the knobs'.
        { "drop gliding off after a start", &TextureSmoothedValues::widen, 0.2f, 0.0f, 0.0, 0.2 },
        { "drop off at once from a semitone", &TextureSmoothedValues::widen, 1.0f / 7.0f, 0.0f, 0.3, 0.005 },
        { "drop turned from full", &TextureSmoothedValues::widen, 1.0f, 0.0f, 0.3, 0.2 },
        { "warp turned down from its default", &TextureSmoothedValues::warp, 0.15f, 0.0f, 0.3, 0.2 },
        { "warp off at once from its smallest step", &TextureSmoothedValues::warp, 0.002f, 0.0f, 0.3, 0.001 },
        { "warp off at once from full", &TextureSmoothedValues::warp, 1.0f, 0.0f, 0.3, 0.005 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const int start = samples (c.start), ramp = samples (c.seconds), back = start + ramp + samples (0.3);
        const int length = back + ramp + samples (0.3);
        const auto amountAt = [&] (int n)
        {
            const auto along = [ramp] (int k) { return std::clamp ((float) k / (float) std::max (1, ramp), 0.0f, 1.0f); };
            const float t = n < back ? along (n - start) : 1.0f - along (n - back);
            return c.from + (c.to - c.from) * t;
        };
        const auto moved = render (c.control, length, amountAt);
        const int settled = samples (0.15);
        const float standing = std::max (worstBend (render (c.control, length, [&] (int) { return c.from; }), settled, length),
                                         worstBend (render (c.control, length, [&] (int) { return c.to; }), settled, length));
        ASSERT_GT (standing, 0.0f);
        EXPECT_LE (worstBend (moved, std::min (start, settled), back) / standing, 2.0f) << "going off";
        EXPECT_LE (worstBend (moved, back, length) / standing, 2.0f) << "coming back";
    }
}

TEST (TextureSwitchOff, JustAboveItsThresholdAStageIsWhollyOn)
{
    using namespace textureSwitchOff;
    // The glide lives in time, not in the amount: the smallest setting above the threshold keeps all
    // of the stage, here warp's half of the delayed sound and drop's four heads.
    const struct
    {
        const char* name;
        StageControl control;
        float amount;
    } cases[] { { "warp at its smallest step", &TextureSmoothedValues::warp, 0.002f },
                { "drop at a semitone", &TextureSmoothedValues::widen, 1.0f / 7.0f } };
    const int length = samples (0.3);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto dry = render (c.control, length, [] (int) { return 0.0f; });
        const auto on = render (c.control, length, [&] (int) { return c.amount; });
        double difference = 0.0, level = 0.0;
        for (int n = samples (0.2); n < length; ++n)
        {
            difference += std::abs (on[(size_t) n] - dry[(size_t) n]);
            level += std::abs (dry[(size_t) n]);
        }
        EXPECT_GT (difference, 0.3 * level);
    }
}
