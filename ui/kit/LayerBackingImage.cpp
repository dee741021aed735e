/*
 * Keeps a component's pixels in an ARGB image and redraws just the parts that are missing from it.
 * The valid list is the record of what the image holds: fill adds to it, the invalidate calls take
 * away from it, and a change of size or mode empties it. A paint sizes the image first, fills what
 * is due, then blends the result over the parent's pixels.
 */
#include "ui/kit/LayerBackingImage.h"

#include "ui/render/ClipAndDevice.h"
#include "ui/render/WindowLayers.h"

void LayerBackingImage::setKeeping (bool shouldKeep)
{
    if (keeping == shouldKeep)
        return;
    keeping = shouldKeep;
    releaseResources();
}

void LayerBackingImage::paint (juce::Graphics& g)
{
    if (! keeping || g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        releaseResources();
        owner.paintEntireComponent (g, false);
        return;
    }

    sizeImage();
    const auto bounds = owner.getLocalBounds();
    const auto covered = coveredArea();
    auto due = clipRectangles (g);
    due.clipTo (bounds);
    due.subtract (covered);
    // What is left is inside the clip, not hidden by an opaque sibling and not yet held by the
    // image.
    due.subtract (valid);
    if (! due.isEmpty())
        fill (due);

    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (bounds);
        for (const auto& r : covered)
            g.excludeClipRegion (r);
        if (! g.isClipEmpty() && ! ShadeOverlay::blendImage (g, image, image.getBounds(), {}))
        {
            g.setOpacity (1.0f);
            g.drawImageAt (image, 0, 0);
        }
    }

    juce::Graphics::ScopedSaveState state (g);
    // The image ends at the bounds, so whatever the clip still allows outside them is painted
    // directly.
    g.excludeClipRegion (bounds);
    if (! g.isClipEmpty())
        owner.paintEntireComponent (g, false);
}

void LayerBackingImage::sizeImage()
{
    const int w = juce::jmax (1, owner.getWidth()), h = juce::jmax (1, owner.getHeight());
    if (image.getWidth() != w || image.getHeight() != h)
    {
        image = juce::Image (juce::Image::ARGB, w, h, true);
        valid.clear();
    }
}

void LayerBackingImage::fill (const juce::RectangleList<int>& due)
{
    // Old pixels have to go first, or translucent drawing would build up on them.
    for (const auto& r : due)
        image.clear (r);
    {
        juce::Graphics ig (image);
        ig.reduceClipRegion (due);
        owner.paintEntireComponent (ig, true);
    }
    valid.add (due);
}

juce::RectangleList<int> LayerBackingImage::coveredArea() const
{
    juce::RectangleList<int> covered;
    auto* parent = owner.getParentComponent();
    if (parent == nullptr)
        return covered;
    bool above = false;
    for (auto* sibling : parent->getChildren())
    {
        // JUCE keeps children back to front, so siblings after the owner lie above it. A
        // transformed one is left out because getBounds gives its place before the transform.
        if (sibling == &owner)
            above = true;
        else if (above && sibling->isOpaque() && sibling->isVisible() && ! sibling->isTransformed())
            covered.add (sibling->getBounds().translated (-owner.getX(), -owner.getY()));
    }
    covered.clipTo (owner.getLocalBounds());
    return covered;
}

bool LayerBackingImage::invalidateAll()
{
    valid.clear();
    // True tells JUCE to repaint the window as well, and that paint refills the image.
    return true;
}

bool LayerBackingImage::invalidate (const juce::Rectangle<int>& area)
{
    valid.subtract (area);
    return true;
}

void LayerBackingImage::releaseResources()
{
    image = {};
    valid.clear();
}
