/*
 * Reads a picture's alpha to find where it is fully opaque and where it holds any ink, so that a
 * caller can copy or skip parts instead of blending them. The opaque search trims ragged edges and
 * then proves the rest pixel by pixel, the tile search trades tightness for a short list of
 * pieces, and the bounds search finds one tight rectangle. Nothing is kept between calls, and the
 * pictures are only read.
 */
#include "ui/render/ImageCoverage.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace
{
// Holds for ARGB data only, as the offset is that of alpha within a four-byte pixel.
juce::uint8 alphaAt (const juce::Image::BitmapData& pixels, int x, int y)
{
    return pixels.getPixelPointer (x, y)[juce::PixelARGB::indexA];
}
} // namespace

juce::Rectangle<int> opaquePictureArea (const juce::Image& picture, juce::Rectangle<int> visible, float scale)
{
    // A scale of 1.5 is turned away here, while 2.0005 passes and is rounded to 2 further down.
    if (! picture.isValid() || picture.getFormat() != juce::Image::ARGB || scale < 1.0f || std::abs (scale - std::round (scale)) > 0.001f)
        return {};
    const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);
    // Walks n pixels from (x0, y0) in steps of (dx, dy). With n at 0 the share is 0, so an empty
    // run never counts as opaque.
    const auto coveredShare = [&pixels] (int x0, int y0, int dx, int dy, int n)
    {
        int covered = 0;
        for (int i = 0; i < n; ++i)
            covered += alphaAt (pixels, x0 + i * dx, y0 + i * dy) == 0xff ? 1 : 0;
        return (float) covered / (float) juce::jmax (1, n);
    };
    const auto opaqueRun = [&coveredShare] (int x0, int y0, int dx, int dy, int n) { return coveredShare (x0, y0, dx, dy, n) >= 1.0f; };
    // Partly covered rows and columns lie at the edges: peel off the least covered edge until what is left
    // is opaque.
    auto r = juce::Rectangle<int> (pixels.width, pixels.height);
    // The 32 peels are shared by all four edges. A clear border 10 pixels wide all round would
    // need 40, so it ends with clear edges left and the scan below returns empty.
    for (int peel = 0; peel < 32 && ! r.isEmpty(); ++peel)
    {
        // The order left, right, top, bottom is what the branches on worst rely on. In a 100 by 50
        // picture whose left column alone is clear, left scores 0 and top and bottom 0.99, so the
        // column goes and the rows stay whole.
        const float share[] = { coveredShare (r.getX(), r.getY(), 0, 1, r.getHeight()), coveredShare (r.getRight() - 1, r.getY(), 0, 1, r.getHeight()),
                                coveredShare (r.getX(), r.getY(), 1, 0, r.getWidth()), coveredShare (r.getX(), r.getBottom() - 1, 1, 0, r.getWidth()) };
        const auto worst = (int) (std::min_element (std::begin (share), std::end (share)) - std::begin (share));
        if (share[worst] >= 1.0f)
            break;
        if (worst == 0)
            r.removeFromLeft (1);
        else if (worst == 1)
            r.removeFromRight (1);
        else if (worst == 2)
            r.removeFromTop (1);
        else
            r.removeFromBottom (1);
    }
    // Opaque edges say nothing of the inside: a single translucent pixel in the middle makes the
    // whole answer empty.
    for (int y = r.getY(); y < r.getBottom(); ++y)
        if (! opaqueRun (r.getX(), y, 1, 0, r.getWidth()))
            return {};
    // Back to whole units, inside the opaque pixels.
    const auto s = juce::roundToInt (scale);
    // Left and top round up, right and bottom down, so no unit reaches past the opaque pixels. At
    // scale 2, pixels 3 to 17 give units 2 to 8, which are pixels 4 to 16.
    const auto x0 = (r.getX() + s - 1) / s, y0 = (r.getY() + s - 1) / s, x1 = r.getRight() / s, y1 = r.getBottom() / s;
    if (x1 <= x0 || y1 <= y0)
        return {};
    return juce::Rectangle<int>::leftTopRightBottom (x0, y0, x1, y1) + visible.getPosition();
}

std::vector<juce::Rectangle<int>> visiblePieces (const juce::Image& picture)
{
    constexpr int tile = 16;
    std::vector<juce::Rectangle<int>> pieces;
    if (! picture.isValid())
        return pieces;
    if (picture.getFormat() != juce::Image::ARGB)
    {
        // Alpha is looked up only in ARGB, so a picture in another format counts as visible
        // throughout.
        pieces.push_back (picture.getBounds());
        return pieces;
    }
    const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);
    const auto visible = [&pixels] (juce::Rectangle<int> cell)
    {
        for (int y = cell.getY(); y < cell.getBottom(); ++y)
            for (int x = cell.getX(); x < cell.getRight(); ++x)
                if (alphaAt (pixels, x, y) != 0)
                    return true;
        return false;
    };
    for (int ty = 0; ty < pixels.height; ty += tile)
    {
        // Starts afresh for each row of tiles, so pieces never overlap or span two rows.
        juce::Rectangle<int> run;
        for (int tx = 0; tx < pixels.width; tx += tile)
        {
            // Tiles at the right and bottom are cut to the picture: at a width of 40 the third is
            // 8 wide, and ink in the last two tiles gives one piece from 16 to 40.
            const auto cell = juce::Rectangle<int> (tx, ty, tile, tile).getIntersection ({ pixels.width, pixels.height });
            if (visible (cell))
                run = run.isEmpty() ? cell : run.getUnion (cell);
            else if (! run.isEmpty())
                pieces.push_back (std::exchange (run, {}));
        }
        if (! run.isEmpty())
            pieces.push_back (run);
    }
    return pieces;
}

juce::Rectangle<int> visibleBounds (const juce::Image& picture, juce::Rectangle<int> area)
{
    area = area.getIntersection (picture.getBounds());
    if (area.isEmpty())
        return {};
    const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);
    // Starts inside out, so the first ink sets every side, and an area without ink fails the final
    // test and comes back empty.
    int x0 = area.getRight(), y0 = area.getBottom(), x1 = area.getX(), y1 = area.getY();
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        // Only a row's margins need looking at: from the left to its first ink, from the right down to
        // the rightmost ink found so far.
        const auto* alpha = pixels.getPixelPointer (0, y) + juce::PixelARGB::indexA;
        const int stride = pixels.pixelStride;
        int first = area.getX();
        while (first < area.getRight() && alpha[first * stride] == 0)
            ++first;
        if (first == area.getRight())
            continue;
        x0 = juce::jmin (x0, first);
        y0 = juce::jmin (y0, y);
        y1 = y + 1;
        // Stops at x1, since ink left of it cannot widen the result. With x1 at 50 and an area
        // ending at 100, only 99 down to 50 are read.
        for (int x = area.getRight() - 1; x >= juce::jmax (x1, first + 1); --x)
            if (alpha[x * stride] != 0)
            {
                x1 = x + 1;
                break;
            }
        // The scan above never reads the row's first ink itself. If that lies at 60 with nothing
        // after it and x1 is 50, this moves x1 to 61.
        x1 = juce::jmax (x1, first + 1);
    }
    return x1 > x0 && y1 > y0 ? juce::Rectangle<int>::leftTopRightBottom (x0, y0, x1, y1) : juce::Rectangle<int>();
}
