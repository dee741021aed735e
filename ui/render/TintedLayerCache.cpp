/*
 * Keeps one layer of a component's picture and lays it on the screen's pixels. get brings the mask
 * up to date through the painter, tints it into the kept image and paints the text on top,
 * skipping whichever steps the area, scale, fraction, accent and format leave valid. draw reads
 * scale and fraction from the graphics context, passes them to get, and gives lay the same values,
 * since a layer only fits the grid it was made for.
 */
#include "ui/render/TintedLayerCache.h"

#include "ui/render/DeviceView.h"
#include "ui/render/ShadeOverlay.h"

#include <cmath>

// Rounds up so that a part-covered last pixel has room: 101 wide at scale 1.5 is 151.5, so 152.
// The plain grid never gives less than 1 by 1, even for an empty area.
juce::Rectangle<int> TintedLayerCache::deviceArea (juce::Rectangle<int> area, float scale, juce::Point<float> fraction)
{
    if (! fraction.isOrigin())
        return layerPixelsOf (area, scale, fraction).withZeroOrigin();
    return { 0, 0, juce::jmax (1, (int) std::ceil ((float) area.getWidth() * scale)),
             juce::jmax (1, (int) std::ceil ((float) area.getHeight() * scale)) };
}

// The origin is taken off after scaling, being in device pixels: with origin (64, 0), the layer's
// column 64 lands in the image's column 0.
std::unique_ptr<juce::Graphics> TintedLayerCache::paintOn (juce::Image& image, juce::Rectangle<int> area, float scale, juce::Point<int> origin,
                                                           juce::Point<float> fraction)
{
    auto g = std::make_unique<juce::Graphics> (image);
    g->addTransform (toLayer (area, scale, fraction).translated ((float) -origin.x, (float) -origin.y));
    return g;
}

// Moves first, then scales: for an area at (20, 10) and scale 2, the point (30, 10) goes to (20,
// 0). placement undoes exactly this.
juce::AffineTransform TintedLayerCache::toLayer (juce::Rectangle<int> area, float scale, juce::Point<float> fraction)
{
    if (! fraction.isOrigin())
        return designToLayer (area, scale, fraction);
    return juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (scale);
}

juce::AffineTransform TintedLayerCache::placement (juce::Rectangle<int> area, float scale, juce::Point<float> fraction)
{
    if (! fraction.isOrigin())
        return layerToDesign (area, scale, fraction);
    return juce::AffineTransform::scale (1.0f / scale).translated ((float) area.getX(), (float) area.getY());
}

// The image returned shares its pixels with the cache. While a caller holds it, the next re-tint
// goes to a new image, so the caller's picture does not change under it.
juce::Image TintedLayerCache::get (juce::Rectangle<int> area, float scale, juce::Colour accent, const Painter& paint,
                                   juce::Image::PixelFormat format, bool* retinted, juce::Point<float> fraction)
{
    scale = juce::jmax (0.01f, scale);
    const auto size = deviceArea (area, scale, fraction);
    // The mask knows only its size: a layer moved within the component (or on the device's grid) is drawn again too.
    const bool moved = area != keptArea || fraction != keptFraction;
    if (moved)
        mask.reset();
    // Has to be compared before mask.update is given the new key.
    if (moved || mask.key() != AccentTintMask::Key { size.getWidth(), size.getHeight(), scale })
        imageValid = false;
    keptArea = area;
    keptFraction = fraction;
    bool drawn = false;
    mask.update ({ size.getWidth(), size.getHeight(), scale }, [&] (juce::Image& picture, juce::Colour tint)
    {
        drawn = true;
        paint (*paintOn (picture, area, scale, {}, fraction), tint, false);
    });
    // Counts one for an update that painted, however many times it called the painter.
    maskDraws += drawn ? 1 : 0;

    const auto fresh = ! imageValid || imageAccent != accent.getARGB() || image.getFormat() != format;
    if (fresh)
    {
        // Written over in place when no one else holds it: a re-tint then needs no fresh memory.
        if (image.getBounds() != size || image.getFormat() != format || image.getReferenceCount() > 1)
            image = juce::Image (format, size.getWidth(), size.getHeight(), false, juce::SoftwareImageType());
        // A new image is not cleared, so the tint goes in first as the base, and the text is then
        // painted over it.
        mask.tintInto (accent, image);
        paint (*paintOn (image, area, scale, {}, fraction), accent, true);
        imageAccent = accent.getARGB();
        imageValid = true;
    }
    if (retinted != nullptr)
        *retinted = fresh;
    return image;
}

void TintedLayerCache::draw (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour accent, const Painter& paint,
                             juce::Image::PixelFormat format)
{
    if (area.isEmpty())
        return;
    // Held to the same least value as in get, so that the layer is laid at the scale it was made
    // for.
    const auto scale = juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto fraction = fractionOf (g);
    lay (g, get (area, scale, accent, paint, format, nullptr, fraction), area, scale, fraction);
}

void TintedLayerCache::lay (juce::Graphics& g, const juce::Image& layer, juce::Rectangle<int> area, float scale, juce::Point<float> fraction)
{
    const auto corner = area.getPosition().toFloat() * scale;
    // At scale 1.5 a corner at x 10 falls on 15 and can be laid by position; one at 11 falls on
    // 16.5 and needs the transform, unless a fraction is baked into the layer.
    if (scale != 1.0f && (! fraction.isOrigin() || corner == corner.roundToInt().toFloat()))
    {
        DevicePixels device (g, true);
        if (device.isAt (scale) && device.fraction() == fraction)
        {
            // Laid by position: the renderer, given the placement, may round its near-identity just
            // under a pixel and resample the whole layer.
            const auto at = layerPixelsOf (area, scale, fraction).getPosition();
            // A false return has drawn nothing, so drawing the layer again here does not blend it
            // twice.
            if (! ShadeOverlay::layImage (g, layer, at))
            {
                g.setOpacity (1.0f);
                g.drawImageAt (layer, at.x, at.y);
            }
            return;
        }
    }
    juce::Graphics::ScopedSaveState saved (g);
    g.setOpacity (1.0f);
    g.drawImageTransformed (layer, placement (area, scale, fraction));
}

// Zero also stands for a context DevicePixels cannot serve, and picks the plain grid throughout.
juce::Point<float> TintedLayerCache::fractionOf (juce::Graphics& g)
{
    // At scale 1 a component's corner is on a whole pixel, and the layers keep their old grid.
    if (g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
        return {};
    DevicePixels device (g, true);
    return device.active() ? device.fraction() : juce::Point<float>();
}

// Starts over from a default object, so the count of mask draws returns to zero too.
void TintedLayerCache::clear()
{
    *this = {};
}
