/*
 * Pins down the rules of the diffusion preset list, in which factory presets and user slots share
 * one numbering. Entries 0 to 19 are the factory presets and a user slot is entry 20 plus its
 * index, so slot 5 is entry 25. Most tests build a set of slots and a current selection, hand them
 * to DiffusionLibrary's functions, and check the returned value or the changed selection.
 */
#include "ui/library/DiffusionLibrary.h"

#include "processor/ParameterIds.h"
#include "presets/DiffusionFactoryPresets.h"

#include <gtest/gtest.h>

namespace
{
// Slots not listed keep their defaults; the index is not checked, so it must lie within the array.
DiffusionUserSlots slotsFilled (std::initializer_list<std::pair<int, const char*>> filled)
{
    DiffusionUserSlots slots;
    for (const auto& [slot, name] : filled)
    {
        slots[(size_t) slot].filled = true;
        slots[(size_t) slot].name = name;
    }
    return slots;
}

std::vector<juce::String> namesOf (const DiffusionUserSlots& slots, const std::vector<int>& entries)
{
    std::vector<juce::String> names;
    for (auto e : entries)
        names.push_back (DiffusionLibrary::displayName (slots, e));
    return names;
}
} // namespace

TEST (DiffusionLibrary, CounterAndStepsWrapThroughTheCycle)
{
    const auto none = slotsFilled ({});
    const auto two = slotsFilled ({ { 0, "Mine" }, { 5, "" } });
    const DiffusionCurrent fresh;
    const DiffusionCurrent slot0 { -1, 0, true };
    const DiffusionCurrent nothing { -1, -1, true }; // its slot was deleted

    // The counter shows the place in the cycle, not the entry number: with slots 0 and 5 filled,
    // slot 5 is entry 25 but counts as 22 of 22, and stepping back from it skips the empty slots
    // to entry 20. A selection outside the cycle counts as 01 and steps to entry 0 either way.
    const struct
    {
        const DiffusionUserSlots& slots;
        DiffusionCurrent current;
        const char* counter;
        int previous, next;
    } cases[] = {
        { none, fresh, "01/20", 19, 1 },
        { none, { 19, -1, false }, "20/20", 18, 0 },
        { two, fresh, "01/22", 25, 1 },
        { two, slot0, "21/22", 19, 25 },
        { two, { -1, 5, true }, "22/22", 20, 0 },
        { two, nothing, "01/22", 0, 0 },
        { two, { -1, 3, true }, "01/22", 0, 0 }, // an empty slot is not in the cycle
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.counter);
        EXPECT_EQ (DiffusionLibrary::counterText (c.slots, c.current), c.counter);
        EXPECT_EQ (DiffusionLibrary::stepTarget (c.slots, c.current, -1), c.previous);
        EXPECT_EQ (DiffusionLibrary::stepTarget (c.slots, c.current, +1), c.next);
    }
    EXPECT_EQ (DiffusionLibrary::displayName (none, 1), "Wide Open");
    EXPECT_EQ (DiffusionLibrary::displayName (none, 19), "Stone Hall");
}

