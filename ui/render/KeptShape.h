#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

// A shape that stands still while its colour changes every paint (an outline pulsing over a picture
// that moves under it), laid with the very pixels g.fillPath or g.strokePath give. The edge table the
// software renderer makes for it, cut to g's clip, is the costly part and the same each paint: it is
// kept while the shape, g's transform and g's clip (its pixels, however cut) stand, and a paint only lays it in g's
// colour. Where transform and clip move together by whole device pixels (a window paints into an image
// of its repaint area, whose corner moves) the table moves with them: to a level at a pixel or two,
// where the float sums of the new offset round the other way. Anywhere else (another renderer, a clip
// of another kind, a fill other than a colour) it draws through g as before. Message thread only, like
// the Graphics it draws with.
class KeptShape
{
public:
    KeptShape();
    ~KeptShape();

    // As g.fillPath (shape).
    void fill (juce::Graphics& g, const juce::Path& shape);
    // As g.strokePath (outline, type): the stroke is made again only when the outline, type or scale change.
    void stroke (juce::Graphics& g, const juce::Path& outline, const juce::PathStrokeType& type);

    // What the last fill or stroke laid from a kept table rather than making it: for tests.
    bool laidKept() const noexcept { return keptLaid; }

private:
    struct Table;
    void lay (juce::Graphics&, const juce::Path& shape);
    std::unique_ptr<Table> table;
    juce::Path filled, outlined;
    juce::PathStrokeType strokeType { 1.0f };
    float strokeScale = 0.0f;
    bool keptLaid = false;
};
