/*
 * Checks which presets each library tab lists and where the list scrolls to show one. listedNames
 * turns the entry numbers from EngineLibraryTabs::build back into names, so the expectations can
 * be read as text. Tab 0 lists all presets, 1 to 4 are categories, 5 is the user's and 6 the
 * favourites.
 */
#include "presets/EngineFactoryPresets.h"
#include "ui/library/EngineLibraryTabs.h"

#include <gtest/gtest.h>

#include <numeric>

namespace
{
using TabEngine = EngineLibraryTabs::Engine;

juce::StringArray tabFactoryNames (TabEngine engine)
{
    switch (engine)
    {
        case TabEngine::harmonic: return getHarmonicFactoryPresetNames();
        case TabEngine::texture: return getTextureFactoryPresetNames();
        // Delay leaves the switch and returns below, so the function has a return on the path
        // after the switch too.
        case TabEngine::delay: break;
    }
    return getDelayFactoryPresetNames();
}

// Factory names listed under a tab, joined, to compare against the categories by name.
juce::String listedNames (TabEngine engine, int tab, const juce::StringArray& user = {},
                          const std::function<bool (const juce::String&)>& favourite = {})
{
    const auto factory = tabFactoryNames (engine);
    juce::StringArray names;
    // Entries below the factory count are factory presets and the rest index the user list. With
    // 20 factory names, entry 21 is user[1]. The prefix keeps a user preset apart from a factory
    // one of the same name.
    for (auto entry : EngineLibraryTabs::build (engine, factory, user, tab, favourite))
        names.add (entry < factory.size() ? factory[entry] : "user:" + user[entry - factory.size()]);
    return names.joinIntoString (",");
}
} // namespace

TEST (EngineLibraryTabs, TabsListTheirCategories)
{
    struct Case
    {
        TabEngine engine;
        int tab;
        const char* names;
    };
    const Case cases[] = {
        { TabEngine::delay, 1, "Default,Slapback,Glass Sixteenth" },
        { TabEngine::delay, 2, "Reverse Bloom,Total Reverse,Halo" },
        { TabEngine::delay, 3, "Gate Throw,Reverse Slice,Sixteenth Rise,Infinite Wash,Sub Chamber,Resonant Chamber" },
        { TabEngine::delay, 4, "Analog Warmth,Tape Head,Telephone,Broken Radio,Glide Fall,Bend Dive,Warble,Whole Note Dive" },
        { TabEngine::delay, 5, "" },
        { TabEngine::delay, 6, "" },
        { TabEngine::delay, 42, "" }, // clamped to "Favorite"
    };
    for (const auto& c : cases)
        EXPECT_EQ (listedNames (c.engine, c.tab), c.names) << c.tab;

    // Every harmonic factory preset but "Default" has a category; the texture leaves six under "All" only.
    for (const auto& [engine, uncategorised] :
         { std::pair { TabEngine::harmonic, juce::String ("Default") },
           std::pair { TabEngine::texture, juce::String ("Default,Cassette Clean,Deep Jet,Quicksilver,Four Track,Shimmer 12") } })
    {
        const auto factory = tabFactoryNames (engine);
        ASSERT_EQ (factory.size(), 20);
        juce::StringArray listed;
        // Only the category tabs: All would list each preset again, and the user and favourite
        // tabs hold no category.
        for (int tab = 1; tab <= 4; ++tab)
            listed.addTokens (listedNames (engine, tab), ",", {});
        listed.removeEmptyStrings();
        juce::StringArray missing;
        for (const auto& name : factory)
            if (! listed.contains (name))
                missing.add (name);
        EXPECT_EQ (missing.joinIntoString (","), uncategorised);
        // A preset listed under two tabs would count twice and push the sum to 21.
        EXPECT_EQ (listed.size() + missing.size(), 20) << "no preset under two tabs";
    }

    const juce::StringArray user { "Mine", "Yours" };
    const auto favourite = [] (const juce::String& name) { return name == "Hymn" || name == "Yours"; };
    EXPECT_EQ (listedNames (TabEngine::harmonic, 5, user), "user:Mine,user:Yours");
    // The favourite test goes by name and covers both kinds, with the factory entry listed first.
    EXPECT_EQ (listedNames (TabEngine::harmonic, 6, user, favourite), "Hymn,user:Yours");
    // Tab -3 is clamped to 0, which lists 20 factory and 2 user presets.
    EXPECT_EQ (EngineLibraryTabs::build (TabEngine::texture, getTextureFactoryPresetNames(), user, -3, {}).size(), 22u);
    EXPECT_STREQ (EngineLibraryTabs::caption (TabEngine::texture, 2), "Pitched");
}

TEST (EngineLibraryTabs, RevealPicksTheTabAndCentresTheRow)
{
    EXPECT_EQ (EngineLibraryTabs::delayRevealTab (12, 20), 2);
    EXPECT_EQ (EngineLibraryTabs::delayRevealTab (0, 20), 1);
    EXPECT_EQ (EngineLibraryTabs::delayRevealTab (18, 20), 3);
    EXPECT_EQ (EngineLibraryTabs::delayRevealTab (14, 20), 4);
    // Entry 20 is the first past the factory presets, so it opens the user tab.
    EXPECT_EQ (EngineLibraryTabs::delayRevealTab (20, 20), 5);

    std::vector<int> list (30);
    std::iota (list.begin(), list.end(), 0);
    // Entry 12 is third in the list, and centring it would give a negative offset, which is held
    // at 0.
    EXPECT_EQ (EngineLibraryTabs::revealScrollOffset ({ 10, 11, 12 }, 12, 9), 0);
    // Nine visible rows leave 9 / 2 = 4 above the centred one, so row 10 - 4 = 6 comes first: 6 *
    // 19 = 114 px.
    EXPECT_EQ (EngineLibraryTabs::revealScrollOffset (list, 10, 9), 114);
    // With no visible rows, or with an entry the list does not hold, the offset is 0.
    EXPECT_EQ (EngineLibraryTabs::revealScrollOffset (list, 10, 0), 0);
    EXPECT_EQ (EngineLibraryTabs::revealScrollOffset (list, 99, 9), 0);
}
