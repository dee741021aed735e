#include "ui/render/TintedLayerCache.h"

#include <cmath>

juce::Rectangle<int> TintedLayerCache::deviceArea (juce::Rectangle<int> area, float scale)
{
    return { 0, 0, juce::jmax (1, (int) std::ceil ((float) area.getWidth() * scale)),
             juce::jmax (1, (int) std::ceil ((float) area.getHeight() * scale)) };
}

std::unique_ptr<juce::Graphics> TintedLayerCache::paintOn (juce::Image& image, juce::Rectangle<int> area, float scale, juce::Point<int> origin)
{
    auto g = std::make_unique<juce::Graphics> (image);
    g->addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY())
                         .scaled (scale)
                         .translated ((float) -origin.x, (float) -origin.y));
    return g;
}

juce::Image TintedLayerCache::get (juce::Rectangle<int> area, float scale, juce::Colour accent, const Painter& paint,
                                   juce::Image::PixelFormat format, bool* retinted)
{
    scale = juce::jmax (0.01f, scale);
    const auto size = deviceArea (area, scale);
    // The mask knows only its size: a layer moved within the component is drawn again too.
    if (area != keptArea)
        mask.reset();
    if (area != keptArea || mask.key() != AccentTintMask::Key { size.getWidth(), size.getHeight(), scale })
        imageValid = false;
    keptArea = area;
    bool drawn = false;
    mask.update ({ size.getWidth(), size.getHeight(), scale }, [&] (juce::Image& picture, juce::Colour tint)
    {
        drawn = true;
        paint (*paintOn (picture, area, scale), tint, false);
    });
    maskDraws += drawn ? 1 : 0;

    const auto fresh = ! imageValid || imageAccent != accent.getARGB() || image.getFormat() != format;
    if (fresh)
    {
        // Written over in place when no one else holds it: a re-tint then needs no fresh memory.
        if (image.getBounds() != size || image.getFormat() != format || image.getReferenceCount() > 1)
            image = juce::Image (format, size.getWidth(), size.getHeight(), false, juce::SoftwareImageType());
        mask.tintInto (accent, image);
        paint (*paintOn (image, area, scale), accent, true);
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
    const auto scale = juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto layer = get (area, scale, accent, paint, format);
    juce::Graphics::ScopedSaveState saved (g);
    g.setOpacity (1.0f);
    g.drawImageTransformed (layer, juce::AffineTransform::scale (1.0f / scale).translated ((float) area.getX(), (float) area.getY()));
}

void TintedLayerCache::clear()
{
    *this = {};
}
