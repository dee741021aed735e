#include "dsp/diffusion/DiffusionEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

// How long the reverb rings. With shape 0 the eight lines of each channel are eight independent
// loops: a line of L samples and an all-pass of D samples, losing g = 0.965 sqrt (decay) per round.
// Energy falls 2 |ln g| per round, so the energy left after t samples is the mean over lines and
// frequencies of exp (-2 |ln g| t / loop), where the all-pass adds D (1 - a^2) / (1 + a^2 - 2 a cos p)
// samples to the loop at phase p = w D. That decay curve is worked out here from the line lengths
// alone and compared with the engine's.
namespace
{
constexpr double tailRate = 48000.0;
constexpr double tailPi = 3.141592653589793;

constexpr double lineBase[8] = { 1409, 1867, 2393, 3011, 3779, 4547, 5417, 6421 };
constexpr double lineRightOffset[8] = { 53, 71, 89, 107, 127, 149, 173, 191 };
constexpr double lineAllPass[8] = { 167, 193, 281, 337, 463, 587, 977, 1020 }; // the last is 1123, held to 1020
constexpr double allPassCoefficient = 0.72 * 0.25 + 0.55;                      // the fixed diffusion of 0.72

// The energy still to come at time t, for a render that stops at end (both in samples).
double modelEnergyToCome (double t, double end, double size, double decay)
{
    const double rate = 2.0 * std::abs (std::log (0.965 * std::sqrt (decay)));
    const double scale = size * 2.1 + 0.16;
    const double a2 = allPassCoefficient * allPassCoefficient;
    constexpr int phases = 256;
    double sum = 0.0;
    for (int line = 0; line < 8; ++line)
        for (const double offset : { 0.0, lineRightOffset[line] })
            for (int k = 0; k < phases; ++k)
            {
                const double p = 2.0 * tailPi * (k + 0.5) / phases;
                const double loop = offset + lineBase[line] * scale
                                    + lineAllPass[line] * (1.0 - a2) / (1.0 + a2 - 2.0 * allPassCoefficient * std::cos (p));
                sum += std::exp (-rate * t / loop) - std::exp (-rate * end / loop);
            }
    return sum;
}

// Samples from the energy-to-come falling 5 dB below its start to falling 25 dB below it: a third
// of the time to -60 dB, measured where the start of the tail no longer matters.
double fallTime (const std::function<double (double)>& energyToCome, double end)
{
    const double start = energyToCome (0.0);
    const auto when = [&] (double dB)
    {
        double lo = 0.0, hi = end;
        for (int i = 0; i < 60; ++i)
        {
            const double mid = 0.5 * (lo + hi);
            (energyToCome (mid) > start * std::pow (10.0, -dB / 10.0) ? lo : hi) = mid;
        }
        return lo;
    };
    return when (25.0) - when (5.0);
}

// A burst of 100 Hz to 1.5 kHz: low enough that the lines' interpolated reads lose nothing, above
// the network's 40 Hz high-pass.
std::vector<float> bandBurst()
{
    constexpr int half = 400;
    std::vector<float> burst (2 * half + 1);
    for (int i = -half; i <= half; ++i)
    {
        const auto sinc = [i] (double hz)
        {
            const double w = 2.0 * tailPi * hz / tailRate;
            return i == 0 ? w / tailPi : std::sin (w * i) / (tailPi * i);
        };
        const double window = 0.5 + 0.5 * std::cos (tailPi * i / half);
        burst[(size_t) (i + half)] = (float) (0.5 * window * (sinc (1500.0) - sinc (100.0)));
    }
    return burst;
}
} // namespace

TEST (DiffusionTailSound, TailLengthensWithDecayAsTheLoopsLose)
{
    const double size = 0.5;
    const int length = (int) (6.0 * tailRate);
    const auto burst = bandBurst();
    double previousFall = 0.0;
    for (const double decay : { 0.4, 0.6, 0.8 })
    {
        auto engine = std::make_unique<DiffusionEngine>();
        engine->prepare (tailRate);
        DiffusionBlockValues v;
        v.mode = DiffusionBlockValues::ambient;
        v.size = (float) size;
        v.decay = (float) decay;
        v.shape = 0.0f;
        v.damp = 0.0f;
        v.preDelayMs = 0.0f;
        v.drive = v.surge = v.dark = 0.0f;
        v.fieldMix = 0.0f;

        // A fifth of a second for the controls and read heads to settle, then the burst.
        const int settle = (int) (0.2 * tailRate);
        std::vector<float> left ((size_t) (settle + length)), right (left.size());
        std::copy (burst.begin(), burst.end(), left.begin() + settle);
        std::copy (burst.begin(), burst.end(), right.begin() + settle);
        std::vector<float> mix (DiffusionEngine::maxRun, 1.0f);
        for (size_t start = 0; start < left.size(); start += DiffusionEngine::maxRun)
        {
            if (start % 512 == 0)
            {
                engine->prepareBlock (v);
                engine->beginBlock();
            }
            const int n = (int) std::min ((size_t) DiffusionEngine::maxRun, left.size() - start);
            engine->processRun (left.data() + start, right.data() + start, mix.data(), n);
        }

        // The energy still to come from each sample on, counted from the burst's middle.
        const size_t from = (size_t) settle + burst.size() / 2;
        std::vector<double> toCome (left.size() - from + 1, 0.0);
        for (size_t n = left.size(); n-- > from;)
            toCome[n - from] = toCome[n - from + 1] + (double) left[n] * left[n] + (double) right[n] * right[n];
        const double end = (double) (toCome.size() - 1);
        const auto measured = [&toCome] (double t) { return toCome[(size_t) std::clamp (t, 0.0, (double) toCome.size() - 1)]; };
        const auto model = [end, size, decay] (double t) { return modelEnergyToCome (t, end, size, decay); };

        const double fall = fallTime (measured, end), expected = fallTime (model, end);
        EXPECT_NEAR (fall / expected, 1.0, 0.04) << "decay " << decay << ": " << fall / tailRate << " s against "
                                                 << expected / tailRate << " s";
        // Three of these make the time to -60 dB; every step of decay lengthens it by half or more.
        EXPECT_GT (fall, previousFall * 1.5) << "decay " << decay;
        previousFall = fall;
    }
}
