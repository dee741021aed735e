/*
 * Turns dropped paths into a plan of copies without writing anything. planDrop sorts each path
 * into a folder, a single preset file or a skipped name. A folder goes through addPack, which
 * files its presets under one pack folder whatever their kind. A single file goes through addFile,
 * which picks the folder from the XML root tag. defaultTarget and numberedStem later turn an item
 * into a path or a free name. The drag functions look only at names and folder listings, so a
 * caption can count files that planning then skips.
 */
#include "presets/PresetDropPlan.h"

#include "presets/EnginePresetStore.h"
#include "presets/PresetFileFormat.h"
#include "presets/PresetLocation.h"
#include "presets/PresetStoreNames.h"
#include "presets/PresetTags.h"
#include "processor/PresetPaths.h"

#include <cstring>

namespace PresetImport
{
namespace
{
// Shared by the folder table and addFile, so the folder choice and the diffusion renaming depend
// on the same tag.
constexpr const char* diffusionRoot = "DiffusionPreset";
constexpr const char* diffusionTag = " [DIFFUSION]";

// A host hands us absolute paths; anything else would make juce::File guess a location.
juce::File droppedFile (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

// The name before ".qnpreset"; juce::File would keep ".qnpreset" whole as a hidden file's name.
juce::String presetStem (const juce::File& file)
{
    // Cuts by length without comparing, so callers pass only names that isPresetFileName accepts.
    // "Pad.QNPRESET" gives "Pad", and a bare ".qnpreset" gives an empty stem, which the callers
    // skip.
    return file.getFileName().dropLastCharacters ((int) std::strlen (PresetStoreNames::extension));
}

juce::String droppedName (const juce::String& path)
{
    // A path that was refused has no File to take a name from, so it is reported as it came.
    const auto file = droppedFile (path);
    return file == juce::File() ? path : file.getFileName();
}

// Never into the root itself, the factory set, the user's presets or an engine store, also not
// through a link that leads there.
bool isReservedLocation (const juce::File& folder, const juce::File& presetRoot)
{
    if (PresetFile::isSameFile (folder, presetRoot))
        return true;
    auto reserved = presetStageNames();
    reserved.add (PresetStoreNames::factoryFolder);
    reserved.add (PresetStoreNames::userFolder);
    // Compares files, not names, so a folder that differs only in letter case is also caught where
    // the file system ignores case.
    for (const auto& name : reserved)
        if (PresetFile::isSameFile (folder, presetRoot.getChildFile (name)))
            return true;
    return false;
}

juce::String packFolderFor (const juce::File& directory, const juce::File& presetRoot)
{
    auto name = makePackFolderName (directory.getFileName());
    if (name.isEmpty())
        return {};
    // The first name is dropped when it cannot be a folder below the root, when it is the dropped
    // folder itself (a pack dragged out of the preset root), or when it is reserved. Dropping a
    // folder called "User Presets" therefore asks for "User Presets (Pack)". An empty result makes
    // addPack skip the folder.
    const auto folder = PresetLocation::folderDirectory (presetRoot, name);
    if (folder == juce::File() || PresetFile::isSameFile (folder, directory) || isReservedLocation (folder, presetRoot))
        name = makePackFolderName (directory.getFileName() + " (Pack)");
    return name;
}

void addPack (Plan& plan, const juce::File& directory, const juce::Array<juce::File>& files, const juce::File& presetRoot)
{
    const auto folder = packFolderFor (directory, presetRoot);
    if (folder.isEmpty())
    {
        // The whole folder is reported once under its own name, not file by file.
        plan.skipped.add (directory.getFileName());
        return;
    }

    // With several folders in one drop, the last one that gets a name wins here.
    plan.packName = folder;
    for (const auto& file : files)
    {
        // Any root tag is accepted inside a pack. It is kept in the item so the copy can be
        // checked against it, and the last flag stays false, so a diffusion file in a pack is
        // copied with its inside name unchanged.
        const auto xml = PresetFile::read (file);
        const auto stem = PresetPaths::sanitiseName (presetStem (file));
        if (xml == nullptr || stem.isEmpty())
            plan.skipped.add (file.getFileName());
        else
            plan.items.push_back ({ file, folder, stem, xml->getTagName(), true, false });
    }
}

void addFile (Plan& plan, const juce::File& file)
{
    const auto xml = PresetFile::read (file);
    // An unreadable file and an unknown root both give an empty folder, so past the check below
    // xml is never null.
    const auto folder = xml != nullptr ? detectPresetFolder (*xml) : juce::String();
    if (folder.isEmpty())
    {
        plan.skipped.add (file.getFileName());
        return;
    }

    const bool diffusion = xml->getTagName() == diffusionRoot;
    auto stem = PresetPaths::sanitiseName (presetStem (file));
    if (diffusion)
    {
        // Filed the way the diffusion page names its own files, from the name it shows.
        auto name = PresetPaths::sanitiseName (xml->getStringAttribute ("presetName").trim());
        // A missing or blank inside name falls back to the file name without its engine tag.
        if (name.isEmpty())
            name = PresetPaths::sanitiseName (stripEngineTag (presetStem (file)).trim());
        // "Pad" becomes "Pad [DIFFUSION]". An empty name stays empty, because the tag alone would
        // otherwise pass the check below as a valid stem.
        stem = name.isEmpty() ? juce::String() : name + diffusionTag;
    }

    if (stem.isEmpty())
        plan.skipped.add (file.getFileName());
    else
        plan.items.push_back ({ file, folder, stem, xml->getTagName(), false, diffusion });
}
} // namespace

bool isPresetFileName (const juce::File& file)
{
    return file.getFileName().endsWithIgnoreCase (PresetStoreNames::extension);
}

juce::Array<juce::File> presetFilesIn (const juce::File& folder)
{
    juce::Array<juce::File> files;
    // The letter case rule comes from isPresetFileName, not from the wildcard, so "Pad.QNPRESET"
    // is found on every platform.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
        if (isPresetFileName (entry.getFile()))
            files.add (entry.getFile());
    // Directory order is not defined. Sorting fixes which of two clashing files comes first and so
    // which one gets a number.
    files.sort();
    return files;
}

bool isInterestedInFileDrag (const juce::StringArray& files)
{
    for (const auto& path : files)
    {
        const auto file = droppedFile (path);
        if (file == juce::File())
            continue;
        // Stops at the first match and opens no preset, which keeps the test cheap while a drag
        // hovers.
        if (file.isDirectory() ? ! presetFilesIn (file).isEmpty() : isPresetFileName (file))
            return true;
    }
    return false;
}

juce::String dropCaption (const juce::StringArray& files)
{
    int count = 0;
    bool pack = false;
    for (const auto& path : files)
    {
        const auto file = droppedFile (path);
        if (file == juce::File())
            continue;
        if (file.isDirectory())
        {
            // A folder without presets adds nothing and does not turn the caption into a pack.
            // Three presets in a folder plus one loose file read "INSTALL PACK  -  4 PRESETS".
            const auto inside = presetFilesIn (file).size();
            count += inside;
            pack = pack || inside > 0;
        }
        else if (isPresetFileName (file))
        {
            ++count;
        }
    }

    if (pack)
        return "INSTALL PACK  -  " + juce::String (count) + " PRESETS";
    return "IMPORT  -  " + juce::String (count) + (count == 1 ? " PRESET" : " PRESETS");
}

juce::String detectPresetFolder (const juce::XmlElement& root)
{
    static const std::pair<const char*, const char*> folders[] = {
        { "PARAMETERS", PresetStoreNames::userFolder },
        { "DelayPreset", "Delay" },
        { "TexturePreset", "Texture" },
        { "HarmonicPreset", "Harmonic" },
        { "MoodPreset", "Mood" },
        { "ChopPreset", "Chop" },
        { diffusionRoot, "Diffusion" },
    };
    // The tag must match exactly, including letter case. An empty result means the file is not
    // imported on its own.
    for (const auto& [tag, folder] : folders)
        if (root.getTagName() == tag)
            return folder;
    return {};
}

juce::String detectPresetFolder (const juce::File& file)
{
    const auto xml = PresetFile::read (file);
    return xml != nullptr ? detectPresetFolder (*xml) : juce::String();
}

Plan planDrop (const juce::StringArray& files, const juce::File& presetRoot)
{
    Plan plan;
    for (const auto& path : files)
    {
        const auto file = droppedFile (path);
        // The folder test comes before the name test, so a directory called "Set.qnpreset" is
        // planned as a pack and not read as a file.
        if (file != juce::File() && file.isDirectory())
        {
            const auto inside = presetFilesIn (file);
            if (inside.isEmpty())
                plan.skipped.add (file.getFileName());
            else
                addPack (plan, file, inside, presetRoot);
        }
        else if (file != juce::File() && isPresetFileName (file))
        {
            addFile (plan, file);
        }
        else
        {
            plan.skipped.add (droppedName (path));
        }
    }
    return plan;
}

juce::File defaultTarget (const Item& item, const juce::File& presetRoot)
{
    // An empty directory from the inner call passes through presetFileIn as an empty File, so one
    // check by the caller covers both a bad folder and a bad stem.
    return PresetLocation::presetFileIn (PresetLocation::folderDirectory (presetRoot, item.folder), item.stem);
}

juce::String numberedStem (const juce::String& stem, int number)
{
    const auto suffix = " (" + juce::String (number) + ")";
    const auto base = stripEngineTag (stem);
    if (base == stem)
        return PresetPaths::withSuffix (stem, suffix);
    // The number goes between name and tag: "Pad [DELAY]" with 2 splits into "Pad" and "[DELAY]"
    // and becomes "Pad (2) [DELAY]". Searching for the last bracket leaves earlier brackets in the
    // name alone.
    return PresetPaths::withSuffix (base, suffix) + " " + stem.substring (stem.lastIndexOfChar ('['));
}
} // namespace PresetImport
