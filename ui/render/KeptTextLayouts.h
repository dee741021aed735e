#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>

// Draws texts as Graphics::drawText (text, area, justification, false) does, each laid out once and
// kept. JUCE keeps the last 128 layouts of all its callers: a page drawing more texts than that every
// frame has each laid out afresh, and pushes everyone else's out.
class KeptTextLayouts
{
public:
    // In g's current font.
    void draw (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, juce::Justification justification);

private:
    struct Key
    {
        float height, horizontalScale, kerning;
        bool underlined;
        juce::String typefaceName, typefaceStyle, text;
        float x, y, width, areaHeight;
        int justification;

        bool operator< (const Key&) const;
    };
    std::map<Key, juce::GlyphArrangement> layouts;
};