TEST (DiffusionLibrary, TabsListTheirEntries)
{
    const auto slots = slotsFilled ({ { 0, "Mine" }, { 4, "" } });
    const auto favourites = [] (const juce::String& name) { return name == "USR 05" || name == "Canyon" || name == "Default"; };
    using Names = std::vector<juce::String>;

    // Tab 0 lists everything, 1 to 4 the factory categories, 5 the filled user slots and 6 the
    // favourites. Favourites are matched by display name, so the unnamed slot 4 is found as "USR
    // 05".
    EXPECT_EQ (namesOf (slots, DiffusionLibrary::tabList (slots, 4, favourites)),
               (Names { "Gated Slam", "Burnt Tail", "The Void", "Pump Room", "Scorched" }));
    EXPECT_EQ (namesOf (slots, DiffusionLibrary::tabList (slots, 3, favourites)), (Names { "Rising Tide", "Canyon", "Rust Machine" }));
    EXPECT_EQ (namesOf (slots, DiffusionLibrary::tabList (slots, 2, favourites)),
               (Names { "Broken Glass", "Tin Foil", "Ghost Room", "Bright Plate" }));
    EXPECT_EQ (DiffusionLibrary::tabList (slots, 1, favourites).size(), 8u);
    EXPECT_EQ (namesOf (slots, DiffusionLibrary::tabList (slots, 5, favourites)), (Names { "Mine", "USR 05" }));
    EXPECT_EQ (namesOf (slots, DiffusionLibrary::tabList (slots, 6, favourites)), (Names { "Default", "Canyon", "USR 05" }));
    EXPECT_EQ (DiffusionLibrary::tabList (slots, 0, favourites).size(), 22u);
    EXPECT_EQ (DiffusionLibrary::tabList (slots, 99, favourites), DiffusionLibrary::tabList (slots, 6, favourites));
    // An empty function has to count as no favourites, since calling an empty std::function
    // throws.
    EXPECT_TRUE (DiffusionLibrary::tabList (slots, 6, {}).empty());
}

TEST (DiffusionLibrary, CategoriesFollowTheFactoryTable)
{
    const std::pair<const char*, const char*> cases[] = {
        { "Default", "Rooms" }, { "Stone Hall", "Rooms" }, { "Tin Foil", "Plate" },  { "Canyon", "Echo" },
        { "Scorched", "Motion" }, { "stone hall", "" },    { "Attic Cassette", "" }, { "", "" },
    };
    // The lookup is exact, including case, and an unknown name gives an empty category.
    for (const auto& [name, category] : cases)
        EXPECT_EQ (diffusionPresetCategory (name), category) << name;
    for (int i = 0; i < DiffusionFactory::count; ++i)
        EXPECT_EQ (diffusionPresetCategory (DiffusionFactory::name (i)), DiffusionFactory::preset (i).category);
}

TEST (DiffusionLibrary, LoadingMakesOnlyRealEntriesCurrent)
{
    const auto slots = slotsFilled ({ { 2, "Two" } });
    // Each case starts from entry 7, which a refused load must leave in place. Entry 22 is the
    // filled slot 2, 21 the empty slot 1, and 84 would be slot 64, past the last one.
    const struct
    {
        int entry;
        bool loads;
        int currentEntry;
    } cases[] = { { 0, true, 0 }, { 19, true, 19 }, { 22, true, 22 }, { 21, false, 7 }, { 84, false, 7 }, { -1, false, 7 } };
    for (const auto& c : cases)
    {
        DiffusionCurrent current { 7, -1, false };
        EXPECT_EQ (DiffusionLibrary::makeCurrent (slots, current, c.entry), c.loads) << c.entry;
        EXPECT_EQ (current.entry(), c.currentEntry) << c.entry;
    }
}

TEST (DiffusionLibrary, LoadedValuesAreClampedAndFreezeGoesOffLast)
{
    DiffusionUserSlot slot;
    slot.shape = 1.7f;
    slot.rain = -0.2f;
    const auto values = DiffusionLibrary::slotParameterValues (slot);
    ASSERT_EQ (values.size(), 16u);
    EXPECT_STREQ (values.front().first, ParamID::diffShape);
    EXPECT_EQ (values.front().second, 1.0f);
    EXPECT_STREQ (values[13].first, ParamID::diffRain);
    EXPECT_EQ (values[13].second, 0.0f);
    EXPECT_STREQ (values.back().first, ParamID::diffFreeze);

    const auto factory = DiffusionFactory::parameterValues (0);
    ASSERT_EQ (factory.size(), 16u);
    EXPECT_STREQ (factory[4].first, ParamID::diffHold);
    EXPECT_EQ (factory[4].second, 0.205f);
    EXPECT_EQ (factory[12].second, 1.0f); // field mix on
    EXPECT_TRUE (DiffusionFactory::parameterValues (20).empty());
    EXPECT_EQ (DiffusionFactory::preset (0).mode, 2);
}

