/*
 * Draws a line of many segments, each with its own thin and wide colour, without rasterising it
 * again when only the colours change. draw converts the points to device pixels and calls make if
 * they or the widths differ from the last ones. make stores each segment's coverage through
 * coverageOf, and findBand picks the strips of the layer that the segments touch. draw then clears
 * those strips, lays the colours through the stored levels and blends the strips onto the target.
 */
#include "ui/pages/harmonic/ColourRingLayer.h"

#include "ui/render/ClipAndDevice.h"
#include "ui/render/WindowLayers.h"

#include <algorithm>

namespace
{
// The levels the renderer gives a line of this width, in its own box within the layer.
std::vector<juce::uint8> coverageOf (juce::Line<float> line, float width, juce::Point<int> layerOrigin, juce::Rectangle<int>& box)
{
    // The box is relative to the layer. A line from (100, 50) to (110, 50) of width 2, with the
    // layer at (90, 40), gets a 14 x 4 box at (8, 8).
    box = juce::Rectangle<float> (line.getStart(), line.getEnd()).expanded (width).getSmallestIntegerContainer() - layerOrigin;
    juce::Image mask (juce::Image::SingleChannel, box.getWidth(), box.getHeight(), true);
    {
        juce::Graphics g (mask);
        g.setColour (juce::Colours::white);
        // A whole-pixel shift, so the line keeps its sub-pixel position and its edge levels match
        // those at its real place.
        const auto shift = (layerOrigin + box.getPosition()).toFloat();
        g.drawLine ({ line.getStart() - shift, line.getEnd() - shift }, width);
    }
    std::vector<juce::uint8> levels ((size_t) (box.getWidth() * box.getHeight()));
    const juce::Image::BitmapData data (mask, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < box.getHeight(); ++y)
        for (int x = 0; x < box.getWidth(); ++x)
            levels[(size_t) (y * box.getWidth() + x)] = *data.getPixelPointer (x, y);
    return levels;
}

void mix (juce::Image::BitmapData& layer, const std::vector<juce::uint8>& levels, juce::Rectangle<int> box, juce::Colour colour)
{
    if (colour.isTransparent())
        return;
    // Premultiplied, as the layer's ARGB pixels are.
    const auto source = colour.getPixelARGB();
    for (int y = 0; y < box.getHeight(); ++y)
    {
        auto* row = reinterpret_cast<juce::PixelARGB*> (layer.getLinePointer (box.getY() + y)) + box.getX();
        const auto* level = levels.data() + (size_t) (y * box.getWidth());
        for (int x = 0; x < box.getWidth(); ++x)
        {
            // As the renderer's solid fill lays an edge table's levels.
            if (level[x] == 255)
                row[x].blend (source);
            else if (level[x] != 0)
                row[x].blend (source, level[x]);
        }
    }
}
} // namespace

void ColourRingLayer::make (const std::vector<juce::Point<float>>& points, float thinWidth, float wideWidth)
{
    const auto reach = juce::Rectangle<float>::findAreaContainingPoints (points.data(), (int) points.size());
    // The extra 2 px keep every wide stroke's box inside the layer, which matters because mix
    // writes rows without checking bounds.
    area = reach.expanded (wideWidth + 2.0f).getSmallestIntegerContainer();
    layer = juce::Image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    // Needs at least two points, or the count would wrap round; draw checks this first.
    const size_t n = points.size() - 1;
    thin.assign (n, {});
    wide.assign (n, {});
    for (size_t l = 0; l < n; ++l)
    {
        const juce::Line<float> line (points[l], points[l + 1]);
        thin[l].levels = coverageOf (line, thinWidth, area.getPosition(), thin[l].box);
        wide[l].levels = coverageOf (line, wideWidth, area.getPosition(), wide[l].box);
    }
    madeFor = points;
    madeThin = thinWidth;
    madeWide = wideWidth;
    findBand();
}

