#pragma once

#include <array>

// Vowel formants: three band-passes per channel, tuned between five vowels by X, opened by Y, with a
// slow wobble and the two channels spread apart in frequency.
class FormantFilter
{
public:
    struct Coefficients
    {
        float b0 = 0.0f, a1 = 0.0f, a2 = 0.0f; // b1 = 0, b2 = -b0
    };
    // Left F1, F2, F3, then right F1, F2, F3.
    using CoefficientSet = std::array<Coefficients, 6>;

    void prepare (double sampleRate) noexcept;
    void reset() noexcept;

    // x, y, mix are the targets (0..1); they are smoothed here.
    void process (float& l, float& r, float x, float y, float mix) noexcept;

    // The coefficients as the textbook formulas give them for (X, Y, LFO phase): the reference the
    // fast path must follow.
    static CoefficientSet exactCoefficients (float x, float y, double lfoPhase, double sampleRate) noexcept;

    // What the last processed sample used, and the LFO phase it used.
    const CoefficientSet& lastCoefficients() const noexcept { return coefficients; }
    double lastLfoPhase() const noexcept { return lfoPhase; }
    float smoothedX() const noexcept { return smoothX; }
    float smoothedY() const noexcept { return smoothY; }

private:
    struct Shape
    {
        float f1, f2, f3, q1, q2, q3, g1, g2, g3;
    };
    static Shape shapeAt (float x) noexcept;
    void updateCoefficients() noexcept;

    struct History
    {
        float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    };

    double sr = 44100.0;
    float inverseRate = 1.0f / 44100.0f, maxFrequency = 18000.0f;
    float smoothX = 0.0f, smoothY = 0.0f, smoothMix = 0.0f;
    double lfoPhase = 0.0;

    // Everything that only moves with X and Y, rebuilt when either changes.
    float cachedX = -1.0f, cachedY = -1.0f;
    Shape shape {};
    std::array<float, 3> q {};
    float wobble = 0.0f, spread = 0.0f;

    CoefficientSet coefficients {};
    std::array<History, 6> history {};
};
