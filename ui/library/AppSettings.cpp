#include "ui/library/AppSettings.h"

#include "ui/library/AppSettingsFile.h"
#include "ui/library/Favourites.h"

#include <memory>
#include <mutex>

namespace
{
// Deleted with JUCE's own shutdown, while the message manager still exists, in case a host unloads
// the module with an editor's settings still held: the file's pending changes are saved then.
class AppSettingsHolder : public juce::DeletedAtShutdown
{
public:
    ~AppSettingsHolder() override { clearSingletonInstance(); }

    std::unique_ptr<AppSettingsFile> file;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (AppSettingsHolder)
};

JUCE_IMPLEMENT_SINGLETON (AppSettingsHolder)
} // namespace

AppSettingsFile& getSharedAppSettingsFile()
{
    auto& holder = *AppSettingsHolder::getInstance();
    if (holder.file == nullptr)
        holder.file = std::make_unique<AppSettingsFile> (getAppSettingsLocation(), makeAppSettingsOptions());

    static std::once_flag migrated;
    std::call_once (migrated, [&holder] { migrateFavourites (*holder.file); });
    return *holder.file;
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
    if (auto* holder = AppSettingsHolder::getInstanceWithoutCreating(); holder != nullptr && holder->file != nullptr)
        holder->file->save();
}

void releaseAppSettings()
{
    if (auto* holder = AppSettingsHolder::getInstanceWithoutCreating())
        holder->file.reset();
}
