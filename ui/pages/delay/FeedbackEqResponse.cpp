/*
 * Approximates the gain in dB that feedback EQ bands give at one frequency, using closed formulas
 * instead of filter coefficients. The summed response goes through a wrapper that turns disabled
 * bands into 0, and the shape function does the real work. The centre is passed in separately, so
 * the band's own stored frequency is not read here.
 */
#include "ui/pages/delay/FeedbackEqResponse.h"

#include "dsp/delay/FeedbackEqCoeffs.h"

#include <algorithm>
#include <cmath>

float eqBandShapeDb (const EqBand& band, float frequency, float centre) noexcept
{
    const float g = band.gain;
    const float q = std::max (band.q, EqLimits::minQ);
    const float r = frequency / centre;
    // Signed distance from the centre: with a 1 kHz centre, 2 kHz gives 1 and 500 Hz gives -1.
    const float octaves = std::log2 (r);
    // The final isfinite check would miss this NaN in the cut cases, because std::max (-48.0f,
    // NaN) returns -48.
    if (std::isnan (octaves))
        return 0.0f;
    // Negative below the centre, so highCut flips the sign. Two stages give -24 dB one octave out.
    const float cutDb = 12.0f * (float) FeedbackEq::cutStages (band.q) * octaves;
    const float shelfPower = std::pow (r, 0.9f * q + 1.2f);

    float db = 0.0f;
    switch (band.type)
    {
        case FeedbackEq::peak:
        {
            const float z = octaves * q / 0.9f;
            db = g * std::exp (-0.5f * z * z);
            break;
        }
        // At the centre shelfPower is 1, so a 6 dB shelf passes through 3 dB there.
        case FeedbackEq::lowShelf: db = g / (shelfPower + 1.0f); break;
        case FeedbackEq::highShelf: db = g * (1.0f - 1.0f / (shelfPower + 1.0f)); break;
        case FeedbackEq::lowCut: db = octaves >= 0.0f ? 0.0f : std::max (-48.0f, cutDb); break;
        case FeedbackEq::highCut: db = octaves <= 0.0f ? 0.0f : std::max (-48.0f, -cutDb); break;
        case FeedbackEq::notch:
        {
            const float z = octaves * q / 0.5f;
            db = -16.0f * std::exp (-0.5f * z * z);
            break;
        }
        default: break;
    }

    // Whatever overflows on the way (a frequency of 0 or infinity) draws as flat rather than as NaN.
    return std::isfinite (db) ? db : 0.0f;
}

float eqBandResponseDb (const EqBand& band, float frequency, float centre) noexcept
{
    return band.enabled ? eqBandShapeDb (band, frequency, centre) : 0.0f;
}

float eqResponseDb (const EqBandSet& bands, const std::array<float, EditorFields::numEqBands>& centres,
                    float frequency) noexcept
{
    float sum = 0.0f;
    for (size_t i = 0; i < bands.size(); ++i)
        sum += eqBandResponseDb (bands[i], frequency, centres[i]);
    return sum;
}
