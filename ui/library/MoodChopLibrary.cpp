/*
 * Keeps the entry list, selection and preset names of two engines behind one set of calls. The
 * mode remembered in modes, not the live parameter, picks the store, factory names and processor
 * name, and it changes only in followMode. Entries are numbered with the factory names first and
 * the user names after them, so each index depends on userNames being current. Actions that change
 * the store therefore re-read the names before they settle the selection.
 */
#include "ui/library/MoodChopLibrary.h"

#include "presets/EngineFactoryPresets.h"
#include "presets/EnginePresetStores.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "processor/StateAttributes.h"

MoodChopLibrary::MoodChopLibrary (QuarnelleAudioProcessor& p) : processor (p)
{
    // Starting from the parameter's own mode keeps the first followMode call from reporting a
    // change that never happened.
    modes.lastModeWasChop = modeInParameters();
}

bool MoodChopLibrary::modeInParameters() const
{
    // A missing parameter counts as MOOD.
    const auto* mode = processor.apvts.getRawParameterValue (ParamID::moodMode);
    return mode != nullptr && mode->load() > 0.5f;
}

bool MoodChopLibrary::isChop() const
{
    return modes.lastModeWasChop;
}

const char* MoodChopLibrary::engineTag() const
{
    return isChop() ? "CHOP" : "MOOD";
}

MoodChopPresetStore& MoodChopLibrary::store() const
{
    return isChop() ? processor.chopPresets : processor.moodPresets;
}

juce::StringArray MoodChopLibrary::factoryNames() const
{
    return isChop() ? getChopFactoryPresetNames() : getMoodFactoryPresetNames();
}

juce::String MoodChopLibrary::currentPresetName() const
{
    return isChop() ? processor.chopPresetName.get() : processor.moodPresetName.get();
}

bool MoodChopLibrary::followMode()
{
    // follow swaps the index and flips the remembered mode first, so the reload below already
    // reads the new mode's store.
    if (! modes.follow (modeInParameters(), currentIndex))
        return false;
    reloadUserPresets();
    return true;
}

void MoodChopLibrary::followProcessor()
{
    // The names are read from the store once here; later changes reach the list through the
    // explicit reloads.
    if (! userListLoaded)
        reloadUserPresets();
    currentIndex = EnginePresetList::findByName (factoryNames(), userNames, currentPresetName(), currentIndex);
}

void MoodChopLibrary::reloadUserPresets()
{
    userNames = store().getPresetNames();
    userListLoaded = true;
}

int MoodChopLibrary::totalCount() const
{
    return factoryNames().size() + userNames.size();
}

bool MoodChopLibrary::isUserEntry (int entry) const
{
    // With 30 factory names and 4 user names, entries 30 to 33 are the user's. A negative
    // difference fails the test too, so factory entries and -1 give false.
    return juce::isPositiveAndBelow (entry - factoryNames().size(), userNames.size());
}

juce::String MoodChopLibrary::displayName (int entry) const
{
    return EnginePresetList::displayName (factoryNames(), userNames, entry);
}

juce::String MoodChopLibrary::counterText() const
{
    return MoodPresetLibrary::counterText (currentIndex, totalCount());
}

std::vector<int> MoodChopLibrary::list (const std::function<bool (const juce::String&)>& isFavourite) const
{
    return MoodPresetLibrary::build (factoryNames(), userNames, selectedTab, isFavourite);
}

void MoodChopLibrary::loadPresetAtIndex (int entry)
{
    const auto factory = factoryNames().size();
    // The name is taken from the list before anything is applied, and the processor's preset name
    // is set ahead of the load.
    const auto name = displayName (entry);
    (isChop() ? processor.chopPresetName : processor.moodPresetName) = name;
    if (juce::isPositiveAndBelow (entry, factory))
        isChop() ? processor.applyChopFactoryPreset (entry) : processor.applyMoodFactoryPreset (entry);
    else if (isUserEntry (entry))
        store().loadPreset (userNames[entry - factory]);
}

