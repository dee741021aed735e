/*
 * Keeps one arranged line of glyphs per distinct font, text, area and justification. draw builds
 * that key, lays the text out only on a miss, then draws the kept glyphs. Colour is no part of the
 * key: it comes from g at each draw.
 */
#include "ui/render/KeptTextLayouts.h"

#include <tuple>

namespace
{
// Texts that change (values, names) come and go; past this many layouts the kept ones are dropped.
constexpr size_t mostKept = 1024;
} // namespace

bool KeptTextLayouts::Key::operator< (const Key& o) const
{
    // Whatever the layout depends on must be compared here, or two different texts would share one
    // arrangement.
    return std::tie (height, horizontalScale, kerning, underlined, typefaceName, typefaceStyle, text, x, y, width, areaHeight, justification)
           < std::tie (o.height, o.horizontalScale, o.kerning, o.underlined, o.typefaceName, o.typefaceStyle, o.text, o.x, o.y, o.width,
                       o.areaHeight, o.justification);
}

void KeptTextLayouts::draw (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, juce::Justification justification)
{
    if (text.isEmpty() || ! g.clipRegionIntersects (area.getSmallestIntegerContainer()))
        return;
    const auto font = g.getCurrentFont();
    Key key { font.getHeight(), font.getHorizontalScale(), font.getExtraKerningFactor(), font.isUnderlined(), font.getTypefaceName(),
              font.getTypefaceStyle(), text, area.getX(), area.getY(), area.getWidth(), area.getHeight(), justification.getFlags() };
    auto kept = layouts.find (key);
    if (kept == layouts.end())
    {
        // Emptied before the insertion, so the new entry survives for the draw below.
        if (layouts.size() >= mostKept)
            layouts.clear();
        // Laid out as drawText lays it out.
        juce::GlyphArrangement layout;
        layout.addCurtailedLineOfText (font, text, 0.0f, 0.0f, area.getWidth(), false);
        // The area's position goes into the glyphs, so the same text moved by a pixel is another
        // entry.
        layout.justifyGlyphs (0, layout.getNumGlyphs(), area.getX(), area.getY(), area.getWidth(), area.getHeight(), justification);
        kept = layouts.emplace (std::move (key), std::move (layout)).first;
    }
    kept->second.draw (g, {});
}
