/*
 * Turns a point into the library control under it by testing rectangles in a fixed order, where
 * the first match wins: tabs, buttons, stars, then rows.
 */
#include "ui/library/LibraryHitAreas.h"

int libraryRowAt (const LibraryHitAreas& areas, juce::Point<float> p)
{
    for (size_t i = 0; i < areas.rows.size(); ++i)
        if (areas.rows[i].bounds.contains (p))
            return (int) i;
    return -1;
}

LibraryClick classifyLibraryClick (const LibraryHitAreas& areas, juce::Point<float> p)
{
    using Kind = LibraryClick::Kind;
    for (size_t i = 0; i < areas.tabs.size(); ++i)
        if (areas.tabs[i].contains (p))
            return { Kind::tab, (int) i };

    const std::pair<juce::Rectangle<float>, Kind> buttons[] = {
        { areas.save, Kind::save },     { areas.folder, Kind::folder }, { areas.import, Kind::import },
        { areas.rename, Kind::rename }, { areas.remove, Kind::remove },
    };
    // These carry no index, hence -1. An empty rectangle contains no point, so it cannot be hit.
    for (const auto& [bounds, kind] : buttons)
        if (bounds.contains (p))
            return { kind, -1 };

    // Before the rows, or a star inside its row's bounds would select the row.
    for (size_t i = 0; i < areas.rows.size(); ++i)
        if (areas.rows[i].star.contains (p))
            return { Kind::star, (int) i };
    if (const auto row = libraryRowAt (areas, p); row >= 0)
        return { Kind::row, row };
    return {};
}
