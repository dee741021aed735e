/*
 * Stores favourite marks as boolean entries in the settings file, one key per engine word and
 * preset name, where a missing key means not marked. Changes go through AppSettingsFile::update,
 * and the overloads without a file pass the shared one to those that take it. Two migrations bring
 * existing marks over to other keys, each guarded by its own flag so that its work is done once.
 */
#include "ui/library/Favourites.h"

#include "presets/FactoryRenames.h"
#include "ui/library/AppSettings.h"
#include "ui/library/AppSettingsFile.h"

#include <map>

namespace
{
constexpr const char* moodChopSplitFlag = "favMoodChopSplit_v1";
constexpr const char* factoryRenamesFlag = "favFactoryRenames_v1";

void toggleIn (juce::PropertiesFile& settings, const juce::String& key)
{
    // Unmarking removes the key instead of storing false, so the file doesn't collect entries for
    // presets no longer marked.
    if (settings.getBoolValue (key))
        settings.removeValue (key);
    else
        settings.setValue (key, true);
}

bool renameIn (juce::PropertiesFile& settings, const juce::String& oldKey, const juce::String& newKey)
{
    // An unmarked old name leaves the new key as it is, so a mark already there survives.
    if (! settings.getBoolValue (oldKey))
        return false;
    settings.removeValue (oldKey);
    settings.setValue (newKey, true);
    return true;
}

bool renameAllowed (const juce::String& oldName, const juce::String& newName)
{
    return oldName.isNotEmpty() && newName.isNotEmpty() && oldName != newName;
}

void copyMoodFavouritesToChop (juce::PropertiesFile& settings)
{
    // Tested again inside the update, because the caller's check ran before it and the flag may
    // have been set in between.
    if (settings.getBoolValue (moodChopSplitFlag))
        return;

    const juce::String moodPrefix ("fav_MOOD_");
    const auto all = settings.getAllProperties(); // a copy: the loop below adds keys

    // Mood names that differ only in case give one chop key, spelled as the first one met.
    juce::StringPairArray collected (true);
    for (int i = 0; i < all.size(); ++i)
    {
        const auto key = all.getAllKeys()[i];
        if (! key.startsWith (moodPrefix))
            continue;
        // Only the prefix changes: fav_MOOD_Dusk gives fav_CHOP_Dusk, and the mood key stays in
        // place.
        const auto chopKey = "fav_CHOP_" + key.fromFirstOccurrenceOf (moodPrefix, false, false);
        if (! collected.containsKey (chopKey))
            collected.set (chopKey, all.getAllValues()[i]);
    }

    // A chop key that was already in the snapshot, compared with case, keeps its own value.
    for (int i = 0; i < collected.size(); ++i)
        if (! all.getAllKeys().contains (collected.getAllKeys()[i], false))
            settings.setValue (collected.getAllKeys()[i], collected.getAllValues()[i]);

    // Set even when there was nothing to copy; without it a mark the user later removes from a
    // chop preset would come back at the next run.
    settings.setValue (moodChopSplitFlag, true);
}

void moveRenamedFactoryMarks (juce::PropertiesFile& settings)
{
    if (settings.getBoolValue (factoryRenamesFlag))
        return;
    // Rows apply in table order, so a mark moved to a new name moves on if a later row has that
    // name as its old one.
    for (const auto& r : FactoryRenames::texturePresets())
        renameIn (settings, makeFavouriteKey ("TEXTURE", r.oldName), makeFavouriteKey ("TEXTURE", r.newName));
    settings.setValue (factoryRenamesFlag, true);
}
} // namespace

juce::String makeFavouriteKey (const char* engineWord, const juce::String& presetName)
{
    // The mood migration matches this layout by its literal prefix, and stored marks are found
    // only through it, so changing the format would lose them.
    return "fav_" + juce::String (engineWord) + "_" + presetName;
}

bool isFavourite (const char* engineWord, const juce::String& presetName)
{
    return presetName.isNotEmpty() && getAppSettings().getBoolValue (makeFavouriteKey (engineWord, presetName));
}

void toggleFavourite (const char* engineWord, const juce::String& presetName)
{
    toggleFavourite (getSharedAppSettingsFile(), engineWord, presetName);
}

void renameFavourite (const char* engineWord, const juce::String& oldName, const juce::String& newName)
{
    renameFavourite (getSharedAppSettingsFile(), engineWord, oldName, newName);
}

void toggleFavourite (AppSettingsFile& file, const char* engineWord, const juce::String& presetName)
{
    if (presetName.isEmpty())
        return;
    const auto key = makeFavouriteKey (engineWord, presetName);
    // The current value is read inside the update, so the flip acts on the settings handed over
    // there and not on an earlier reading.
    file.update ([&key] (juce::PropertiesFile& settings) { toggleIn (settings, key); });
}

void renameFavourite (AppSettingsFile& file, const char* engineWord, const juce::String& oldName,
                      const juce::String& newName)
{
    // Stops an empty name from producing a key with nothing after the engine word.
    if (! renameAllowed (oldName, newName))
        return;
    const auto oldKey = makeFavouriteKey (engineWord, oldName), newKey = makeFavouriteKey (engineWord, newName);
    file.update ([&] (juce::PropertiesFile& settings) { renameIn (settings, oldKey, newKey); });
}

void migrateFavourites (AppSettingsFile& file)
{
    // Checked first without the lock: on every start after the first, nothing is read or written.
    if (file.getProperties().getBoolValue (moodChopSplitFlag))
        return;
    file.update (copyMoodFavouritesToChop);
}

void migrateRenamedFactoryFavourites (AppSettingsFile& file)
{
    // The same check without the update as above; moveRenamedFactoryMarks repeats it before moving
    // anything.
    if (file.getProperties().getBoolValue (factoryRenamesFlag))
        return;
    file.update (moveRenamedFactoryMarks);
}
