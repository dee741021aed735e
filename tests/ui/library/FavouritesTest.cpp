/*
 * Checks how favourite marks are kept as fav_ keys in the settings file, and how two migrations
 * rewrite them. The fixture's tests go through the shared settings, so these are released and the
 * file deleted around each test. The migration tests instead open their own AppSettingsFile in a
 * temporary folder. Both kinds parse the XML on disk directly, so a change that stays in memory
 * fails the test. Settings must be released before the file beneath them is replaced, or later
 * reads may answer from the copy in memory.
 */
#include "ui/library/AppSettings.h"
#include "ui/library/AppSettingsFile.h"
#include "ui/library/Favourites.h"
#include "ui/library/SharedUiResources.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace
{
using SettingsKeys = std::map<juce::String, juce::String>;

// What another process would find in the file.
SettingsKeys keysOnDisk (const juce::File& file)
{
    SettingsKeys keys;
    // A missing or malformed file parses to null, and the result is then an empty map rather than
    // a failure.
    if (const auto xml = juce::parseXML (file))
        for (const auto* value : xml->getChildWithTagNameIterator ("VALUE"))
            keys[value->getStringAttribute ("name")] = value->getStringAttribute ("val");
    return keys;
}

void writeKeys (const juce::File& file, const SettingsKeys& keys)
{
    // The map iterates in key order whatever order its braces had, so fav_MOOD_Rain is written
    // before fav_MOOD_rain, capitals sorting first.
    juce::XmlElement root ("PROPERTIES");
    for (const auto& [name, value] : keys)
    {
        auto* e = root.createNewChildElement ("VALUE");
        e->setAttribute ("name", name);
        e->setAttribute ("val", value);
    }
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (root.writeTo (file));
}

class FavouritesTest : public ::testing::Test
{
protected:
    juce::File file = getAppSettingsLocation();

    void SetUp() override
    {
        releaseSharedUiResources();
        file.deleteFile();
    }
    void TearDown() override
    {
        releaseSharedUiResources();
        file.deleteFile();
    }
};

TEST (FavouriteKeys, EngineWordAndNameAsListed)
{
    EXPECT_EQ (makeFavouriteKey ("DELAY", "Tape Head"), "fav_DELAY_Tape Head");
    EXPECT_EQ (makeFavouriteKey ("CHOP", " spaced "), "fav_CHOP_ spaced ");
}

TEST_F (FavouritesTest, ToggleAndRenameWriteOnlyTheMarksTheyShould)
{
    struct Case
    {
        const char* name;
        std::function<void()> act;
        SettingsKeys favouritesAfter; // every "fav_" key on disk afterwards
    };
    const Case cases[] {
        { "empty name writes nothing", [] { toggleFavourite ("DELAY", {}); }, {} },
        { "toggle sets 1", [] { toggleFavourite ("DELAY", "Halo"); }, { { "fav_DELAY_Halo", "1" } } },
        { "toggle twice leaves no key",
          [] {
              // The second toggle must remove the key; a stored "0" would show up in the map read
              // from disk and differ from the empty one expected.
              toggleFavourite ("DELAY", "Halo");
              toggleFavourite ("DELAY", "Halo");
          },
          {} },
        { "pages and modes are independent",
          [] {
              toggleFavourite ("MOOD", "Halo");
              toggleFavourite ("CHOP", "Halo");
              toggleFavourite ("CHOP", "Halo");
              toggleFavourite ("TEXTURE", "Halo");
          },
          { { "fav_MOOD_Halo", "1" }, { "fav_TEXTURE_Halo", "1" } } },
        { "names are case-sensitive",
          [] {
              toggleFavourite ("HARMONIC", "Hymn");
              toggleFavourite ("HARMONIC", "hymn");
          },
          { { "fav_HARMONIC_Hymn", "1" }, { "fav_HARMONIC_hymn", "1" } } },
        { "rename moves a favourite",
          [] {
              toggleFavourite ("TEXTURE", "Old");
              renameFavourite ("TEXTURE", "Old", "New");
          },
          { { "fav_TEXTURE_New", "1" } } },
        { "rename of a non-favourite creates nothing", [] { renameFavourite ("TEXTURE", "Old", "New"); }, {} },
        { "rename to the same or an empty name does nothing",
          [] {
              toggleFavourite ("DELAY", "Keep");
              renameFavourite ("DELAY", "Keep", "Keep");
              renameFavourite ("DELAY", "Keep", {});
              renameFavourite ("DELAY", {}, "Keep");
          },
          { { "fav_DELAY_Keep", "1" } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        releaseSharedUiResources();
        file.deleteFile();
        getAppSettings();

        c.act();

        // Saved at once, not left to the save timer.
        SettingsKeys favourites;
        // Migration flags such as favMoodChopSplit_v1 start with "fav" but lack the underscore, so
        // the filter drops them along with unrelated settings.
        for (const auto& [key, value] : keysOnDisk (file))
            if (key.startsWith ("fav_"))
                favourites[key] = value;
        EXPECT_EQ (favourites, c.favouritesAfter);
        // And the file in memory agrees.
        for (const auto& [key, value] : c.favouritesAfter)
            EXPECT_TRUE (getAppSettings().getBoolValue (key)) << key;
    }
    // These read what the last case in the table left behind, the mark on Keep, so a case added
    // after it would change the answers.
    EXPECT_TRUE (isFavourite ("DELAY", "Keep"));
    EXPECT_FALSE (isFavourite ("DELAY", "keep"));
    EXPECT_FALSE (isFavourite ("DELAY", {}));
}

TEST_F (FavouritesTest, HandEditedOrBrokenFileReadsAsNoFavourites)
{
    // Written before the first lookup, which loads it. A mark need not be 1: 2 counts as set,
    // while 0 and the non-numeric "yes" do not.
    writeKeys (file, { { "fav_DELAY_A", "yes" }, { "fav_DELAY_B", "0" }, { "fav_DELAY_C", "2" } });
    EXPECT_FALSE (isFavourite ("DELAY", "A"));
    EXPECT_FALSE (isFavourite ("DELAY", "B"));
    EXPECT_TRUE (isFavourite ("DELAY", "C"));

    releaseSharedUiResources();
    file.replaceWithText ("<PROPERTIES><VALUE name=\"fav_DELAY_C\"");
    EXPECT_FALSE (isFavourite ("DELAY", "C"));
    // The broken text names this key, yet it reads as unset, so the toggle sets it and leaves a
    // file that parses again.
    toggleFavourite ("DELAY", "C");
    EXPECT_EQ (keysOnDisk (file)["fav_DELAY_C"], "1");
}

// Both maps hold the whole file, flags included. An empty before means no file is written at all,
// not a file without keys.
struct MigrationCase
{
    const char* name;
    SettingsKeys before, after;
};

// Each case's keys written (in the order given) to a fresh file, then migrated: the file on disk
// holds "after", both while the settings are open and once they are closed.
void expectMigrations (const std::vector<MigrationCase>& cases, void (*migrate) (AppSettingsFile&))
{
    const auto folder = juce::File::createTempFile ("migration");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = folder.getChildFile ("Quarnelle.settings");
        // Without this a flag left by the previous case would make the migration skip the next
        // one.
        folder.deleteRecursively();
        if (! c.before.empty())
            writeKeys (file, c.before);
        {
            AppSettingsFile settings (file, makeAppSettingsOptions());
            // The first check reads the disk while settings is still open, so the migration has to
            // save by itself; the second shows that closing the file changes nothing more.
            migrate (settings);
            EXPECT_EQ (keysOnDisk (file), c.after);
        }
        EXPECT_EQ (keysOnDisk (file), c.after);
    }
    folder.deleteRecursively();
}

// The search for an existing chop key ignores case although the mood keys themselves do not:
// fav_MOOD_rain with 5 finds fav_CHOP_Rain, made a moment before, and adds nothing.
TEST (FavouriteMigration, MoodMarksAreCopiedToChopOncePerFile)
{
    const std::vector<MigrationCase> cases {
        { "no file: only the flag", {}, { { "favMoodChopSplit_v1", "1" } } },
        { "mood mark copied",
          { { "fav_MOOD_Dust", "1" }, { "fav_DELAY_Dust", "1" } },
          { { "fav_MOOD_Dust", "1" }, { "fav_DELAY_Dust", "1" }, { "fav_CHOP_Dust", "1" }, { "favMoodChopSplit_v1", "1" } } },
        { "existing chop key kept, value copied unchanged",
          { { "fav_MOOD_A", "1" }, { "fav_CHOP_A", "0" }, { "fav_MOOD_B", "7" } },
          { { "fav_MOOD_A", "1" }, { "fav_CHOP_A", "0" }, { "fav_MOOD_B", "7" }, { "fav_CHOP_B", "7" },
            { "favMoodChopSplit_v1", "1" } } },
        { "names differing in case give one chop key, as first met",
          { { "fav_MOOD_Rain", "1" }, { "fav_MOOD_rain", "5" } },
          { { "fav_MOOD_Rain", "1" }, { "fav_MOOD_rain", "5" }, { "fav_CHOP_Rain", "1" }, { "favMoodChopSplit_v1", "1" } } },
        { "prefix is case-sensitive",
          { { "fav_mood_X", "1" } },
          { { "fav_mood_X", "1" }, { "favMoodChopSplit_v1", "1" } } },
        { "flag present: nothing copied",
          { { "fav_MOOD_Late", "1" }, { "favMoodChopSplit_v1", "1" } },
          { { "fav_MOOD_Late", "1" }, { "favMoodChopSplit_v1", "1" } } },
    };

    // Written in the order given, so "first met" is the order above.
    expectMigrations (cases, migrateFavourites);
}

// The old key disappears here, unlike the mood copy, and only on the texture page. Each migration
// runs alone in these tests, so after lists just its own flag.
TEST (FavouriteMigration, MarksOfRenamedFactoryPresetsMoveOncePerFile)
{
    const std::vector<MigrationCase> cases {
        { "no file: only the flag", {}, { { "favFactoryRenames_v1", "1" } } },
        { "texture mark moves, other pages' marks of that name stay",
          { { "fav_TEXTURE_424 Clean", "1" }, { "fav_HARMONIC_424 Clean", "1" }, { "fav_TEXTURE_Halo", "1" } },
          { { "fav_TEXTURE_Cassette Clean", "1" }, { "fav_HARMONIC_424 Clean", "1" }, { "fav_TEXTURE_Halo", "1" },
            { "favFactoryRenames_v1", "1" } } },
        { "flag present: a later user preset of the old name keeps its mark",
          { { "fav_TEXTURE_424 Clean", "1" }, { "favFactoryRenames_v1", "1" } },
          { { "fav_TEXTURE_424 Clean", "1" }, { "favFactoryRenames_v1", "1" } } },
    };

    expectMigrations (cases, migrateRenamedFactoryFavourites);
}
} // namespace
