#include "dsp/delay/SpectralPitchShifter.h"

#include "dsp/common/MathConstants.h"
#include "dsp/common/PolarMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Nearest whole number (half to even) of a double below 2^51 in magnitude, without a conversion to
// int, which would stop the loops from vectorising. Needs strict IEEE arithmetic: no fast-math.
inline double roundToWhole (double x) noexcept
{
    constexpr double magic = 6755399441055744.0; // 1.5 x 2^52
    return (x + magic) - magic;
}

// Wraps a phase of at most a few thousand turns into -pi..pi.
inline double wrapPhase (double x) noexcept
{
    return x - maths::twoPiDouble * roundToWhole (x * (1.0 / maths::twoPiDouble));
}

// Into -pi..pi like stepping by whole turns, which keeps either end. The end bins are real, their
// phase exactly 0 or pi: a sign change between frames gives exactly +pi (0 to pi) or -pi (pi to 0),
// which must stay as they are since the half turn's shifted advance depends on its sign. Rounding
// half to even does that: pi / 2pi is exactly 0.5 and rounds to 0.
inline double wrapDeviation (double d) noexcept
{
    return d - maths::twoPiDouble * roundToWhole (d / maths::twoPiDouble);
}

// k quarter turns, the whole-number phase advance of bin k over one hop, reduced modulo one turn.
inline double binAdvance (int k) noexcept
{
    return (double) (k & 3) * maths::halfPiDouble;
}

// The float phase of the negative real axis lies just beyond pi: clamped, it is pi.
void measureDeviations (const float* __restrict phase, double* __restrict lastPhase,
                        double* __restrict deviation, int count) noexcept
{
    for (int k = 0; k < count; ++k)
    {
        const double x = phase[k];
        const double p = x > maths::piDouble ? maths::piDouble : (x < -maths::piDouble ? -maths::piDouble : x);
        deviation[k] = wrapDeviation (p - lastPhase[k] - binAdvance (k));
        lastPhase[k] = p;
    }
}

void advancePhases (double* __restrict accumulator, const double* __restrict advance, float* __restrict phase,
                    int count) noexcept
{
    for (int k = 0; k < count; ++k)
    {
        accumulator[k] = wrapPhase (accumulator[k] + advance[k]);
        phase[k] = (float) accumulator[k];
    }
}

// True when any value is NaN or infinite (an overflowing or non-finite sample reached the frame).
bool anyNonFinite (const float* __restrict values, int count) noexcept
{
    int bad = 0;
    for (int k = 0; k < count; ++k)
        bad |= ! (std::abs (values[k]) <= std::numeric_limits<float>::max()) ? 1 : 0;
    return bad != 0;
}

// Beyond these the shift is meaningless (nothing but the lowest bins lands anywhere); keeping the
// ratio finite and bounded keeps every phase finite and within int range.
inline float usableRatio (float ratio) noexcept
{
    if (std::isnan (ratio))
        return 1.0f;
    return std::clamp (ratio, -1024.0f, 1024.0f);
}
} // namespace

SpectralPitchShifter::SpectralPitchShifter()
{
    for (int i = 0; i < frameSize; ++i)
    {
        const double w = 0.5 - 0.5 * std::cos (maths::twoPiDouble * i / frameSize);
        window[i] = (float) w;
        synthesisWindow[i] = (float) (w * 0.6666667 / frameSize);
    }

    reset();
}

void SpectralPitchShifter::reset() noexcept
{
    std::fill (std::begin (inputRing), std::end (inputRing), 0.0f);
    std::fill (std::begin (frame), std::end (frame), 0.0f);
    std::fill (std::begin (overlapAdd), std::end (overlapAdd), 0.0f);
    std::fill (std::begin (outputFifo), std::end (outputFifo), 0.0f);

    for (float* bins : { re, im, magnitude, phase, synthMagnitude, synthPhase })
        std::fill (bins, bins + numBins, 0.0f);
    for (double* bins : { lastPhase, deviation, synthAdvance, phaseAccumulator })
        std::fill (bins, bins + numBins, 0.0);

    inputIndex = hopCounter = 0;
    fifoRead = fifoWrite = fifoCount = 0;
}

void SpectralPitchShifter::processFrame (float ratio) noexcept
{
    if (analyse())
        moveBins (ratio);
    else
        restartPhases();

    synthesise();
}

bool SpectralPitchShifter::analyse() noexcept
{
    // Oldest sample first: the ring's write position holds the oldest one.
    const int older = frameSize - inputIndex;
    for (int i = 0; i < older; ++i)
        frame[i] = inputRing[inputIndex + i] * window[i];
    for (int i = 0; i < inputIndex; ++i)
        frame[older + i] = inputRing[i] * window[older + i];

    fft.forward (frame, re, im);
    toPolar (re, im, magnitude, phase, numBins);

    if (anyNonFinite (magnitude, numBins))
        return false;

    measureDeviations (phase, lastPhase, deviation, numBins);
    return true;
}

void SpectralPitchShifter::moveBins (float ratio) noexcept
{
    ratio = usableRatio (ratio);

    // Bins nothing lands on keep their own advance (and no magnitude).
    for (int k = 0; k < numBins; ++k)
    {
        synthMagnitude[k] = 0.0f;
        synthAdvance[k] = binAdvance (k);
    }

    // Each analysis bin lands on the nearest bin of its scaled frequency; magnitudes add, the last
    // bin to land sets the frequency. Its advance is ratio x (deviation + k quarter turns), with
    // the whole turns of ratio x k / 4 dropped before they can cost precision.
    const double r = ratio;
    for (int k = 0; k < numBins; ++k)
    {
        const float position = (float) k * ratio + 0.5f;
        if (! (position > -1.0f && position < (float) numBins))
            continue;

        const int target = (int) position;
        synthMagnitude[target] += magnitude[k];
        const double turns = r * k * 0.25;
        synthAdvance[target] = r * deviation[k] + (turns - (double) (int) turns) * maths::twoPiDouble;
    }

    advancePhases (phaseAccumulator, synthAdvance, synthPhase, numBins);
}

// Bad input gives silent frames, and the phases start afresh as after a reset, so the shifter
// sounds as if newly reset once the bad samples have left the frame.
void SpectralPitchShifter::restartPhases() noexcept
{
    std::fill (std::begin (synthMagnitude), std::end (synthMagnitude), 0.0f);
    std::fill (std::begin (synthPhase), std::end (synthPhase), 0.0f);
    std::fill (std::begin (lastPhase), std::end (lastPhase), 0.0);
    std::fill (std::begin (phaseAccumulator), std::end (phaseAccumulator), 0.0);
}

void SpectralPitchShifter::synthesise() noexcept
{
    fromPolar (synthMagnitude, synthPhase, re, im, numBins);
    fft.inverse (re, im, frame);

    for (int i = 0; i < frameSize; ++i)
        overlapAdd[i] += frame[i] * synthesisWindow[i];

    for (int i = 0; i < hopSize; ++i)
    {
        outputFifo[fifoWrite] = overlapAdd[i];
        fifoWrite = (fifoWrite + 1) & (frameSize - 1);
    }
    fifoCount = std::min (fifoCount + hopSize, frameSize);

    std::memmove (overlapAdd, overlapAdd + hopSize, sizeof (float) * (frameSize - hopSize));
    std::fill (overlapAdd + (frameSize - hopSize), overlapAdd + frameSize, 0.0f);
}
