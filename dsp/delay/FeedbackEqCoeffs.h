#pragma once

#include <array>

// Plain copy of one feedback-EQ band, taken once per block from the band the editor shares with the
// audio thread: {frequency Hz, gain dB, Q, type, slope, spare, enabled (above 0.5 = on)}.
struct FeedbackEqBandValues
{
    float frequency = 0.0f, gainDb = 0.0f, q = 0.0f, type = 0.0f, slope = 0.0f, spare = 0.0f, enabled = 0.0f;
};

// One band's biquad, normalised by a0, run `stages` times in cascade. The default is pass-through.
struct FeedbackEqCoeffs
{
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    bool enabled = false;
    int slope = 0;
    int stages = 1;
};

namespace FeedbackEq
{
constexpr int numBands = 6;
constexpr int maxStages = 4;

enum Type
{
    peak = 0,
    lowShelf = 1,
    highShelf = 2,
    lowCut = 3,
    highCut = 4,
    notch = 5
};

// Truncates toward zero like int(v), but maps values no int can hold (NaN included) to `fallback`:
// band values can come from any saved state.
int truncateOr (float v, int fallback) noexcept;

// The number of 12 dB/octave stages a cut band's Q selects: 0.3, 4.2, 8.1 and 12 are the centres of
// one to four stages.
int cutStages (float q) noexcept;
} // namespace FeedbackEq

using FeedbackEqBandSet = std::array<FeedbackEqBandValues, FeedbackEq::numBands>;
using FeedbackEqCoeffSet = std::array<FeedbackEqCoeffs, FeedbackEq::numBands>;

// RBJ-cookbook coefficients for one band at the given rate. Cut types turn Q into a stage count
// (Q 0.3..12 selects 1..4 Butterworth stages of 12 dB/octave each).
FeedbackEqCoeffs makeFeedbackEqCoeffs (const FeedbackEqBandValues& band, float sampleRate) noexcept;

// One band in the trapezoidal state-variable form: the same response as its biquad, in a form that
// stays stable while g and k move, so that the delay's EQ can glide from one setting to another.
// The output is m0 x + m1 band-pass + m2 low-pass; m0 = 1, m1 = m2 = 0 passes x through exactly.
struct FeedbackEqSvf
{
    float g = 0.01f, k = 1.0f, m0 = 1.0f, m1 = 0.0f, m2 = 0.0f;
    int stages = 1; // a cut band's cascade of 12 dB/octave stages; one otherwise
    bool enabled = false;
};

// The band's state-variable form at the given rate; a disabled, unknown or non-finite band passes through.
FeedbackEqSvf makeFeedbackEqSvf (const FeedbackEqBandValues& band, float sampleRate) noexcept;

// Rebuilds all six records; below 1000 Hz (or with no usable rate) the records are left as they are.
void updateFeedbackEqCoefficients (const FeedbackEqBandSet& bands, FeedbackEqCoeffSet& coeffs,
                                   double sampleRate) noexcept;
