#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <vector>

// Small shapes and images laid with the software renderer's own fills, straight through an edge table
// of their own, where the area they lie in is wholly inside the clip. Under a clip of many small areas
// (a frame that repaints only what moved) JUCE cuts each fill by all of them, or the caller cuts the
// clip to the shape's area first (a saved state, a copy of the clip, allocations); inside the clip
// neither changes a pixel. A path can go down so where its area is only partly inside the clip, too:
// through the one edge table the renderer would make under the clip cut to that area, each row's
// runs kept to the clip's pieces there. Works where g is the software renderer at a whole-pixel
// offset or under a scale (areas then stand for the device pixels they touch) with a clip of
// rectangles (reaches()); elsewhere the caller draws through g as before. Images go down straight only
// at a whole-pixel offset.
// One serves a stretch of drawing that changes g's clip only within saved states (it indexes the
// clip's rectangles once).
class CoveredFill
{
public:
    explicit CoveredFill (juce::Graphics& g);
    ~CoveredFill();

    // Whether g can be drawn on so at all.
    bool reaches() const;
    // Whether area (in g's coordinates) lies wholly inside g's clip, where the calls below can reach.
    bool covers (juce::Rectangle<int> area) const;
    // How many pixels of g's clip lie in area; -1 where g cannot be reached.
    juce::int64 clipPixels (juce::Rectangle<int> area) const;

    // As g.fillPath with g's current fill (colour or gradient) under g's clip cut to area, the path
    // lying inside area, where reaches().
    void fillPath (const juce::Path&, juce::Rectangle<int> area);
    void fillEllipse (juce::Rectangle<float> ellipse, juce::Rectangle<int> area);
    // As g.fillRect, with g's current colour, the rectangle inside an area covers() accepts.
    void fillRect (juce::Rectangle<float>);
    // As g.drawImageAt, at g's current opacity, the image's rectangle accepted by covers(). Its
    // pixels, where given, are read from a BitmapData of it kept by the caller.
    void drawImageAt (const juce::Image&, int x, int y, const juce::Image::BitmapData* pixels = nullptr);

private:
    juce::Graphics& g;
    juce::Path path;
    std::vector<juce::Rectangle<int>> pieces;
    // A clip of the whole target, for the renderer's rectangle fill (its iterator is its own).
    struct WholeClip;
    std::unique_ptr<WholeClip> whole;
    // The clip's rectangles by bands of rows (a band's rectangles from bandStart[b] to bandStart[b + 1]
    // in byBand), for the clip they were taken from.
    static constexpr int bandRows = 16;
    mutable const void* indexedClip = nullptr;
    mutable int indexedCount = 0, indexedTop = 0;
    mutable std::vector<int> bandStart;
    mutable std::vector<juce::Rectangle<int>> byBand;
    void indexClip (const juce::RectangleList<int>&) const;
    juce::int64 pixelsWithin (const juce::RectangleList<int>&, juce::Rectangle<int> r, bool stopWhenCovered) const;
    // The target's pixels, for images laid into it.
    std::unique_ptr<juce::Image::BitmapData> target;
    juce::ImagePixelData* targetOf = nullptr;
};
