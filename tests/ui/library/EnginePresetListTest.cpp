/*
 * Pins down the plain list rules behind the preset pages with tables of input and expected result,
 * needing neither a window nor files. Factory and user presets share one index range, factory
 * first, and tabs, names, stepping and the search after a delete all work on that index. An index
 * of -1 stands for no current preset, though some functions turn it into a usable entry instead.
 */
#include "ui/library/EnginePresetList.h"

#include "presets/EngineFactoryPresets.h"
#include "processor/StateAttributes.h"
#include "ui/library/MoodPresetLibrary.h"

#include <gtest/gtest.h>

TEST (MoodPresetLibrary, EveryFactoryPresetButDefaultHasACategory)
{
    const std::pair<const char*, const char*> cases[] = {
        { "Attic Cassette", "Rhythmic" }, { "Stammer", "Lo-Fi" }, { "Glacier Field", "Ambient" },
        { "Shrapnel", "Glitch" }, { "Default", "" }, { "stammer", "" },
    };
    for (const auto& [name, category] : cases)
        EXPECT_EQ (moodPresetCategory (name), category) << name;

    // Runs over the factory names of both modes, so a preset added without a category fails here,
    // as does a category given to "Default".
    for (const auto& names : { getMoodFactoryPresetNames(), getChopFactoryPresetNames() })
        for (const auto& name : names)
            EXPECT_EQ (moodPresetCategory (name).isEmpty(), name == "Default") << name;
}

TEST (MoodPresetLibrary, TabsListFactoryEntriesFirst)
{
    // Factory entries are 0 to 3 and user entries 4 and 5. "Stammer" appears in both lists, as 2
    // and 5, to show where the tabs treat the two differently.
    const juce::StringArray factory { "Default", "Attic Cassette", "Stammer", "Undertow" };
    const juce::StringArray user { "Mine", "Stammer" };
    const auto favourite = [] (const juce::String& name) { return name == "Stammer" || name == "Default"; };

    const struct
    {
        int tab;
        std::vector<int> entries;
    } cases[] = {
        { 0, { 0, 1, 2, 3, 4, 5 } }, { 1, {} }, { 2, { 1 } }, { 3, { 3 } }, { 4, { 2 } },
        { 5, { 4, 5 } },              { 6, { 0, 2, 5 } },      { -3, { 0, 1, 2, 3, 4, 5 } },
    };
    // Tab 4 lists only the factory Stammer, as user presets stay out of the category tabs, while
    // favourites on tab 6 go by name and so give both 2 and 5. The negative tab behaves like tab
    // 0.
    for (const auto& c : cases)
        EXPECT_EQ (MoodPresetLibrary::build (factory, user, c.tab, favourite), c.entries) << c.tab;
    // Without a favourite function the tab is simply empty; calling an empty std::function would
    // throw.
    EXPECT_TRUE (MoodPresetLibrary::build (factory, user, 6, {}).empty());
}

TEST (EnginePresetList, NamesAndLookUp)
{
    const juce::StringArray factory { "Default", "Swagger" };
    const juce::StringArray user { "Mine" };
    EXPECT_EQ (EnginePresetList::displayName (factory, user, 1), "Swagger");
    EXPECT_EQ (EnginePresetList::displayName (factory, user, 2), "Mine");
    // Three entries exist, so 3 is one past the end and falls back to "Default", as -1 does.
    EXPECT_EQ (EnginePresetList::displayName (factory, user, 3), "Default");
    EXPECT_EQ (EnginePresetList::displayName (factory, user, -1), "Default");
    EXPECT_EQ (EnginePresetList::findByName (factory, user, "Mine", 7), 2);
    // The look-up respects case, and a name that is not found returns the fallback, here 7.
    EXPECT_EQ (EnginePresetList::findByName (factory, user, "mine", 7), 7);
    EXPECT_EQ (EnginePresetList::findByName (factory, user, "", 7), 7);
    // The marker for no current preset gives -1 even though a fallback is passed.
    EXPECT_EQ (EnginePresetList::findByName (factory, user, StateAttr::noCurrentPreset, 7), -1);
}

