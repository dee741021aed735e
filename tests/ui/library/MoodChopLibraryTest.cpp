#include "ui/library/MoodChopLibrary.h"

#include "presets/EnginePresetStores.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "processor/StateAttributes.h"

#include "helpers/DesktopTrash.h"
#include "helpers/HostGestureLog.h"
#include "helpers/PresetFolders.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
struct MoodChopLibraryFixture : ::testing::Test
{
    MoodChopLibraryFixture() { PresetFolders::resetRoot(); }

    QuarnelleAudioProcessor processor;
    MoodChopLibrary library { processor };
    static constexpr int factory = 20;

    void setChop (bool chop)
    {
        processor.apvts.getParameter (ParamID::moodMode)->setValueNotifyingHost (chop ? 1.0f : 0.0f);
    }

    void saveUsers (MoodChopPresetStore& store, std::initializer_list<const char*> names)
    {
        for (auto* n : names)
            ASSERT_TRUE (store.savePreset (n));
        library.reloadUserPresets();
    }
};
} // namespace

TEST_F (MoodChopLibraryFixture, EachModeKeepsItsEntryAndItsOwnUserList)
{
    saveUsers (processor.chopPresets, { "Chopped" });
    library.reloadUserPresets();
    library.currentIndex = 5;
    EXPECT_FALSE (library.followMode());

    setChop (true);
    EXPECT_TRUE (library.followMode());
    EXPECT_EQ (library.currentIndex, 0);
    EXPECT_EQ (library.userNames, juce::StringArray ({ "Chopped" }));
    EXPECT_STREQ (library.engineTag(), "CHOP");
    library.currentIndex = 20;

    setChop (false);
    EXPECT_TRUE (library.followMode());
    EXPECT_EQ (library.currentIndex, 5);
    EXPECT_TRUE (library.userNames.isEmpty());
    setChop (true);
    library.followMode();
    EXPECT_EQ (library.currentIndex, 20);
}

TEST_F (MoodChopLibraryFixture, StepsWrapAndLoad)
{
    library.reloadUserPresets();
    library.stepPreset (-1);
    EXPECT_EQ (library.currentIndex, 19);
    EXPECT_EQ (processor.moodPresetName.get(), "Dust Devil");
    library.stepPreset (+1);
    EXPECT_EQ (library.currentIndex, 0);
    EXPECT_EQ (library.counterText(), "1/20");

    saveUsers (processor.moodPresets, { "Alpha", "Beta" });
    library.stepPreset (-1);
    EXPECT_EQ (library.currentIndex, 21);
    EXPECT_EQ (processor.moodPresetName.get(), "Beta");
    EXPECT_EQ (library.counterText(), "22/22");

    // A name set elsewhere (a whole-plug-in preset) moves the bar.
    processor.moodPresetName = "Alpha";
    library.followProcessor();
    EXPECT_EQ (library.currentIndex, 20);
    processor.moodPresetName = "Unknown";
    library.followProcessor();
    EXPECT_EQ (library.currentIndex, 20);
}

TEST_F (MoodChopLibraryFixture, TheTwoDeletes)
{
    saveUsers (processor.moodPresets, { "A", "B", "C" });

    library.currentIndex = 3; // a factory preset: the footer's DELETE does nothing
    EXPECT_FALSE (library.deleteCurrent());
    EXPECT_EQ (library.userNames.size(), 3);

    library.currentIndex = factory + 1;
    processor.moodPresetName = "B";
    EXPECT_TRUE (library.deleteCurrent());
    EXPECT_EQ (library.userNames, juce::StringArray ({ "A", "C" }));
    EXPECT_EQ (library.currentIndex, -1);                                   // nothing loads
    EXPECT_EQ (processor.moodPresetName.get(), StateAttr::noCurrentPreset); // and none is current

    library.currentIndex = factory + 1;
    processor.moodPresetName = "C";
    EXPECT_TRUE (library.deleteNamed ("A"));
    EXPECT_EQ (library.currentIndex, factory);        // only kept inside the list
    EXPECT_EQ (processor.moodPresetName.get(), "C"); // nothing loaded

    library.currentIndex = 2;
    EXPECT_TRUE (library.deleteNamed ("C"));
    EXPECT_EQ (library.currentIndex, 2);
    EXPECT_TRUE (library.userNames.isEmpty());
}

