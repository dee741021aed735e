#pragma once

#include "ui/library/DiffusionLibrary.h"

// The diffusion name box's decisions, apart from its text field and drawing. A name matching
// another filled slot's name, ignoring case, is confirmed first ("OVERWRITE?"), for a save and
// for a rename alike, so that no two slots share one file.
namespace DiffusionNameBox
{
inline constexpr int maxNameLength = 14;

struct State
{
    bool open = false;
    bool overwritePending = false;
    juce::String pendingName;
    int overwriteSlot = -1;
    int renameSlot = -1; // -1: saving a new preset
};

// Opens the box for renaming a slot, or for saving with -1.
void open (State&, int renameSlot);
void close (State&);

// The field's first text: the renamed slot's name, the current user preset's, the first empty
// slot's "USR nn", or "PRESET" when all 64 are filled.
juce::String initialText (const DiffusionUserSlots&, const DiffusionCurrent&, int renameSlot);

// The name a typed text gives: trimmed, cleaned into a safe file name, at most 14 characters.
juce::String cleanName (const juce::String& typed);

enum class Outcome
{
    closed,        // nothing saved (empty name, all slots full, nothing to rename)
    unusable,      // a typed name of which cleaning left nothing: the box stays open
    failed,        // the files could not be written: slots as before, the box stays open
    askOverwrite,  // the box stays open asking; the field is hidden
    saved,         // slot holds the captured values now and is current; the caller saves
    renamed,       // slot has the new name; the caller saves and moves the favourite
    unchanged      // a rename to the slot's own name: the box closes, nothing to write
};

struct Result
{
    Outcome outcome = Outcome::closed;
    int slot = -1;
    juce::String oldName; // display name before a rename, for the favourite
    juce::String name;
};

// One press of the confirm button or Return. Applies the change to the slots and the current
// preset (a rename confirmed over another slot empties that slot) and closes the box unless it
// asks. captured holds the page's values for a save.
Result commit (State&, DiffusionUserSlots&, DiffusionCurrent&, const juce::String& typed, const DiffusionUserSlot& captured);
} // namespace DiffusionNameBox
