// Everything the master preset manager writes or deletes. Typed names and folders are cleaned into
// safe file names; every write goes through a temporary file, and a failed write changes nothing.
#include "presets/PresetManager.h"

#include "presets/PresetFileFormat.h"
#include "presets/PresetLocation.h"
#include "processor/PresetPaths.h"
#include "processor/QuarnelleAudioProcessor.h"

namespace
{
// Milliseconds since 1970 as decimal text, the form getPresetInfo turns back into a number.
juce::String nowMs()
{
    return juce::String (juce::Time::currentTimeMillis());
}

// Creating a folder that already exists succeeds, so this also serves overwrites. If the folder
// cannot be made, the write is not tried.
bool writeCreatingFolder (const juce::XmlElement& xml, const juce::File& file)
{
    return file.getParentDirectory().createDirectory() && PresetFile::write (xml, file);
}
} // namespace

// Shared by both kinds of save. It captures the live state as XML, stamps the preset attributes on
// it, writes the file, and only then moves the current preset and rescans.
bool PresetManager::saveCurrentState (const juce::String& folder, const juce::String& name, Metadata metadata,
                                      const juce::String& author, const juce::String& description)
{
    const auto cleanFolder = PresetPaths::sanitiseFolder (folder);
    const auto cleanName = PresetPaths::sanitiseName (name);
    const auto file = getPresetFile (cleanFolder, cleanName);
    if (file == juce::File())
        return false;

    std::unique_ptr<juce::XmlElement> xml;
    if (auto* processor = dynamic_cast<QuarnelleAudioProcessor*> (&apvts.processor))
    {
        // A consistent copy while a host may be restoring state on another thread.
        const juce::ScopedLock lock (processor->getStateLock());
        // The extra state goes into the copy, not the live tree. The lock ends with this block, so
        // it is not held during the file write below.
        auto state = apvts.copyState();
        processor->writeExtraState (state);
        xml = state.createXml();
    }
    else
    {
        xml = apvts.copyState().createXml();
    }

    if (xml == nullptr)
        return false;

    xml->setAttribute ("presetName", cleanName);
    xml->setAttribute ("presetFolder", cleanFolder);
    // Asked before the write, so overwriting a marked preset keeps its mark; afterwards the old
    // file would be gone.
    xml->setAttribute ("presetFavorite", isFavourite (cleanFolder, cleanName) ? "1" : "0");
    // A name-only save leaves these four attributes as the copied state carries them, and further
    // down leaves currentAuthor alone, so the empty author and description it passes are not
    // stored.
    if (metadata == Metadata::full)
    {
        xml->setAttribute ("presetAuthor", author);
        xml->setAttribute ("presetDescription", description);
        xml->setAttribute ("presetDate", nowMs());
        xml->setAttribute ("presetPack", juce::String());
    }

    if (! writeCreatingFolder (*xml, file))
        return false;

    if (metadata == Metadata::full)
        currentAuthor = author;
    currentFolder = cleanFolder;
    currentName = cleanName;
    rescan();
    return true;
}

bool PresetManager::savePreset (const juce::String& folder, const juce::String& name, const juce::String& author,
                                const juce::String& description)
{
    return saveCurrentState (folder, name, Metadata::full, author, description);
}

bool PresetManager::quickSavePreset (const juce::String& folder, const juce::String& name)
{
    return saveCurrentState (folder, name, Metadata::nameOnly, {}, {});
}

// Edits the XML already on disk instead of capturing the live state, so the preset's stored sound
// stays the same whatever is playing.
bool PresetManager::updatePresetInfo (const juce::String& folder, const juce::String& oldName,
                                      const juce::String& newName, const juce::String& author,
                                      const juce::String& description)
{
    const auto oldFile = getPresetFile (folder, oldName);
    const auto xml = PresetFile::read (oldFile);
    if (xml == nullptr || ! PresetFile::hasStateRoot (*xml))
        return false;

    const auto targetName = PresetPaths::sanitiseName (newName);
    const auto newFile = getPresetFile (folder, targetName);
    if (newFile == juce::File())
        return false;

    // Decides whether the current preset follows the rename; editing another preset leaves the
    // current folder and name as they are.
    const bool wasCurrent = currentFolder == folder && currentName == oldName;

    xml->setAttribute ("presetName", targetName);
    xml->setAttribute ("presetFolder", folder);
    xml->setAttribute ("presetAuthor", author);
    xml->setAttribute ("presetDescription", description);
    // Only filled in when absent, so editing the details keeps the date of the original save.
    if (! xml->hasAttribute ("presetDate"))
        xml->setAttribute ("presetDate", nowMs());
    if (! xml->hasAttribute ("presetPack"))
        xml->setAttribute ("presetPack", juce::String());

    bool written = false;
    // An unchanged name is rewritten in place. An existing target is accepted only if it is the
    // old file itself, as with "Pad" to "pad" where the file system ignores letter case. Otherwise
    // the new file is written first and the old one deleted after, so a failed write still leaves
    // the old preset.
    if (targetName == oldName)
        written = PresetFile::write (*xml, oldFile);
    else if (newFile.exists())
        written = PresetFile::isSameFile (oldFile, newFile) && PresetFile::replaceUnderNewCase (*xml, oldFile, newFile);
    else if (PresetFile::write (*xml, newFile))
    {
        oldFile.deleteFile(); // should this fail, a leftover copy loses nothing
        written = true;
    }

    if (! written)
        return false;

    currentAuthor = author;
    if (wasCurrent)
    {
        currentFolder = folder;
        currentName = targetName;
    }
    rescan();
    return true;
}

PresetRemoval PresetManager::deletePreset (const juce::String& folder, const juce::String& name)
{
    // An empty File, from names that cannot name a preset, comes back as kept, because
    // removePresetFile first tests for an existing file.
    const auto removal = removePresetFile (getPresetFile (folder, name));
    rescan();
    return removal;
}

bool PresetManager::toggleFavourite (const juce::String& folder, const juce::String& name)
{
    const auto file = getPresetFile (folder, name);
    const auto xml = PresetFile::read (file);
    if (xml == nullptr || ! PresetFile::hasStateRoot (*xml))
        return false;

    // The mark is flipped from the file, not from the cache. A file without the attribute counts
    // as unmarked and becomes 1.
    const bool favourite = ! xml->getBoolAttribute ("presetFavorite");
    xml->setAttribute ("presetFavorite", favourite ? 1 : 0);
    if (! PresetFile::write (*xml, file))
        return false;

    // Updated only after the write succeeded, so a failed write leaves the cached mark alone. This
    // one entry is replaced in place of a rescan.
    favouriteCache[makePresetKey (folder, name)] = favourite;
    return true;
}
