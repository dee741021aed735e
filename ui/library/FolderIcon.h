#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The open-folder icon of a library overlay, drawn left of and below the anchor (x, y). Returns the
// click box that reveals the engine's preset folder.
juce::Rectangle<int> drawFolderIcon (juce::Graphics& g, int x, int y, juce::Colour colour);

// What a click in that box does: shows the folder in the system's file browser.
void revealEnginePresetFolder (const juce::File& folder);
