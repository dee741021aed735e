/*
 * Checks how the settings file is located, shared, saved and merged when more than one writer uses
 * it. Most tests change values through a settings object and then read the file back through a
 * separate reader, so memory and disk are judged apart. The location and holder tests use the path
 * taken from the environment, while the fixture tests each get their own temporary folder.
 */
#include "ui/library/AppSettings.h"
#include "ui/library/AppSettingsFile.h"
#include "ui/library/Favourites.h"
#include "ui/library/SharedUiResources.h"

#include <gtest/gtest.h>

namespace
{
// Opens a new reader on each call, so the answer comes from the file and not from a settings
// object's memory; "<absent>" tells a missing key from one stored empty.
juce::String valueOnDisk (const juce::File& file, const juce::String& key)
{
    juce::PropertiesFile::Options options;
    options.doNotSave = true;
    juce::PropertiesFile reader (file, options);
    return reader.getValue (key, "<absent>");
}

class AppSettingsFileTest : public ::testing::Test
{
protected:
    juce::File folder = juce::File::createTempFile ("settings");
    // Initialised from folder, so it has to stay declared after it. Nothing here creates the
    // folder, so the first save must.
    juce::File file = folder.getChildFile ("Quarnelle.settings");

    // Runs after the test body's locals are gone, so a settings object that saves in its
    // destructor cannot bring the folder back.
    void TearDown() override { folder.deleteRecursively(); }
};

TEST (AppSettingsLocation, ConfigFolderNotTheVisibleHome)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    EXPECT_EQ (getAppSettingsLocation(), home.getChildFile (".config/Quarnelle/Quarnelle.settings"));

    // The location follows the variable on each call; the check above holds only when
    // XDG_CONFIG_HOME starts out unset.
    const auto custom = home.getChildFile ("elsewhere");
    setenv ("XDG_CONFIG_HOME", custom.getFullPathName().toRawUTF8(), 1);
    EXPECT_EQ (getAppSettingsLocation(), custom.getChildFile ("Quarnelle/Quarnelle.settings"));
    // A relative path is not a valid XDG folder.
    setenv ("XDG_CONFIG_HOME", "relative/config", 1);
    EXPECT_EQ (getAppSettingsLocation(), home.getChildFile (".config/Quarnelle/Quarnelle.settings"));
    unsetenv ("XDG_CONFIG_HOME");
}

TEST (AppSettingsHolder, ReleaseSavesAndTheNextCallReadsTheFileAgain)
{
    // Drops a settings object an earlier test may have left, so that the first call below starts
    // without a file.
    releaseSharedUiResources();
    const auto file = getAppSettingsLocation();
    file.deleteFile();

    auto& first = getAppSettings();
    first.setValue ("diffUsrMigratedToFiles", true); // left to the save timer
    EXPECT_EQ (&getAppSettings(), &first);
    EXPECT_EQ (valueOnDisk (file, "diffUsrMigratedToFiles"), "<absent>");

    releaseSharedUiResources();
    EXPECT_EQ (valueOnDisk (file, "diffUsrMigratedToFiles"), "1");
    EXPECT_EQ (file.getParentDirectory().getFileName(), "Quarnelle");
    EXPECT_TRUE (getAppSettings().getBoolValue ("diffUsrMigratedToFiles"));

    // The check above opened the settings again; they are released before the file is deleted, so
    // no live object can write it back.
    releaseSharedUiResources();
    file.deleteFile();
}

// Two hosts, each with its own copy of the plug-in and the file in memory: neither save may undo the
// other's marks.
TEST_F (AppSettingsFileTest, TwoProcessesKeepEachOthersChanges)
{
    const auto options = makeAppSettingsOptions();
    AppSettingsFile hostA (file, options), hostB (file, options);

    toggleFavourite (hostA, "DELAY", "Alpha");
    toggleFavourite (hostB, "TEXTURE", "Beta");
    EXPECT_EQ (valueOnDisk (file, "fav_DELAY_Alpha"), "1");
    EXPECT_EQ (valueOnDisk (file, "fav_TEXTURE_Beta"), "1");

    // B saw A's mark when it wrote; A sees B's on its next write.
    EXPECT_TRUE (hostB.getProperties().getBoolValue ("fav_DELAY_Alpha"));
    hostA.getProperties().setValue ("diffUsrMigratedToFiles", true); // pending, unsaved
    renameFavourite (hostB, "DELAY", "Alpha", "Gamma");
    // The save puts only A's own pending change on top of what the file holds now, and A then
    // takes over the result.
    EXPECT_TRUE (hostA.save());
    EXPECT_EQ (valueOnDisk (file, "fav_DELAY_Alpha"), "<absent>"); // A's stale view does not bring it back
    EXPECT_EQ (valueOnDisk (file, "fav_DELAY_Gamma"), "1");
    EXPECT_EQ (valueOnDisk (file, "diffUsrMigratedToFiles"), "1");
    EXPECT_TRUE (hostA.getProperties().getBoolValue ("fav_DELAY_Gamma"));
    EXPECT_FALSE (hostA.getProperties().containsKey ("fav_DELAY_Alpha"));

    // A toggle decides on the file as it is now: B clears the mark A still sees as set.
    toggleFavourite (hostB, "TEXTURE", "Beta");
    // B's toggle has just removed Beta, so A's toggle finds it absent in the file and sets it to
    // 1; judged by A's memory it would have stayed cleared.
    toggleFavourite (hostA, "TEXTURE", "Beta");
    EXPECT_EQ (valueOnDisk (file, "fav_TEXTURE_Beta"), "1");
}

