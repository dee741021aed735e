#pragma once

#include <juce_core/juce_core.h>

// The fixed folder names of the preset store. Each call builds a fresh array.
juce::StringArray presetCategoryNames();
juce::StringArray presetInstrumentNames();
juce::StringArray presetStageNames();

// A root folder with one of these names (any letter case) is never a pack: the factory set, the
// user's own presets and the engine stores live there.
bool isNonPackFolderName (const juce::String& folderName);

// Names a pack folder may not take (any letter case): every tag plus the two master folders.
bool isReservedPresetFolderName (const juce::String& folderName);

// The folder name a dropped pack is stored under: cleaned into one safe path component, with
// " (Pack)" appended to a reserved name. Empty when nothing usable is left.
juce::String makePackFolderName (const juce::String& droppedName);
