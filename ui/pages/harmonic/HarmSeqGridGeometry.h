#pragma once

#include <juce_core/juce_core.h>

// Where the pattern grid puts steps and pitch rows: a key column on the left, 16 step columns, 36
// pitch rows of 14 px counted up from the bottom, a scroll bar on the right. Whole pixels throughout.
namespace harm_grid
{
constexpr int keyColumnWidth = 52;
constexpr int rowHeight = 14;
constexpr int numSteps = 16;
constexpr int numRows = 36;
constexpr int scrollBarWidth = 8;
constexpr int maxNotes = 128;

struct Geometry
{
    int width = 0, height = 0, scrollRow = 0;

    int columnWidth() const noexcept { return juce::jmax (12, (width - 60) / numSteps); }
    int visibleRows() const noexcept { return juce::jmax (1, height / rowHeight); }
    int maxScrollRow() const noexcept { return juce::jmax (0, numRows - visibleRows()); }
    int stepX (int step) const noexcept { return keyColumnWidth + step * columnWidth(); }
    int rowTop (int row) const noexcept { return height - rowHeight * (row - scrollRow + 1); }
    bool rowVisible (int row) const noexcept { return row >= scrollRow && row < scrollRow + visibleRows(); }

    // -1 for the key column.
    int stepAtX (int x) const noexcept { return x < keyColumnWidth ? -1 : juce::jmin (numSteps - 1, (x - keyColumnWidth) / columnWidth()); }
    // -1 outside rows 0..35.
    int rowAtY (int y) const noexcept
    {
        const int row = scrollRow + (height - y) / rowHeight;
        return row >= 0 && row < numRows ? row : -1;
    }
};

// The first of the count notes on the row covering the step, -1 when none. Notes are any records with
// voice, startStep, length and amount.
template <typename Notes>
int findNote (const Notes& notes, int count, int row, int step)
{
    for (int i = 0; i < count; ++i)
    {
        const auto& n = notes[(size_t) i];
        if ((int) n.voice == row && (int) n.startStep <= step && step < (int) n.startStep + (int) n.length)
            return i;
    }
    return -1;
}

template <typename Notes>
float levelAt (const Notes& notes, int count, int row, int step)
{
    const int i = findNote (notes, count, row, step);
    return i < 0 ? 0.0f : (float) (int) notes[(size_t) i].amount / 100.0f;
}

inline bool isBlackKeyPitchClass (int pitchClass) noexcept
{
    switch (pitchClass)
    {
        case 1: case 3: case 6: case 8: case 10: return true;
        default: return false;
    }
}

// Row 0 is "C3", row 35 "B5".
inline juce::String noteName (int voice)
{
    static const char* const names[] { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    const int midi = voice + 48;
    return juce::String (names[((midi % 12) + 12) % 12]) + juce::String (midi / 12 - 1);
}
} // namespace harm_grid
