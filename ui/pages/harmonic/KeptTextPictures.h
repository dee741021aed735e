#pragma once

#include "ui/render/DeviceLaidImage.h"
#include "ui/render/KeptTextLayouts.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

// Texts whose colour stands while its alpha pulses from frame to frame: each kept as a picture of its
// glyphs at full alpha on the device pixels it covers and laid at the frame's alpha, rather than every
// glyph filled afresh (the same pixels to a level or two). A slot holds one text at one place; it is
// drawn again when its text, font, area, colour or the window's pixel grid change.
class KeptTextPictures
{
public:
    // Where g lays pictures for this paint: a scale of 1, or the even scale and fraction a window at
    // another size gives (scale 0 where it does not scale evenly). Wherever the picture cannot be laid
    // as it was made (a turned Graphics, another renderer), the text is drawn as it is.
    static device_laid::Place placeOf (juce::Graphics&);

    // As texts.draw (g, text, area, justification) in g's current font, coloured c.
    void draw (juce::Graphics& g, device_laid::Place place, size_t slot, KeptTextLayouts& texts, const juce::String& text,
               juce::Rectangle<float> area, juce::Justification justification, juce::Colour c);

private:
    struct Picture
    {
        juce::String text;
        juce::Font font;
        juce::Rectangle<float> area;
        int justification = 0;
        juce::uint32 rgb = 0;
        device_laid::Place place;
        juce::Rectangle<int> laidArea;
        juce::Image laid;
    };
    std::vector<Picture> pictures;
};
