#pragma once

#include "dsp/common/Relaxed.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <optional>
#include <utility>

// The texture engine's value texts, as its pages print and read them.
namespace texture_texts
{
// The flanger rate 0..100 in Hz: 0.1 to 8, exponential.
float rateHz (float rate) noexcept;
// "0.45HZ", "2.5HZ": two decimals below 1 Hz.
juce::String rateText (float rate);
// The PITCH stage 0..100 as whole semitones 0..7, and its text "0 ST" .. "-7 ST".
int pitchSteps (float pitch) noexcept;
juce::String pitchText (float pitch);
// A value 0..100 as "42%".
juce::String formatPercent (float value);

// The largest magnitude among every 4th sample of the two rings.
template <size_t size>
float ringPeak (const std::array<Relaxed<float>, size>& left, const std::array<Relaxed<float>, size>& right) noexcept
{
    float peak = 0.0f;
    for (size_t i = 0; i < size; i += 4)
        peak = std::max (peak, std::max (std::abs (left[i].load()), std::abs (right[i].load())));
    return peak;
}
// A peak in dB with one decimal, -60..0, or "-INF" at or below 0.0005.
juce::String outText (float peak);

// The name shortened with "..." to fit maxWidth in the font (at least one character kept).
juce::String fitName (const juce::String& name, const juce::Font&, float maxWidth);

// The leading decimal number of a text after trimming and dropping spaces and '%'; none without one.
std::optional<double> leadingNumber (const juce::String&);
// A typed value 0..100; text without a number reads 0.
float parsePercentText (const juce::String&);
// A typed PITCH in semitones (sign ignored, 0..7) as the stage's 0..100; none without a number.
std::optional<float> pitchPercentFromText (const juce::String&);

// Hover help of element i (title, text); empty for an element without help.
std::pair<juce::String, juce::String> elementTip (int element);
} // namespace texture_texts