TEST (DiffusionLibrary, DeletingTheCurrentOrAnotherSlot)
{
    // Deleting the current slot 3 leaves no selection, whether or not the request came from the
    // footer. Deleting slot 1 keeps slot 3 current as entry 23, and the out-of-range index 64
    // leaves the selection alone.
    const struct
    {
        int deleted;
        bool fromFooter;
        int userSlot;
        int entry;
    } cases[] = { { 3, true, -1, -1 }, { 3, false, -1, -1 }, { 1, false, 3, 23 }, { 64, true, 3, 23 } };
    for (const auto& c : cases)
    {
        auto slots = slotsFilled ({ { 1, "One" }, { 3, "Three" } });
        // Moved off the default of 0.5, so the check below shows that deletion resets the slot's
        // values and not just its filled flag.
        slots[3].decay = 0.9f;
        DiffusionCurrent current { -1, 3, true };
        DiffusionLibrary::deleteSlot (slots, current, c.deleted, c.fromFooter);
        EXPECT_EQ (current.userSlot, c.userSlot);
        EXPECT_EQ (current.entry(), c.entry);
        if (c.deleted < 64)
        {
            EXPECT_FALSE (slots[(size_t) c.deleted].filled);
            EXPECT_EQ (slots[(size_t) c.deleted].decay, 0.5f);
        }
    }

    // Without a current preset the bar's steps start again from "Default".
    auto slots = slotsFilled ({ { 3, "Three" } });
    DiffusionCurrent current { -1, 3, true };
    DiffusionLibrary::deleteSlot (slots, current, 3, false);
    EXPECT_EQ (DiffusionLibrary::displayName (slots, current.entry()), "");
    EXPECT_EQ (DiffusionLibrary::stepTarget (slots, current, +1), 0);
}

TEST (DiffusionLibrary, AReloadFindsTheCurrentPresetByName)
{
    // The selection is matched by name, not by slot number: current slot 3 becomes slot 1 because
    // "Foo" is there now. A name found in no slot clears it.
    auto slots = slotsFilled ({ { 0, "Apple" }, { 1, "Foo" } });
    DiffusionCurrent current { -1, 3, true };
    DiffusionLibrary::followReload (slots, current, "Foo");
    EXPECT_EQ (current.userSlot, 1);

    DiffusionLibrary::followReload (slots, current, "Gone");
    EXPECT_EQ (current.userSlot, -1);

    // A factory selection stays as it is, even though a user slot bears the given name.
    DiffusionCurrent factory { 4, -1, false };
    DiffusionLibrary::followReload (slots, factory, "Foo");
    EXPECT_EQ (factory.entry(), 4);
}

TEST (DiffusionLibrary, RevealPicksTheTabAndScrollsTheEntryIntoView)
{
    DiffusionUserSlots slots;
    // Filling slots 0 to 39 without gaps makes a slot's row on the user tab equal to its index.
    for (int s = 0; s < 40; ++s)
        slots[(size_t) s].filled = true;

    // The scroll puts the entry mid-list: with 9 visible rows, 4 go above row 29, giving (29 - 4)
    // * 19 = 475. Near the top the offset stops at 0, as for Canyon in row 1, where 1 - 4 would be
    // negative.
    const struct
    {
        DiffusionCurrent current;
        int visibleRows;
        int tab, scroll;
    } cases[] = {
        { { 16, -1, false }, 9, 3, 0 },         // Canyon, second of Echo
        { { 0, -1, false }, 9, 1, 0 },          // Default, Rooms
        { { -1, 29, true }, 9, 5, (29 - 4) * 19 },
        { { -1, 29, true }, 0, 5, 0 },          // never painted yet
    };
    for (const auto& c : cases)
    {
        const auto r = DiffusionLibrary::reveal (slots, c.current, c.visibleRows);
        ASSERT_TRUE (r.has_value());
        EXPECT_EQ (r->tab, c.tab);
        EXPECT_EQ (r->scrollOffset, c.scroll);
    }
    EXPECT_FALSE (DiffusionLibrary::reveal (slots, { -1, -1, false }, 9).has_value());
}
