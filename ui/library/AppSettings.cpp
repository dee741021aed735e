/*
 * Keeps the process's one settings file object in a ShutdownHeld slot and offers free functions to
 * reach it. The first access builds the object and runs the favourites migrations before it hands
 * the file out. Updates go through the object's locked merge, while saving and releasing act on
 * the holder directly.
 */
#include "ui/library/AppSettings.h"

#include "ui/library/AppSettingsFile.h"
#include "ui/library/Favourites.h"
#include "ui/library/ShutdownHeld.h"

#include <memory>
#include <mutex>

AppSettingsFile& getSharedAppSettingsFile()
{
    // Saved if still held when the module unloads.
    auto& file = ShutdownHeld<AppSettingsFile>::slot();
    if (file == nullptr)
        file = std::make_unique<AppSettingsFile> (getAppSettingsLocation(), makeAppSettingsOptions());

    // The flag outlives the held object, so a file reopened after releaseAppSettings is not
    // migrated again. The migrations must use the file they are given: calling
    // getSharedAppSettingsFile from inside would enter the same call_once again.
    static std::once_flag migrated;
    std::call_once (migrated, [&file]
                    {
                        migrateFavourites (*file);
                        migrateRenamedFactoryFavourites (*file);
                    });
    return *file;
}

juce::PropertiesFile::Options makeAppSettingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Quarnelle";
    options.filenameSuffix = "settings";
    options.folderName = "Quarnelle";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = AppSettingsFile::saveDelayMs;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    return options;
}

juce::File getAppSettingsLocation()
{
#if JUCE_LINUX || JUCE_BSD
    // JUCE would put a "Quarnelle" folder straight into the home folder.
    const auto configHome = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    // An unset or relative XDG_CONFIG_HOME falls back to ~/.config.
    const auto base = juce::File::isAbsolutePath (configHome)
                          ? juce::File (configHome)
                          : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config");
    return base.getChildFile ("Quarnelle").getChildFile ("Quarnelle.settings");
#else
    return makeAppSettingsOptions().getDefaultFile();
#endif
}

juce::PropertiesFile& getAppSettings()
{
    return getSharedAppSettingsFile().getProperties();
}

void updateAppSettings (const std::function<void (juce::PropertiesFile&)>& change)
{
    getSharedAppSettingsFile().update (change);
}

void saveAppSettings()
{
    // Looks for an existing object only, so a save with nothing open does not create one.
    if (auto* file = ShutdownHeld<AppSettingsFile>::find())
        file->save();
}

void releaseAppSettings()
{
    ShutdownHeld<AppSettingsFile>::reset();
}