void MoodChopLibrary::stepPreset (int delta)
{
    // Re-read first, so the step is counted over the presets the store holds now.
    reloadUserPresets();
    const auto target = EnginePresetList::stepTarget (currentIndex, delta, totalCount());
    if (target < 0)
        return;
    currentIndex = target;
    loadPresetAtIndex (currentIndex);
}

PresetRemoval MoodChopLibrary::deleteCurrent()
{
    if (! isUserEntry (currentIndex))
        return {};
    return deleteNamed (userNames[currentIndex - factoryNames().size()]);
}

PresetRemoval MoodChopLibrary::deleteNamed (const juce::String& name)
{
    // Both answers must be taken before the delete: the reload below shifts the entries, and
    // displayName would then give another preset's name.
    const bool current = isUserEntry (currentIndex) && displayName (currentIndex) == name;
    const bool playing = currentPresetName() == name;
    const auto removal = store().deletePreset (name);
    reloadUserPresets();
    // The entry sliding into the deleted one's place is not what plays.
    currentIndex = current && removal ? -1 : EnginePresetList::afterMenuDelete (currentIndex, totalCount());
    // What played goes on sounding; a saved session must not name the file.
    if (playing && removal)
        (isChop() ? processor.chopPresetName : processor.moodPresetName) = StateAttr::noCurrentPreset;
    return removal;
}

juce::String MoodChopLibrary::barName() const
{
    const auto playing = currentPresetName();
    // An entry in the list wins; the processor's name serves only when the index is negative and
    // that name isn't empty.
    return currentIndex < 0 && playing.isNotEmpty() ? EnginePresetList::shownName (playing) : displayName (currentIndex);
}

PresetNameBoxLogic::Action MoodChopLibrary::commitName (
    PresetNameBoxLogic::Mode mode, const juce::String& oldName, const juce::String& text, bool overwritePending,
    const std::function<void (const char*, const juce::String&, const juce::String&)>& renameFavourite)
{
    using PresetNameBoxLogic::Action;
    auto& presets = store();
    // The decision comes first and writes nothing; the store is only asked whether a name exists.
    const auto decision = PresetNameBoxLogic::decide (mode, oldName, text, overwritePending,
                                                      [&presets] (const juce::String& n) { return presets.presetExists (n); });
    if (decision.action == Action::none || decision.action == Action::askOverwrite)
        return decision.action;

    const auto factory = factoryNames().size();
    // Worked out while userNames still holds the old name. After the reload oldName would no
    // longer be found in the list.
    const bool renamedOther = decision.action == Action::rename
                              && ! PresetNameBoxLogic::isCurrentUserPreset (factory, userNames, currentIndex, oldName);
    bool written = true;
    if (decision.action == Action::save)
        written = presets.savePreset (decision.name);
    else if (decision.name != oldName) // to its own name: nothing to write
    {
        // The favourite moves only once the store has renamed the preset, so a failed rename
        // leaves it under the old name.
        written = presets.renamePreset (oldName, decision.name);
        if (written && renameFavourite != nullptr)
            renameFavourite (engineTag(), oldName, decision.name);
    }
    // Returning ahead of the reload leaves names, index, tab and scroll offset untouched.
    if (! written)
        return Action::failed;

    reloadUserPresets();
    // Needs the reloaded names, since the committed name may sit at a new place in the list.
    const auto selection = PresetNameBoxLogic::afterCommit ({ currentIndex, selectedTab, scrollOffset, {} }, renamedOther,
                                                            factory, userNames, decision.name, currentPresetName());
    currentIndex = selection.currentIndex;
    selectedTab = selection.tab;
    scrollOffset = selection.scrollOffset;
    // An empty processorName means the name the processor holds stays as it is.
    if (selection.processorName.isNotEmpty())
        (isChop() ? processor.chopPresetName : processor.moodPresetName) = selection.processorName;
    return decision.action;
}
