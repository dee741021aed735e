#include "dsp/delay/DelayCharacter.h"
#include "dsp/delay/DelayEngine.h"
#include "dsp/delay/ThermaeSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

// What each delay mode does to the repeats, pinned to the mode's own equations evaluated in double
// (not to another fast path), so that a changed constant anywhere in shared code shows up here.
namespace
{
constexpr double characterRate = 48000.0;
constexpr double twoPiD = 6.283185307179586;

// The ANALOG colour, straight from its equations: a low-pass at 2.5 kHz into an asymmetric clip.
struct AnalogReference
{
    double lp = 0.0;
    double coefficient = 1.0 - std::exp (-15707.964 / characterRate);

    double process (double x)
    {
        lp += (x - lp) * coefficient;
        const double s = lp + 0.15 * lp * std::abs (lp);
        return std::tanh (1.1 * s) / std::tanh (1.1);
    }
};

// The TAPE colour: wobbling low-pass, wow and flutter, the tape curve and the level dropouts.
struct TapeReference
{
    double phase1 = 0.0, phase2 = 0.0, lp = 0.0, level = 1.0;
    uint32_t seed = 48271;
    double lowestLevel = 1.0;

    double process (double x)
    {
        const double sr = characterRate;
        phase2 += (1.5 * std::sin (0.7 * phase1) + 4.5) / sr;
        if (phase2 >= 1.0)
            phase2 -= 1.0;
        phase1 += 0.45 / sr;
        if (phase1 >= 1.0)
            phase1 -= 1.0;
        const double m = std::sin (twoPiD * phase1);
        const double g = std::clamp ((0.15 * m + 1.0) * (1.0 - std::exp (-7539.8228 / sr)), 0.001, 0.99);
        lp += (x - lp) * g;
        const double w = (0.012 * std::sin (twoPiD * phase2) + 1.0 + 0.008 * m) * lp * 1.6;
        double y = w >= 0.0 ? std::tanh (w) : 0.77 * std::tanh (1.3 * w);
        y += 0.025 * y * y * y + 0.05 * y * y;

        seed = seed * 1664525u + 1013904223u;
        if ((double) (seed % 65536u) / 65536.0 < 0.000025 && level > 0.97)
            level = 0.97;
        const double target = level < 0.96 ? 0.65 : 1.0;
        level += (target - level) * (level < target ? 0.0003 : 0.0006);
        level = std::clamp (level, 0.5, 1.0);
        lowestLevel = std::min (lowestLevel, level);
        return level * y * 0.82;
    }
};

// A known input: a 220 Hz sine swelling from silence to 1.2 (so both curves are driven into their
// knees, both polarities), with a DC step halfway that the low-passes must follow.
double knownInput (int n)
{
    const double t = n / characterRate;
    const double swell = std::min (1.0, t / 1.5) * 1.2;
    return swell * std::sin (twoPiD * 220.0 * t) + (t > 1.5 ? 0.3 : 0.0);
}
} // namespace

TEST (DelayCharacterSound, AnalogAndTapeFollowTheirCurvesOnAKnownInput)
{
    DelayCharacter character;
    character.prepare (characterRate);
    AnalogReference analog;
    double worst = 0.0;
    for (int n = 0; n < 96000; ++n)
    {
        const double x = knownInput (n);
        float l = (float) x, r = (float) -x;
        character.processAnalog (l, r);
        const double expected = analog.process (x);
        worst = std::max (worst, std::abs (l - expected));
    }
    EXPECT_LT (worst, 2.0e-5) << "ANALOG";

    // Three seconds: the seeded generator dips the level several times in that.
    character.reset();
    TapeReference tape;
    worst = 0.0;
    for (int n = 0; n < 144000; ++n)
    {
        const double x = knownInput (n);
        float l = (float) x, r = (float) x;
        character.processTape (l, r);
        const double expected = tape.process (x);
        worst = std::max (worst, std::abs (l - expected));
    }
    // In float the level's recovery stalls about 1e-4 short of 1 (the step rounds away): inaudible.
    EXPECT_LT (worst, 2.0e-4) << "TAPE";
    EXPECT_LT (tape.lowestLevel, 0.975) << "the run should include a dropout";

    // The static ANALOG curve at a few points, worked by hand: tanh (1.1 (x + 0.15 x |x|)) / tanh (1.1).
    character.reset();
    for (const auto& [input, output] : { std::pair { 0.5f, 0.66308f }, { -0.5f, -0.66308f }, { 1.0f, 1.06488f } })
    {
        float l = input, r = input;
        for (int n = 0; n < 400; ++n)
        {
            l = r = input;
            character.processAnalog (l, r);
        }
        EXPECT_NEAR (l, output, 1.0e-4) << input;
    }
}

