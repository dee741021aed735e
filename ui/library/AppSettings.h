#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

class AppSettingsFile;

// The plug-in's one per-user settings file: favourites and one-time migration flags. Created by the
// first call (which also runs the favourites migration once per process), saved and destroyed by
// releaseSharedUiResources when the last editor closes. Message thread only.
juce::PropertiesFile& getAppSettings();
// The same file with its locked, merging update and save.
AppSettingsFile& getSharedAppSettingsFile();

// Changes the file as it stands on disk, under the inter-process lock, and saves at once; use this
// rather than getAppSettings().saveIfNeeded() for anything that must not be lost to another host
// process saving its own copy (see AppSettingsFile).
void updateAppSettings (const std::function<void (juce::PropertiesFile&)>& change);
// Writes pending changes now (they are otherwise written 3000 ms after the last change).
void saveAppSettings();
// Saves pending changes and empties the holder; the next getAppSettings reads the file again.
void releaseAppSettings();

// Options of the file, as JUCE's form of a properties file.
juce::PropertiesFile::Options makeAppSettingsOptions();
// Where the file lives: the user's application-data folder, on Linux the XDG configuration folder
// (~/.config unless XDG_CONFIG_HOME names another), never the visible home folder.
juce::File getAppSettingsLocation();
