/*
 * Holds the scales as half steps above the key and turns a key and scale into a mask of absolute
 * pitch classes.
 */
#include "dsp/harmonic/ScaleTable.h"

const ScaleTable::Scale ScaleTable::scales[ScaleTable::numScales] {
    { "Major", 7, { 0, 2, 4, 5, 7, 9, 11, -1, -1, -1, -1, -1 } },
    { "Minor", 7, { 0, 2, 3, 5, 7, 8, 10, -1, -1, -1, -1, -1 } },
    { "Harm Minor", 7, { 0, 2, 3, 5, 7, 8, 11, -1, -1, -1, -1, -1 } },
    { "Pentatonic", 5, { 0, 2, 4, 7, 9, -1, -1, -1, -1, -1, -1, -1 } },
    { "Chromatic", 12, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
};

juce::StringArray getHarmonicScaleNames()
{
    juce::StringArray names;
    // Follows row order, so a position in this list is also the index ScaleTable::scale takes.
    for (const auto& s : ScaleTable::scales)
        names.add (s.name);
    return names;
}

juce::StringArray getKeyNames()
{
    return { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
}

std::array<bool, 12> scaleMaskFor (int key, int scale) noexcept
{
    std::array<bool, 12> mask {};
    const auto& s = ScaleTable::scale (scale);
    // Key 7 with Major turns interval 11 into 18, which wraps to pitch class 6.
    for (int i = 0; i < s.count; ++i)
        mask[(size_t) (((key + s.intervals[i]) % 12 + 12) % 12)] = true;
    return mask;
}
