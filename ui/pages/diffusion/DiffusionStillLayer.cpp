#include "ui/pages/diffusion/DiffusionStillLayer.h"

juce::Image DiffusionStillLayer::get (juce::Rectangle<int> page, juce::Rectangle<int> band, float scale, juce::Colour accent, int mode,
                                      const Painter& paint)
{
    mode = juce::jlimit (0, numModes - 1, mode);
    scale = juce::jmax (0.01f, scale);
    bool retinted = false;
    // The page's own shadows are those of the mode it was first drawn in: the band covers them.
    auto image = pageLayer.get (page, scale, accent, [&paint, mode] (juce::Graphics& g, juce::Colour tint, bool text) { paint (g, tint, mode, text); },
                                juce::Image::RGB, &retinted);

    const auto device = (band.translated (-page.getX(), -page.getY()).toFloat() * scale).getSmallestIntegerContainer().getIntersection (image.getBounds());
    if (device != keptBand || scale != keptScale)
    {
        for (auto& b : bands)
            b.reset();
        keptBand = device;
        keptScale = scale;
        shownMode = -1;
    }
    if (device.isEmpty() || (! retinted && mode == shownMode))
        return image;

    auto& shadows = bands[(size_t) mode];
    bool drawn = false;
    shadows.update ({ device.getWidth(), device.getHeight(), scale }, [&] (juce::Image& picture, juce::Colour tint)
    {
        drawn = true;
        paint (*TintedLayerCache::paintOn (picture, page, scale, device.getTopLeft()), tint, mode, false);
    });
    bandDraws += drawn ? 1 : 0;
    shadows.tintInto (accent, image, device.getTopLeft());
    // The band's text went with the pixels the band wrote over.
    auto bandPixels = image.getClippedImage (device);
    paint (*TintedLayerCache::paintOn (bandPixels, page, scale, device.getTopLeft()), accent, mode, true);
    shownMode = mode;
    return image;
}

void DiffusionStillLayer::draw (juce::Graphics& g, juce::Rectangle<int> page, juce::Rectangle<int> band, juce::Colour accent, int mode,
                                const Painter& paint)
{
    if (page.isEmpty())
        return;
    const auto scale = juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto layer = get (page, band, scale, accent, mode, paint);
    juce::Graphics::ScopedSaveState saved (g);
    g.setOpacity (1.0f);
    g.drawImageTransformed (layer, juce::AffineTransform::scale (1.0f / scale).translated ((float) page.getX(), (float) page.getY()));
}
