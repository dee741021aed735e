#pragma once

// The engine preset libraries' list viewport: rows of 19 pixels scrolled by whole pixels.
namespace LibraryScrolling
{
inline constexpr int rowHeight = 19;
inline constexpr int wheelNotch = 19;
inline constexpr float smoothWheelPixels = 90.0f;

// How far a list of rows scrolls in a viewport of that height (0 when it fits).
int maxOffset (int rows, int listHeight) noexcept;
int clampOffset (int offset, int rows, int listHeight) noexcept;

// The offset after one wheel event: a notched wheel moves one row (up for deltaY > 0), a smooth
// one deltaY x 90 pixels, carrying the fraction in remainder (cleared by a notched event).
int wheel (int offset, float& remainder, float deltaY, bool smooth, int rows, int listHeight) noexcept;

// Rows drawn and hit-tested: the rows that fit (2 at least, one partly shown, at most 16), fewer
// near the end of the list.
int visibleRowCount (int rows, int offset, int listHeight) noexcept;
inline int firstVisibleRow (int offset) noexcept { return offset / rowHeight; }
inline int rowTop (int listTop, int offset, int k) noexcept { return listTop - offset % rowHeight + rowHeight * k; }

// The scroll thumb: at least 16 pixels, its top moving over the rest of the track.
float thumbHeight (int rows, int listHeight) noexcept;
float thumbTop (float trackTop, int rows, int listHeight, int offset) noexcept;

// The offset that brings list position p near the middle of the rows last drawn; 0 when none were.
int revealOffset (int position, int visibleRows) noexcept;
} // namespace LibraryScrolling
