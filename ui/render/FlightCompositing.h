#pragma once

#include "ui/render/ShadeBytes.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <mutex>

// A card flight's frame is put together in an opaque image of the window at a pixel scale of 1: the
// still layers are laid down on it by plain loops over bytes, one pass for what lies under the card,
// instead of one pass of the renderer each.
namespace flight_compositing
{
// A premultiplied ARGB image unpacked once into the table the loops read (see shade_bytes), in the
// scene's byte order.
struct Unpacked
{
    juce::Rectangle<int> area; // where it lies on the scene
    shade_bytes::Table bytes;
    // The image it was unpacked from, to tell when that is replaced.
    juce::Image source;
    // Per row, from where to where (pixels, within the image) it runs opaque: there a mix needs no
    // look at its alpha. Empty for an image that is nowhere opaque.
    std::vector<juce::Range<int>> solid;
    bool isEmpty() const { return area.isEmpty(); }
};
Unpacked unpack (const juce::Image& argb, juce::Point<int> at);

// Unpacked images made in the storage of ones let go: a flight unpacks pictures of nearly the window's
// size, and fresh memory for them costs more than the unpacking. One it made comes back to it when its
// last holder, on whatever thread, lets it go; it keeps one such at most.
class UnpackedSpares
{
public:
    std::shared_ptr<const Unpacked> unpack (const juce::Image& argb, juce::Point<int> at);
    // Storage made elsewhere (ahead of the first unpacking), kept unless one is kept already.
    void give (std::unique_ptr<Unpacked>);

private:
    struct Kept
    {
        std::mutex lock;
        std::unique_ptr<Unpacked> spare;
    };
    std::shared_ptr<Kept> kept = std::make_shared<Kept>();
};

// Over the main page in scene (RGB): layer (skipped when empty), then the page backdrop (an unpacked
// image of the scene's size) at reveal, then shade at darkening.
void mixStillLayers (juce::Image& scene, const Unpacked& layer, const Unpacked& backdrop, float reveal, juce::Colour shade, float darkening);

// Lays an unpacked image over the scene (over its rows only, when given).
void layOver (juce::Image& scene, const Unpacked& overlay, juce::Range<int> rows = {});

// A radial glow, as the renderer fills one: colour at alpha in the centre, fading evenly to nothing at
// radius. It is laid down in rings of one alpha level each, worked out per row.
struct RadialGlow
{
    juce::Point<float> centre;
    float radius = 0.0f, alpha = 0.0f;
    juce::Colour colour;
};

// The glow, then the overlay, over the scene, a row at a time (over the given rows only, when given).
void layGlowThenOver (juce::Image& scene, const RadialGlow&, const Unpacked& overlay, juce::Range<int> rows = {});

// Draws a premultiplied ARGB picture over the scene (RGB, or ARGB as a window's image may be) under a
// transform that only scales (either way, mirrored or not) and moves it, sampling between its pixels as
// the renderer does, within clip. False (nothing drawn) for any other transform.
bool drawScaled (juce::Image& scene, const juce::Image& picture, const juce::AffineTransform&, juce::Rectangle<int> clip);

// The glow over the scene (RGB or ARGB) within clip.
void layGlow (juce::Image& scene, const RadialGlow&, juce::Rectangle<int> clip);
// A colour over the scene (RGB or ARGB) within clip, as the renderer fills a rectangle with it.
void layColour (juce::Image& scene, juce::Colour, juce::Rectangle<int> clip);

// drawScaled and layGlow through g (the picture's transform and the glow in g's coordinates), where g is
// the software renderer on an RGB or ARGB image under a transform that scales evenly and moves (a window
// at any interface size) through a clip of rectangles: the window's own pixels, with none of the
// renderer's transformed fills. False, having drawn nothing, elsewhere.
bool drawScaled (juce::Graphics& g, const juce::Image& picture, const juce::AffineTransform&);
bool layGlow (juce::Graphics& g, const RadialGlow&);
// layColour through g as above, over an area that lands on whole pixels.
bool fillRect (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour);
} // namespace flight_compositing
