#pragma once

#include <juce_core/juce_core.h>

#include <utility>

// The tip (title, text) after a delete that found no trash to move the preset into and erased it.
std::pair<juce::String, juce::String> erasedPresetTip (const juce::StringArray& names);
