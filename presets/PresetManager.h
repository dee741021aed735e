#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "presets/PresetTrash.h"
#include "processor/GuardedString.h"

#include <array>
#include <map>
#include <vector>

struct PresetEntry
{
    juce::String folder;
    juce::String name;
    bool flag = false;
};

struct PresetInfo
{
    juce::String author;
    juce::String description;
    juce::int64 dateMs = 0;
};

// Which engines a preset leaves running.
struct EngineActiveFlags
{
    bool delay = false, diffusion = false, texture = false, harmonic = false, mood = false;
};

// <documents>/"Quarnelle Presets", created when missing.
juce::File getPresetRootFolder();
juce::String makePresetKey (const juce::String& folder, const juce::String& name);
// True when the first PARAM child with this id holds a value above 0.5.
bool readPresetParamFlag (const juce::XmlElement& root, const juce::String& parameterID);

// Lists, loads, saves, re-describes, deletes and marks master presets, addressed by (folder, name)
// below the preset root. Message thread only. Every path is checked: nothing outside the preset
// root is ever read, written or deleted, and only writes create folders.
class PresetManager
{
public:
    explicit PresetManager (juce::AudioProcessorValueTreeState& state);

    void rescan();
    juce::StringArray getPresetNamesInFolder (const juce::String& folder) const;

    // False, with nothing changed, unless the file holds a plug-in state and was applied.
    bool loadPreset (const juce::String& folder, const juce::String& name);
    // Step over entries that fail to load; false only when none of them loads.
    bool loadPrevious();
    bool loadNext();

    // Typed names and folders are cleaned into safe file names first; a write that fails returns
    // false and leaves the current preset as it was.
    bool savePreset (const juce::String& folder, const juce::String& name, const juce::String& author,
                     const juce::String& description);
    bool quickSavePreset (const juce::String& folder, const juce::String& name);
    // Never replaces another preset and never removes the old file before the new one is written.
    bool updatePresetInfo (const juce::String& folder, const juce::String& oldName, const juce::String& newName,
                           const juce::String& author, const juce::String& description);
    // Into the desktop's trash where there is one, else erased; rescans in every case.
    PresetRemoval deletePreset (const juce::String& folder, const juce::String& name);
    bool toggleFavourite (const juce::String& folder, const juce::String& name);

    bool isFavourite (const juce::String& folder, const juce::String& name);
    PresetInfo getPresetInfo (const juce::String& folder, const juce::String& name);
    EngineActiveFlags getPresetBypassFlags (const juce::String& folder, const juce::String& name);
    std::array<int, 5> getPresetEngineOrder (const juce::String& folder, const juce::String& name) const;

    // The preset's file, not created; an empty File when folder or name cannot name a preset.
    juce::File getPresetFile (const juce::String& folder, const juce::String& name) const;

    // Also read and written by the host's state save and restore, hence guarded.
    GuardedString currentFolder { "User Presets" };
    GuardedString currentName { "Default" };
    GuardedString currentAuthor;

    juce::AudioProcessorValueTreeState& apvts;
    std::map<juce::String, bool> favouriteCache;
    std::map<juce::String, PresetInfo> infoCache;
    std::map<juce::String, EngineActiveFlags> bypassCache;
    std::vector<PresetEntry> entries;
    int currentIndex = -1;

private:
    enum class Metadata { full, nameOnly };
    bool saveCurrentState (const juce::String& folder, const juce::String& name, Metadata metadata,
                           const juce::String& author, const juce::String& description);
    // Loads the nearest loadable entry in the step's direction (+1 or -1).
    bool loadStep (int step);
    void appendFolder (const juce::String& folder);

    JUCE_DECLARE_NON_COPYABLE (PresetManager)
};
