#pragma once

#include <juce_core/juce_core.h>

// The parameters an engine preset file holds, in the order they are written and applied. Both mood
// and chop lists start with moodMode, so a preset also puts the engine back into its own mode.
juce::StringArray getChopPresetParameterIds();
juce::StringArray getMoodPresetParameterIds();
juce::StringArray getHarmonicPresetParameterIds();
juce::StringArray getDelayPresetParameterIds();
juce::StringArray getTexturePresetParameterIds();
