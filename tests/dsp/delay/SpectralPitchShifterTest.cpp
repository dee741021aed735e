/*
 * Checks a streaming pitch shifter that takes one sample and a ratio and returns the shifted
 * sample along with the dry input, delayed by the same 1024 samples. runFresh() prepares a new
 * shifter and runShifter() feeds it a whole signal, keeping the wet and dry outputs apart. The
 * results are checked as an exact delay, by measured frequency and amplitude, and against a plain
 * reference version of the algorithm. The remaining tests cover silence, level limits, bad
 * samples, absurd ratios and reset.
 */
#include "dsp/delay/SpectralPitchShifter.h"
#include "helpers/LiteralPitchShifter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace
{
constexpr double shifterRate = 48000.0;
constexpr double shifterTwoPi = 6.283185307179586;

// The sines add up, so the peak can reach the amplitude times their number: four at 0.2 stay
// within 0.8.
std::vector<float> sines (int length, std::initializer_list<double> frequencies, float amplitude)
{
    std::vector<float> out ((size_t) length, 0.0f);
    for (int n = 0; n < length; ++n)
        for (double f : frequencies)
            out[(size_t) n] += amplitude * (float) std::sin (shifterTwoPi * f * n / shifterRate);
    return out;
}

// A linear congruential generator that relies on unsigned wrap-around, so the same seed always
// gives the same noise. The upper 24 bits, which a float holds exactly, are scaled to -1 up to
// just below 1. Seed 1 first becomes 1015568748; shifted down by 8 that is 3967065, which gives
// about -0.527 times the amplitude.
std::vector<float> shifterNoise (int length, float amplitude, uint32_t seed = 1)
{
    std::vector<float> out ((size_t) length);
    for (auto& v : out)
    {
        seed = seed * 1664525u + 1013904223u;
        v = amplitude * ((float) (seed >> 8) / 8388608.0f - 1.0f);
    }
    return out;
}

struct Run
{
    std::vector<float> out, dry;
};

// Neither prepares nor resets the shifter, so a second call carries on from the state the first
// one left.
Run runShifter (SpectralPitchShifter& shifter, const std::vector<float>& in, float ratio)
{
    Run run { std::vector<float> (in.size()), std::vector<float> (in.size()) };
    for (size_t n = 0; n < in.size(); ++n)
        run.out[n] = shifter.processSample (in[n], ratio, run.dry[n]);
    return run;
}

Run runFresh (const std::vector<float>& in, float ratio)
{
    auto shifter = std::make_unique<SpectralPitchShifter>();
    shifter->prepare();
    return runShifter (*shifter, in, ratio);
}

// Frequency from the positive-going zero crossings (linearly interpolated) of a segment.
double measureFrequency (const std::vector<float>& x, size_t from)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t n = from + 1; n < x.size(); ++n)
        if (x[n - 1] < 0.0f && x[n] >= 0.0f)
        {
            // The share of the step that lies before zero: going from -0.25 to 0.75 gives -0.25 /
            // -1.0, so the crossing is a quarter of a sample after n - 1.
            const double t = (double) (n - 1) + x[n - 1] / (x[n - 1] - x[n]);
            if (first < 0.0)
                first = t;
            last = t;
            ++crossings;
        }
    // N crossings enclose N - 1 periods. With fewer than two there is no period to measure, and 0
    // is returned.
    return crossings > 1 ? (crossings - 1) * shifterRate / (last - first) : 0.0;
}

// Amplitude of one frequency in a segment (single-bin DFT).
double amplitudeAt (const std::vector<float>& x, size_t from, double frequency)
{
    double re = 0.0, im = 0.0;
    for (size_t n = from; n < x.size(); ++n)
    {
        re += x[n] * std::cos (shifterTwoPi * frequency * (double) n / shifterRate);
        im += x[n] * std::sin (shifterTwoPi * frequency * (double) n / shifterRate);
    }
    // Correlating a sine of amplitude A with its own frequency sums to about A/2 per sample, hence
    // the factor 2. Using both cosine and sine makes the result independent of phase.
    return 2.0 * std::hypot (re, im) / (double) (x.size() - from);
}
} // namespace

TEST (SpectralPitchShifter, RatioOneGivesTheInputDelayedBy1024InStepWithDry)
{
    const auto in = shifterNoise (20000, 0.8f);
    const auto run = runFresh (in, 1.0f);

    for (size_t n = 0; n < in.size(); ++n)
    {
        const float delayed = n >= 1024 ? in[n - 1024] : 0.0f;
        ASSERT_EQ (run.dry[n], delayed) << n;
        ASSERT_NEAR (run.out[n], delayed, 1.0e-5f) << n;
        // At the very start the tolerance above is not enough: the wet output has to be exactly
        // zero.
        if (n < 256)
        {
            ASSERT_EQ (run.out[n], 0.0f) << n;
        }
    }
}

