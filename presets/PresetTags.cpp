/*
 * Supplies the fixed folder names and tests other names against them. The tests build on each
 * other: the reserved names are the non-pack names plus categories and instruments, and pack
 * naming uses that wider set.
 */
#include "presets/PresetTags.h"

#include "presets/PresetStoreNames.h"
#include "processor/PresetPaths.h"

juce::StringArray presetCategoryNames()
{
    return { "Echo", "Tape Echo", "Reverb", "Ambient", "Modulation", "Pitch", "Harmonizer", "Drive", "Rhythmic" };
}

juce::StringArray presetInstrumentNames()
{
    return { "Guitar", "Vocals", "Drums", "Synths", "Keys", "Bass" };
}

juce::StringArray presetStageNames()
{
    return { "Delay", "Diffusion", "Texture", "Harmonic", "Mood", "Chop" };
}

// "chop" is true here; "Reverb" is not, though it is reserved.
bool isNonPackFolderName (const juce::String& folderName)
{
    return folderName.equalsIgnoreCase (PresetStoreNames::factoryFolder)
           || folderName.equalsIgnoreCase (PresetStoreNames::userFolder)
           || presetStageNames().contains (folderName, true);
}

bool isReservedPresetFolderName (const juce::String& folderName)
{
    return isNonPackFolderName (folderName) || presetCategoryNames().contains (folderName, true)
           || presetInstrumentNames().contains (folderName, true);
}

juce::String makePackFolderName (const juce::String& droppedName)
{
    const auto name = PresetPaths::sanitiseName (droppedName);
    // A leading dot is refused, as the store's own marker files start with one.
    if (name.isEmpty() || name.startsWithChar ('.'))
        return {};
    // "reverb" becomes "reverb (Pack)".
    return isReservedPresetFolderName (name) ? name + " (Pack)" : name;
}
