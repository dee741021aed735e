#pragma once

#include "presets/DiffusionUserSlot.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>
#include <vector>

// Which diffusion preset is current: a user slot when isUser and userSlot >= 0, else the factory
// preset (which may be none, -1).
struct DiffusionCurrent
{
    int factoryIndex = 0;
    int userSlot = -1;
    bool isUser = false;

    // Library entry: 0..19 factory, 20 + slot user, -1 none.
    int entry() const noexcept;
};

// The diffusion library without its drawing: entries, tabs, stepping, deleting. The favourite
// test is handed in so that this needs no settings file.
namespace DiffusionLibrary
{
inline constexpr int numTabs = 7;
extern const char* const tabNames[numTabs]; // "All", "Rooms", "Plate", "Echo", "Motion", "User", "Favorite"
inline constexpr int userTab = 5;
inline constexpr const char* favouriteTag = "DIFFUSION";

using IsFavourite = std::function<bool (const juce::String& displayName)>;

// Factory name, slot display name, or "" for anything else.
juce::String displayName (const DiffusionUserSlots&, int entry);

// 0..19, then 20 + every filled slot: what previous, next and the counter move through.
std::vector<int> cycleList (const DiffusionUserSlots&);
// The entries under a tab (clamped to 0..6).
std::vector<int> tabList (const DiffusionUserSlots&, int tab, const IsFavourite&);

// "01/20": the current entry's 1-based place in the cycle (01 when absent) and the cycle's length.
juce::String counterText (const DiffusionUserSlots&, const DiffusionCurrent&);

// The entry previous (-1) or next (+1) loads: wraps; from no current preset the first entry.
int stepTarget (const DiffusionUserSlots&, const DiffusionCurrent&, int delta);

// What loading an entry makes current; false (nothing changed) for an empty slot or a number out
// of range. The parameters to set come from the factory table or slotParameterValues.
bool makeCurrent (const DiffusionUserSlots&, DiffusionCurrent&, int entry);

// What loading a filled slot sets before its mode, in the order it is set: values clamped to
// 0..1, freeze off last. Density and drift are the page's own and are not applied.
std::vector<std::pair<const char*, float>> slotParameterValues (const DiffusionUserSlot&);

// Empties the slot; when it was current there is no current preset any more. The caller saves.
// The footer's DELETE passes fromFooter, which also leaves the user list (the bar shows "--").
bool deleteSlot (DiffusionUserSlots&, DiffusionCurrent&, int slot, bool fromFooter);

// After a reload renumbered the slots: the current user preset is found again by the name it had
// before (none when it is gone).
void followReload (const DiffusionUserSlots&, DiffusionCurrent&, const juce::String& nameBefore);

struct Reveal
{
    int tab = 0;
    int scrollOffset = 0;
};

// The tab of the current preset and the scroll that shows it; nothing without a current preset.
std::optional<Reveal> reveal (const DiffusionUserSlots&, const DiffusionCurrent&, int visibleRows);
} // namespace DiffusionLibrary