TEST (SpectralPitchShifter, LatencyIs1024Samples)
{
    std::vector<float> in (8000, 0.0f);
    // A single unit impulse, so the largest output sample marks the delay: 3000 + 1024 = 4024.
    in[3000] = 1.0f;
    const auto run = runFresh (in, 1.0f);

    size_t peak = 0;
    for (size_t n = 0; n < run.out.size(); ++n)
        if (std::abs (run.out[n]) > std::abs (run.out[peak]))
            peak = n;

    EXPECT_EQ (peak, 3000u + (size_t) SpectralPitchShifter::latency);
    EXPECT_NEAR (run.out[peak], 1.0f, 1.0e-5f);
}

TEST (SpectralPitchShifter, DryIsTheInputDelayedWhateverTheRatio)
{
    const auto in = shifterNoise (6000, 0.5f, 7);
    for (float ratio : { 0.5f, 2.0f, 1.3f })
    {
        const auto run = runFresh (in, ratio);
        for (size_t n = 0; n < in.size(); ++n)
            ASSERT_EQ (run.dry[n], n >= 1024 ? in[n - 1024] : 0.0f) << ratio << " " << n;
    }
}

TEST (SpectralPitchShifter, MovesASineToRatioTimesItsFrequency)
{
    const auto in = sines (48000, { 440.0 }, 0.5f);
    // Skips the first 4096 samples, four times the latency, so the silent start and the build-up
    // do not affect the measurements.
    const size_t settled = 4096;

    // The last ratio is 2^(7/12), an equal-tempered fifth, which takes 440 Hz to about 659.26 Hz.
    // The 0.2 percent tolerance is about 3.5 cents.
    for (const double ratio : { 2.0, 0.5, 1.5, 1.4983070768766815 })
    {
        const auto run = runFresh (in, (float) ratio);
        const double expected = 440.0 * ratio;
        EXPECT_NEAR (measureFrequency (run.out, settled), expected, expected * 0.002) << ratio;

        // The shifted tone dominates; little is left at the original pitch.
        const double shifted = amplitudeAt (run.out, settled, expected);
        EXPECT_GT (shifted, 0.15) << ratio;
        EXPECT_LT (amplitudeAt (run.out, settled, 440.0), 0.05 * shifted) << ratio;
    }
}

TEST (SpectralPitchShifter, MatchesThePlainAlgorithmWithin1e5)
{
    struct Case
    {
        float ratio;
        std::vector<float> signal;
    };
    // Tones between bins: a tone exactly two bins from a bin centre sits on the phase wrap, where
    // any rounding picks a different turn and, at most ratios, a different shifted phase.
    const auto tones = sines (96000, { 220.7, 523.3, 1760.9, 7013.1 }, 0.2f);
    const Case cases[] {
        { 1.0f, tones },  { 2.0f, tones },  { 0.5f, tones },   { 1.5f, tones },
        { 0.8908987f, tones }, { 1.4983071f, tones }, { 1.0f, shifterNoise (96000, 0.7f, 3) },
        { 2.0f, shifterNoise (96000, 0.7f, 5) }, { 0.5f, shifterNoise (96000, 0.7f, 6) }, { 0.7071f, shifterNoise (96000, 0.7f, 8) },
        { 1.26f, shifterNoise (96000, 0.7f, 4) },
    };

    for (const auto& c : cases)
    {
        // Both shifters start empty and get the same sample and ratio in each step, so their
        // outputs can be compared one by one without lining them up.
        auto reference = std::make_unique<LiteralPitchShifter>();
        auto shifter = std::make_unique<SpectralPitchShifter>();
        shifter->prepare();

        double worst = 0.0;
        for (size_t n = 0; n < c.signal.size(); ++n)
        {
            float dry;
            double referenceDry;
            const float out = shifter->processSample (c.signal[n], c.ratio, dry);
            const double expected = reference->processSample (c.signal[n], c.ratio, referenceDry);
            worst = std::max (worst, std::abs ((double) out - expected));
        }
        EXPECT_LT (worst, 1.0e-5) << "ratio " << c.ratio;
    }
}

TEST (SpectralPitchShifter, SilenceGivesSilence)
{
    // Exact zeros are required, so no rounding residue may appear at any of these ratios.
    const std::vector<float> in (12000, 0.0f);
    for (float ratio : { 1.0f, 2.0f, 0.5f, 1.2f })
    {
        const auto run = runFresh (in, ratio);
        for (size_t n = 0; n < in.size(); ++n)
            ASSERT_EQ (run.out[n], 0.0f) << ratio << " " << n;
    }
}

