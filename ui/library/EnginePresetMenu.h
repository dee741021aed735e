#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>
#include <vector>

// The right-click menu of a preset row: its entries as plain data, the handler of the chosen id, and
// the popup itself, so the menu's content and effect are testable without showing anything.
namespace EnginePresetMenu
{
// 0 is JUCE's result for a dismissed menu.
enum ItemId
{
    favourite = 1,
    rename = 2,
    remove = 3
};

struct Entry
{
    enum class Kind
    {
        header,
        item,
        separator
    };

    Kind kind = Kind::item;
    int id = 0; // items only
    juce::String text;
    bool enabled = true;
    bool ticked = false;

    bool operator== (const Entry& other) const
    {
        return kind == other.kind && id == other.id && text == other.text && enabled == other.enabled
               && ticked == other.ticked;
    }
};

// Nothing for an empty name. Factory presets offer only the favourite item.
std::vector<Entry> describe (const juce::String& presetName, bool isFavourite, bool isUserPreset);

juce::PopupMenu build (const std::vector<Entry>& entries);

// What a chosen item does; copies of everything, since it runs after the menu has closed.
struct Actions
{
    std::string engineWord;
    juce::String presetName;
    std::function<void()> onFavourite, onRename, onDelete;
};

// The favourite item flips the mark in the settings file first, then tells the page. Any other id,
// a dismissed menu included, does nothing; an empty callback is skipped.
void handleResult (int result, const Actions& actions);
} // namespace EnginePresetMenu

// Shows the menu at targetArea (screen coordinates) on the shared glass look-and-feel and returns at
// once. The page that opens it must outlive the menu: the callbacks capture it.
void showEnginePresetMenu (const char* engineWord, const juce::String& presetName, bool isUserPreset,
                           juce::Rectangle<int> targetArea, std::function<void()> onFavourite,
                           std::function<void()> onRename, std::function<void()> onDelete);
