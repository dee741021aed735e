/*
 * Processes a stereo pair in place through three independent modulated stages. SweptFilter and
 * Distance cache what depends on their control and recompute it when the control changes.
 * Thickening and Distance share the ring helper, whose order matters: write the sample, advance
 * the phase, read the taps, then move the write index. prepare must run before processing, as the
 * delays and phase steps depend on the rate.
 */
#include "dsp/harmonic/HarmonicColour.h"

#include "dsp/common/FastMath.h"
#include "dsp/common/Float4Math.h"
#include "dsp/common/ReferenceRate.h"
#include "dsp/common/RingRead.h"

#include <algorithm>
#include <cmath>

namespace
{
// A NaN rate fails the comparison too and gets the default.
double rateOrDefault (double sampleRate) noexcept
{
    return sampleRate > 0.0 ? sampleRate : 44100.0;
}
} // namespace

//==============================================================================
void SweptFilter::prepare (double sampleRate) noexcept
{
    sr = rateOrDefault (sampleRate);
    twiceRate = (float) (2.0 * sr);
    // This cap holds f in process to 2 sin (0.18 pi), about 1.07, where the two-integrator loop is
    // still stable.
    highestCutoff = (float) sr * 0.18f;
    reset();
}

void SweptFilter::reset() noexcept
{
    phase = 0.0;
    lowL = bandL = lowR = bandR = 0.0f;
    lastMovement = -1.0f;
}

void SweptFilter::process (float& l, float& r, float movement) noexcept
{
    if (movement != lastMovement)
    {
        lastMovement = movement;
        phaseStep = (movement * 0.65 + 0.08) / sr;
    }
    phase += phaseStep;
    if (phase >= 1.0)
        phase -= 1.0;
    const float sweep = 0.5f * sin2Pi ((float) phase) + 0.5f;
    // At movement 0 the cutoff sweeps from 320 to 820 Hz, at 1 from 320 to 5020 Hz, unless the cap
    // is lower.
    const float fc = std::min ((movement * 4200.0f + 500.0f) * sweep + 320.0f, highestCutoff);
    const float f = 2.0f * sin2Pi (fc / twiceRate);
    const float keep = 1.0f - movement * 0.9f;

    // The band state moves first and the low state takes its new value; feeding it the old one
    // would change the loop's damping.
    bandL += f * (l - lowL - 0.42f * bandL);
    lowL += f * bandL;
    bandR += f * (r - lowR - 0.42f * bandR);
    lowR += f * bandR;
    l = movement * 0.9f * lowL + l * keep;
    r = movement * 0.9f * lowR + r * keep;
}

//==============================================================================
void ModulatedStereoRing::prepare (double sampleRate) noexcept
{
    sr = rateOrDefault (sampleRate);
    reset();
}

void ModulatedStereoRing::reset() noexcept
{
    phase = 0.0;
    ringL.fill (0.0f);
    ringR.fill (0.0f);
    writeIndex = 0;
}

void ModulatedStereoRing::write (float l, float r) noexcept
{
    ringL[(size_t) writeIndex] = l;
    ringR[(size_t) writeIndex] = r;
}

void ModulatedStereoRing::advancePhase (double cycles, double wrap) noexcept
{
    phase += cycles;
    if (phase >= wrap)
        phase -= wrap;
}

float ModulatedStereoRing::readLeft (float delay) const noexcept
{
    return readRingLinear (ringL.data(), ringSize - 1, writeIndex, delay);
}

float ModulatedStereoRing::readRight (float delay) const noexcept
{
    return readRingLinear (ringR.data(), ringSize - 1, writeIndex, delay);
}

//==============================================================================
void Thickening::prepare (double sampleRate) noexcept
{
    rings.prepare (sampleRate);
    phaseStep = 0.55 / rings.sr;
    const float scale = referenceRate::scale (rings.sr);
    // At 48 kHz the left tap moves between 160 and 680 samples and the right between 220 and 740;
    // process sweeps them in opposite directions.
    centreL = 420.0f * scale;
    centreR = 480.0f * scale;
    sweep = 260.0f * scale;
}

void Thickening::process (float& l, float& r, float density) noexcept
{
    rings.write (l, r);
    rings.advancePhase (phaseStep, 1.0);
    const float m = sin2Pi ((float) rings.phase);
    const float readL = rings.readLeft (centreL + sweep * m);
    const float readR = rings.readRight (centreR - sweep * m);
    rings.advanceWrite();

    const float wet = density * 0.45f;
    l = readL * wet + l * (1.0f - wet);
    r = readR * wet + r * (1.0f - wet);
}

//==============================================================================
void Distance::prepare (double sampleRate) noexcept
{
    rings.prepare (sampleRate);
    const float scale = referenceRate::scale (rings.sr);
    echoDelay = 200.0f * scale;
    echoWobble = 26.0f * scale;
    // Clears lastDistance as well, so the coefficient and phase step are worked out again for the
    // new rate.
    reset();
}

void Distance::reset() noexcept
{
    rings.reset();
    lowL = lowR = 0.0f;
    lastDistance = -1.0f;
}

void Distance::process (float& l, float& r, float distance) noexcept
{
    // The stage keeps running while it fades out, even under a NaN control: that counts as close,
    // and a NaN read position would leave the ring.
    distance = distance >= 0.0f ? std::min (distance, 1.0f) : (distance < 0.0f ? 0.0f : 1.0f);
    const float t = 1.0f - distance;
    if (distance != lastDistance)
    {
        lastDistance = distance;
        // The cutoff runs from 550 Hz at distance 0 through 5300 Hz at 0.5 to 19550 Hz at 1.
        lowPassCoefficient = (float) (1.0 - std::exp (-6.283185307179586 * (distance * distance * 19000.0 + 550.0) / rings.sr));
        phaseStep = (t * 0.7 + 0.4) / rings.sr;
    }
    lowL += (l - lowL) * lowPassCoefficient;
    lowR += (r - lowR) * lowPassCoefficient;
    rings.write (lowL, lowR);

    // The second wobble runs 2.3 times as fast: wrapping at 10 cycles keeps both continuous.
    rings.advancePhase (phaseStep, 10.0);
    const double phase = rings.phase;
    const double second = phase * 2.3 + 1.1 / 6.283185307179586;
    const float wobble = sin2Pi ((float) (phase - std::floor (phase)))
                         + 0.3f * sin2Pi ((float) (second - std::floor (second)));
    // At 48 kHz and distance 0 the wobble, at most 1.3, keeps the delay within 200 plus or minus
    // 33.8 samples.
    const float delay = t * echoWobble * wobble + echoDelay;
    const float readL = rings.readLeft (delay);
    const float readR = rings.readRight (delay);
    rings.advanceWrite();

    const float yL = (1.0f - 0.6f * t) * lowL + 0.6f * t * readL;
    const float yR = (1.0f - 0.6f * t) * lowR + 0.6f * t * readR;
    float driveL = 1.6f * yL, driveR = 1.6f * yR;
    fastTanhPair (driveL, driveR);
    // At distance 0 a quiet sample is lifted by about 1.24 (0.4 times 1.6, plus 0.6), while a loud
    // one is held back by the tanh share; at distance 1 the saturation drops out.
    l = driveL * 0.4f * t + (1.0f - 0.4f * t) * yL;
    r = driveR * 0.4f * t + (1.0f - 0.4f * t) * yR;
}
