#include "ui/pages/delay/FeedbackEqAxes.h"

#include "ui/pages/delay/FeedbackEqLayout.h"

#include <algorithm>
#include <cmath>

namespace
{
// Below about 140 px of page width the fixed 8 px margin would reach the middle of the plot and turn
// the gain axis upside down; there the margin shrinks so that the axis keeps its direction.
float gainHalfSpan (float s) noexcept
{
    const float half = 0.5f * EqLayout::plot.h * s;
    return std::max (half - EqLayout::gainMarginPx, 0.5f * half);
}
} // namespace

float eqFreqToX (float frequency, float s) noexcept
{
    // Written so that NaN lands on the left edge.
    const float f = frequency > EqLimits::minFrequency ? std::min (frequency, EqLimits::maxFrequency)
                                                       : EqLimits::minFrequency;
    return (EqLayout::plot.x + EqLayout::plot.w * std::log10 (f / EqLimits::minFrequency) / 3.0f) * s;
}

float eqXToFreq (float x, float s) noexcept
{
    const float w = EqLayout::plot.w * s;
    if (! (w > 0.0f))
        return EqLimits::minFrequency;
    return EqLimits::minFrequency * std::pow (10.0f, 3.0f * (x - EqLayout::plot.x * s) / w);
}

float eqGainToY (float gainDb, float s) noexcept
{
    const float middle = (EqLayout::plot.y + 0.5f * EqLayout::plot.h) * s;
    return middle - gainHalfSpan (s) * gainDb / EqLimits::maxGainDb;
}

float eqYToGain (float y, float s) noexcept
{
    const float middle = (EqLayout::plot.y + 0.5f * EqLayout::plot.h) * s;
    const float span = gainHalfSpan (s);
    return span > 0.0f ? (middle - y) / span * EqLimits::maxGainDb : 0.0f;
}

EqPoint eqNodePosition (const EqBand& band, float centre, float s) noexcept
{
    return { eqFreqToX (centre, s), eqGainToY (isCutType (band.type) ? 0.0f : band.gain, s) };
}

int eqNodeAt (const EqBandSet& bands, const std::array<float, EditorFields::numEqBands>& nodeFrequencies,
              float x, float y, float s) noexcept
{
    const float radius = EqLayout::nodeHitRadius * s;
    for (int i = (int) bands.size() - 1; i >= 0; --i)
    {
        const auto p = eqNodePosition (bands[(size_t) i], nodeFrequencies[(size_t) i], s);
        const float dx = x - p.x, dy = y - p.y;
        if (dx * dx + dy * dy < radius * radius)
            return i;
    }
    return -1;
}