TEST (SpectralPitchShifter, SilenceAfterSoundDiesAwayCompletely)
{
    // Noise up to sample 12000, then zeros. The output must be exactly zero from 12000 + 2048 =
    // 14048 on, not just very quiet.
    auto in = shifterNoise (12000, 0.9f, 11);
    in.resize (20000, 0.0f);
    const auto run = runFresh (in, 1.37f);

    // The last sound leaves the frame after 1024 samples and the overlap-add after another 1024.
    for (size_t n = 12000 + 2048; n < in.size(); ++n)
        ASSERT_EQ (run.out[n], 0.0f) << n;
}

TEST (SpectralPitchShifter, FullScaleNoiseStaysBounded)
{
    // Three seconds at full scale, long enough for a slow build-up to show. Uniform noise has an
    // RMS of about 0.577, so the 0.9 limit leaves some room above the input's level.
    const auto in = shifterNoise (144000, 1.0f, 9);
    for (float ratio : { 0.5f, 0.7071f, 1.0f, 1.26f, 2.0f, 3.7f })
    {
        const auto run = runFresh (in, ratio);
        double peak = 0.0, energy = 0.0;
        for (float v : run.out)
        {
            ASSERT_TRUE (std::isfinite (v)) << ratio;
            peak = std::max (peak, (double) std::abs (v));
            energy += (double) v * v;
        }
        const double rms = std::sqrt (energy / (double) run.out.size());
        // Pairs of bins add up below ratio 1, so peaks may exceed the input's; nothing grows.
        EXPECT_LT (peak, 8.0) << ratio;
        EXPECT_LT (rms, 0.9) << ratio;
    }
}

TEST (SpectralPitchShifter, RecoversFromNonFiniteInput)
{
    // The third value is finite but so large that squaring it overflows a float, so checking only
    // the input for NaN and infinity would not catch it. Clean output is expected from 3200 + 2048
    // + 256 = 5504; the delayed input compared there starts at sample 4480, well past the bad
    // ones.
    auto in = shifterNoise (16000, 0.6f, 13);
    in[3000] = std::numeric_limits<float>::quiet_NaN();
    in[3100] = std::numeric_limits<float>::infinity();
    in[3200] = 1.0e38f;

    auto shifter = std::make_unique<SpectralPitchShifter>();
    shifter->prepare();
    const auto run = runShifter (*shifter, in, 1.0f);

    for (size_t n = 0; n < in.size(); ++n)
        ASSERT_TRUE (std::isfinite (run.out[n])) << n;

    // Once the bad samples have left the frame and the overlap-add, it is back to a clean delay.
    for (size_t n = 3200 + 2048 + 256; n < in.size(); ++n)
        ASSERT_NEAR (run.out[n], in[n - 1024], 1.0e-5f) << n;
}

TEST (SpectralPitchShifter, AbsurdRatiosKeepTheOutputFinite)
{
    const auto in = sines (8000, { 300.0, 3000.0 }, 0.4f);
    // Besides non-finite, negative and zero ratios, this includes extremes that are valid floats.
    // At 600 even the 300 Hz tone would land at 180 kHz, far beyond the 24 kHz Nyquist limit.
    for (float ratio : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -1.0f, 0.0f, 1.0e-30f, 1.0e30f, 600.0f })
    {
        auto shifter = std::make_unique<SpectralPitchShifter>();
        shifter->prepare();
        // The same shifter is used again below without a reset, so a non-finite value left in its
        // state by the absurd ratio would surface in the second run.
        const auto run = runShifter (*shifter, in, ratio);
        for (float v : run.out)
            ASSERT_TRUE (std::isfinite (v)) << ratio;

        // And a sane ratio afterwards still works.
        const auto after = runShifter (*shifter, shifterNoise (4096, 0.5f), 1.0f);
        for (float v : after.out)
            ASSERT_TRUE (std::isfinite (v)) << ratio;
    }
}

TEST (SpectralPitchShifter, ResetForgetsEverything)
{
    const auto first = shifterNoise (7000, 0.7f, 21);
    const auto second = sines (9000, { 333.3, 2500.5 }, 0.3f);

    // Different noise and a different ratio come first, so that both the sample history and
    // anything that depends on the ratio have something to forget.
    auto used = std::make_unique<SpectralPitchShifter>();
    used->prepare();
    runShifter (*used, first, 1.7f);
    // prepare() is not called again: reset() alone must bring the shifter back to its freshly
    // prepared state.
    used->reset();

    const auto afterReset = runShifter (*used, second, 0.8f);
    const auto fresh = runFresh (second, 0.8f);
    // Exact equality, because two shifters in the same state do the same arithmetic and any
    // difference means that something survived the reset.
    for (size_t n = 0; n < second.size(); ++n)
    {
        ASSERT_EQ (afterReset.out[n], fresh.out[n]) << n;
        ASSERT_EQ (afterReset.dry[n], fresh.dry[n]) << n;
    }
}
