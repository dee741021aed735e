#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// A fixed translucent layer (premultiplied ARGB) laid over what a Graphics has drawn, with the same
// pixels drawImageAt gives. Over an RGB image drawn by the software renderer at a whole-pixel offset
// and no scaling (how a window is painted at scale 1) it works on the target's bytes itself, eight at
// a time from a kept table of each byte's factor and addend; JUCE blends a pixel at a time through its
// clip; over a window of ARGB pixels (a host's, on Linux) the calls that lay images blend four pixels
// at a time (blendOverArgb). Elsewhere it leaves the drawing to the caller.
class ShadeOverlay
{
public:
    // Lays layer (ARGB), its top left at origin (in g's coordinates), over g's clip. False, having
    // drawn nothing, where g cannot be reached so. The table is made again when layer is another image.
    bool drawOver (juce::Graphics& g, const juce::Image& layer, juce::Point<int> origin = {});

    // Lays part of a kept layer (premultiplied ARGB), the part's top left at origin, over g's clip as
    // blendImage does, working on the target's bytes where drawOver would (false, having drawn
    // nothing, elsewhere). The table is made only for the pixels laid, as they are first laid, and
    // serves while the layer stands: call forget() whenever its pixels change (a layer drawn again in
    // the same image is the same image to this).
    bool drawKeptOver (juce::Graphics& g, const juce::Image& layer, juce::Rectangle<int> part, juce::Point<int> origin);
    void forget();
    // Lays the whole of a kept layer at g's origin: drawKeptOver where it can, else drawImageAt at full
    // opacity.
    void layKept (juce::Graphics& g, const juce::Image& layer);
    // Makes the whole table drawKeptOver would make for part of layer as it is laid (into an RGB
    // target), so that laying it first costs no more than laying it again. Touches nothing but this
    // and reads only layer: a thread drawing layers ahead can make their tables too.
    void keepAhead (const juce::Image& layer, juce::Rectangle<int> part);
    // Where a table was made whole for part of layer (as keepAhead makes it), the bounds (within part)
    // of every pixel that is not clear, found on the way: false, leaving bounds alone, elsewhere.
    bool keptInkBounds (const juce::Image& layer, juce::Rectangle<int> part, juce::Rectangle<int>& bounds) const;

    // Blends part of a changing image (premultiplied ARGB), its top left at origin, over g's clip as
    // drawImageAt would, working on the target's bytes where drawOver would. False, having drawn
    // nothing, elsewhere.
    static bool blendImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin);
    // As blendImage, at the opacity of the colour last set in g, as drawImageAt would take it.
    static bool blendImageAtOpacity (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin);

    // Copies an opaque RGB image, its top left at origin, into g's clip: the pixels drawImageAt gives,
    // where g is the software renderer on an RGB or ARGB image at a whole-pixel offset under a clip of
    // rectangles. False, having drawn nothing, elsewhere.
    static bool copyOpaque (juce::Graphics& g, const juce::Image& image, juce::Point<int> origin);

    // Lays a whole image, its top left at origin, over g's clip as drawImageAt does at full opacity: an
    // opaque RGB one copied as copyOpaque copies it, an ARGB one blended as blendImage blends it. False,
    // having drawn nothing, where neither can reach g.
    static bool layImage (juce::Graphics& g, const juce::Image& image, juce::Point<int> origin);

    // Fills g's clip with colour as fillAll would, working on the target's bytes where g is the software
    // renderer on an RGB image with a whole-pixel offset and a clip of rectangles. False, having drawn
    // nothing, elsewhere.
    static bool fillColour (juce::Graphics& g, juce::Colour colour);

    // What g draws on when it is the software renderer: its image (RGB or ARGB), the transform from
    // g's coordinates to that image's pixels, and the bounds of g's clip in those pixels.
    struct Target
    {
        juce::Image image;
        juce::AffineTransform toPixels;
        juce::Rectangle<int> clipBounds;
    };
    static bool findTarget (juce::Graphics&, Target&);

    // Mixes image (of the target's format, its top left at imageAt in the target's pixels) into g's
    // target over g's clip, by mask (one channel, its top left at maskAt): each byte becomes
    // old + (new - old) * mask. Any transform of g is left out. False, having drawn nothing, where
    // findTarget fails, the formats differ or the mask does not cover the image.
    static bool mixThroughMask (juce::Graphics& g, const juce::Image& image, juce::Point<int> imageAt, const juce::Image& mask,
                                juce::Point<int> maskAt);

    // Mixes image (of the target's format, its top left at imageAt in the target's pixels) into g's
    // target over g's clip at a level (0 to 255): each byte becomes old + (new - old) * level / 255.
    // An image of what lay under a group with the group drawn over it, mixed so, lays the group at
    // that opacity. False, having drawn nothing, where findTarget fails or the formats differ.
    static bool mixAtLevel (juce::Graphics& g, const juce::Image& image, juce::Point<int> imageAt, int level);

    // Fills area (in g's coordinates) with black at alpha, to the byte as g.fillRect would, working on
    // the target's bytes where it is RGB, drawn at a whole-pixel offset through a clip of rectangles.
    // False, having drawn nothing, elsewhere.
    static bool darkenRect (juce::Graphics& g, juce::Rectangle<float> area, float alpha);

    // Blends image (premultiplied ARGB) through transform over g's clip, taking each pixel's nearest
    // source pixel as drawImageTransformed does at low resampling quality; pixels the image's outline
    // only partly covers are taken whole. Works on the target's bytes where it is RGB or ARGB, drawn at
    // a whole-pixel offset through a clip of rectangles, and the transform distorts; false, having
    // drawn nothing, elsewhere.
    static bool blendTransformed (juce::Graphics& g, const juce::Image& image, const juce::AffineTransform& transform);

private:
    struct Table;
    struct KeptTable;
    void setImage (const juce::Image&);
    // Readies the kept table for part of layer (part clipped to it; false if nothing is left).
    bool readyKept (const juce::Image& layer, juce::Rectangle<int>& part);

    juce::Image source;
    int width = 0, height = 0;
    // Per target byte of each pixel (in the target's byte order): 255 - alpha, and the layer's channel.
    std::vector<juce::uint8> keep;
    std::vector<juce::uint8> add;

    // The kept layer's table, a row's pixels from keptBuilt[row].first to .second made so far.
    juce::Image kept;
    juce::Rectangle<int> keptPart;
    // Only ever grown: its bytes are made before they are read.
    std::vector<juce::uint8> keptKeep;
    std::vector<juce::uint8> keptAdd;
    std::vector<std::pair<int, int>> keptBuilt;
    // Each row's pixels from .first to .second hold all it lays (a clear pixel leaves its byte as it
    // is); .first > .second until the row is first looked at.
    std::vector<std::pair<int, int>> keptInk;
};