TEST_F (MoodChopLibraryFixture, NameBoxSavesRenamesAndMovesFavourites)
{
    using PresetNameBoxLogic::Action;
    using PresetNameBoxLogic::Mode;
    saveUsers (processor.moodPresets, { "A", "B" });
    juce::StringArray moves;
    const auto moveFavourite = [&moves] (const char* tag, const juce::String& from, const juce::String& to) {
        moves.add (juce::String (tag) + ":" + from + ">" + to);
    };

    library.currentIndex = factory; // "A"
    library.selectedTab = 2;
    library.scrollOffset = 38;
    EXPECT_EQ (PresetNameBoxLogic::saveInitialText (factory, library.userNames, library.currentIndex), "A");

    // Saving over a name asks first; the second press overwrites and selects it.
    EXPECT_EQ (library.commitName (Mode::save, {}, "B", false, moveFavourite), Action::askOverwrite);
    EXPECT_EQ (library.commitName (Mode::save, {}, "B", true, moveFavourite), Action::save);
    EXPECT_EQ (library.currentIndex, factory + 1);
    EXPECT_EQ (library.selectedTab, 5);
    EXPECT_EQ (library.scrollOffset, 0);
    EXPECT_EQ (processor.moodPresetName.get(), "B");

    // Renaming another preset keeps the current one and the tab; the favourite moves.
    library.selectedTab = 1;
    EXPECT_EQ (library.commitName (Mode::rename, "A", "Zed", false, moveFavourite), Action::rename);
    EXPECT_EQ (library.userNames, juce::StringArray ({ "B", "Zed" }));
    EXPECT_EQ (library.currentIndex, factory); // "B", now first
    EXPECT_EQ (library.selectedTab, 1);
    EXPECT_EQ (moves, juce::StringArray ({ "MOOD:A>Zed" }));

    // Onto another name it asks; to itself nothing changes and no favourite moves.
    EXPECT_EQ (library.commitName (Mode::rename, "B", "Zed", false, moveFavourite), Action::askOverwrite);
    EXPECT_EQ (library.commitName (Mode::rename, "B", "B", false, moveFavourite), Action::rename);
    EXPECT_EQ (library.userNames, juce::StringArray ({ "B", "Zed" }));
    EXPECT_EQ (moves.size(), 1);

    // A factory preset current: nothing to rename.
    library.currentIndex = 4;
    EXPECT_TRUE (PresetNameBoxLogic::renameTarget ({}, factory, library.userNames, library.currentIndex).isEmpty());
}

// A host recording touch or latch automation sees a whole preset arrive, each parameter a gesture:
// factory and user presets of both modes.
TEST_F (MoodChopLibraryFixture, EveryParameterALoadWritesIsAGestureOfItsOwn)
{
    saveUsers (processor.moodPresets, { "Calm" });
    setChop (true);
    library.followMode();
    saveUsers (processor.chopPresets, { "Sliced" });
    struct Case { bool chop; int entry; };
    for (const auto c : { Case { false, 4 }, Case { false, factory }, Case { true, 7 }, Case { true, factory } })
    {
        setChop (c.chop);
        library.followMode();
        HostGestureLogs host (processor);
        library.loadPresetAtIndex (c.entry);
        EXPECT_GT (host.written(), 5) << c.chop << " " << c.entry;
        EXPECT_EQ (host.notOneGestureEach(), "") << c.chop << " " << c.entry;
    }
}

// Both deletes move the file into the desktop's trash; with none to be had they erase it and say so.
TEST_F (MoodChopLibraryFixture, DeletesGoToTheTrashWhereThereIsOne)
{
    struct Case { bool trash; bool footer; PresetRemoval::Way way; };
    for (const auto c : { Case { true, true, PresetRemoval::Way::trashed }, Case { true, false, PresetRemoval::Way::trashed },
                          Case { false, true, PresetRemoval::Way::erased }, Case { false, false, PresetRemoval::Way::erased } })
    {
        PresetFolders::resetRoot();
        saveUsers (processor.moodPresets, { "A", "B" });
        const auto file = processor.moodPresets.getPresetFile ("B");
        const DesktopTrash trash (c.trash);
        library.currentIndex = factory + 1;
        const auto removal = c.footer ? library.deleteCurrent() : library.deleteNamed ("B");
        EXPECT_EQ (removal.way, c.way) << c.trash << c.footer;
        EXPECT_FALSE (file.exists()) << c.trash << c.footer;
        EXPECT_EQ (library.userNames, juce::StringArray ({ "A" })) << c.trash << c.footer;
        EXPECT_EQ (trash.holds (file), c.trash) << c.footer;
    }
}

// The menu's delete of the preset that plays leaves it playing, but as no preset: the bar names none,
// not the entry that slid into its place, until another preset is chosen.
TEST_F (MoodChopLibraryFixture, DeletingThePlayingPresetFromTheMenuLeavesNoneCurrent)
{
    saveUsers (processor.moodPresets, { "A", "B", "C" });
    library.currentIndex = factory + 1;
    library.loadPresetAtIndex (library.currentIndex);
    ASSERT_EQ (library.barName(), "B");

    EXPECT_TRUE (library.deleteNamed ("A")); // another one: the current entry follows what plays
    library.followProcessor();
    EXPECT_EQ (library.barName(), "B");
    EXPECT_EQ (library.currentIndex, factory);

    EXPECT_TRUE (library.deleteNamed ("B"));
    library.followProcessor();
    EXPECT_EQ (library.barName(), "--");
    EXPECT_EQ (processor.moodPresetName.get(), StateAttr::noCurrentPreset);
    EXPECT_EQ (library.currentIndex, -1);

    library.stepPreset (+1);
    EXPECT_EQ (library.barName(), library.displayName (library.currentIndex));
    EXPECT_EQ (processor.moodPresetName.get(), library.barName());
}
