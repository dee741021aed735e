#pragma once

#include "presets/PresetTrash.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// The display name of an engine preset file's base name: a trailing bracketed part is removed
// ("Pad [DELAY]" and "Pad [old]" both give "Pad"); a name that starts with '[' keeps it.
juce::String stripEngineTag (const juce::String& name);

// The file a preset of that name uses in an engine folder: "<name> [<tag>].qnpreset" when it
// exists, else an older untagged "<name>.qnpreset" when that exists, else the tagged one. An empty
// File when the name cannot name a file directly inside the folder.
juce::File getEnginePresetFile (const juce::File& folder, const juce::String& name, const char* tag);

// What tells one engine's presets from another's.
struct EnginePresetKind
{
    const char* folder;      // below the preset root
    const char* tag;         // in the file name, between square brackets
    const char* rootElement; // written; never checked on load
    juce::StringArray (*parameterIds)();
};

// User presets of one engine: only that engine's parameters (plus a few extras), one file each,
// in a flat folder of the preset root. Message thread only. Failures are false or an empty list.
class EnginePresetStore
{
public:
    virtual ~EnginePresetStore() = default;

    // Created when missing; an empty File when there is no documents folder.
    juce::File getPresetFolder() const;
    juce::File getPresetFile (const juce::String& name) const;
    bool presetExists (const juce::String& name) const;
    // Sorted ignoring case; a tagged and an untagged file of one name list it twice.
    juce::StringArray getPresetNames() const;
    // Overwrites a preset of that name. The name is cleaned into a safe file name first.
    bool savePreset (const juce::String& name);
    bool loadPreset (const juce::String& name);
    // Replaces a preset of the new name; the old file goes only once the new one is written.
    bool renamePreset (const juce::String& oldName, const juce::String& newName);
    // Into the desktop's trash where there is one, else erased.
    PresetRemoval deletePreset (const juce::String& name);

    juce::AudioProcessorValueTreeState& apvts;
    // Set by the processor: a load is marked as one landing of the whole sound (WholeSoundLanding).
    std::atomic<int>* wholeSoundLandings = nullptr;

protected:
    EnginePresetStore (juce::AudioProcessorValueTreeState& state, const EnginePresetKind& engineKind);

    // The engine's attributes beside its parameters; read after the parameters are set.
    virtual void writeExtras (juce::XmlElement&) const {}
    virtual void readExtras (const juce::XmlElement&) {}

    // Sets a parameter of the engine from an attribute text (the same rule as a host restore:
    // not one finite number gives the default, out of range is clamped).
    void setParameterFromText (const char* id, const juce::String& text);

private:
    const EnginePresetKind& kind;

    JUCE_DECLARE_NON_COPYABLE (EnginePresetStore)
};
