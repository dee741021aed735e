/*
 * Turns typed names into writes of user presets through a PresetManager and reports each result as
 * an outcome with the cleaned name. Saving and renaming clean the name first and stop if nothing
 * is left. Overwriting the current preset is a save under its own name.
 */
#include "presets/UserPresetWrites.h"

#include "presets/PresetFileFormat.h"
#include "presets/PresetManager.h"
#include "presets/PresetStoreNames.h"
#include "processor/PresetPaths.h"

namespace user_preset_writes
{
juce::String cleanName (const juce::String& typed)
{
    return PresetPaths::sanitiseName (typed);
}

bool exists (const PresetManager& manager, const juce::String& cleanedName)
{
    const auto file = manager.getPresetFile (PresetStoreNames::userFolder, cleanedName);
    return file != juce::File() && file.existsAsFile();
}

Result saveAs (PresetManager& manager, const juce::String& typedName)
{
    const auto name = cleanName (typedName);
    if (name.isEmpty())
        return { Outcome::emptyName, name };
    const bool saved = manager.quickSavePreset (PresetStoreNames::userFolder, name);
    return { saved ? Outcome::written : Outcome::failed, name };
}

Result overwriteCurrent (PresetManager& manager)
{
    const auto name = manager.currentName.get();
    // Stops a factory or pack preset from being saved into the user folder by an overwrite.
    if (manager.currentFolder.get() != PresetStoreNames::userFolder || name.isEmpty())
        return { Outcome::missing, name };
    return saveAs (manager, name);
}

Result rename (PresetManager& manager, const juce::String& oldName, const juce::String& typedNewName)
{
    const juce::String folder (PresetStoreNames::userFolder);
    const auto name = cleanName (typedNewName);
    if (name.isEmpty())
        return { Outcome::emptyName, name };
    // The comparison respects letter case, so "Pad" to "pad" goes on as a rename.
    if (name == oldName)
        return { Outcome::unchanged, name };

    const auto oldFile = manager.getPresetFile (folder, oldName);
    if (oldFile == juce::File() || ! oldFile.existsAsFile())
        return { Outcome::missing, name };

    // The same file under another letter case is a rename the manager does in place. Only a preset
    // file takes the name: anything else in its place makes the write fail, which is said as such.
    const auto newFile = manager.getPresetFile (folder, name);
    // A differently cased name may find the old file itself, which must not count as taken.
    if (newFile.existsAsFile() && ! PresetFile::isSameFile (oldFile, newFile))
        return { Outcome::nameTaken, name };

    // updatePresetInfo overwrites author and description, so the stored ones are fetched under the
    // old name and passed back in.
    const auto info = manager.getPresetInfo (folder, oldName);
    const bool renamed = manager.updatePresetInfo (folder, oldName, name, info.author, info.description);
    return { renamed ? Outcome::written : Outcome::failed, name };
}
} // namespace user_preset_writes
