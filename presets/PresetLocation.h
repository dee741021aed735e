#pragma once

#include <juce_core/juce_core.h>

// Where master presets live, and the one gate every preset path goes through: a (folder, name)
// pair either names a ".qnpreset" file inside the preset root or nothing at all.
namespace PresetLocation
{
// <documents>/"Quarnelle Presets", not created; an empty File when there is no documents folder.
juce::File root();

// The file of (folder, name), or an empty File when either would leave the root or cannot name a
// preset: empty parts, "." or "..", separators inside the name, control characters.
juce::File presetFile (const juce::File& root, const juce::String& folder, const juce::String& name);

// The ".qnpreset" file of a name directly inside a directory, or an empty File as above.
juce::File presetFileIn (const juce::File& directory, const juce::String& name);

// The folder's directory below the root, or an empty File as above.
juce::File folderDirectory (const juce::File& root, const juce::String& folder);
} // namespace PresetLocation
