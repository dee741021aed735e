/*
 * Moves a delay time sample by sample and colours the repeats to match. prepareBlock stores the
 * settings, derives the tone filter and picks a motion. modulateTime then advances that motion by
 * one sample per call and sets the crush amount, which shape applies before the tone filter. Both
 * rely on an earlier prepareBlock, and modulateTime has to come before shape for crush to fit the
 * current sample.
 */
#include "dsp/delay/ThermaeSection.h"

#include "dsp/common/OnePole.h"
#include "dsp/common/MathConstants.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
using maths::pi;

// Indices into the settings' values and options.
namespace slot
{
// Values 4 and 5 are read as LFO rate and depth when lfoMode is 1, otherwise as the two step
// intervals.
enum Value { time = 0, mix = 1, tone = 2, regeneration = 3, rateOrInterval1 = 4, depthOrInterval2 = 5, glide = 6 };
enum Option { interval1Kind = 0, interval2Kind = 1, baseKind = 2, wave = 3, holdInterval1 = 4, lfoMode = 5,
              slowdown = 6, freeze = 7 };
} // namespace slot

// Maps 0..1 to whole semitones from -24 to 24, with 0.5 as no shift; 0.65 gives 7.2, rounded to 7.
float intervalSemitones (float v) noexcept
{
    return std::round ((v - 0.5f) * 48.0f);
}

float kindFactor (int kind) noexcept
{
    return kind == 0 ? 1.0f : (kind == 1 ? 0.75f : 0.5f);
}
} // namespace

float ThermaeSection::timeMs (const ThermaeSettings& s) noexcept
{
    // An exponential knob: 0 gives 20 ms, 0.5 gives 200 ms and 1 gives 2000 ms.
    return std::clamp (20.0f * std::pow (100.0f, s.values[slot::time]), 1.0f, 2000.0f);
}

float ThermaeSection::feedback (const ThermaeSettings& s) noexcept
{
    // The result may exceed 1: full regeneration gives 1.08, and freeze gives 1.04 whatever the
    // knob says.
    return s.options[slot::freeze] != 0 ? 1.04f : s.values[slot::regeneration] * 1.08f;
}

void ThermaeSection::reset() noexcept
{
    motion = Motion::idle;
    lfoPhase = 0.0f;
    stepIndex = stepCountdown = 0;
    ratio = 1.0f;
    crush = 0.0f;
    toneEnabled = false;
    a1 = a2 = a3 = 0.0f;
    clearTone();
}

void ThermaeSection::prepareBlock (const ThermaeSettings& s, double sampleRate) noexcept
{
    settings = s;
    sr = (float) sampleRate;

    const bool running = s.isRunning();
    const bool slow = s.options[slot::slowdown] != 0;

    // Tone: a resonant low-pass whose corner and resonance both follow the one knob.
    toneEnabled = false;
    const float v = s.values[slot::tone];
    if (running && v < 0.985f)
    {
        toneEnabled = true;
        // A knob at 0.5 gives 2000 Hz. The 0.45 sr limit keeps the tangent below its pole at half
        // the rate, and the inner max keeps the clamp's bounds in order.
        const float fc = std::clamp (200.0f * std::pow (100.0f, v), 80.0f, std::max (80.0f, 0.45f * sr));
        const float g = std::tan (pi * fc / sr);
        // Damping falls as the knob goes down, from about 1.09 near the top to 0.43 at 0, so a
        // darker tone resonates more.
        const float k = 1.0f / ((1.0f - v) * 1.4f + 0.9f);
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }

    const float interval1 = intervalSemitones (s.values[slot::rateOrInterval1]);
    const float interval2 = intervalSemitones (s.values[slot::depthOrInterval2]);

    if (! running)
        motion = Motion::idle;
    else if (s.options[slot::lfoMode] == 1)
    {
        motion = Motion::lfo;
        // Turns per sample: the rate runs from 0.05 Hz at 0 to 8 Hz at 1, halved by slowdown.
        lfoIncrement = std::pow (160.0f, s.values[slot::rateOrInterval1]) * 0.05f * (slow ? 0.5f : 1.0f) / sr;
        lfoDepthOctaves = s.values[slot::depthOrInterval2] * 7.0f / 12.0f;
        lfoCrush = std::clamp (s.values[slot::depthOrInterval2] * 0.4f, 0.0f, 0.4f);
    }
    else if (std::abs (interval1) > 0.25f || std::abs (interval2) > 0.25f)
    {
        // Intervals are whole semitones, so the 0.25 threshold only sorts out zero. Step 0 is the
        // unshifted base, and a zero interval gets no step.
        motion = Motion::steps;
        stepSemitones[0] = 0.0f;
        stepKindFactor[0] = kindFactor (s.options[slot::baseKind]);
        stepCount = 1;
        if (std::abs (interval1) > 0.25f)
        {
            stepSemitones[stepCount] = interval1;
            stepKindFactor[stepCount++] = kindFactor (s.options[slot::interval1Kind]);
        }
        if (std::abs (interval2) > 0.25f)
        {
            stepSemitones[stepCount] = interval2;
            stepKindFactor[stepCount++] = kindFactor (s.options[slot::interval2Kind]);
        }
        const float g = s.values[slot::glide];
        glideCoefficient = onePoleCoefficient (sr, g * g * 1.6f + 0.004f);
        stepLengthMultiplier = slow ? 2 : 1;
    }
    else
        motion = Motion::idle;
}

