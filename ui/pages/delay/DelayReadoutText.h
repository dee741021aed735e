#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// The choices and texts of the delay page's readouts, apart from their drawing.
namespace delay_readouts
{
// "+0ms" for 0, "-12ms" for -12.7: whole milliseconds toward zero.
juce::String bendLabel (float bendPosition);

// "-37% GR" for a gain of 0.63; empty while the reduction is 2 % or less or ducking is off (0.5 % or less).
juce::String gainReductionLabel (float duckGain, float duckPercent);

// Gain reduction 0..1 from the ducking gain.
float gainReduction (float duckGain) noexcept;

// TIMING button: 0 SYNC below 0.33, 1 LOOSE below 0.66, else 2 FREE.
int timingButton (float timing) noexcept;

// Span of the bend screen in ms: delay x range x 0.8, or 100 below 1.
float bendSpan (float delayMs, float range) noexcept;

// "4TH", "5TH" or "OCT".
juce::String rangeText (float range);

// The DUCKING graph needs three points of history.
int duckingPointCount (int writes) noexcept;
inline bool duckingGraphShown (int writes) noexcept { return duckingPointCount (writes) > 2; }

// The current preset's name, "Default" while the editor gives none, "--" while none is current.
juce::String presetName (const std::function<juce::String()>& getCurrentPresetName);
} // namespace delay_readouts
