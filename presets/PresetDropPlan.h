#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// What a file drag onto the editor would import. Anything may be dropped, so every path is read
// as untrusted: only regular files that parse as preset XML count, only the direct files of a
// dropped folder are looked at, and every target name is cleaned into one path component.
namespace PresetImport
{
// A name ending in ".qnpreset", any letter case.
bool isPresetFileName (const juce::File& file);

// The preset-named regular files directly inside a folder, sorted by name; sub-folders are not searched.
juce::Array<juce::File> presetFilesIn (const juce::File& folder);

bool isInterestedInFileDrag (const juce::StringArray& files);

// The highlight's first line while a drag hovers.
juce::String dropCaption (const juce::StringArray& files);

// The folder under the preset root a preset file is filed into by its XML root, or empty when the
// file is not a preset we import.
juce::String detectPresetFolder (const juce::File& file);
juce::String detectPresetFolder (const juce::XmlElement& root);

// One file to import: where it goes and under which file name.
struct Item
{
    juce::File source;
    juce::String folder;     // below the preset root: "User Presets", an engine folder or a pack
    juce::String stem;       // target file name without ".qnpreset"
    juce::String rootTag;    // the copy must read back with this root
    bool inPack = false;
    bool renamesInside = false; // diffusion files carry their name inside; a numbered copy rewrites it
};

struct Plan
{
    std::vector<Item> items;
    juce::StringArray skipped; // dropped names that are not presets we import
    juce::String packName;     // the last pack's folder
};

// Reads the dropped paths now; the caller plans again when it imports later.
Plan planDrop (const juce::StringArray& files, const juce::File& presetRoot);

// The target file of an item before any numbering; an empty File when it cannot be named.
juce::File defaultTarget (const Item& item, const juce::File& presetRoot);

// A free-name variant: "Pad (2)", or "Pad (2) [DELAY]" so the engine tag stays last.
juce::String numberedStem (const juce::String& stem, int number);
} // namespace PresetImport
