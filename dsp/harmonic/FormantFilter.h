#pragma once

#include "dsp/common/Float8.h"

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

    // wide picks the copy of the per-sample work compiled for AVX2 (the caller has checked that the
    // processor has it); both copies give the same bits.
    void prepare (double sampleRate, bool wide = false) noexcept;
    void reset() noexcept;

    // x, y, mix are the targets (0..1); they are smoothed here.
    void process (float& l, float& r, float x, float y, float mix) noexcept;

    // The coefficients as the textbook formulas give them for (X, Y, LFO phase): the reference the
    // fast path must follow.
    static CoefficientSet exactCoefficients (float x, float y, double lfoPhase, double sampleRate) noexcept;

    // What the last processed sample used, and the LFO phase it used.
    CoefficientSet lastCoefficients() const noexcept;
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
    void processLanes (float& l, float& r) noexcept;
#if QUARNELLE_FLOAT8_AVX2
    QUARNELLE_AVX2_FLATTEN void processWide (float& l, float& r) noexcept;
#endif

    double sr = 44100.0;
    bool useWide = false;
    float inverseRate = 1.0f / 44100.0f, maxFrequency = 18000.0f;
    float smoothX = 0.0f, smoothY = 0.0f, smoothMix = 0.0f;
    float smoothStep = 0.008f; // tuned per sample at 48 kHz
    double lfoPhase = 0.0;

    // Everything that only moves with X and Y, rebuilt when either changes.
    float cachedX = -1.0f, cachedY = -1.0f;
    Shape shape {};
    float wobble = 0.0f;

    // The six band-passes run side by side as lanes (left F1..F3, right F1..F3, then two idle
    // lanes that copy band 0 and stay silent), so that the per-sample work vectorises.
    static constexpr int numLanes = 8;
    using Lanes = std::array<float, numLanes>;
    alignas (16) Lanes offset {}, twoQ {};                 // per band, from X and Y
    alignas (16) Lanes centre {}, input {};                // per sample
    alignas (16) Lanes b0 {}, a1 {}, a2 {};                // b1 = 0, b2 = -b0
    alignas (16) Lanes x1 {}, x2 {}, y1 {}, y2 {}, out {}; // direct-form-I histories
};
