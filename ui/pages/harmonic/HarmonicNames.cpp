/*
 * Looks up display names and pitch-class colours in fixed tables; names clamp a bad index to the
 * nearest end, while colours wrap it round the octave.
 */
#include "ui/pages/harmonic/HarmonicNames.h"

namespace harmonic_names
{
// Clamping does not wrap: 12 gives "B", not "C". The pointer is to a string literal, so it stays
// valid and must not be freed.
const char* keyName (int key) noexcept
{
    static const char* const names[] { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    return names[juce::jlimit (0, 11, key)];
}

const char* scaleName (int scale) noexcept
{
    static const char* const names[] { "MAJOR", "MINOR", "HARMONIC", "PENTATONIC", "CHROMATIC" };
    return names[juce::jlimit (0, 4, scale)];
}

const char* textureName (int texture) noexcept
{
    // The position in the table is the texture's number, and the limit of 8 is written by hand, so
    // a new entry needs both changed.
    static const char* const names[] { "OFF", "SOLAR WIND", "DEAD SIGNAL", "CAVERN", "HAILING",
                                       "FALLOUT", "RAIN", "THUNDER", "ARTIFACT" };
    return names[juce::jlimit (0, 8, texture)];
}

const char* motionShapeName (int shape) noexcept
{
    static const char* const names[] { "OFF", "CIRCLE", "SWEEP", "FIGURE 8", "RANDOM" };
    return names[juce::jlimit (0, 4, shape)];
}

juce::Colour pickerPitchColour (int pitchClass) noexcept
{
    static const juce::uint32 colours[] { 0xffff465a, 0xffc882ff, 0xff46ff82, 0xffffd246, 0xff4678ff, 0xffff46e6,
                                          0xff46ffff, 0xffff465a, 0xffc882ff, 0xff46ff82, 0xffffd246, 0xff4678ff };
    // Adding 12 before the second modulo handles negatives, whose remainder is negative in C++: -1
    // becomes 11.
    return juce::Colour (colours[((pitchClass % 12) + 12) % 12]);
}

juce::Colour pagePitchColour (int pitchClass) noexcept
{
    // Holds the same colours as pickerPitchColour's table, so a change must be made in both to
    // keep them matching.
    static const juce::uint8 rgb[12][3] { { 255, 70, 90 }, { 200, 130, 255 }, { 70, 255, 130 }, { 255, 210, 70 },
                                          { 70, 120, 255 }, { 255, 70, 230 }, { 70, 255, 255 }, { 255, 70, 90 },
                                          { 200, 130, 255 }, { 70, 255, 130 }, { 255, 210, 70 }, { 70, 120, 255 } };
    const auto& c = rgb[((pitchClass % 12) + 12) % 12];
    return juce::Colour (c[0], c[1], c[2]);
}
} // namespace harmonic_names
