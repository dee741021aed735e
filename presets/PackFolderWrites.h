#pragma once

#include <juce_core/juce_core.h>

// The browser's writes to whole pack folders under the preset root. A pack is the user's own data:
// a rename never replaces, hides or moves anything out of the root, and a delete says beforehand
// everything it will remove and never reaches through a link into another folder.
namespace pack_folder_writes
{
enum class RenameOutcome
{
    renamed,
    unchanged,    // nothing typed, or the name it already has; nothing done
    unusable,     // nothing usable was left once cleaned
    hidden,       // would begin with "." and vanish from the browser
    reserved,     // a factory, user, stage, category or instrument folder's name
    taken,        // another file or folder of the root has that name (in any letter case)
    missing,      // the pack folder is gone
    failed        // the move failed; the pack is as it was
};

struct RenameResult
{
    RenameOutcome outcome = RenameOutcome::failed;
    juce::String name; // the cleaned new name
};

// Moves root/packName to root/(cleaned typedNewName). A change of letter case only goes through a
// temporary name, so that a file system that ignores case still sees it.
RenameResult rename (const juce::File& root, const juce::String& packName, const juce::String& typedNewName);

// What to tell the user about a rename; empty for a rename or a silent no-op.
juce::String describe (const RenameResult&);

struct Contents
{
    int presets = 0;    // ".qnpreset" files at any depth
    int otherFiles = 0; // every other file, links included (a link goes, not what it points to)
    int folders = 0;    // sub-folders at any depth
};

// Everything a delete of the folder removes; links are counted, never followed.
Contents countContents (const juce::File& packFolder);

// "Delete \"Name\" and the 12 presets and 3 other files inside it?\nThis cannot be undone."
juce::String deleteQuestion (const juce::String& packName, const Contents&);

// Removes the folder and all below it without following links; false when anything is left
// (a folder already gone counts as deleted).
bool deletePack (const juce::File& packFolder);
} // namespace pack_folder_writes
