#pragma once

#include <juce_core/juce_core.h>

// Names of the twenty compiled-in factory presets of each engine page, in table order.
juce::StringArray getChopFactoryPresetNames();
juce::StringArray getMoodFactoryPresetNames();
juce::StringArray getHarmonicFactoryPresetNames();
juce::StringArray getTextureFactoryPresetNames();
juce::StringArray getDelayFactoryPresetNames();

// Items of the delay page's motion-style selector.
juce::StringArray getMotionStyleNames();

// The fourteen note-division names, "1/1" .. "1/32", indexed like the noteDivision parameter.
// Built once; the selectors hold on to the reference.
const juce::StringArray& getNoteDivisionNames();
