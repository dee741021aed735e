#pragma once

#include "processor/EditorFields.h"

#include <array>

// The delay page's own typed copy of one feedback-EQ band. Every edit keeps the values inside the
// limits below; `slope` and `spare` are carried between processor and page untouched.
struct EqBand
{
    float frequency = 1000.0f; // Hz
    float gain = 0.0f;         // dB, ignored by the cut types
    float q = 1.0f;            // for the cut types also the stage count
    int type = 0;              // FeedbackEq::Type
    int slope = 0;
    bool spare = false;
    bool enabled = true;
};

using EqBandSet = std::array<EqBand, EditorFields::numEqBands>;
using SharedEqBands = std::array<FeedbackEqBand, EditorFields::numEqBands>;

namespace EqLimits
{
constexpr float minFrequency = 20.0f, maxFrequency = 20000.0f;
constexpr float maxGainDb = 18.0f;
constexpr float minQ = 0.3f, maxQ = 12.0f;
constexpr int numTypes = 6;
} // namespace EqLimits

// Low and high cut have no gain of their own: their nodes sit on the 0 dB line.
bool isCutType (int type) noexcept;

EqBand defaultEqBand (int index) noexcept;
EqBandSet defaultEqBands() noexcept;

// The processor's bands as the page edits them. A value a saved state or host left out of range is
// clamped; a non-finite one takes the default band's value. A type the audio does not know passes
// the signal through there, so it arrives as a disabled bell: same sound, a type the page can show.
EqBandSet pullFeedbackEq (const SharedEqBands& shared) noexcept;

// Writes the copy as seven floats per band (ints as floats, flags as 1 or 0). Leaves the version
// counter alone: only the processor side raises it.
void pushFeedbackEq (const EqBandSet& bands, SharedEqBands& shared) noexcept;
