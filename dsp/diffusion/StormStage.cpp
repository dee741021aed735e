/*
 * Sends the wet pair through two filters in series per channel, whose cutoffs, level and panning
 * follow randomly timed gusts. process first advances the shared gust, thunder, sweep and pan
 * state once per sample, then runs both channels with the same coefficients. Some gusts also mix
 * low-passed noise into the input. prepare sets the rate-dependent constants and ends with reset.
 */
#include "dsp/diffusion/StormStage.h"

#include "dsp/common/FastMath.h"
#include "dsp/common/OnePole.h"
#include "dsp/common/ReferenceRate.h"
#include "dsp/common/ShapingCurves.h"

#include <algorithm>
#include <cmath>

void StormStage::prepare (double newSampleRate)
{
    sampleRate = (float) std::max (1.0, newSampleRate);
    auto coefficient = [this] (float seconds) { return onePoleCoefficient (sampleRate, seconds); };
    gustRise = coefficient (0.35f);
    gustFall = coefficient (1.6f);
    thunderRise = coefficient (0.6f);
    thunderFall = coefficient (2.0f);
    // The thunder's noise keeps its colour, and its level per hertz, at every rate.
    noiseStep = referenceRate::step (0.3f, sampleRate);
    noiseLevel = std::sqrt (referenceRate::scale (sampleRate));
    reset();
}

void StormStage::reset()
{
    gustCountdown = 0;
    gust = gustTarget = 0.0f;
    direction = 1.0f;
    sweepRamp = 0.0f;
    pan = panTarget = 0.0f;
    thunder = thunderTarget = 0.0f;
    lfoPhase = 0.0;
    for (int ch = 0; ch < 2; ++ch)
        noise[ch] = low1[ch] = band1[ch] = low2[ch] = band2[ch] = 0.0f;
    random.state = 0x1234567u;
    noiseSource.state = 0x89ABCDEu;
}

void StormStage::process (float& wetL, float& wetR, float hold, float release) noexcept
{
    const float sr = sampleRate;
    if (--gustCountdown <= 0)
    {
        // Gusts start 3.25 to 13 s apart at release 0, and 1.25 to 5 s apart at 1.
        gustCountdown = (int) ((random.next01() * 1.5f + 0.5f) * (6.5f - release * 4.0f) * sr);
        gustTarget = 1.0f;
        direction = random.next01() > 0.5f ? 1.0f : -1.0f;
        sweepRamp = 0.0f;
        panTarget = 2.0f * random.next01() - 1.0f;
        const float r = random.next01();
        thunderTarget = r < 0.6f ? 0.0f : r * 0.6f + 0.15f;
    }

    gust += (gustTarget - gust) * (gustTarget > gust ? gustRise : gustFall);
    // A one-pole glide only creeps up on its target, so the gust turns to its fall just short of
    // 1.
    if (gust > 0.985f)
        gustTarget = 0.0f;
    thunder += (thunderTarget - thunder) * (thunderTarget > thunder ? thunderRise : thunderFall);
    if (thunderTarget > 0.0f && thunder > 0.9f * thunderTarget)
        thunderTarget = 0.0f;

    lfoPhase += (release * 0.2f + 0.03f) / sr;
    if (lfoPhase >= 1.0)
        lfoPhase -= 1.0;
    const float lfo = 0.5f * sin2Pi ((float) lfoPhase) + 0.5f;
    sweepRamp = std::min (1.0f, sweepRamp + 1.0f / (0.6f * sr));

    const float ramp = direction > 0.0f ? sweepRamp : 1.0f - sweepRamp;
    const float sweep = std::clamp (ramp * gust * 0.55f + lfo * 0.55f, 0.0f, 1.0f);
    // Squaring gives the low end more of the sweep: 0.5 reaches 1720 Hz, 1 reaches 6220 Hz. The
    // inner max keeps the clamp's bounds in order at very low rates.
    const float fc1 = std::clamp (sweep * sweep * 6000.0f + 220.0f, 60.0f, std::max (60.0f, sr * 0.15f));
    const float f1 = 2.0f * sin2Pi (0.5f * fc1 / sr); // 2 sin (pi fc1 / sr)
    // This is damping, so smaller rings more: 0.9 at hold 0, 0.1 at hold 1.
    const float q = std::clamp (2.0f * (0.45f - hold * 0.4f), 0.05f, 2.0f);

    for (auto& n : noise)
        n += (noiseSource.next() * noiseLevel - n) * noiseStep;

    // sin (10.68 * phase) in radians, as turns.
    float turns = (float) lfoPhase * (10.68f / 6.28318530718f);
    // The phase stays below 1, so turns stays below 1.7 and one subtraction is enough.
    turns = turns >= 1.0f ? turns - 1.0f : turns;
    const float fc2 = std::clamp (sin2Pi (turns) * 200.0f + lfo * 500.0f + 350.0f, 120.0f, 4000.0f);
    const float f2 = 2.0f * sin2Pi (0.5f * fc2 / sr);

    pan += (panTarget - pan) * std::clamp ((release * 3.0f + 0.6f) * 40.0f / sr, 0.0f, 0.5f);
    pan = std::clamp (pan, -1.0f, 1.0f);
    const float gain = hold * gust * 1.3f + 1.0f;
    // Only the side panned away from is turned down, to 0.15 at the extreme.
    const float panGain[2] { pan > 0.0f ? 1.0f - 0.85f * pan : 1.0f, pan < 0.0f ? 1.0f + 0.85f * pan : 1.0f };

    float* wet[2] { &wetL, &wetR };
    for (int ch = 0; ch < 2; ++ch)
    {
        const float x = *wet[ch] + thunder * noise[ch] * hold * 0.25f;
        // The band update uses the new low value, so these two lines must keep their order. The
        // clamps bound the ringing when damping is small.
        low1[ch] += f1 * band1[ch];
        band1[ch] += f1 * (x - low1[ch] - q * band1[ch]);
        low1[ch] = std::clamp (low1[ch], -8.0f, 8.0f);
        band1[ch] = std::clamp (band1[ch], -8.0f, 8.0f);

        const float mix1 = low1[ch] * 0.6f + band1[ch] * 0.9f;
        low2[ch] += f2 * band2[ch];
        band2[ch] += f2 * (mix1 - low2[ch] - 0.05f * band2[ch]);
        band2[ch] = std::clamp (band2[ch], -6.0f, 6.0f);

        const float shaped = (mix1 + hold * band2[ch] * 0.25f) * gain * panGain[ch];
        *wet[ch] = std::clamp (0.55f * softKneeLimit (shaped, 0.82f), -0.85f, 0.85f);
    }
}
