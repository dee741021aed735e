#pragma once

#include <juce_graphics/juce_graphics.h>

// The diffusion page's fonts, all on the theme typefaces at height x 1.35.
juce::Font makeDiffusionTightFont (float height);
juce::Font makeDiffusionFont (float height);
juce::Font makeDiffusionSpacedFont (float height, bool bold);

// Where a fader caption has no room: "SHAPE" -> "SHP" and the like; other captions unchanged.
juce::String shortDiffusionCaption (const juce::String& caption);
