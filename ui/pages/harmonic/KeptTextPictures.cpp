/*
 * Draws texts by way of kept pictures, so that a text whose alpha pulses need not have its glyphs
 * filled again on each paint. Both public draw methods end in lay, which compares the slot's
 * stored values with the new ones, remakes the picture if any differ, and then lays it at the
 * wanted opacity. If the picture cannot be laid, the same text is drawn directly in the end.
 */
#include "ui/pages/harmonic/KeptTextPictures.h"

#include <algorithm>

namespace
{
// The pixels a text's glyphs can reach: its area, and as far again as it runs past it (a text wider
// or taller than its area spills out on either side as its justification puts it), with room for a
// glyph's overhang.
juce::Rectangle<int> reachOf (const juce::Font& font, const juce::String& text, juce::Rectangle<float> area)
{
    // The whole overrun is added on both sides, since the justification decides where it goes: a
    // text 80 px wide in a 60 px area gets 23 px on each side, 3 of them for overhang.
    const auto over = juce::jmax (0.0f, font.getStringWidthFloat (text) - area.getWidth());
    const auto tall = juce::jmax (0.0f, font.getHeight() - area.getHeight());
    return area.expanded (over + 3.0f, tall + 3.0f).getSmallestIntegerContainer();
}
} // namespace

device_laid::Place KeptTextPictures::placeOf (juce::Graphics& g)
{
    if (g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
        return { 1.0f, {} };
    return device_laid::placeOf (g);
}

void KeptTextPictures::draw (juce::Graphics& g, device_laid::Place place, size_t slot, KeptTextLayouts& texts, const juce::String& text,
                             juce::Rectangle<float> area, juce::Justification justification, juce::Colour c)
{
    // The picture is made with the opaque colour, and the alpha is passed as opacity, so a
    // changing alpha leaves the slot's stored colour equal and the picture is reused. The single
    // empty offset draws the text once, in place.
    lay (g, place, slot, texts, text, area, justification, c, c.withAlpha ((juce::uint8) 255), c.getFloatAlpha(), { {} });
}

void KeptTextPictures::drawHalo (juce::Graphics& g, device_laid::Place place, size_t slot, KeptTextLayouts& texts, const juce::String& text,
                                 juce::Rectangle<float> area, juce::Justification justification, juce::Colour c,
                                 std::initializer_list<juce::Point<float>> offsets)
{
    // Here the alpha goes into the picture, because overlapping copies must build up on each
    // other; opaque copies faded as a whole would come out evenly flat.
    lay (g, place, slot, texts, text, area, justification, c, c, 1.0f, offsets);
}

void KeptTextPictures::lay (juce::Graphics& g, device_laid::Place place, size_t slot, KeptTextLayouts& texts, const juce::String& text,
                            juce::Rectangle<float> area, juce::Justification justification, juce::Colour c, juce::Colour drawn,
                            float opacity, std::initializer_list<juce::Point<float>> offsets)
{
    if (place.scale > 0.0f && drawn.getAlpha() > 0 && opacity > 0.0f)
    {
        // Resizing can move the pictures in memory, so the reference is taken after it.
        if (pictures.size() <= slot)
            pictures.resize (slot + 1);
        auto& p = pictures[slot];
        const auto font = g.getCurrentFont();
        const auto argb = drawn.getARGB();
        // Everything that affects the pixels must be compared here and stored below; a value left
        // out would leave an outdated picture showing.
        if (! p.laid.isValid() || p.text != text || ! (p.font == font) || p.area != area || p.justification != justification.getFlags()
            || p.argb != argb || p.place != place || ! std::equal (p.offsets.begin(), p.offsets.end(), offsets.begin(), offsets.end()))
        {
            p.text = text;
            p.font = font;
            p.area = area;
            p.justification = justification.getFlags();
            p.argb = argb;
            p.offsets.assign (offsets);
            p.place = place;
            p.laidArea = {};
            // The picture must cover every shifted copy, so the reaches of all offsets are joined.
            for (const auto& o : offsets)
                p.laidArea = p.laidArea.isEmpty() ? reachOf (font, text, area + o) : p.laidArea.getUnion (reachOf (font, text, area + o));
            device_laid::paintInto (p.laid, p.laidArea, place,
                                    [&] (juce::Graphics& lg)
                                    {
                                        lg.setFont (font);
                                        lg.setColour (drawn);
                                        for (const auto& o : offsets)
                                            texts.draw (lg, text, area + o, justification);
                                    });
        }
        if (place.resamples())
        {
            if (device_laid::layAtOpacity (g, p.laid, p.laidArea, place, opacity))
                return;
        }
        else
        {
            g.setOpacity (opacity);
            if (ShadeOverlay::blendImageAtOpacity (g, p.laid, p.laid.getBounds(), p.laidArea.getPosition()))
                return;
        }
    }
    // Reached when there was nothing to lay or laying failed. The colour is set anew, as the
    // attempt above may have changed g's opacity.
    g.setColour (c);
    for (const auto& o : offsets)
        texts.draw (g, text, area + o, justification);
}
