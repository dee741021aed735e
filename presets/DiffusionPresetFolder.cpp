/*
 * Mirrors the slot array to files and back. A read parses each file into a copy of the next free
 * slot and commits the copy once it has a name of its own; a write saves the filled slots, then
 * clears away known files it did not write again. The two meet in DiffusionFolderFiles: the read
 * fills its list, the write compares against it and replaces it, so a write needs the object that
 * the last read or write left behind.
 */
#include "presets/DiffusionPresetFolder.h"

#include "presets/PresetFileFormat.h"
#include "presets/PresetStoreNames.h"
#include "presets/PresetTrash.h"
#include "processor/PresetPaths.h"
#include "presets/DiffusionPresetFile.h"

namespace
{
juce::Array<juce::File> presetFilesIn (const juce::File& folder)
{
    if (folder == juce::File() || ! folder.isDirectory())
        return {};
    auto files = folder.findChildFiles (juce::File::findFiles, false, juce::String ("*") + PresetStoreNames::extension);
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b) {
        // Names alike but for case come in a fixed order, so the slots don't depend on the listing.
        const auto order = a.getFullPathName().compareIgnoreCase (b.getFullPathName());
        return order != 0 ? order < 0 : a.getFullPathName().compare (b.getFullPathName()) < 0;
    });
    return files;
}

bool containsSameFile (const juce::Array<juce::File>& files, const juce::File& file)
{
    for (const auto& f : files)
        if (PresetFile::isSameFile (f, file))
            return true;
    return false;
}

// With "Hall" taken, a file "Hall copy [DIFFUSION]" holding the name "Hall" becomes "Hall copy";
// if that is taken too, "Hall copy (2)". Empty when the stem cleans to nothing.
juce::String freeName (const juce::StringArray& taken, const juce::String& preferred, const juce::String& stem)
{
    if (! taken.contains (preferred, true))
        return preferred;
    const auto base = PresetPaths::sanitiseName (diffusionPresetNameFromFileName (stem));
    if (base.isEmpty())
        return {};
    auto name = base;
    for (int n = 2; taken.contains (name, true); ++n)
        name = PresetPaths::withSuffix (base, " (" + juce::String (n) + ")");
    return name;
}

bool writeOne (const juce::XmlElement& xml, const juce::File& file, const juce::Array<juce::File>& known)
{
    // Saved again under a new letter case on a file system that ignores case: rename, don't rewrite
    // under the old spelling.
    for (const auto& old : known)
        if (old.getFullPathName() != file.getFullPathName() && old.existsAsFile() && PresetFile::isSameFile (old, file))
            return PresetFile::replaceUnderNewCase (xml, old, file);
    return PresetFile::write (xml, file);
}
} // namespace

DiffusionReadResult readDiffusionPresets (const juce::File& folder, DiffusionUserSlots& slots, DiffusionFolderFiles& files)
{
    for (auto& slot : slots)
    {
        slot.filled = false;
        slot.name.clear();
    }
    files.known.clear();

    DiffusionReadResult result;
    juce::StringArray taken;
    for (const auto& file : presetFilesIn (folder))
    {
        const auto xml = PresetFile::read (file);
        if (xml == nullptr)
            continue;

        // Once the slots are full, files are still parsed into a throwaway slot, so notListed
        // counts real presets and not whatever else has the extension.
        auto candidate = result.loaded < DiffusionSlots::count ? slots[(size_t) result.loaded] : DiffusionUserSlot();
        const auto stem = file.getFileNameWithoutExtension();
        if (! DiffusionPresetFile::fromXml (*xml, stem, candidate))
            continue;
        if (result.loaded >= DiffusionSlots::count)
        {
            ++result.notListed;
            continue;
        }

        // An imported copy keeps the name inside it; two slots of one name would share one file.
        candidate.name = freeName (taken, candidate.name, stem);
        // The slot index has not moved yet, so the next file gets this slot, and the skipped file
        // stays unknown to later writes.
        if (candidate.name.isEmpty())
            continue;

        taken.add (candidate.name);
        files.known.add (file);
        slots[(size_t) result.loaded++] = candidate;
    }
    return result;
}

DiffusionWriteResult writeDiffusionPresets (const juce::File& folder, const DiffusionUserSlots& slots, DiffusionFolderFiles& files,
                                            DiffusionDropped dropped)
{
    DiffusionWriteResult result;
    juce::Array<juce::File> written;
    for (int s = 0; s < DiffusionSlots::count; ++s)
    {
        const auto& slot = slots[(size_t) s];
        if (! slot.filled)
            continue;

        const auto name = diffusionSlotDisplayName (slots, s);
        // Without the folder each filled slot ends up in failed, and nothing is removed.
        const auto file = folder.isDirectory() ? DiffusionPresetFile::fileFor (folder, name) : juce::File();
        // The order matters: a second slot leading to the same file is refused before writeOne
        // could overwrite the first one's preset.
        if (file == juce::File() || containsSameFile (written, file)
            || ! writeOne (*DiffusionPresetFile::toXml (slot, name), file, files.known))
        {
            result.failed.add (name);
            continue;
        }
        written.add (file);
    }

    if (! result.ok())
    {
        // Old and new files both stay known, so the next complete write can still remove the
        // leftovers.
        files.known.addArray (written);
        return result;
    }

    for (const auto& old : files.known)
    {
        if (containsSameFile (written, old))
            continue;
        // Read again just before removal: a file that has vanished or now has another root is left
        // alone.
        const auto xml = PresetFile::read (old);
        if (xml == nullptr || xml->getTagName() != DiffusionPresetFile::rootTag)
            continue;
        if (dropped == DiffusionDropped::erase)
            old.deleteFile();
        else if (removePresetFile (old).erasedForGood())
            result.erased.add (diffusionPresetNameFromFileName (old.getFileNameWithoutExtension()));
    }
    files.known = written;
    return result;
}
