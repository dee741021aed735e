/*
 * Holds the rules of the name box as functions without state: cleaning a name, wording the failure
 * tips, finding the user preset meant, deciding what a confirm does and where the selection lands.
 * Entries count the factory presets first, so a user preset's place in its own list is the entry
 * minus factoryCount. decide comes before the store acts, afterCommit once the names have been
 * re-read.
 */
#include "ui/library/PresetNameBoxLogic.h"

#include "processor/PresetPaths.h"
#include "ui/library/MoodPresetLibrary.h"

namespace PresetNameBoxLogic
{
juce::String cleanName (const juce::String& typed)
{
    return PresetPaths::sanitiseName (typed.trim());
}

std::pair<juce::String, juce::String> unusableNameTip (const juce::String& typed)
{
    return { "NAME NOT USABLE", "\"" + typed.trim() + "\" can't be used for a file name. Type another name." };
}

std::pair<juce::String, juce::String> saveFailedTip (const juce::String& name)
{
    return { "SAVE FAILED", "\"" + name + "\" could not be saved. Check that the preset folder is writable." };
}

std::pair<juce::String, juce::String> renameFailedTip (const juce::String& oldName, const juce::String& name)
{
    return { "RENAME FAILED", "\"" + oldName + "\" could not be renamed to \"" + name + "\". It is kept as it was." };
}

bool isCurrentUserPreset (int factoryCount, const juce::StringArray& userNames, int currentIndex, const juce::String& name)
{
    // With 10 factory presets, entry 12 is user name 2, while entry 4 gives -6 and fails the range
    // check before the list is read.
    return juce::isPositiveAndBelow (currentIndex - factoryCount, userNames.size())
           && userNames[currentIndex - factoryCount] == name;
}

juce::String saveInitialText (int factoryCount, const juce::StringArray& userNames, int currentIndex)
{
    return juce::isPositiveAndBelow (currentIndex - factoryCount, userNames.size()) ? userNames[currentIndex - factoryCount]
                                                                                   : juce::String();
}

juce::String renameTarget (const juce::String& requested, int factoryCount, const juce::StringArray& userNames,
                           int currentIndex)
{
    const auto name = requested.isNotEmpty() ? requested : saveInitialText (factoryCount, userNames, currentIndex);
    // An empty name from a factory entry normally matches nothing here, so the result is empty
    // too.
    return userNames.contains (name) ? name : juce::String();
}

Decision decide (Mode mode, const juce::String& oldName, const juce::String& typed, bool overwritePending,
                 const std::function<bool (const juce::String&)>& fileExists)
{
    const auto name = cleanName (typed);
    if (name.isEmpty())
        return {};

    const bool renaming = mode == Mode::rename;
    if (renaming && oldName.isEmpty())
        return { Action::none, name };

    // The store is asked last, and not at all once the question is pending. A rename to its own
    // name goes straight to rename.
    const bool asks = ! overwritePending && fileExists != nullptr && fileExists (name) && ! (renaming && name == oldName);
    if (asks)
        return { Action::askOverwrite, name };
    return { renaming ? Action::rename : Action::save, name };
}

Selection afterCommit (const Selection& before, bool renamedOther, int factoryCount,
                       const juce::StringArray& userNamesAfter, const juce::String& name,
                       const juce::String& processorName)
{
    auto after = before;
    // Cleared first, so each path that finds no new current preset returns empty, which tells the
    // caller to leave the processor's name.
    after.processorName = {};
    if (renamedOther)
    {
        if (const auto i = userNamesAfter.indexOf (processorName); i >= 0 && processorName.isNotEmpty())
            after.currentIndex = factoryCount + i;
        return after;
    }

    // If the re-read list lacks the name, the index stays as it was, yet the tab and scroll below
    // still change.
    if (const auto i = userNamesAfter.indexOf (name); i >= 0)
    {
        after.currentIndex = factoryCount + i;
        after.processorName = name;
    }
    after.tab = MoodPresetLibrary::userTab;
    after.scrollOffset = 0;
    return after;
}
} // namespace PresetNameBoxLogic
