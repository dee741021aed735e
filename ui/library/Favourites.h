#pragma once

#include <juce_core/juce_core.h>

class AppSettingsFile;

// Favourite marks of engine presets, kept in the settings file as "fav_" + engine word + "_" + name
// = "1"; a cleared mark removes its key. Engine words: "DELAY", "DIFFUSION", "TEXTURE", "HARMONIC",
// "MOOD", "CHOP". Names are compared exactly (case kept, nothing trimmed).
juce::String makeFavouriteKey (const char* engineWord, const juce::String& presetName);

// These use getAppSettings(). Toggle and rename re-read the file under the inter-process lock and
// save at once, so a mark set by another host process is neither lost nor overwritten.
bool isFavourite (const char* engineWord, const juce::String& presetName);
void toggleFavourite (const char* engineWord, const juce::String& presetName);
// Moves the mark when a favourite user preset is renamed; nothing for a preset that was not one.
void renameFavourite (const char* engineWord, const juce::String& oldName, const juce::String& newName);

// The same on a given file.
void toggleFavourite (AppSettingsFile&, const char* engineWord, const juce::String& presetName);
void renameFavourite (AppSettingsFile&, const char* engineWord, const juce::String& oldName,
                      const juce::String& newName);

// The MOOD/CHOP split: the chop mode got favourites of its own, starting as copies of the mood ones.
// Runs once per file (flag "favMoodChopSplit_v1"); getAppSettings runs it once per process.
void migrateFavourites (AppSettingsFile&);

// Marks of factory presets that were renamed move to the new names. Runs once per file (flag
// "favFactoryRenames_v1"), so a user preset given an old name later keeps its own mark.
void migrateRenamedFactoryFavourites (AppSettingsFile&);
