#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

// Where a Graphics lands on its image, for drawing that works on the pixels itself: the software
// renderer's transform when it only scales (evenly) and moves, and its clip's bounds, in device pixels.
struct DeviceView
{
    bool known = false;
    float scale = 1.0f;
    juce::Point<float> offset;
    juce::Rectangle<int> clip;

    juce::Point<float> toDevice (juce::Point<float> p) const { return p * scale + offset; }
    // Its origin on a whole device pixel, at whatever scale.
    bool onWholeOffset() const { return known && offset == offset.roundToInt().toFloat(); }
    // Unscaled and on whole pixels: user-space pixels are device pixels.
    bool onWholePixels() const { return onWholeOffset() && scale == 1.0f; }
    // The device pixels a user-space area touches, within the clip.
    juce::Rectangle<int> pixelsOf (juce::Rectangle<float> area) const;
};

DeviceView deviceViewOf (juce::Graphics&);

// The top-left part of a kept scratch image (ARGB) as large as box, grown when too small and
// cleared when asked; the scratch is shared, so the part is meant to be laid down before the next use.
juce::Image scratchPart (juce::Image& scratch, juce::Rectangle<int> box, bool cleared);

// Lays device pixels (premultiplied ARGB), their top left at box's, over g through its clip.
void layDevicePixels (juce::Graphics&, const DeviceView&, const juce::Image& pixels, juce::Rectangle<int> box);

// Draws in g's device pixels while it lives, where g is the software renderer scaling evenly and
// moving its origin by whole device pixels (a window painted at any interface size): g's transform
// becomes that move alone, so that a user-space point p lands at p * scale() and the renderer's
// untransformed paths (and this folder's loops over its bytes) serve as they do at scale 1. Elsewhere
// (a rotation, another renderer, or a fractional origin when not accepted) it is not active() and g
// is left as it was. Accepted, an origin between pixels (a child component at a design position that
// lands between device pixels) leaves its whole part as the move and its fraction() in toDevice().
class DevicePixels
{
public:
    explicit DevicePixels (juce::Graphics&, bool acceptFraction = false);
    ~DevicePixels();
    DevicePixels (const DevicePixels&) = delete;
    DevicePixels& operator= (const DevicePixels&) = delete;

    bool active() const { return isActive; }
    float scale() const { return pixelScale; }
    // Active, at the scale a picture was made at (as the renderer reports it, to a rounding).
    bool isAt (float scale) const { return isActive && std::abs (pixelScale - scale) <= 1.0e-5f * scale; }
    // How far past the whole pixel drawn from now the user-space origin lies, each part in [0, 1).
    juce::Point<float> fraction() const { return originFraction; }
    // The device pixels a user-space area touches, in the coordinates drawn in now.
    juce::Rectangle<int> pixelsOf (juce::Rectangle<float> area) const;
    // The device pixels wholly inside it (those a clip excluding it loses).
    juce::Rectangle<int> pixelsWithin (juce::Rectangle<float> area) const;
    // A user-space point in the coordinates drawn in now.
    juce::Point<float> toDevice (juce::Point<float> p) const { return p * pixelScale + originFraction; }

private:
    juce::Graphics& g;
    bool isActive = false, saved = false;
    float pixelScale = 1.0f;
    juce::Point<float> originFraction;
};

// How far past a whole device pixel a point in device pixels lies, in 256ths (as DevicePixels tells a
// fraction): for a child component at p * scale from a parent on whole pixels, what its paint will see.
juce::Point<float> devicePixelFraction (juce::Point<float> p);

// The device pixels a layer kept for a design area holds at a scale: from the pixel its top left
// lands in (a window's design origin lands on a whole one, a child's `fraction` of a pixel past one,
// as DevicePixels tells), so that where that falls between pixels the layer is drawn as the window
// would be there and laid on whole pixels; at scale 1 on whole pixels the area.
juce::Rectangle<int> layerPixelsOf (juce::Rectangle<int> area, float scale, juce::Point<float> fraction = {});
// From such a layer's pixels to the design units it shows.
juce::AffineTransform layerToDesign (juce::Rectangle<int> area, float scale, juce::Point<float> fraction = {});
// From design units to such a layer's pixels: what a context drawing into it adds.
juce::AffineTransform designToLayer (juce::Rectangle<int> area, float scale, juce::Point<float> fraction = {});
