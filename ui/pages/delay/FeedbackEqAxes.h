#pragma once

#include "ui/pages/delay/FeedbackEqBands.h"

#include <array>

// The EQ graph's axes in page layout coordinates at page scale s: three decades of log frequency
// across (20 Hz at the left edge of the plotting area, 20 kHz at the right), gain up.
float eqFreqToX (float frequency, float s) noexcept; // frequency clamped to 20..20000
float eqXToFreq (float x, float s) noexcept;          // not clamped
float eqGainToY (float gainDb, float s) noexcept;     // not clamped
float eqYToGain (float y, float s) noexcept;

struct EqPoint
{
    float x = 0.0f, y = 0.0f;
};

// Where a band's node sits when its frequency is `centre`; cut bands sit on the 0 dB line.
EqPoint eqNodePosition (const EqBand& band, float centre, float s) noexcept;

// The band whose node lies within 14 units of (x, y), the higher band where nodes overlap; -1 none.
// Node frequencies are those of the last paint, as drawn.
int eqNodeAt (const EqBandSet& bands, const std::array<float, EditorFields::numEqBands>& nodeFrequencies,
              float x, float y, float s) noexcept;
