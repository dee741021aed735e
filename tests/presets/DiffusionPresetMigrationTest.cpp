/*
 * Checks the one-time moves of old Diffusion data: presets held in a settings object go into slots
 * and preset files, and favourites take the factory spelling of their names. The preset tests put
 * old keys into `settings`, call reload, and then look at the slots, the folder and the migrated
 * flag. That flag decides whether a later reload takes old presets over again, so when it is set
 * matters as much as what was moved.
 */
#include "presets/DiffusionPresetMigration.h"

#include "presets/PresetFileFormat.h"
#include "presets/DiffusionPresetFile.h"

#include <gtest/gtest.h>

namespace
{
struct DiffusionMigrationFixture : ::testing::Test
{
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("diffusion", "");
    DiffusionUserSlots slots;
    DiffusionFolderFiles files;
    juce::PropertySet settings;

    void SetUp() override
    {
        ASSERT_TRUE (folder.createDirectory());
        // Marks the favourite spelling fix as done beforehand, so these tests deal with the
        // presets alone.
        settings.setValue (DiffusionPresetMigration::caseFixFlag, true);
    }
    void TearDown() override { folder.deleteRecursively(); }

    int filledCount() const
    {
        return (int) std::count_if (slots.begin(), slots.end(), [] (const auto& s) { return s.filled; });
    }
};
} // namespace

TEST_F (DiffusionMigrationFixture, AnEmptyFolderAndNoOldPresetsOnlySetTheFlag)
{
    DiffusionPresetMigration::reload (folder, slots, files, settings);
    EXPECT_EQ (filledCount(), 0);
    EXPECT_TRUE (settings.getBoolValue (DiffusionPresetMigration::migratedFlag));
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 0);
}

TEST_F (DiffusionMigrationFixture, OldPresetsMoveToTheirSlotsAndFilesOnce)
{
    settings.setValue ("diffUsr_2_filled", true);
    settings.setValue ("diffUsr_2_name", "Hall");
    settings.setValue ("diffUsr_2_decay", 0.8);
    settings.setValue ("diffUsr_2_mode", 1);
    settings.setValue ("diffUsr_4_filled", true);
    // A preset with a value that is no number is dropped whole, not loaded with a default: the
    // count below stays at 1.
    settings.setValue ("diffUsr_4_shape", "nan");
    settings.setValue ("diffUsr_5_filled", false);
    settings.setValue ("diffUsr_5_name", "Off");

    const auto result = DiffusionPresetMigration::reload (folder, slots, files, settings);
    EXPECT_TRUE (result.write.ok());
    EXPECT_EQ (filledCount(), 1);
    EXPECT_EQ (slots[2].name, "Hall");
    EXPECT_EQ (slots[2].decay, 0.8f);
    EXPECT_EQ (slots[2].mode, 1);
    // No shape was stored for this preset, so it gets the default.
    EXPECT_EQ (slots[2].shape, 0.5f);
    EXPECT_TRUE (folder.getChildFile ("Hall [DIFFUSION].qnpreset").existsAsFile());
    EXPECT_TRUE (settings.getBoolValue (DiffusionPresetMigration::migratedFlag));
    EXPECT_TRUE (settings.containsKey ("diffUsr_2_name")); // old keys stay

    // The next page reads the file and takes nothing over again, even with the folder emptied.
    DiffusionUserSlots next;
    DiffusionPresetMigration::reload (folder, next, files, settings);
    // Now read from its file, the preset sits in the first slot. Its old place, slot 2, held only
    // for the takeover itself.
    EXPECT_EQ (next[0].name, "Hall");
    folder.getChildFile ("Hall [DIFFUSION].qnpreset").deleteFile();
    DiffusionPresetMigration::reload (folder, next, files, settings);
    // If the old keys were taken over again, Hall would be back in slot 2.
    EXPECT_FALSE (next[2].filled);
}

TEST_F (DiffusionMigrationFixture, OldPresetsThatCannotBeWrittenAreTakenOverAgainNextTime)
{
    settings.setValue ("diffUsr_0_filled", true);
    const auto result = DiffusionPresetMigration::reload (juce::File(), slots, files, settings);
    EXPECT_FALSE (result.write.ok());
    EXPECT_TRUE (slots[0].filled);
    // Setting the flag after a failed write would keep the next reload from taking over presets
    // that have no file yet.
    EXPECT_FALSE (settings.containsKey (DiffusionPresetMigration::migratedFlag));

    DiffusionPresetMigration::reload (folder, slots, files, settings);
    EXPECT_TRUE (folder.getChildFile ("USR 01 [DIFFUSION].qnpreset").existsAsFile());
    EXPECT_TRUE (settings.getBoolValue (DiffusionPresetMigration::migratedFlag));
}

TEST_F (DiffusionMigrationFixture, AFolderWithPresetsIsNotMigrated)
{
    PresetFile::write (*DiffusionPresetFile::toXml ({}, "One"), folder.getChildFile ("One [DIFFUSION].qnpreset"));
    settings.setValue ("diffUsr_0_filled", true);

    DiffusionPresetMigration::reload (folder, slots, files, settings);
    // The one filled slot is the preset from the file; the old preset is not added to it.
    EXPECT_EQ (filledCount(), 1);
    EXPECT_FALSE (settings.containsKey (DiffusionPresetMigration::migratedFlag));
}

TEST (DiffusionFavouriteCase, FactoryFavouritesTakeTheFactorySpellingOnce)
{
    // Starts without the flag that the fixture sets. Key names mind case in this set, so "Stone
    // hall" and "Stone Hall" are two separate keys.
    juce::PropertySet settings;
    settings.setValue ("fav_DIFFUSION_Stone hall", true);
    settings.setValue ("fav_DIFFUSION_Wide open", true);
    settings.setValue ("fav_DIFFUSION_Canyon", true);
    settings.setValue ("fav_DIFFUSION_My hall", true);

    DiffusionPresetMigration::fixFavouriteCase (settings);
    EXPECT_TRUE (settings.getBoolValue ("fav_DIFFUSION_Stone Hall"));
    EXPECT_TRUE (settings.getBoolValue ("fav_DIFFUSION_Wide Open"));
    EXPECT_FALSE (settings.containsKey ("fav_DIFFUSION_Stone hall"));
    EXPECT_TRUE (settings.getBoolValue ("fav_DIFFUSION_Canyon"));
    EXPECT_TRUE (settings.getBoolValue ("fav_DIFFUSION_My hall"));
    EXPECT_TRUE (settings.getBoolValue (DiffusionPresetMigration::caseFixFlag));

    // Added after the flag was set, this key shows that a second call changes nothing.
    settings.setValue ("fav_DIFFUSION_Tin foil", true);
    DiffusionPresetMigration::fixFavouriteCase (settings);
    EXPECT_TRUE (settings.containsKey ("fav_DIFFUSION_Tin foil"));

    // The result of the first call is not checked; what counts is that a claim made after another
    // gives false.
    DiffusionPresetMigration::claimFavouriteCaseFix();
    EXPECT_FALSE (DiffusionPresetMigration::claimFavouriteCaseFix());
}