TEST (EnginePresetList, StepsWrapAround)
{
    // A step past either end lands on the opposite end and is not taken modulo the total: 30 + 1
    // of 20 gives 0, not 11, and -5 + 1 gives 19, not 16. An empty list gives -1.
    const struct
    {
        int current, delta, total, expected;
    } cases[] = {
        { 0, -1, 22, 21 }, { 21, +1, 22, 0 }, { 4, +1, 22, 5 }, { 4, -1, 22, 3 },
        { 0, +1, 1, 0 },   { 0, -1, 1, 0 },   { 0, +1, 0, -1 }, { -1, -1, 0, -1 },
        { 30, +1, 20, 0 }, { -5, +1, 20, 19 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (EnginePresetList::stepTarget (c.current, c.delta, c.total), c.expected)
            << c.current << " " << c.delta << " " << c.total;
}

TEST (EnginePresetList, SelectionAfterAMenuDelete)
{
    // The selection only clamps.
    const struct
    {
        // The result is at most newTotal - 1 and at least 0: 25 with 21 entries left becomes 20,
        // and an empty list still gives 0.
        int current, newTotal, menu;
    } cases[] = {
        { 20, 20, 19 }, { 22, 22, 21 }, { 21, 22, 21 }, { 0, 0, 0 }, { 25, 21, 20 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (EnginePresetList::afterMenuDelete (c.current, c.newTotal), c.menu) << c.current;
}

// Two factory entries, user presets A B C; the menu deleted one of them.
TEST (EnginePresetList, TheCurrentEntryIsFoundAgainByNameAfterAMenuDelete)
{
    const juce::StringArray before { "A", "B", "C" };
    const struct
    {
        // Counts the factory entries too: 4 is user position 2, "C", which sits at position 1
        // after B went and so becomes 2 + 1 = 3.
        int current;
        juce::StringArray after;
        int expected;
    } cases[] = {
        { 4, { "A", "C" }, 3 },      // C plays, B went: C moved up, not onto what came after
        { 3, { "B", "C" }, 2 },      // B plays, A went
        { 3, { "A", "B", "C" }, 3 }, // nothing went (the delete failed)
        { 3, { "A", "C" }, -1 },     // B plays and went: nothing is current
        { 2, { "B", "C" }, -1 },
        { 1, { "B", "C" }, 1 },      // a factory entry stays
        { -1, { "B", "C" }, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (EnginePresetList::findAgain (c.current, 2, before, c.after), c.expected) << c.current;
}

TEST (MoodPresetLibrary, Counter)
{
    // Shows the index plus one, held between 1 and the total, so -1 reads as the first entry and
    // an empty list as 1/1.
    const struct
    {
        int current, total;
        const char* text;
    } cases[] = { { 0, 20, "1/20" }, { 21, 22, "22/22" }, { -1, 22, "1/22" }, { 30, 22, "22/22" }, { 0, 0, "1/1" } };
    for (const auto& c : cases)
        EXPECT_EQ (MoodPresetLibrary::counterText (c.current, c.total), c.text);
}

TEST (MoodPresetLibrary, EachModeKeepsItsEntry)
{
    // follow() returns true only when the mode changes. It then stores the index of the mode being
    // left and puts the other mode's into current, which is 0 on the first visit: 5 is kept while
    // the second mode goes from 0 to 7, and both come back.
    MoodPresetLibrary::ModeMemory modes;
    int current = 5;
    EXPECT_FALSE (modes.follow (false, current));
    EXPECT_TRUE (modes.follow (true, current));
    EXPECT_EQ (current, 0);
    current = 7;
    EXPECT_TRUE (modes.follow (false, current));
    EXPECT_EQ (current, 5);
    EXPECT_TRUE (modes.follow (true, current));
    EXPECT_EQ (current, 7);
}
