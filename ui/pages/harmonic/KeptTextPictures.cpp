#include "ui/pages/harmonic/KeptTextPictures.h"

#include "ui/render/ShadeOverlay.h"

#include <cmath>

namespace
{
// The pixels a text's glyphs can reach: its area, and as far again as it runs past it (a text wider
// or taller than its area spills out on either side as its justification puts it), with room for a
// glyph's overhang.
juce::Rectangle<int> reachOf (const juce::Font& font, const juce::String& text, juce::Rectangle<float> area)
{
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
    if (place.scale > 0.0f && c.getAlpha() > 0)
    {
        if (pictures.size() <= slot)
            pictures.resize (slot + 1);
        auto& p = pictures[slot];
        const auto font = g.getCurrentFont();
        const auto rgb = c.withAlpha ((juce::uint8) 255).getARGB();
        if (! p.laid.isValid() || p.text != text || ! (p.font == font) || p.area != area || p.justification != justification.getFlags()
            || p.rgb != rgb || p.place != place)
        {
            p.text = text;
            p.font = font;
            p.area = area;
            p.justification = justification.getFlags();
            p.rgb = rgb;
            p.place = place;
            p.laidArea = reachOf (font, text, area);
            device_laid::paintInto (p.laid, p.laidArea, place,
                                    [&] (juce::Graphics& lg)
                                    {
                                        lg.setFont (font);
                                        lg.setColour (juce::Colour (rgb));
                                        texts.draw (lg, text, area, justification);
                                    });
        }
        const auto opacity = c.getFloatAlpha();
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
    g.setColour (c);
    texts.draw (g, text, area, justification);
}