// Run only by the test below, as its second process.
TEST (AppSettingsChildProcess, DISABLED_MarksItsOwnFavourites)
{
    const auto path = juce::SystemStats::getEnvironmentVariable ("QUARNELLE_SETTINGS_CHILD_FILE", {});
    ASSERT_TRUE (path.isNotEmpty());

    AppSettingsFile settings (juce::File (path), makeAppSettingsOptions());
    for (int i = 0; i < 40; ++i)
        toggleFavourite (settings, "DELAY", "child " + juce::String (i));
}

TEST_F (AppSettingsFileTest, TwoRealProcessesWritingAtOnceLoseNothing)
{
    AppSettingsFile settings (file, makeAppSettingsOptions());

    // The child inherits the environment when it starts, so the variable is set before that and
    // removed right after.
    setenv ("QUARNELLE_SETTINGS_CHILD_FILE", file.getFullPathName().toRawUTF8(), 1);
    juce::ChildProcess child;
    const auto started = child.start (juce::StringArray {
        juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
        "--gtest_also_run_disabled_tests", "--gtest_filter=AppSettingsChildProcess.DISABLED_MarksItsOwnFavourites" });
    unsetenv ("QUARNELLE_SETTINGS_CHILD_FILE");
    ASSERT_TRUE (started);

    // The two processes write different keys, so a key missing at the end means one save overwrote
    // the other's.
    for (int i = 0; i < 40; ++i)
        toggleFavourite (settings, "TEXTURE", "parent " + juce::String (i));
    ASSERT_TRUE (child.waitForProcessToFinish (60000));
    EXPECT_EQ (child.getExitCode(), 0u);
    EXPECT_TRUE (settings.save());

    juce::PropertiesFile::Options readOnly;
    readOnly.doNotSave = true;
    const juce::PropertiesFile onDisk (file, readOnly);
    for (int i = 0; i < 40; ++i)
    {
        EXPECT_TRUE (onDisk.getBoolValue ("fav_DELAY_child " + juce::String (i))) << i;
        EXPECT_TRUE (onDisk.getBoolValue ("fav_TEXTURE_parent " + juce::String (i))) << i;
    }
}

TEST_F (AppSettingsFileTest, PendingChangesSaveWithTheObjectAndKeepTheFileForm)
{
    {
        AppSettingsFile settings (file, makeAppSettingsOptions());
        settings.getProperties().setValue ("fav_HARMONIC_Hymn", true);
        settings.getProperties().setValue ("diffUsr_0_name", "Cave <&> \"Room\"");
    }
    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "PROPERTIES");
    EXPECT_EQ (xml->getNumChildElements(), 2);
    EXPECT_EQ (valueOnDisk (file, "diffUsr_0_name"), "Cave <&> \"Room\"");
    EXPECT_EQ (valueOnDisk (file, "fav_HARMONIC_Hymn"), "1");
}

TEST_F (AppSettingsFileTest, UnwritableFileKeepsChangesForALaterSave)
{
    // A plain file at the folder's path makes it impossible to create the settings file below it,
    // until it is deleted further down.
    folder.replaceWithText ("a file where the folder should be");
    AppSettingsFile settings (file, makeAppSettingsOptions());
    toggleFavourite (settings, "DELAY", "Kept");
    EXPECT_TRUE (settings.getProperties().getBoolValue ("fav_DELAY_Kept"));
    EXPECT_FALSE (settings.save());

    folder.deleteFile();
    EXPECT_TRUE (settings.save());
    EXPECT_EQ (valueOnDisk (file, "fav_DELAY_Kept"), "1");
}
} // namespace
