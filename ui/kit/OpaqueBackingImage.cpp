#include "ui/kit/OpaqueBackingImage.h"

#include <cmath>

void OpaqueBackingImage::paint (juce::Graphics& g)
{
    const auto s = juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
    // At a fractional scale the component may sit between device pixels, where a copy would have to be
    // resampled: it is painted as if there were no image.
    if (s != std::round (s))
    {
        releaseResources();
        owner.paintEntireComponent (g, false);
        return;
    }
    const auto bounds = owner.getLocalBounds();
    sizeFor (s);

    if (! valid.containsRectangle (bounds))
    {
        juce::Graphics imageGraphics (image);
        imageGraphics.addTransform (juce::AffineTransform::scale (s));
        for (const auto& r : valid)
            imageGraphics.excludeClipRegion (r);
        owner.paintEntireComponent (imageGraphics, true);
        valid = bounds;
    }

    // One device pixel per image pixel, at full opacity whatever fill the parent left set.
    g.setColour (juce::Colours::black);
    g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / s), false);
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
    {
        juce::Graphics imageGraphics (image);
        imageGraphics.addTransform (juce::AffineTransform::scale (s));
        imageGraphics.reduceClipRegion (part);
        for (const auto& r : valid)
            imageGraphics.excludeClipRegion (r);
        owner.paintEntireComponent (imageGraphics, true);
    }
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
