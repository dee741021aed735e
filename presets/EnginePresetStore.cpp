/*
 * Keeps one engine's presets as XML files, one per preset, and moves parameter values between them
 * and the value tree state. Each operation turns a name into a file through getPresetFile, so
 * saving, loading, renaming and deleting agree on which file a name means. The engine kind
 * supplies the folder, tag, root element and parameter list, while subclasses add their own
 * attributes through writeExtras and readExtras. Those hooks run after the parameters, both on
 * saving and on loading.
 */
#include "presets/EnginePresetStore.h"

#include "presets/GestureWrite.h"
#include "presets/PresetFileFormat.h"
#include "presets/PresetLocation.h"
#include "presets/PresetStoreNames.h"
#include "processor/ParameterState.h"
#include "processor/PresetPaths.h"
#include "processor/WholeSoundLanding.h"

namespace
{
constexpr const char* presetNameAttribute = "presetName";
}

// Only the last bracketed part goes: "A [1] [2]" gives "A [1]". The test for an index above 0
// keeps "[old]" whole, as cutting it would leave an empty name.
juce::String stripEngineTag (const juce::String& name)
{
    const auto open = name.lastIndexOfChar ('[');
    if (open > 0 && name.trim().endsWithChar (']'))
        return name.substring (0, open).trim();
    return name;
}

// The tag is stripped first, so "Pad" and "Pad [DELAY]" lead to the same file. When only an
// untagged file exists it is returned, so a save overwrites it in place instead of adding a tagged
// twin.
juce::File getEnginePresetFile (const juce::File& folder, const juce::String& name, const char* tag)
{
    const auto base = stripEngineTag (name);
    const auto tagged = PresetLocation::presetFileIn (folder, base + " [" + tag + "]");
    const auto untagged = PresetLocation::presetFileIn (folder, base);
    if (tagged == juce::File() || untagged == juce::File())
        return {};

    if (tagged.existsAsFile())
        return tagged;
    return untagged.existsAsFile() ? untagged : tagged;
}

EnginePresetStore::EnginePresetStore (juce::AudioProcessorValueTreeState& state, const EnginePresetKind& engineKind)
    : apvts (state), kind (engineKind)
{
}

// Even a lookup creates the folder. The result of the creation is not reported here, which is why
// getPresetNames tests for a directory itself.
juce::File EnginePresetStore::getPresetFolder() const
{
    const auto folder = PresetLocation::folderDirectory (PresetLocation::root(), kind.folder);
    if (folder != juce::File() && ! folder.exists())
        folder.createDirectory();
    return folder;
}

juce::File EnginePresetStore::getPresetFile (const juce::String& name) const
{
    return getEnginePresetFile (getPresetFolder(), name, kind.tag);
}

bool EnginePresetStore::presetExists (const juce::String& name) const
{
    return getPresetFile (name).existsAsFile();
}

juce::StringArray EnginePresetStore::getPresetNames() const
{
    juce::StringArray names;
    const auto folder = getPresetFolder();
    if (! folder.isDirectory())
        return names;

    const auto wildcard = juce::String ("*") + PresetStoreNames::extension;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, wildcard))
        names.add (stripEngineTag (file.getFileNameWithoutExtension()));
    names.sort (true);
    return names;
}

// The cleaned name picks the file, but the presetName attribute keeps the name as it was given.
// Values are stored in plain units, not 0 to 1, and an ID without a parameter is skipped.
bool EnginePresetStore::savePreset (const juce::String& name)
{
    const auto cleanName = PresetPaths::sanitiseName (name);
    const auto file = cleanName.isEmpty() ? juce::File() : getPresetFile (cleanName);
    if (file == juce::File())
        return false;

    juce::XmlElement root (kind.rootElement);
    root.setAttribute (presetNameAttribute, name);
    for (const auto& id : kind.parameterIds())
        if (auto* parameter = apvts.getParameter (id))
            root.setAttribute (juce::Identifier (id), (double) parameter->convertFrom0to1 (parameter->getValue()));
    writeExtras (root);

    return PresetFile::write (root, file);
}

// The file is read before anything is changed, so a failed read leaves the sound as it was. An
// attribute missing from the file leaves its parameter alone.
bool EnginePresetStore::loadPreset (const juce::String& name)
{
    const auto root = PresetFile::read (getPresetFile (name));
    if (root == nullptr)
        return false;

    // Lives until the return, so the parameters and the extras count as one landing.
    const WholeSoundLanding landing (wholeSoundLandings);
    for (const auto& id : kind.parameterIds())
        if (root->hasAttribute (id))
            setParameterFromText (id.toRawUTF8(), root->getStringAttribute (id));
    readExtras (*root);
    return true;
}

void EnginePresetStore::setParameterFromText (const char* id, const juce::String& text)
{
    if (auto* parameter = apvts.getParameter (id))
    {
        // The text holds a plain value, so it is sanitised in plain units first and only then
        // converted to the 0 to 1 range.
        const juce::var stored (text);
        // A gesture of its own, so that hosts recording touch or latch automation take in the preset.
        writeAsGesture (*parameter, parameter->convertTo0to1 (ParameterState::sanitiseValue (*parameter, &stored)));
    }
}

// Both names are resolved before writing, which leaves three cases: the same path, the same file
// under another spelling, and two separate files. Only the last may delete the old file; in the
// others that would remove the preset just written.
bool EnginePresetStore::renamePreset (const juce::String& oldName, const juce::String& newName)
{
    const auto cleanName = PresetPaths::sanitiseName (newName);
    if (oldName.isEmpty() || cleanName.isEmpty() || cleanName == oldName)
        return false;

    const auto oldFile = getPresetFile (oldName);
    const auto root = PresetFile::read (oldFile);
    const auto newFile = getPresetFile (cleanName);
    if (root == nullptr || newFile == juce::File())
        return false;

    root->setAttribute (presetNameAttribute, cleanName);

    // An existing preset of the new name is replaced by the write itself (through a temporary
    // file), never deleted first: a failed write then loses nothing.
    if (newFile.getFullPathName() == oldFile.getFullPathName())
        return PresetFile::write (*root, oldFile);
    // The paths differ but lead to one file, as with "pad" and "Pad" on a file system that ignores
    // case.
    if (PresetFile::isSameFile (oldFile, newFile))
        return PresetFile::replaceUnderNewCase (*root, oldFile, newFile);
    if (! PresetFile::write (*root, newFile))
        return false;

    oldFile.deleteFile(); // should this fail, a leftover copy loses nothing
    return true;
}

PresetRemoval EnginePresetStore::deletePreset (const juce::String& name)
{
    return removePresetFile (getPresetFile (name));
}
