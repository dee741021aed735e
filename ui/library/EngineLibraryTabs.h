#pragma once

#include "ui/library/EnginePresetList.h"

// The seven tabs of the harmonic, texture and delay libraries and the categories that fill them.
namespace EngineLibraryTabs
{
enum class Engine
{
    harmonic,
    texture,
    delay
};

inline constexpr int numTabs = 7;
inline constexpr int userTab = 5;

// The tab's caption, also its filter word; the index is clamped to 0..6.
const char* caption (Engine, int tab);

// The entries under a tab: factory entries first, then user entries.
std::vector<int> build (Engine, const juce::StringArray& factory, const juce::StringArray& user, int tab,
                        const std::function<bool (const juce::String&)>& isFavourite);

// Opening the delay library on the current entry: the tab of its category, "User" for a user entry.
int delayRevealTab (int entry, int factoryCount);

// The scroll offset (19 px rows) that puts the entry near the middle of visibleRows; 0 when it is not
// listed or nothing was painted yet.
int revealScrollOffset (const std::vector<int>& list, int entry, int visibleRows);
} // namespace EngineLibraryTabs

// A factory preset's category; "" for a name in no category (listed under "All" only).
juce::String harmonicPresetCategory (const juce::String& name);
juce::String texturePresetCategory (const juce::String& name);
// The delay categorises by entry; outside 0..19 "Clean".
juce::String delayPresetCategory (int index);