float ThermaeSection::lfoTime (float t) noexcept
{
    lfoPhase += lfoIncrement;
    if (lfoPhase >= 1.0f)
        lfoPhase -= 1.0f;

    float w;
    switch (settings.options[slot::wave])
    {
        // The triangle starts at -1, crosses 0 at a quarter turn and peaks at 1 at half a turn.
        case 0: w = 1.0f - std::abs (lfoPhase - 0.5f) * 4.0f; break;
        case 1: w = std::sin (2.0f * pi * lfoPhase); break;
        default: w = lfoPhase < 0.5f ? 1.0f : -1.0f; break;
    }

    ratio = 1.0f;
    // If steps take over later, the countdown expires on their first call and step 1 comes first.
    stepCountdown = stepIndex = 0;
    crush = lfoCrush;
    return std::clamp (t * std::exp2 (lfoDepthOctaves * w), 1.0f, 2000.0f);
}

float ThermaeSection::stepTime (float t) noexcept
{
    if (settings.options[slot::holdInterval1] == 1)
    {
        stepIndex = stepCount >= 2 ? 1 : 0;
        stepCountdown = 0;
    }
    else
    {
        if (--stepCountdown <= 0)
        {
            // The index moves before the length is worked out, so the length is the new step's
            // own: 500 ms at 48000 Hz with factor 0.75 lasts 18000 samples, or 36000 with
            // slowdown.
            stepIndex = (stepIndex + 1) % stepCount;
            const int length = (int) (t / 1000.0f * sr * stepKindFactor[stepIndex]) * stepLengthMultiplier;
            stepCountdown = std::max (64, length);
        }
        // A new block may have fewer steps while the old countdown still runs.
        if (stepIndex >= stepCount)
            stepIndex = 0;
    }

    // Shifting up shortens the delay, hence the minus sign: 12 semitones give a ratio of 0.5.
    const float targetRatio = std::exp2 (-stepSemitones[stepIndex] / 12.0f);
    ratio += (targetRatio - ratio) * glideCoefficient;
    // Crush follows the gliding ratio, not its target: 12 semitones away gives 0.4, and 18 or more
    // the limit of 0.6. The inner max keeps the logarithm finite.
    crush = std::clamp (std::abs (std::log2 (std::max (ratio, 0.0001f)) * 12.0f) / 30.0f, 0.0f, 0.6f);
    return std::clamp (t * ratio, 1.0f, 2000.0f);
}

float ThermaeSection::modulateTime (float t) noexcept
{
    switch (motion)
    {
        case Motion::lfo: return lfoTime (t);
        case Motion::steps: return stepTime (t);
        case Motion::idle: break;
    }
    ratio = 1.0f;
    stepCountdown = stepIndex = 0;
    crush = 0.0f;
    return t;
}

// Rounds to a grid, saturates and blends by crush; the normaliser maps an input of 1 back to 1.
void ThermaeSection::crushChannel (float& x, float levels, float k, float normaliser) const noexcept
{
    const float y = std::tanh (std::round (x * levels) / levels * k) * normaliser;
    x += (y - x) * crush;
}

void ThermaeSection::shape (float* lanes, int count) noexcept
{
    if (crush > 0.001f)
    {
        // More crush means a coarser grid: 0.6 leaves about 1552 levels per unit of amplitude.
        const float levels = std::exp2 (16.0f - 9.0f * crush);
        const float k = 2.0f * crush + 1.0f;
        const float normaliser = 1.0f / std::tanh (k);
        for (int ch = 0; ch < count; ++ch)
            crushChannel (lanes[ch], levels, k, normaliser);
    }

    if (! toneEnabled)
        return;

    bool finite = true;
    for (int ch = 0; ch < count; ++ch)
    {
        float& x = lanes[ch];
        const float d = x - ic2[ch];
        // band and low both need the old states, so they are computed before either state is
        // overwritten.
        const float band = a1 * ic1[ch] + a2 * d;
        const float low = ic2[ch] + a2 * ic1[ch] + a3 * d;
        ic1[ch] = 2.0f * band - ic1[ch];
        ic2[ch] = 2.0f * low - ic2[ch];
        x = low;
        finite = finite && std::isfinite (ic1[ch]) && std::isfinite (ic2[ch]);
    }

    // A non-finite state would silence the repeats for good: start the filter afresh instead.
    if (! finite)
    {
        // One bad lane clears and silences them all for this sample.
        clearTone();
        std::fill (lanes, lanes + count, 0.0f);
    }
}

void ThermaeSection::clearTone() noexcept
{
    std::fill (std::begin (ic1), std::end (ic1), 0.0f);
    std::fill (std::begin (ic2), std::end (ic2), 0.0f);
}

void ThermaeSection::matchHeardLanes() noexcept
{
    // Lanes 2 and 3 take over the tone states of 0 and 1, so equal input from here on gives equal
    // output in both pairs.
    for (float* state : { ic1, ic2 })
    {
        state[2] = state[0];
        state[3] = state[1];
    }
}
