/*
 * Renames, counts and deletes pack folders directly below a preset root. rename cleans and checks
 * the typed name before touching the disk, then moves the folder, and describe turns its outcome
 * into a message. For a delete, countContents gathers the numbers that deleteQuestion puts to the
 * user, and deletePack does the removal. These are separate calls, so the counts describe the
 * folder as it was when counted.
 */
#include "presets/PackFolderWrites.h"

#include "presets/PresetFileFormat.h"
#include "presets/PresetStoreNames.h"
#include "presets/PresetTags.h"
#include "processor/PresetPaths.h"

namespace pack_folder_writes
{
namespace
{
// Another entry of the root than the pack itself whose name matches in any letter case.
bool nameTakenInRoot (const juce::File& root, const juce::File& pack, const juce::String& name)
{
    // Compares without letter case because some file systems treat "Drums" and "drums" as one
    // name. The pack itself is skipped, or changing only its case would be refused.
    for (const auto& child : root.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        if (child.getFileName().equalsIgnoreCase (name) && ! PresetFile::isSameFile (child, pack))
            return true;
    return false;
}

// moveFileTo deletes an existing target first: only ever move onto a name nothing holds.
bool moveOntoFreeName (const juce::File& from, const juce::File& to)
{
    // The separate link test catches a link whose target is gone, which exists() reports as
    // absent.
    return ! to.exists() && ! to.isSymbolicLink() && from.moveFileTo (to);
}

juce::String plural (int count, const char* one, const char* many)
{
    return juce::String (count) + " " + (count == 1 ? one : many);
}

void countInto (const juce::File& folder, Contents& contents)
{
    for (const auto& child : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
    {
        // A link to a folder lands here too and counts as one other file. Descending into it would
        // count things a delete leaves alone, and could loop.
        if (child.isSymbolicLink() || ! child.isDirectory())
        {
            if (! child.isSymbolicLink() && child.hasFileExtension (PresetStoreNames::extension))
                ++contents.presets;
            else
                ++contents.otherFiles;
            continue;
        }
        ++contents.folders;
        countInto (child, contents);
    }
}
} // namespace

RenameResult rename (const juce::File& root, const juce::String& packName, const juce::String& typedNewName)
{
    if (typedNewName.trim().isEmpty())
        return { RenameOutcome::unchanged, {} };
    const auto name = PresetPaths::sanitiseName (typedNewName);
    // Checked before cleaning as well: the cleaner turns "../x" into "..x" and "/.x" into ".x".
    if (typedNewName.trim().startsWithChar ('.') || name.startsWithChar ('.'))
        return { RenameOutcome::hidden, name };
    if (name.isEmpty())
        return { RenameOutcome::unusable, name };
    // Tested before the reserved names and the disk, so keeping the present name is a quiet no-op.
    if (name == packName)
        return { RenameOutcome::unchanged, name };
    if (isReservedPresetFolderName (name))
        return { RenameOutcome::reserved, name };

    const auto pack = root.getChildFile (packName);
    // An empty packName would make pack the root itself, and the whole preset folder would be
    // moved.
    if (packName.isEmpty() || ! pack.isDirectory())
        return { RenameOutcome::missing, name };
    if (nameTakenInRoot (root, pack, name))
        return { RenameOutcome::taken, name };

    const auto target = root.getChildFile (name);
    // The names differ by more than case here, so a single move is enough.
    if (! name.equalsIgnoreCase (packName))
        return { moveOntoFreeName (pack, target) ? RenameOutcome::renamed : RenameOutcome::failed, name };

    // For "drums" to "Drums", a file system that ignores case sees the target as already there,
    // and moveOntoFreeName would refuse it. Stepping aside to a free name first clears the way.
    const auto temporary = root.getNonexistentChildFile (".renaming-" + name, {}, false);
    if (! moveOntoFreeName (pack, temporary))
        return { RenameOutcome::failed, name };
    if (moveOntoFreeName (temporary, target))
        return { RenameOutcome::renamed, name };
    // The second move failed, so the pack is moved back from its temporary name to the old one.
    temporary.moveFileTo (pack);
    return { RenameOutcome::failed, name };
}

juce::String describe (const RenameResult& result)
{
    const auto quoted = "\"" + result.name + "\"";
    switch (result.outcome)
    {
        case RenameOutcome::unusable: return "That name has nothing a folder name can keep.";
        case RenameOutcome::hidden: return "A pack name cannot begin with \".\": the pack would be hidden.";
        case RenameOutcome::reserved: return quoted + " is kept for Quarnelle's own folders.";
        case RenameOutcome::taken: return "The preset folder already holds something named " + quoted + ".";
        case RenameOutcome::missing: return "The pack folder is not there any more.";
        case RenameOutcome::failed: return "The pack could not be renamed to " + quoted + ". It is as it was.";
        // Neither outcome needs a message, so both fall through to the empty string.
        case RenameOutcome::renamed:
        case RenameOutcome::unchanged: break;
    }
    return {};
}

Contents countContents (const juce::File& packFolder)
{
    Contents contents;
    // A pack that is itself a link reports zero for everything, since its contents lie elsewhere.
    if (packFolder.isDirectory() && ! packFolder.isSymbolicLink())
        countInto (packFolder, contents);
    return contents;
}

juce::String deleteQuestion (const juce::String& packName, const Contents& contents)
{
    juce::StringArray parts;
    // Presets are named even at zero, so the list has at least one part; the other kinds appear
    // only when present.
    parts.add (plural (contents.presets, "preset", "presets"));
    if (contents.otherFiles > 0)
        parts.add (plural (contents.otherFiles, "other file", "other files"));
    if (contents.folders > 0)
        parts.add (plural (contents.folders, "folder", "folders"));

    // Joins with commas and a final "and": "12 presets, 3 other files and 2 folders".
    auto listed = parts[0];
    for (int i = 1; i < parts.size(); ++i)
        listed += (i == parts.size() - 1 ? " and " : ", ") + parts[i];
    return "Delete \"" + packName + "\" and the " + listed + " inside it?\nThis cannot be undone.";
}

bool deletePack (const juce::File& packFolder)
{
    // An empty File does not exist either, so without this test it would pass below as already
    // deleted.
    if (packFolder == juce::File())
        return false;
    // Looks again after deleting, so success means the folder is really gone.
    return ! packFolder.exists() || (packFolder.deleteRecursively (false) && ! packFolder.exists());
}
} // namespace pack_folder_writes
