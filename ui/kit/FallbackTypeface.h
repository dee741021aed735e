#pragma once

#include "ui/kit/GlyphCoverage.h"

#include <juce_graphics/juce_graphics.h>

// JUCE 7 has no font fallback: a character the typeface lacks draws as nothing. This typeface draws
// each run of text with the primary face, and the characters the primary lacks but the fallback has
// with the fallback face. Metrics and name are the primary's, so fonts made on it behave as before.
class FallbackTypeface : public juce::Typeface
{
public:
    struct Face
    {
        juce::Typeface::Ptr typeface;
        GlyphCoverage coverage;
    };

    FallbackTypeface (Face primary, Face fallback);

    // True when one of the two faces has a glyph for c.
    bool canDraw (juce::juce_wchar c) const noexcept;
    bool primaryHas (juce::juce_wchar c) const noexcept { return primary.coverage.contains (c); }

    float getAscent() const override { return primary.typeface->getAscent(); }
    float getDescent() const override { return primary.typeface->getDescent(); }
    float getHeightToPointsFactor() const override { return primary.typeface->getHeightToPointsFactor(); }
    float getStringWidth (const juce::String& text) override;
    void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets) override;
    bool getOutlineForGlyph (int glyphNumber, juce::Path&) override;
    juce::EdgeTable* getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform&, float fontHeight) override;
    bool isHinted() const override { return primary.typeface->isHinted(); }

private:
    // Fallback glyph numbers carry this bit; neither face numbers glyphs that high.
    static constexpr int fallbackGlyphBit = 1 << 30;

    bool usesFallback (juce::juce_wchar c) const noexcept
    {
        // Plain ASCII, nearly all the text there is, never looks anything up.
        return c >= 0x80 && ! primary.coverage.contains (c) && fallback.coverage.contains (c);
    }

    Face primary, fallback;
};
