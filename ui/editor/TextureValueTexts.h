#pragma once

#include <juce_core/juce_core.h>

// The "Currently:" line of the texture knobs' tooltips, knob by knob (0 TIME .. 9 TRIM), for the
// knob's value on its 0..100 scale. Integer parts truncate toward zero. An index outside 0..9 gives "".
namespace texture_value_text
{
juce::String format (int knob, double value);
} // namespace texture_value_text
