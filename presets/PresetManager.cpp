// Scanning and loading of master presets.
#include "presets/PresetManager.h"

#include "presets/PresetFileFormat.h"
#include "presets/PresetLocation.h"
#include "presets/PresetStoreNames.h"
#include "presets/PresetTags.h"
#include "processor/ParameterIds.h"
#include "processor/ParameterState.h"
#include "processor/QuarnelleAudioProcessor.h"

namespace
{
// Delay parameters a locked group keeps through a master preset load, by group.
constexpr int maxLockedPerGroup = 8;
constexpr const char* lockGroupParameters[EditorFields::numLockGroups][maxLockedPerGroup] {
    {},
    { ParamID::delayTime, ParamID::syncMode, ParamID::noteDivision, ParamID::pingPong },
    { ParamID::delayMode },
    {},
    { ParamID::saturation },
    {},
    {},
    { ParamID::ducking },
    {},
    { ParamID::driftMode, ParamID::driftRange, ParamID::driftRate, ParamID::driftGravity, ParamID::driftPilot,
      ParamID::driftStep1 },
    { ParamID::feedback },
    { ParamID::mix },
    {},
};

// Describe the file, never the plug-in state: a load strips them.
constexpr const char* presetOnlyAttributes[] { "presetName", "presetFolder", "presetFavorite", "presetAuthor",
                                               "presetDescription", "presetDate", "presetPack" };

struct KeptValue
{
    juce::RangedAudioParameter* parameter;
    float value;
};

KeptValue keep (juce::AudioProcessorValueTreeState& apvts, const char* id)
{
    auto* parameter = apvts.getParameter (id);
    const auto* raw = apvts.getRawParameterValue (id);
    return { parameter, raw != nullptr ? raw->load() : 0.0f };
}

void restore (const KeptValue& kept)
{
    if (kept.parameter != nullptr)
        kept.parameter->setValueNotifyingHost (kept.parameter->convertTo0to1 (kept.value));
}
} // namespace

juce::File getPresetRootFolder()
{
    const auto root = PresetLocation::root();
    if (root != juce::File() && ! root.isDirectory())
        root.createDirectory();
    return root;
}

juce::String makePresetKey (const juce::String& folder, const juce::String& name)
{
    return folder + "/" + name;
}

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& state) : apvts (state) {}

juce::File PresetManager::getPresetFile (const juce::String& folder, const juce::String& name) const
{
    return PresetLocation::presetFile (PresetLocation::root(), folder, name);
}

juce::StringArray PresetManager::getPresetNamesInFolder (const juce::String& folder) const
{
    juce::StringArray names;
    const auto directory = PresetLocation::folderDirectory (PresetLocation::root(), folder);
    if (directory == juce::File() || ! directory.isDirectory())
        return names;

    const auto wildcard = juce::String ("*") + PresetStoreNames::extension;
    for (const auto& item : juce::RangedDirectoryIterator (directory, false, wildcard, juce::File::findFiles))
        names.add (item.getFile().getFileNameWithoutExtension());

    names.sort (true);
    return names;
}

void PresetManager::appendFolder (const juce::String& folder)
{
    for (const auto& name : getPresetNamesInFolder (folder))
        entries.push_back ({ folder, name, false });
}

void PresetManager::rescan()
{
    entries.clear();
    favouriteCache.clear();
    infoCache.clear();
    bypassCache.clear();

    auto tags = presetCategoryNames();
    tags.addArray (presetInstrumentNames());
    for (const auto& tag : tags)
        appendFolder (juce::String (PresetStoreNames::factoryFolder) + "/" + tag);

    appendFolder (PresetStoreNames::userFolder);

    const auto root = PresetLocation::root();
    if (root != juce::File() && root.isDirectory())
    {
        for (const auto& item : juce::RangedDirectoryIterator (root, false, "*", juce::File::findDirectories))
        {
            const auto folderName = item.getFile().getFileName();
            if (! isNonPackFolderName (folderName))
                appendFolder (folderName);
        }
    }

    const auto folder = currentFolder.get();
    const auto name = currentName.get();
    currentIndex = -1;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        if (entries[i].folder == folder && entries[i].name == name)
        {
            currentIndex = (int) i;
            break;
        }
    }
}

