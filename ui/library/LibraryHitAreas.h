#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The open library overlay's hit areas as its painter last stored them, and what a press on them
// means. The click handlers only read these; an empty rectangle never matches.
struct LibraryHitAreas
{
    struct Row
    {
        juce::Rectangle<float> bounds, star;
        int entry = -1;
    };

    juce::Rectangle<float> overlay, list;
    std::vector<juce::Rectangle<float>> tabs;
    std::vector<Row> rows; // the visible rows, top first
    juce::Rectangle<float> save, remove, rename, import, folder;
    juce::String currentName; // the name the action row shows in the rename area
};

struct LibraryClick
{
    enum class Kind
    {
        none, // outside every area
        tab,
        save,
        folder,
        import,
        rename,
        remove,
        star,
        row
    };

    Kind kind = Kind::none;
    int index = -1; // the tab, or the row in LibraryHitAreas::rows
};

// A left press: the first match in the order tab, SAVE, folder, IMPORT, rename, DELETE, a row's
// star, a row.
LibraryClick classifyLibraryClick (const LibraryHitAreas&, juce::Point<float>);

// The visible row under the point, -1 for none (also the hover row).
int libraryRowAt (const LibraryHitAreas&, juce::Point<float>);
