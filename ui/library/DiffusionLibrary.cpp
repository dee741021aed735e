/*
 * Numbers factory presets and user slots in one row of entries and answers the questions the page
 * asks about them: what a tab lists, which entry comes next, which tab and scroll show the current
 * one. The lists are rebuilt from the slots on each call and nothing is cached, so a change to the
 * slots shows at once. The current preset is passed in by reference; loading, deleting and a
 * reload change it here, while the parameters and files are left to the caller.
 */
#include "ui/library/DiffusionLibrary.h"

#include "processor/ParameterIds.h"
#include "presets/DiffusionFactoryPresets.h"
#include "ui/library/LibraryScrolling.h"

#include <algorithm>

int DiffusionCurrent::entry() const noexcept
{
    // A user preset whose slot is gone has userSlot -1 and falls through to factoryIndex.
    // makeCurrent sets that to -1 for user presets, so the result is then "none" rather than a
    // factory entry.
    if (isUser && userSlot >= 0)
        return DiffusionSlots::firstUserEntry + userSlot;
    return factoryIndex;
}

namespace DiffusionLibrary
{
const char* const tabNames[numTabs] = { "All", "Rooms", "Plate", "Echo", "Motion", "User", "Favorite" };

namespace
{
constexpr int firstUser = DiffusionSlots::firstUserEntry;

bool isFilledSlotEntry (const DiffusionUserSlots& slots, int entry)
{
    // A factory entry gives a negative slot here; the range test rejects it before the array is
    // indexed.
    const auto slot = entry - firstUser;
    return juce::isPositiveAndBelow (slot, DiffusionSlots::count) && slots[(size_t) slot].filled;
}

void addFilledSlots (const DiffusionUserSlots& slots, std::vector<int>& list, const std::function<bool (int)>& keep)
{
    for (int s = 0; s < DiffusionSlots::count; ++s)
        if (slots[(size_t) s].filled && keep (firstUser + s))
            list.push_back (firstUser + s);
}

int positionIn (const std::vector<int>& list, int entry)
{
    const auto it = std::find (list.begin(), list.end(), entry);
    // Callers add 1 for display or test for a negative result, so "absent" has to stay -1.
    return it == list.end() || entry < 0 ? -1 : (int) (it - list.begin());
}
} // namespace

juce::String displayName (const DiffusionUserSlots& slots, int entry)
{
    if (juce::isPositiveAndBelow (entry, DiffusionFactory::count))
        return DiffusionFactory::name (entry);
    return diffusionSlotDisplayName (slots, entry - firstUser);
}

std::vector<int> cycleList (const DiffusionUserSlots& slots)
{
    return tabList (slots, 0, {});
}

std::vector<int> tabList (const DiffusionUserSlots& slots, int tab, const IsFavourite& isFavourite)
{
    const juce::String name = tabNames[juce::jlimit (0, numTabs - 1, tab)];
    // Favourites are looked up by display name, not by entry number. Without a test, nothing
    // counts as a favourite.
    const auto favourite = [&] (int entry) { return isFavourite != nullptr && isFavourite (displayName (slots, entry)); };

    std::vector<int> list;
    // Tabs 1 to 4 compare the preset's category with the tab's own caption, so changing a caption
    // in tabNames also changes what that tab lists.
    if (name != "User")
        for (int i = 0; i < DiffusionFactory::count; ++i)
            if (name == "All" || (name == "Favorite" ? favourite (i) : diffusionPresetCategory (DiffusionFactory::name (i)) == name))
                list.push_back (i);

    if (name == "All" || name == "User")
        addFilledSlots (slots, list, [] (int) { return true; });
    else if (name == "Favorite")
        addFilledSlots (slots, list, favourite);
    return list;
}

juce::String counterText (const DiffusionUserSlots& slots, const DiffusionCurrent& current)
{
    const auto cycle = cycleList (slots);
    const auto two = [] (int n) { return juce::String (n).paddedLeft ('0', 2); };
    // An absent entry gives -1 + 1 = 0, raised to 1. With 20 factory presets and two filled slots,
    // the second filled slot is at position 21 and reads "22/22", whatever its slot number.
    return two (std::max (1, positionIn (cycle, current.entry()) + 1)) + "/" + two (std::max (1, (int) cycle.size()));
}

int stepTarget (const DiffusionUserSlots& slots, const DiffusionCurrent& current, int delta)
{
    const auto cycle = cycleList (slots);
    const auto n = (int) cycle.size();
    const auto p = positionIn (cycle, current.entry());
    // front() needs a list that is not empty; the factory entries, which are in the cycle
    // unconditionally, provide that.
    if (p < 0)
        return cycle.front();
    // The remainder of a negative number is negative in C++, hence the added n. With n = 22,
    // stepping -1 from position 0 gives (-1 + 22) % 22 = 21, the last entry.
    return cycle[(size_t) (((p + delta) % n + n) % n)];
}

bool makeCurrent (const DiffusionUserSlots& slots, DiffusionCurrent& current, int entry)
{
    if (juce::isPositiveAndBelow (entry, DiffusionFactory::count))
    {
        current = { entry, -1, false };
        return true;
    }
    if (! isFilledSlotEntry (slots, entry))
        return false;
    current = { -1, entry - firstUser, true };
    return true;
}

std::vector<std::pair<const char*, float>> slotParameterValues (const DiffusionUserSlot& s)
{
    // A slot read from a file can hold values far outside 0..1, so they are limited here, on the
    // way to the parameters, and the slot keeps what it had.
    const auto unit = [] (float v) { return juce::jlimit (0.0f, 1.0f, v); };
    return { { ParamID::diffShape, unit (s.shape) },    { ParamID::diffSize, unit (s.size) },
             { ParamID::diffPreDelay, unit (s.pre) },   { ParamID::diffDecay, unit (s.decay) },
             { ParamID::diffDamp, unit (s.damp) },      { ParamID::diffMix, unit (s.mix) },
             { ParamID::diffHold, unit (s.hold) },      { ParamID::diffRelease, unit (s.release) },
             { ParamID::diffDrive, unit (s.drive) },    { ParamID::diffSurge, unit (s.surge) },
             { ParamID::diffSense, unit (s.sense) },    { ParamID::diffDark, unit (s.dark) },
             { ParamID::diffFieldMix, unit (s.field) }, { ParamID::diffRain, unit (s.rain) },
             { ParamID::diffLofi, unit (s.lofi) },      { ParamID::diffFreeze, 0.0f } };
}

bool deleteSlot (DiffusionUserSlots& slots, DiffusionCurrent& current, int slot, bool fromFooter)
{
    if (! juce::isPositiveAndBelow (slot, DiffusionSlots::count))
        return false;
    slots[(size_t) slot] = DiffusionUserSlot();
    // The number is compared without asking isUser, which works because makeCurrent sets userSlot
    // to -1 for a factory preset. Unless the footer asked, isUser stays true and entry() falls
    // back to factoryIndex.
    if (slot == current.userSlot)
    {
        current.userSlot = -1;
        if (fromFooter)
            current.isUser = false;
    }
    return true;
}

void followReload (const DiffusionUserSlots& slots, DiffusionCurrent& current, const juce::String& nameBefore)
{
    if (! current.isUser || current.userSlot < 0)
        return;
    // Cleared before the search, so that a name no longer found leaves no current slot. The
    // comparison is exact, including case, and an empty name matches nothing.
    current.userSlot = -1;
    for (int s = 0; s < DiffusionSlots::count; ++s)
        if (slots[(size_t) s].filled && nameBefore.isNotEmpty() && diffusionSlotDisplayName (slots, s) == nameBefore)
        {
            current.userSlot = s;
            return;
        }
}

std::optional<Reveal> reveal (const DiffusionUserSlots& slots, const DiffusionCurrent& current, int visibleRows)
{
    const auto entry = current.entry();
    if (entry < 0)
        return std::nullopt;

    // The tab starts as 0, "All", and stays so when a factory preset's category matches none of
    // tabs 1 to 4.
    Reveal result;
    if (entry >= firstUser)
        result.tab = userTab;
    else
        for (int t = 1; t <= 4; ++t)
            if (diffusionPresetCategory (DiffusionFactory::name (entry)) == tabNames[t])
                result.tab = t;

    // The position is counted within the chosen tab, not the cycle. No favourite test is needed
    // because the Favorite tab is not chosen here.
    result.scrollOffset = LibraryScrolling::revealOffset (positionIn (tabList (slots, result.tab, {}), entry), visibleRows);
    return result;
}
} // namespace DiffusionLibrary