bool PresetManager::loadPreset (const juce::String& folder, const juce::String& name)
{
    // A foreign document (an engine preset, anything else) would replace the parameter tree with a
    // tree the host restore refuses: such files are not loaded at all.
    const auto xml = PresetFile::read (getPresetFile (folder, name));
    if (xml == nullptr || ! PresetFile::hasStateRoot (*xml))
        return false;

    auto* processor = dynamic_cast<QuarnelleAudioProcessor*> (&apvts.processor);

    // What a preset never changes, and what the user has locked.
    const auto bypass = keep (apvts, ParamID::bypass);
    const auto key = keep (apvts, ParamID::harmKey);
    const auto scale = keep (apvts, ParamID::harmScale);
    std::array<bool, 12> toggles {};
    std::vector<KeptValue> locked;
    if (processor != nullptr)
    {
        for (size_t i = 0; i < toggles.size(); ++i)
            toggles[i] = processor->harmScaleToggles[i];
        for (int group = 0; group < EditorFields::numLockGroups; ++group)
            if (processor->groupLocks[(size_t) group])
                for (const auto* id : lockGroupParameters[group])
                    if (id != nullptr && apvts.getParameter (id) != nullptr)
                        locked.push_back (keep (apvts, id));
    }

    juce::XmlElement stateXml (*xml);
    for (const auto* attribute : presetOnlyAttributes)
        stateXml.removeAttribute (attribute);

    const auto state = ParameterState::makeCleanState (juce::ValueTree::fromXml (stateXml), apvts);

    // The tree is replaced and its extras applied as one step against a host saving or restoring on
    // another thread; the folder rescan stays outside, so a host save never waits on the disk.
    {
        juce::CriticalSection noProcessorLock;
        const juce::ScopedLock stateLock (processor != nullptr ? processor->getStateLock() : noProcessorLock);
        apvts.replaceState (state);

        if (bypass.parameter != nullptr)
            bypass.parameter->setValueNotifyingHost (bypass.value > 0.5f ? 1.0f : 0.0f);
        restore (key);
        restore (scale);

        if (processor != nullptr)
        {
            for (size_t i = 0; i < toggles.size(); ++i)
                processor->harmScaleToggles[i] = toggles[i];
            processor->resonatorKeySignature = -1;
        }

        for (const auto& kept : locked)
            restore (kept);

        if (processor != nullptr)
        {
            processor->applyStateTree (state, true);
            processor->feedbackEqVersion.fetch_add (1);
        }
    }

    currentFolder = folder;
    currentName = name;
    rescan();
    // The engine order, the chain order, the EQ and the chop steps are no parameters: without this a
    // host would not count the project as changed.
    if (processor != nullptr)
        processor->notifyHostOfStateChange();
    return true;
}

bool PresetManager::loadStep (int step)
{
    rescan();
    const auto n = (int) entries.size();
    const auto start = currentIndex;
    // With no current entry the step back lands on the last one, mirroring the step forward.
    auto index = start < 0 ? (step > 0 ? -1 : n) : start;

    // A broken or foreign file must not trap the buttons: go on past it, at most once round.
    for (int tried = 0; tried < n; ++tried)
    {
        index = (index + step + n) % n;
        const auto entry = entries[(size_t) index];
        if (loadPreset (entry.folder, entry.name))
            return true;
    }
    currentIndex = start;
    return false;
}

bool PresetManager::loadNext()
{
    return loadStep (1);
}

bool PresetManager::loadPrevious()
{
    return loadStep (-1);
}
