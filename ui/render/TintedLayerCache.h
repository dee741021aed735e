#pragma once

#include "ui/render/AccentTintMask.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <memory>

// A kept layer of a component in device pixels, as KnobLayerCache keeps one, for a picture whose only
// accent-coloured parts are drawn at alphas of their own: it is drawn in black and in white once per area
// and scale, and each new accent after that is one pass of adds rather than a fresh drawing.
class TintedLayerCache
{
public:
    // Paints the layer in the component's coordinates with the accent given: all of it but any text in an
    // accent colour, or (text true) only that text. Text is drawn thicker the brighter its colour, so it is
    // no blend of its black and white pictures: it is drawn afresh over each tinted layer.
    using Painter = std::function<void (juce::Graphics&, juce::Colour accent, bool text)>;

    // The layer of `area` (component coordinates) at `scale` in `accent`, made or re-tinted as needed; an
    // RGB layer is for a picture that covers its area. `retinted` tells whether its pixels were written.
    // A component whose corner falls `fraction` of a device pixel past a whole one (DevicePixels tells)
    // has it baked in: its layer holds layerPixelsOf's pixels, to be laid on whole ones (layerToDesign).
    juce::Image get (juce::Rectangle<int> area, float scale, juce::Colour accent, const Painter&,
                     juce::Image::PixelFormat = juce::Image::ARGB, bool* retinted = nullptr, juce::Point<float> fraction = {});

    // Blits the layer for the graphics context's scale at full opacity.
    void draw (juce::Graphics&, juce::Rectangle<int> area, juce::Colour accent, const Painter&,
               juce::Image::PixelFormat = juce::Image::ARGB);

    // The layer's size in device pixels for `area` at `scale` (and fraction, as get takes it).
    static juce::Rectangle<int> deviceArea (juce::Rectangle<int> area, float scale, juce::Point<float> fraction = {});
    // A graphics context on a layer of `area` at `scale` (or on a piece of it whose top left is at `origin`
    // in device pixels), in the component's coordinates.
    static std::unique_ptr<juce::Graphics> paintOn (juce::Image&, juce::Rectangle<int> area, float scale, juce::Point<int> origin = {},
                                                    juce::Point<float> fraction = {});
    // From `area`'s coordinates to such a layer's pixels (what paintOn adds, its origin at the layer's
    // first pixel): with no fraction the grid the layers were always made on, its corner on that pixel.
    static juce::AffineTransform toLayer (juce::Rectangle<int> area, float scale, juce::Point<float> fraction = {});
    // The fraction of a device pixel g's origin falls past a whole one, where it scales by other than 1.
    static juce::Point<float> fractionOf (juce::Graphics&);
    // Where such a layer goes in the component's coordinates.
    static juce::AffineTransform placement (juce::Rectangle<int> area, float scale, juce::Point<float> fraction = {});
    // Lays such a layer at full opacity where g is at that scale and fraction: pixel for pixel wherever its
    // corner lands on a whole device pixel (a placement's transform a rounding off one would be resampled).
    static void lay (juce::Graphics&, const juce::Image& layer, juce::Rectangle<int> area, float scale, juce::Point<float> fraction = {});
    // Times the picture was drawn in black and white.
    int getMaskDraws() const noexcept { return maskDraws; }
    void clear();

private:
    AccentTintMask mask;
    juce::Rectangle<int> keptArea;
    juce::Point<float> keptFraction;
    juce::Image image;
    juce::uint32 imageAccent = 0;
    bool imageValid = false;
    int maskDraws = 0;
};
