#pragma once

#include "ui/render/KeptImages.h"
#include "ui/render/WindowLayers.h"

#include <juce_graphics/juce_graphics.h>

#include <initializer_list>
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
    // A halo: the text drawn at each offset in turn, coloured c, kept in one picture with c's alpha in
    // it (laid whole, once; drawn again when that alpha changes too).
    void drawHalo (juce::Graphics& g, device_laid::Place place, size_t slot, KeptTextLayouts& texts, const juce::String& text,
                   juce::Rectangle<float> area, juce::Justification justification, juce::Colour c,
                   std::initializer_list<juce::Point<float>> offsets);

private:
    struct Picture
    {
        juce::String text;
        juce::Font font;
        juce::Rectangle<float> area;
        int justification = 0;
        juce::uint32 argb = 0;
        std::vector<juce::Point<float>> offsets;
        device_laid::Place place;
        juce::Rectangle<int> laidArea;
        juce::Image laid;
    };
    // The text at each offset, coloured `drawn` in the picture and laid at opacity; coloured c where it
    // is drawn as it is.
    void lay (juce::Graphics&, device_laid::Place, size_t slot, KeptTextLayouts&, const juce::String&, juce::Rectangle<float> area,
              juce::Justification, juce::Colour c, juce::Colour drawn, float opacity, std::initializer_list<juce::Point<float>> offsets);

    std::vector<Picture> pictures;
};
