#pragma once

#include "presets/PresetListOrder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class PresetManager;

// The preset bar's own menu as data: what it lists and which preset each item stands for, built
// from the disk once when the menu opens, so that the chosen item acts on what the user saw.
namespace preset_bar_menu
{
inline constexpr int saveAsId = 9000;
inline constexpr int initId = 9001;
inline constexpr int overwriteId = 9002;
inline constexpr int factoryBase = 1000;
inline constexpr int perCategory = 100;
inline constexpr int userLoadBase = 2000;
inline constexpr int favouriteBase = 3000;
inline constexpr int favouriteToggleBase = 4000;
inline constexpr int renameBase = 5000;
inline constexpr int deleteBase = 6000;
// Each list's ids lie in one block of this many: a longer list is cut there.
inline constexpr int listRange = 1000;
inline constexpr int noId = -1;
inline constexpr const char* moreInTheBrowser = "... more in the browser";

struct Item
{
    enum class Kind { item, header, separator, subMenu };
    Kind kind = Kind::item;
    int id = noId;
    juce::String text;
    bool enabled = true, ticked = false;
    std::vector<Item> children; // a sub-menu's items
};

struct Menu
{
    std::vector<Item> items;
    // What the ids index, as listed.
    juce::StringArray categories;
    std::vector<juce::StringArray> factoryNames; // per category
    juce::Array<PresetListEntry> favourites;
    juce::StringArray userNames;
};

Menu build (PresetManager&, const juce::StringArray& categories);

// The items as a popup menu, sub-menus included.
juce::PopupMenu toPopupMenu (const std::vector<Item>&);
} // namespace preset_bar_menu