void ColourRingLayer::findBand()
{
    // The ring runs round the layer's edges: the hole in its middle is cut down past each segment's box
    // on the side of it the box lies toward.
    auto hole = layer.getBounds();
    const auto middle = hole.getCentre().toFloat();
    const auto half = juce::Point<float> ((float) hole.getWidth(), (float) hole.getHeight()) / 2.0f;
    for (const auto* strokes : { &thin, &wide })
        for (const auto& c : *strokes)
        {
            if (! c.box.intersects (hole))
                continue;
            const auto toward = c.box.getCentre().toFloat() - middle;
            // Offsets are compared as shares of the half size, so a wide, flat layer is split
            // along its diagonals. In a 100 x 100 layer, a box at (40, 0) sized 20 x 10 lies
            // upward and moves the hole's top to 10.
            if (std::abs (toward.y / half.y) > std::abs (toward.x / half.x))
                hole = toward.y < 0.0f ? hole.withTop (juce::jmin (c.box.getBottom(), hole.getBottom())) : hole.withBottom (juce::jmax (c.box.getY(), hole.getY()));
            else
                hole = toward.x < 0.0f ? hole.withLeft (juce::jmin (c.box.getRight(), hole.getRight())) : hole.withRight (juce::jmax (c.box.getX(), hole.getX()));
        }
    const int w = layer.getWidth(), h = layer.getHeight();
    // Top and bottom strips span the full width and the side strips only the hole's height, so no
    // pixel belongs to two strips and gets blended twice.
    band = { { 0, 0, w, hole.getY() }, { 0, hole.getBottom(), w, h - hole.getBottom() }, { 0, hole.getY(), hole.getX(), hole.getHeight() },
             { hole.getRight(), hole.getY(), w - hole.getRight(), hole.getHeight() } };
    band.erase (std::remove_if (band.begin(), band.end(), [] (auto r) { return r.isEmpty(); }), band.end());
}

bool ColourRingLayer::draw (juce::Graphics& g, const std::vector<juce::Point<float>>& points, float thinWidth, float wideWidth,
                            const std::vector<Segment>& colours)
{
    // One colour pair per segment: five points need at least four. A false return means nothing
    // has been drawn.
    if (points.size() < 2 || colours.size() + 1 < points.size())
        return false;
    // Drawn in device pixels at any scale: the segments' coverage is taken where they land there.
    DevicePixels device (g, true);
    if (! device.active())
        return false;
    devicePoints.resize (points.size());
    std::transform (points.begin(), points.end(), devicePoints.begin(), [&device] (auto p) { return device.toDevice (p); });
    thinWidth *= device.scale();
    wideWidth *= device.scale();
    // Compared exactly, so any move or change of scale that shifts a device point rebuilds the
    // coverage.
    if (devicePoints != madeFor || thinWidth != madeThin || wideWidth != madeWide)
        make (devicePoints, thinWidth, wideWidth);

    // The colours are blended in, so the previous draw's pixels would show through if they stayed.
    for (const auto& part : band)
        layer.clear (part);
    {
        juce::Image::BitmapData data (layer, juce::Image::BitmapData::readWrite);
        for (size_t l = 0; l < thin.size(); ++l)
        {
            // Wide goes over thin, and each segment over the one before, so the order shows where
            // translucent strokes overlap.
            mix (data, thin[l].levels, thin[l].box, colours[l].thin);
            mix (data, wide[l].levels, wide[l].box, colours[l].wide);
        }
    }
    // A window's own image is ARGB where the display allows: JUCE blends the layer there, the same pixels.
    const juce::Graphics::ScopedSaveState state (g);
    // JUCE applies the current opacity to images too; the saved state gives the caller's back
    // afterwards.
    g.setOpacity (1.0f);
    for (const auto& part : band)
    {
        const auto at = area.getPosition() + part.getPosition();
        if (! ShadeOverlay::blendImage (g, layer, part, at))
            g.drawImageAt (layer.getClippedImage (part), at.x, at.y);
    }
    return true;
}
