/*
 * Turns row counts, list heights and wheel events into pixel offsets and thumb geometry. Nothing
 * is stored here: the caller keeps the offset and the wheel remainder and passes them back in.
 * Wheel moves end in clampOffset, so a list that fits stays at 0.
 */
#include "ui/library/LibraryScrolling.h"

#include <algorithm>
#include <cmath>

namespace LibraryScrolling
{
int maxOffset (int rows, int listHeight) noexcept
{
    return std::max (0, std::max (rows, 0) * rowHeight - std::max (listHeight, 1));
}

int clampOffset (int offset, int rows, int listHeight) noexcept
{
    return std::clamp (offset, 0, maxOffset (rows, listHeight));
}

int wheel (int offset, float& remainder, float deltaY, bool smooth, int rows, int listHeight) noexcept
{
    int move = 0;
    if (smooth && std::isfinite (deltaY))
    {
        // Held to the list's length: a runaway delta cannot overflow the int.
        const auto total = std::clamp (remainder - deltaY * smoothWheelPixels, -1.0e6f, 1.0e6f);
        // The cast truncates toward zero, so the remainder keeps its sign: deltaY 0.125 from rest
        // gives -11.25, moves -11 and carries -0.25.
        move = (int) total;
        remainder = total - (float) move;
    }
    else
    {
        move = deltaY > 0.0f ? -wheelNotch : (deltaY < 0.0f ? wheelNotch : 0);
        remainder = 0.0f;
    }
    return clampOffset (offset + move, rows, listHeight);
}

int visibleRowCount (int rows, int offset, int listHeight) noexcept
{
    // A height of 100 holds 5 whole rows, so 6 are drawn.
    const auto fit = listHeight / rowHeight < 2 ? 2 : std::min (16, listHeight / rowHeight + 1);
    return std::clamp (rows - firstVisibleRow (std::max (offset, 0)), 0, fit);
}

float thumbHeight (int rows, int listHeight) noexcept
{
    const auto h = (float) listHeight;
    // 100 rows in 190 pixels: 190 / 1900 * 190 = 19.
    return std::max (16.0f, h / (float) std::max (1, rows * rowHeight) * h);
}

float thumbTop (float trackTop, int rows, int listHeight, int offset) noexcept
{
    const auto largest = maxOffset (rows, listHeight);
    const auto position = largest > 0 ? std::clamp ((float) offset / (float) largest, 0.0f, 1.0f) : 0.0f;
    return trackTop + ((float) listHeight - thumbHeight (rows, listHeight)) * position;
}

int revealOffset (int position, int visibleRows) noexcept
{
    if (position < 0 || visibleRows <= 0)
        return 0;
    return std::max (0, (position - visibleRows / 2) * rowHeight);
}
} // namespace LibraryScrolling
