#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Factory presets that shipped under another name. What still holds an old name (an installed file,
// a saved session or preset, a favourite mark) is led to the new one.
namespace FactoryRenames
{
struct Rename
{
    const char* oldName;
    const char* newName;
};

// Whole-plug-in presets, as "<Category>/<Name>" below the factory base.
const std::vector<Rename>& masterPresets();
// Texture page presets.
const std::vector<Rename>& texturePresets();

// The name a renamed factory preset goes by now; any other name comes back as it is. The master
// preset's folder is the one the preset manager uses ("Quarnelle Presets/<Category>").
juce::String masterName (const juce::String& folder, const juce::String& name);
juce::String textureName (const juce::String& name);
// A factory description ("<engine preset> <engine> > ...") naming engine presets by their new names.
juce::String factoryDescription (const juce::String& description);

// The installed file an older set kept this entry under, or an empty File when it was not renamed.
juce::File formerFile (const juce::File& factoryBase, const juce::String& entryPath);
} // namespace FactoryRenames