// Ping-pong: the first repeat only on the left, the second only on the right, and so on, each
// repeat carrying the feedback and the saturation stage's soft clip.
TEST (DelayCharacterSound, PingPongRepeatsAlternateBetweenTheSides)
{
    auto engine = std::make_unique<DelayEngine>();
    engine->prepare (characterRate);
    DelayBlockParameters p;
    p.numSamples = 512;
    p.pingPong = true;
    p.timeMs = p.rawTimeMs = 100.0f;
    p.feedbackPercent = 50.0f;
    p.mix = 1.0f;
    p.driftMode = 0;
    engine->updateEqCoefficients (FeedbackEqBandSet {});

    constexpr int period = 4800, total = 5 * period + 10;
    std::vector<float> left ((size_t) total), right ((size_t) total);
    left[0] = right[0] = 0.1f;
    for (int start = 0; start < total; start += 512)
    {
        p.numSamples = std::min (512, total - start);
        const auto t = engine->prepareBlock (p);
        engine->beginBlock();
        const DelaySmoothedValues v { t.timeMs, t.feedback, t.mix, t.saturation, t.ducking };
        for (int n = start; n < start + p.numSamples; ++n)
        {
            engine->processSample (left[(size_t) n], right[(size_t) n], v);
            engine->advanceWriteIndex();
        }
    }

    // fb = 0.5^2; the saturation stage sends tanh (1.2 x) x 0.833 round the loop; ping-pong writes
    // the mono sum to the left line and the left repeat to the right line; the left output is
    // weighted (q + 1) / 2 and the right one (q + 1) / (2 q), q = fb.
    const double fb = 0.25, leftGain = (fb + 1.0) * 0.5, rightGain = (fb + 1.0) * 0.5 / fb;
    const auto saturate = [] (double x) { return std::tanh (1.2 * x) * 0.833; };
    double line = std::tanh (0.5 * (0.1 + 0.1));
    for (int k = 1; k <= 5; ++k)
    {
        const double repeat = saturate (line);
        const bool onLeft = k % 2 == 1;
        const auto n = (size_t) (k * period);
        EXPECT_NEAR (onLeft ? left[n] : right[n], repeat * (onLeft ? leftGain : rightGain), 1.0e-6) << "repeat " << k;
        EXPECT_NEAR (onLeft ? right[n] : left[n], 0.0f, 1.0e-7f) << "repeat " << k;
        line = std::tanh (fb * repeat);
    }
    for (size_t n = 1; n < left.size(); ++n)
        if (n % period != 0)
        {
            ASSERT_NEAR (left[n], 0.0f, 1.0e-7f) << n;
            ASSERT_NEAR (right[n], 0.0f, 1.0e-7f) << n;
        }
}

