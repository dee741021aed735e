/*
 * Turns rows of cell descriptions into a finished sheet: it sizes the sheet from the longest row,
 * adds one bypassed area down the right side, then has each cell reserve its space and build its
 * widget there.
 */
#include "CellSheet.h"

#include "GalleryWidgets.h"

namespace
{
using sheet_margin::left, sheet_margin::top;
}

std::unique_ptr<GallerySheet> makeCellSheet (const juce::String& title, int cellWidth, int cellHeight,
                                             const std::vector<CellRow>& rows)
{
    auto sheet = std::make_unique<GallerySheet> (title);

    size_t columns = 0;
    for (const auto& row : rows)
        columns = std::max (columns, row.cells.size());

    // Seven columns of 136 pixels put the bypassed column 952 pixels right of the left margin.
    const auto greyX = left + (int) columns * cellWidth;
    sheet->setSize (greyX + cellWidth + left, top + (int) rows.size() * cellHeight + 12);
    auto& bypassed = addBypassedArea (*sheet, { greyX, top, cellWidth, (int) rows.size() * cellHeight });

    for (size_t r = 0; r < rows.size(); ++r)
    {
        const auto y = top + (int) r * cellHeight;
        const auto& row = rows[r];

        for (size_t c = 0; c < row.cells.size(); ++c)
        {
            const auto area = sheet->addCell ({ left + (int) c * cellWidth, y, cellWidth, cellHeight }, row.cells[c].caption);
            row.cells[c].build (*sheet, *sheet, area);
        }

        if (row.bypassed.build)
        {
            const auto area = sheet->addCell ({ greyX, y, cellWidth, cellHeight }, row.bypassed.caption + ", bypassed");
            // The area is in sheet coordinates, but the widget's parent is the bypassed component,
            // so it is converted first.
            row.bypassed.build (*sheet, bypassed, bypassed.getLocalArea (sheet.get(), area));
        }
    }
    return sheet;
}
