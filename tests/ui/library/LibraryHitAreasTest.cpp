/*
 * Pins down how a click point maps to a kind and an index when the library's boxes overlap, and
 * that a point in none of them gives none with index -1.
 */
#include "ui/library/LibraryHitAreas.h"

#include <gtest/gtest.h>

TEST (LibraryHitAreas, FirstMatchWins)
{
    LibraryHitAreas areas;
    areas.tabs = { { 0, 32, 96, 20 }, { 0, 52, 96, 20 } };
    // Each star box lies inside its row's box, so (280, 40) hits both and the star wins. The index
    // is the position in rows, 0 or 1, not the trailing 3 or 25.
    areas.rows = { { { 104, 32, 208, 19 }, { 274, 33, 16, 16 }, 3 }, { { 104, 51, 208, 19 }, { 274, 52, 16, 16 }, 25 } };
    areas.save = { 12, 201, 30, 16 };
    areas.remove = { 56, 201, 40, 16 };
    areas.folder = { 250, 199, 21, 20 };
    areas.import = { 270, 201, 38, 16 };

    using Kind = LibraryClick::Kind;
    const struct
    {
        float x, y;
        Kind kind;
        int index;
    } cases[] = {
        { 10, 60, Kind::tab, 1 },   { 20, 205, Kind::save, -1 }, { 60, 205, Kind::remove, -1 },
        { 255, 205, Kind::folder, -1 }, // the folder's box overlaps IMPORT's and comes first
        { 300, 205, Kind::import, -1 }, { 280, 40, Kind::star, 0 },  { 150, 60, Kind::row, 1 },
        { 150, 100, Kind::none, -1 },   { 100, 205, Kind::none, -1 }, // no rename button on this page
    };
    for (const auto& c : cases)
    {
        const auto click = classifyLibraryClick (areas, { c.x, c.y });
        EXPECT_EQ (click.kind, c.kind) << c.x << "," << c.y;
        EXPECT_EQ (click.index, c.index) << c.x << "," << c.y;
    }
    EXPECT_EQ (libraryRowAt (areas, { 150, 40 }), 0);
    EXPECT_EQ (libraryRowAt (areas, { 150, 80 }), -1);
}
