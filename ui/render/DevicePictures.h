#pragma once

#include "ui/render/ShadeOverlay.h"
#include "ui/render/TintedLayerCache.h"

#include <juce_graphics/juce_graphics.h>

// A picture kept in device pixels for a widget's area and laid whole over a paint.
namespace device_pictures
{
// Made (or cleared, at the same size) and drawn by paint in the widget's coordinates.
template <typename Paint>
void drawInto (juce::Image& image, juce::Rectangle<int> area, float scale, juce::Point<float> fraction, Paint&& paint)
{
    const auto size = TintedLayerCache::deviceArea (area, scale, fraction);
    if (image.getBounds() != size)
        image = juce::Image (juce::Image::ARGB, size.getWidth(), size.getHeight(), true, juce::SoftwareImageType());
    else
        image.clear (image.getBounds());
    paint (*TintedLayerCache::paintOn (image, area, scale, {}, fraction));
}

// Laid whole, whatever colour the widget's drawing left set.
inline void lay (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area, float scale, juce::Point<float> fraction)
{
    g.setOpacity (1.0f);
    if (scale == 1.0f && ShadeOverlay::blendImage (g, image, image.getBounds(), area.getPosition()))
        return;
    TintedLayerCache::lay (g, image, area, scale, fraction);
}
} // namespace device_pictures
