/*
 * Keeps a knob's two layers as images in device pixels and blits them while nothing they depend on
 * changes. One key covers both layers, so a change in it drops both, whichever is being drawn;
 * another area or format remakes only the layer asked for. The paint callback runs only on a
 * remake.
 */
#include "ui/render/KnobLayerCache.h"

#include <tuple>

bool KnobLayerCache::Key::operator== (const Key& o) const
{
    return std::tie (scale, width, height, cx, cy, radius, startAngle, endAngle, proportion, pulse, activity, colour)
           == std::tie (o.scale, o.width, o.height, o.cx, o.cy, o.radius, o.startAngle, o.endAngle, o.proportion,
                        o.pulse, o.activity, o.colour);
}

void KnobLayerCache::draw (juce::Graphics& g, Layer layer, Key wanted, juce::Rectangle<int> area,
                           const std::function<void (juce::Graphics&)>& paintLayer, juce::Image::PixelFormat format)
{
    // Replaces the caller's scale, so another pixel density misses the key; the floor keeps 1 /
    // scale finite.
    wanted.scale = juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());

    if (wanted != key)
    {
        clear();
        key = wanted;
    }

    area = area.getIntersection ({ key.width, key.height });
    if (area.isEmpty())
        return;

    auto& image = layers[layer];
    if (image.isNull() || areas[layer] != area || image.getFormat() != format)
    {
        areas[layer] = area;
        // Rounded up so that a fractional size loses no edge: 33 wide at scale 1.5 is 49.5, kept
        // as 50.
        image = juce::Image (format, juce::jmax (1, (int) std::ceil ((float) area.getWidth() * key.scale)),
                             juce::jmax (1, (int) std::ceil ((float) area.getHeight() * key.scale)), true);
        juce::Graphics layerGraphics (image);
        // The area's corner goes to the origin before scaling, so paintLayer draws in the knob's
        // own coordinates.
        layerGraphics.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY())
                                        .scaled (key.scale));
        paintLayer (layerGraphics);
    }

    // An image is drawn at the alpha of the colour set last; a layer always goes down whole.
    juce::Graphics::ScopedSaveState saved (g);
    g.setOpacity (1.0f);
    // One device pixel per image pixel: a plain blit wherever the knob sits on whole device pixels.
    g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / key.scale)
                                       .translated ((float) area.getX(), (float) area.getY()));
}

void KnobLayerCache::clear()
{
    for (auto& image : layers)
        image = {};
}

bool KnobLayerCache::isEmpty() const
{
    for (const auto& image : layers)
        if (image.isValid())
            return false;
    return true;
}
