#include "ui/kit/OpaqueBackingImage.h"

#include "ui/render/ClipAndDevice.h"
#include "ui/render/WindowLayers.h"

#include <cmath>

void OpaqueBackingImage::paint (juce::Graphics& g)
{
    const auto s = juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
    if (s != std::round (s))
    {
        if (anyScale)
        {
            // Its origin on a whole device pixel, the image is laid as it is.
            DevicePixels device (g);
            if (device.active())
            {
                refresh (device.scale());
                g.setColour (juce::Colours::black);
                g.drawImageAt (image, 0, 0);
                return;
            }
        }
        // Between device pixels a copy would have to be resampled: painted as if there were no image.
        releaseResources();
        owner.paintEntireComponent (g, false);
        return;
    }

    refresh (s);
    // One device pixel per image pixel, at full opacity whatever fill the parent left set.
    g.setColour (juce::Colours::black);
    // At 100 % copied row by row: the renderer's image fill takes an RGB image onto a host's ARGB
    // window a pixel at a time.
    if (s == 1.0f && ShadeOverlay::copyOpaque (g, image, {}))
        return;
    g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / s), false);
}

void OpaqueBackingImage::refresh (float s)
{
    sizeFor (s);
    const auto bounds = owner.getLocalBounds();
    if (! valid.containsRectangle (bounds))
    {
        juce::RectangleList<int> due (bounds);
        due.subtract (valid);
        paintInto (s, due);
        valid = bounds;
    }
}

void OpaqueBackingImage::paintInto (float s, const juce::RectangleList<int>& due)
{
    // Every device pixel the area touches is painted again whole: at a fractional scale a pixel shared
    // with a kept part would otherwise keep its old half.
    juce::RectangleList<int> pixels;
    for (const auto& r : due)
        pixels.add ((r.toFloat() * s).getSmallestIntegerContainer());
    juce::Graphics imageGraphics (image);
    imageGraphics.reduceClipRegion (pixels);
    imageGraphics.addTransform (juce::AffineTransform::scale (s));
    owner.paintEntireComponent (imageGraphics, true);
}

void OpaqueBackingImage::sizeFor (float s)
{
    const auto bounds = owner.getLocalBounds();
    const auto w = juce::jmax (1, (int) std::ceil ((float) bounds.getWidth() * s)),
               h = juce::jmax (1, (int) std::ceil ((float) bounds.getHeight() * s));
    if (image.isNull() || image.getWidth() != w || image.getHeight() != h || s != scale)
    {
        // Cleared, as a fresh window would be where the component leaves a pixel unpainted.
        image = juce::Image (juce::Image::RGB, w, h, true);
        scale = s;
        valid.clear();
    }
}

bool OpaqueBackingImage::paintAhead (float s, juce::Rectangle<int> part)
{
    if (s <= 0.0f || s != std::round (s))
        return false;
    sizeFor (s);
    part = part.getIntersection (owner.getLocalBounds());
    if (part.isEmpty() || valid.containsRectangle (part))
        return true;
    juce::RectangleList<int> due (part);
    due.subtract (valid);
    paintInto (s, due);
    valid.add (part);
    return true;
}

bool OpaqueBackingImage::invalidateAll()
{
    valid.clear();
    return true;
}

bool OpaqueBackingImage::invalidate (const juce::Rectangle<int>& area)
{
    valid.subtract (area);
    return true;
}

void OpaqueBackingImage::releaseResources()
{
    image = {};
    valid.clear();
}