// THERMAE in LFO mode swings the delay time by depth x 7 semitones either way, at 160^rate x 0.05 Hz
// (half that with slowdown), in the chosen wave shape.
TEST (DelayCharacterSound, ThermaeLfoSwingsTheTimeByItsDepthAtItsRate)
{
    struct LfoCase
    {
        int wave; // 0 triangle, 1 sine, 2 square
        float rate, depth;
        bool slowdown;
    };
    const LfoCase cases[] = {
        { 1, 0.5f, 1.0f, false }, { 0, 1.0f, 0.5f, false }, { 0, 1.0f, 0.5f, true }, { 2, 0.75f, 0.25f, false },
    };
    for (const auto& c : cases)
    {
        ThermaeSettings s;
        s.runState = 1;
        s.options[5] = 1;
        s.options[3] = c.wave;
        s.options[6] = c.slowdown ? 1 : 0;
        s.values[4] = c.rate;
        s.values[5] = c.depth;
        ThermaeSection thermae;
        thermae.reset();
        thermae.prepareBlock (s, characterRate);

        constexpr float base = 500.0f;
        constexpr int length = 8 * 48000;
        float longest = 0.0f, shortest = 1.0e9f;
        int rises = 0;
        bool above = true;
        for (int n = 0; n < length; ++n)
        {
            const float t = thermae.modulateTime (base);
            longest = std::max (longest, t);
            shortest = std::min (shortest, t);
            if (! above && t > base * 1.001f)
                ++rises;
            above = t > base * 1.001f ? true : (t < base * 0.999f ? false : above);
        }
        const double swing = std::exp2 (c.depth * 7.0 / 12.0);
        const double hz = std::pow (160.0, c.rate) * 0.05 * (c.slowdown ? 0.5 : 1.0);
        const auto label = ::testing::Message() << "wave " << c.wave << " rate " << c.rate << " slow " << c.slowdown;
        EXPECT_NEAR (longest, base * swing, base * 1.0e-3) << label;
        EXPECT_NEAR (shortest, base / swing, base * 1.0e-3) << label;
        EXPECT_NEAR (rises, hz * length / characterRate, 1.0) << label;
        EXPECT_FLOAT_EQ (thermae.getCrushAmount(), std::min (0.4f, c.depth * 0.4f)) << label;
    }
}

// THERMAE in step mode holds each step for the delay time times its kind (1, 0.75 or 0.5), doubled
// with slowdown, and glides to the step's interval.
TEST (DelayCharacterSound, ThermaeStepsLastTheirKindOfTheDelayTime)
{
    struct StepCase
    {
        float interval1, interval2;   // knob values: round ((v - 0.5) x 48) semitones
        int baseKind, kind1, kind2;
        bool slowdown;
        std::vector<int> lengths;     // samples at 500 ms and 48 kHz, from step 1 on
        std::vector<float> ratios;    // the ratio each step glides to, from step 1 on
    };
    const StepCase cases[] = {
        { 0.75f, 0.5f, 0, 1, 0, false, { 18000, 24000, 18000 }, { 0.5f, 1.0f, 0.5f } },
        { 0.75f, 0.5f, 2, 0, 0, false, { 24000, 12000, 24000 }, { 0.5f, 1.0f, 0.5f } },
        { 0.75f, 0.5f, 2, 1, 0, true, { 36000, 24000, 36000 }, { 0.5f, 1.0f, 0.5f } },
        { 0.75f, 0.25f, 0, 1, 2, false, { 18000, 12000, 24000, 18000 }, { 0.5f, 2.0f, 1.0f, 0.5f } },
    };
    for (const auto& c : cases)
    {
        ThermaeSettings s;
        s.runState = 1;
        s.options[5] = 0;
        s.values[4] = c.interval1;
        s.values[5] = c.interval2;
        s.values[6] = 0.0f; // the quickest glide: 4 ms
        s.options[2] = c.baseKind;
        s.options[0] = c.kind1;
        s.options[1] = c.kind2;
        s.options[6] = c.slowdown ? 1 : 0;
        ThermaeSection thermae;
        thermae.reset();
        thermae.prepareBlock (s, characterRate);

        // A step starts where the ratio sets off from rest.
        std::vector<int> starts;
        std::vector<float> settledRatios;
        float previous = 1.0f, previousMove = 0.0f;
        for (int n = 0; n < 110000; ++n)
        {
            thermae.modulateTime (500.0f);
            const float ratio = thermae.getRatio();
            const float move = std::abs (ratio - previous);
            if (move > 1.0e-4f && previousMove < 1.0e-6f)
            {
                if (! starts.empty())
                    settledRatios.push_back (previous);
                starts.push_back (n);
            }
            previousMove = move;
            previous = ratio;
        }
        const auto label = ::testing::Message() << "kinds " << c.baseKind << c.kind1 << c.kind2 << " slow " << c.slowdown;
        ASSERT_GE (starts.size(), c.lengths.size() + 1) << label;
        for (size_t i = 0; i < c.lengths.size(); ++i)
        {
            EXPECT_NEAR (starts[i + 1] - starts[i], c.lengths[i], 1) << label << " step " << i;
            EXPECT_NEAR (settledRatios[i], c.ratios[i], 1.0e-4f) << label << " step " << i;
        }
    }
}
