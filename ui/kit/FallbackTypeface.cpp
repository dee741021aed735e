/*
 * Mixed text is cut into runs by face, each run is laid out by its own face, and the results are
 * joined into one glyph list on a shared x axis. Glyph numbers from the fallback face are tagged
 * with fallbackGlyphBit, which later tells the outline and edge table calls which face to ask.
 * Widths come from the same layout, so measured and drawn text agree.
 */
#include "ui/kit/FallbackTypeface.h"

// The base class is built before the members, so primaryFace still holds its typeface when the
// name and style are read; it is moved from only afterwards.
FallbackTypeface::FallbackTypeface (Face primaryFace, Face fallbackFace)
    : juce::Typeface (primaryFace.typeface->getName(), primaryFace.typeface->getStyle()),
      primary (std::move (primaryFace)),
      fallback (std::move (fallbackFace))
{
    jassert (primary.typeface != nullptr && fallback.typeface != nullptr);
}

bool FallbackTypeface::canDraw (juce::juce_wchar c) const noexcept
{
    return primary.coverage.contains (c) || fallback.coverage.contains (c);
}

float FallbackTypeface::getStringWidth (const juce::String& text)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    getGlyphPositions (text, glyphs, offsets);
    return offsets.isEmpty() ? 0.0f : offsets.getLast();
}

void FallbackTypeface::getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs,
                                          juce::Array<float>& xOffsets)
{
    // Plain text takes one call to the primary face, with its kerning intact.
    auto chars = text.getCharPointer();
    bool anyFallback = false;
    for (auto p = chars; ! p.isEmpty() && ! anyFallback;)
        anyFallback = usesFallback (p.getAndAdvance());

    if (! anyFallback)
    {
        primary.typeface->getGlyphPositions (text, glyphs, xOffsets);
        return;
    }

    xOffsets.add (0.0f);
    float x = 0.0f;
    while (! chars.isEmpty())
    {
        // The first character decides the run's face, so each pass consumes at least one character
        // and the outer loop ends.
        const bool onFallback = usesFallback (*chars);
        const auto runStart = chars;
        while (! chars.isEmpty() && usesFallback (*chars) == onFallback)
            ++chars;

        juce::Array<int> runGlyphs;
        juce::Array<float> runOffsets;
        auto& face = onFallback ? fallback.typeface : primary.typeface;
        face->getGlyphPositions (juce::String (runStart, chars), runGlyphs, runOffsets);

        // A run's offsets start at its own 0, so that entry is skipped and the others are shifted
        // by x: after a run ending at 2.0, offsets 0 and 0.5 add just 2.5.
        for (int i = 0; i < runGlyphs.size() && i + 1 < runOffsets.size(); ++i)
        {
            glyphs.add (onFallback ? (runGlyphs[i] | fallbackGlyphBit) : runGlyphs[i]);
            xOffsets.add (x + runOffsets[i + 1]);
        }
        x += runOffsets.isEmpty() ? 0.0f : runOffsets.getLast();
    }
}

bool FallbackTypeface::getOutlineForGlyph (int glyphNumber, juce::Path& path)
{
    // The tag must come off before the call, as the fallback face knows only its own numbering.
    if ((glyphNumber & fallbackGlyphBit) != 0)
        return fallback.typeface->getOutlineForGlyph (glyphNumber & ~fallbackGlyphBit, path);
    return primary.typeface->getOutlineForGlyph (glyphNumber, path);
}

juce::EdgeTable* FallbackTypeface::getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform& transform,
                                                         float fontHeight)
{
    if ((glyphNumber & fallbackGlyphBit) != 0)
        return fallback.typeface->getEdgeTableForGlyph (glyphNumber & ~fallbackGlyphBit, transform, fontHeight);
    return primary.typeface->getEdgeTableForGlyph (glyphNumber, transform, fontHeight);
}
