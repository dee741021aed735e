#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

class PresetManager;

// One row of a preset list: the folder relative to the preset root and the preset's name.
struct PresetListEntry
{
    juce::String folder;
    juce::String name;
};

// Newest first by saved date; presets without a date (or unreadable) last; equal dates keep their
// order, which for a folder listing is the name order.
void sortByPresetDate (PresetListEntry* begin, PresetListEntry* end, PresetManager& manager);
void sortByPresetDate (juce::Array<PresetListEntry>& entries, PresetManager& manager);

// A row of the browser's sidebar. Headings and the placeholder stand for no folder.
struct PresetFolderItem
{
    enum Kind
    {
        all = 0,
        favourites = 1,
        folder = 2,
        user = 3,
        heading = 4,
        placeholder = 5
    };

    juce::String label;
    juce::String folderPath;
    int kind = folder;
};

// The first folder row whose path equals folder exactly; currentSelection when none does.
int findFolderRow (const std::vector<PresetFolderItem>& rows, const juce::String& folder, int currentSelection);

// The sidebar scroll offset that brings a row into view with a 6 pixel margin; the offset as it was
// when the row is already visible or has no area.
float sidebarScrollToShowRow (juce::Rectangle<int> row, int sidebarTop, int visibleHeight, float scrollOffset);

// The preset list scroll offset that shows row index a little above the middle of the list.
float presetListScrollToRow (int rowIndex, float visibleHeight, float contentHeight);
