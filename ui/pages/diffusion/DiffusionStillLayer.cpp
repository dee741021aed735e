/*
 * Keeps the page's unmoving picture as an image and rewrites only what changed. draw picks the
 * scale and pixel position and asks get for the picture; get refreshes the page layer first, then
 * writes the selected mode's shadows into the band and the accent text over them. That order
 * matters, since each step covers part of the one before.
 */
#include "ui/pages/diffusion/DiffusionStillLayer.h"

#include "ui/render/ClipAndDevice.h"
#include "ui/render/WindowLayers.h"

juce::Image DiffusionStillLayer::get (juce::Rectangle<int> page, juce::Rectangle<int> band, float scale, juce::Colour accent, int mode,
                                      const Painter& paint, juce::Point<float> fraction)
{
    mode = juce::jlimit (0, numModes - 1, mode);
    scale = juce::jmax (0.01f, scale);
    bool retinted = false;
    // The page's own shadows are those of the mode it was first drawn in: the band covers them.
    auto image = pageLayer.get (page, scale, accent, [&paint, mode] (juce::Graphics& g, juce::Colour tint, bool text) { paint (g, tint, mode, text); },
                                juce::Image::RGB, &retinted, fraction);

    const auto device = band.toFloat().transformedBy (TintedLayerCache::toLayer (page, scale, fraction)).getSmallestIntegerContainer().getIntersection (image.getBounds());
    // Kept shadows fit one band position, scale and fraction, so a change in any drops those of
    // every mode; shownMode -1 then forces the band to be written again.
    if (device != keptBand || scale != keptScale || fraction != keptFraction)
    {
        for (auto& b : bands)
            b.reset();
        keptBand = device;
        keptScale = scale;
        keptFraction = fraction;
        shownMode = -1;
    }
    // The band can stay as it is only if the page was not tinted afresh and already shows this
    // mode.
    if (device.isEmpty() || (! retinted && mode == shownMode))
        return image;

    auto& shadows = bands[(size_t) mode];
    bool drawn = false;
    // drawn tells a real repaint of the shadows from a reuse, so bandDraws counts only the former.
    shadows.update ({ device.getWidth(), device.getHeight(), scale }, [&] (juce::Image& picture, juce::Colour tint)
    {
        drawn = true;
        paint (*TintedLayerCache::paintOn (picture, page, scale, device.getTopLeft(), fraction), tint, mode, false);
    });
    bandDraws += drawn ? 1 : 0;
    shadows.tintInto (accent, image, device.getTopLeft());
    // The band's text went with the pixels the band wrote over.
    auto bandPixels = image.getClippedImage (device);
    paint (*TintedLayerCache::paintOn (bandPixels, page, scale, device.getTopLeft(), fraction), accent, mode, true);
    shownMode = mode;
    return image;
}

void DiffusionStillLayer::draw (juce::Graphics& g, juce::Rectangle<int> page, juce::Rectangle<int> band, juce::Colour accent, int mode,
                                const Painter& paint)
{
    if (page.isEmpty())
        return;
    const auto scale = juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
    {
        // In the window's pixels the layer is copied whole-pixel for pixel, its corner's fraction baked in.
        DevicePixels device (g, true);
        if (device.isAt (scale))
        {
            const auto layer = get (page, band, scale, accent, mode, paint, device.fraction());
            const auto at = layerPixelsOf (page, scale, device.fraction()).getTopLeft();
            if (! ShadeOverlay::copyOpaque (g, layer, at))
            {
                g.setOpacity (1.0f);
                g.drawImageAt (layer, at.x, at.y);
            }
            return;
        }
    }
    // Away from the window's own pixels the layer is made without a fraction and scaled back to
    // page units: at scale 2, 800 layer pixels span 400.
    const auto layer = get (page, band, scale, accent, mode, paint);
    juce::Graphics::ScopedSaveState saved (g);
    g.setOpacity (1.0f);
    g.drawImageTransformed (layer, juce::AffineTransform::scale (1.0f / scale).translated ((float) page.getX(), (float) page.getY()));
}
