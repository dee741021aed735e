#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <utility>

// The save and rename box of the store-backed engine libraries (MOOD/CHOP and its family), apart
// from its text field and drawing. A name whose file exists is confirmed in a second press.
namespace PresetNameBoxLogic
{
enum class Mode
{
    save,
    rename
};

// The typed text as a preset name: trimmed and cleaned into a safe file name, the form the store
// files it under, so that the overwrite check, the store and the favourite all see one name.
juce::String cleanName (const juce::String& typed);

// What a box says on the library's tip when it stays open: a typed name of which cleaning left
// nothing, or a store that could not write (title, text).
std::pair<juce::String, juce::String> unusableNameTip (const juce::String& typed);
std::pair<juce::String, juce::String> saveFailedTip (const juce::String& name);
std::pair<juce::String, juce::String> renameFailedTip (const juce::String& oldName, const juce::String& name);

// SAVE starts with the current user preset's name, else empty.
juce::String saveInitialText (int factoryCount, const juce::StringArray& userNames, int currentIndex);

// The user preset a rename acts on: an empty request means the current entry's; "" when that is
// not a user preset or the name is not in the list (nothing opens).
juce::String renameTarget (const juce::String& requested, int factoryCount, const juce::StringArray& userNames,
                           int currentIndex);

enum class Action
{
    none,         // empty name: the box stays open
    askOverwrite, // the box asks "OVERWRITE?" about the name
    save,         // store.savePreset (name)
    rename,       // store.renamePreset (oldName, name); on success move the favourite
    failed        // the store could not write: nothing changed, the box stays open and says so
};

struct Decision
{
    Action action = Action::none;
    juce::String name;
};

// One press of the confirm button or Return. fileExists tells whether the store already holds a
// preset file of that name. While the box asks, pass the pending name it asks about.
Decision decide (Mode, const juce::String& oldName, const juce::String& typed, bool overwritePending,
                 const std::function<bool (const juce::String&)>& fileExists);

struct Selection
{
    int currentIndex = 0;
    int tab = 0;
    int scrollOffset = 0;
    juce::String processorName; // the mode's current preset name to set; empty: leave it
};

// Where the library lands once the store acted and the user names were re-read. A rename of a
// preset other than the current one keeps the selection (following the processor's name) and
// the tab; a save, or a rename of the current one, selects the name on the "User" tab at the top.
// renamedOther is judged on the names before the store acted (isCurrentUserPreset).
Selection afterCommit (const Selection& before, bool renamedOther, int factoryCount,
                       const juce::StringArray& userNamesAfter, const juce::String& name,
                       const juce::String& processorName);

bool isCurrentUserPreset (int factoryCount, const juce::StringArray& userNames, int currentIndex, const juce::String& name);
} // namespace PresetNameBoxLogic
