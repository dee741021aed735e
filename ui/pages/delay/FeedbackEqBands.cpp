/*
 * Converts the feedback EQ bands between the shared all-float form and the page's typed copy, and
 * supplies the default bands. Pulling checks each number on the way in and falls back to the
 * default band of the same index; pushing writes the typed values back without checking them, so
 * edits have to keep them in range.
 */
#include "ui/pages/delay/FeedbackEqBands.h"

#include "dsp/delay/FeedbackEqCoeffs.h"
#include "processor/StateDefaults.h"

#include <algorithm>
#include <cmath>

namespace
{
float clampedOr (float v, float lo, float hi, float fallback) noexcept
{
    // The finite test comes first because std::clamp returns NaN unchanged. Infinity takes the
    // fallback too, not the nearer limit.
    return std::isfinite (v) ? std::clamp (v, lo, hi) : fallback;
}
} // namespace

bool isCutType (int type) noexcept
{
    return type == FeedbackEq::lowCut || type == FeedbackEq::highCut;
}

EqBand defaultEqBand (int index) noexcept
{
    EqBand band;
    // An index out of range uses the nearest band's frequency. The other fields keep EqBand's own
    // initial values.
    band.frequency = StateDefaults::eqFrequencies[(size_t) std::clamp (index, 0, EditorFields::numEqBands - 1)];
    return band;
}

EqBandSet defaultEqBands() noexcept
{
    EqBandSet bands;
    for (size_t i = 0; i < bands.size(); ++i)
        bands[i] = defaultEqBand ((int) i);
    return bands;
}

EqBandSet pullFeedbackEq (const SharedEqBands& shared) noexcept
{
    using namespace EqLimits;
    EqBandSet bands;
    for (size_t i = 0; i < bands.size(); ++i)
    {
        const auto& s = shared[i];
        const auto fallback = defaultEqBand ((int) i);
        auto& b = bands[i];
        b.frequency = clampedOr (s.frequency, minFrequency, maxFrequency, fallback.frequency);
        b.gain = clampedOr (s.gainDb, -maxGainDb, maxGainDb, fallback.gain);
        b.q = clampedOr (s.q, minQ, maxQ, fallback.q);
        b.type = FeedbackEq::truncateOr (s.type, -1);
        b.slope = FeedbackEq::truncateOr (s.slope, 0);
        // Comparing with 0.5 tolerates inexact floats, and NaN reads as false.
        b.spare = s.spare > 0.5f;
        b.enabled = s.enabled > 0.5f;
        // Runs after the enabled flag is read, so that it can override it.
        if (b.type < 0 || b.type >= numTypes)
        {
            b.type = FeedbackEq::peak;
            b.enabled = false;
        }
    }
    return bands;
}

void pushFeedbackEq (const EqBandSet& bands, SharedEqBands& shared) noexcept
{
    for (size_t i = 0; i < bands.size(); ++i)
    {
        const auto& b = bands[i];
        auto& s = shared[i];
        s.frequency = b.frequency;
        s.gainDb = b.gain;
        s.q = b.q;
        s.type = (float) b.type;
        s.slope = (float) b.slope;
        s.spare = b.spare ? 1.0f : 0.0f;
        s.enabled = b.enabled ? 1.0f : 0.0f;
    }
}
