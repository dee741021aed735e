#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

// Which characters a stored font has glyphs for, read once from its character map. Text drawing asks
// this rather than the typeface: a platform typeface may quietly answer from another face.
class GlyphCoverage
{
public:
    GlyphCoverage() = default;
    // An sfnt font (TrueType or OpenType); unreadable data covers nothing.
    static GlyphCoverage fromFontData (const void* data, size_t size);

    bool contains (juce::juce_wchar c) const noexcept;
    bool isEmpty() const noexcept { return ranges.empty(); }

private:
    void add (juce::juce_wchar first, juce::juce_wchar last);
    void finish();

    // Sorted, merged, inclusive.
    std::vector<std::pair<juce::juce_wchar, juce::juce_wchar>> ranges;
};
