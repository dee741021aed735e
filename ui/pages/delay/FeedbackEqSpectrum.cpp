/*
 * Turns a ring of audio samples into smoothed display heights between 0 and 1. Each analyse call
 * windows the ring, transforms it, reads the bins at log-spaced points and eases the stored levels
 * and peaks towards the result. Those two arrays carry over between calls, so the speed of the
 * movement depends on how often analyse runs.
 */
#include "ui/pages/delay/FeedbackEqSpectrum.h"

#include <algorithm>
#include <cmath>

// The index mask in analyse wraps correctly only while the ring holds exactly fftSize samples, a
// power of two.
static_assert (FeedbackEqSpectrum::fftSize == EditorFields::delayScopeRingSize);

FeedbackEqSpectrum::FeedbackEqSpectrum()
{
    const double twoPi = 6.283185307179586;
    for (int j = 0; j < fftSize; ++j)
        window[(size_t) j] = (float) (0.5 - 0.5 * std::cos (twoPi * j / (fftSize - 1)));
}

float FeedbackEqSpectrum::pointFrequency (int k) noexcept
{
    return 20.0f * std::pow (10.0f, 3.0f * (float) k / (float) (numPoints - 1));
}

void FeedbackEqSpectrum::analyse (const Ring& ring, int writeIndex, double sampleRate) noexcept
{
    for (int j = 0; j < fftSize; ++j)
    {
        const float x = ring[(size_t) ((writeIndex + j) & (fftSize - 1))].load();
        // One bad sample would turn every bin into NaN and the smoothed line would never recover.
        frame[(size_t) j] = std::isfinite (x) ? x * window[(size_t) j] : 0.0f;
    }
    fft.forward (frame.data(), re.data(), im.data());

    const float sr = sampleRate >= 1000.0 ? (float) sampleRate : 44100.0f;
    const auto magnitude = [this] (int i) { return std::hypot (re[(size_t) i], im[(size_t) i]); };

    for (int k = 0; k < numPoints; ++k)
    {
        const float u = (float) k / (float) (numPoints - 1);
        // Fractional bin: 1000 Hz at 44.1 kHz gives 23.22, a blend of bins 23 and 24. The upper
        // limit keeps i + 1 inside the arrays, and the lower one skips DC.
        const float p = std::clamp (pointFrequency (k) * (float) fftSize / sr, 1.0f, 510.0f);
        const int i = (int) p;
        const float m = magnitude (i) + (magnitude (i + 1) - magnitude (i)) * (p - (float) i);
        // The small addend keeps log10 finite on silence, which then reads -120 dB.
        const float db = 20.0f * std::log10 (m * 3.0f / 512.0f + 0.000001f);
        // -36 dB maps to 0.5, then the tilt scales it to 0.275 at the lowest point and leaves it
        // at 0.5 at the highest.
        const float target = std::clamp ((db + 72.0f) / 72.0f, 0.0f, 1.0f) * (0.55f + 0.45f * u);

        auto& v = level[(size_t) k];
        // Half of the gap is closed per call when rising, 15 percent when falling.
        v += (target - v) * (target > v ? 0.5f : 0.15f);
        auto& h = peak[(size_t) k];
        h = v > h ? v : std::max (h - 0.005f, v);
    }
}

void FeedbackEqSpectrum::blur (const Points& in, Points& out) noexcept
{
    // The weights add up to 1, so a flat line keeps its height. The two arrays must differ, since
    // later points still read earlier inputs.
    constexpr float weights[5] { 0.11f, 0.22f, 0.34f, 0.22f, 0.11f };
    for (int k = 0; k < numPoints; ++k)
    {
        float sum = 0.0f;
        for (int t = -2; t <= 2; ++t)
            sum += weights[t + 2] * in[(size_t) std::clamp (k + t, 0, numPoints - 1)];
        out[(size_t) k] = sum;
    }
}

float FeedbackEqSpectrum::tiltedHeight (float v, float responseDb) noexcept
{
    // Silence stays at 0 whatever the response; a level of 0.5 with +7.2 dB becomes 0.6.
    return std::clamp (v + responseDb / 72.0f * std::clamp (8.0f * v, 0.0f, 1.0f), 0.0f, 1.0f);
}
