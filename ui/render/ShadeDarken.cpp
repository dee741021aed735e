/*
 * Darkens a rectangle with fractional edges by laying translucent black straight onto an RGB
 * target's bytes. darkenRect moves the area into target pixels, rasteriseRect splits it against
 * each clip rectangle into corners, edges and a full middle, and BlackRows turns each of those
 * calls into a scaling of bytes. The choice of call matters, not just the area covered: single
 * pixels and runs round the alpha differently, so merging or reordering the cases changes the
 * output.
 */
#include "ui/render/ShadeOverlay.h"

#include "ui/render/detail/ShadeRuns.h"

#include <cstring>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
using shade_runs::bytesState;

// Every byte scaled by keep / 256, as PixelRGB::blend does with black: eight at a time.
void darkenBytes (juce::uint8* d, int keep, int n) noexcept
{
    // Black contributes nothing to add, so only the factor is needed. keep runs from 1 to 256, and
    // 255 * 256 still fits the 16-bit lanes below.
    int i = 0;
#if defined(__SSE2__)
    const auto zero = _mm_setzero_si128();
    const auto k = _mm_set1_epi16 ((short) keep);
    for (; i + 8 <= n; i += 8)
    {
        const auto dv = _mm_unpacklo_epi8 (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (d + i)), zero);
        _mm_storel_epi64 (reinterpret_cast<__m128i*> (d + i), _mm_packus_epi16 (_mm_srli_epi16 (_mm_mullo_epi16 (dv, k), 8), zero));
    }
#endif
    for (; i < n; ++i)
        d[i] = (juce::uint8) (((int) d[i] * keep) >> 8);
}

// Black at an alpha laid on RGB rows, with the renderer's arithmetic for each call a rectangle's
// rasterising makes of it.
struct BlackRows
{
    const juce::Image::BitmapData& dest;
    juce::PixelARGB colour;
    juce::uint8* line = nullptr;

    // Must be called before a pixel or line call for that row, since those take only x; the
    // rectangle calls set the row themselves.
    void setEdgeTableYPos (int y) noexcept { line = dest.getLinePointer (y); }

    void run (int x, int w, int level) const noexcept
    {
        auto p = colour;
        // multiplyAlpha scales by (level + 1) / 256, so level 255 leaves the alpha as it is.
        p.multiplyAlpha (level);
        auto* d = line + x * 3;
        // keep would be 1 here, and (d * 1) >> 8 is 0 for any byte, so clearing the run gives the
        // same bytes with less work.
        if (p.getAlpha() >= 0xff)
            std::memset (d, 0, (size_t) w * 3);
        else
            darkenBytes (d, 256 - p.getAlpha(), w * 3);
    }

    void handleEdgeTablePixel (int x, int level) const noexcept
    {
        // A single pixel blends (it is never replaced) as PixelRGB::blend with an extra alpha, which
        // scales the alpha without multiplyAlpha's rounding up.
        darkenBytes (line + x * 3, 256 - ((level * colour.getAlpha()) >> 8), 3);
    }
    void handleEdgeTableLine (int x, int w, int level) const noexcept { run (x, w, level); }
    void handleEdgeTableLineFull (int x, int w) const noexcept { run (x, w, 255); }
    void handleEdgeTableRectangle (int x, int y, int w, int h, int level) noexcept
    {
        for (int r = y; r < y + h; ++r)
        {
            setEdgeTableYPos (r);
            run (x, w, level);
        }
    }
    void handleEdgeTableRectangleFull (int x, int y, int w, int h) noexcept { handleEdgeTableRectangle (x, y, w, h, 255); }
};

// The calls a clip of rectangles makes of a fractional rectangle, in the renderer's order.
template <typename Renderer>
void rasteriseRect (const juce::RectangleList<int>& clip, juce::Rectangle<float> area, Renderer& r)
{
    // In what follows the total* edges take in partly covered pixels, while left, top, right and
    // bottom bound the fully covered ones; the alphas are the coverage of the edge rows and
    // columns.
    const juce::RenderingHelpers::FloatRectangleRasterisingInfo f (area);
    for (const auto& i : clip)
    {
        const int clipLeft = i.getX(), clipRight = i.getRight(), clipTop = i.getY(), clipBottom = i.getBottom();
        // Clip rectangles that the area doesn't touch are skipped. The tests below rely on this:
        // they check only the side of an edge that this one leaves open.
        if (! (f.totalBottom > clipTop && f.totalTop < clipBottom && f.totalRight > clipLeft && f.totalLeft < clipRight))
            continue;
        // With a single column there are no separate left and right edges, so just the top pixel,
        // the full stretch and the bottom pixel are laid.
        if (f.isOnePixelWide())
        {
            if (f.topAlpha != 0 && f.totalTop >= clipTop)
            {
                r.setEdgeTableYPos (f.totalTop);
                r.handleEdgeTablePixel (f.left, f.topAlpha);
            }
            const int h = juce::jmin (f.bottom, clipBottom) - juce::jmax (clipTop, f.top);
            if (h > 0)
                r.handleEdgeTableRectangleFull (f.left, juce::jmax (clipTop, f.top), 1, h);
            if (f.bottomAlpha != 0 && f.bottom < clipBottom)
            {
                r.setEdgeTableYPos (f.bottom);
                r.handleEdgeTablePixel (f.left, f.bottomAlpha);
            }
            continue;
        }

        // The width is zero or negative when the fully covered columns miss this clip rectangle,
        // or when there are none; each use tests for it.
        const int clippedLeft = juce::jmax (f.left, clipLeft), clippedWidth = juce::jmin (f.right, clipRight) - clippedLeft;
        // The left column needs checking only against clipLeft, as the overlap test already showed
        // totalLeft < clipRight; for the right column it is the other way round.
        const bool doLeftAlpha = f.leftAlpha != 0 && f.totalLeft >= clipLeft, doRightAlpha = f.rightAlpha != 0 && f.right < clipRight;
        // A partly covered row at the top or bottom, with its corners.
        auto edgeRow = [&] (int y, int leftCorner, int level, int rightCorner)
        {
            r.setEdgeTableYPos (y);
            if (doLeftAlpha)
                r.handleEdgeTablePixel (f.totalLeft, leftCorner);
            if (clippedWidth > 0)
                r.handleEdgeTableLine (clippedLeft, clippedWidth, level);
            if (doRightAlpha)
                r.handleEdgeTablePixel (f.right, rightCorner);
        };
        if (f.topAlpha != 0 && f.totalTop >= clipTop)
            edgeRow (f.totalTop, f.getTopLeftCornerAlpha(), f.topAlpha, f.getTopRightCornerAlpha());
        const int y1 = juce::jmax (clipTop, f.top), h = juce::jmin (f.bottom, clipBottom) - y1;
        // A single row lays its edge columns as pixels, a taller block as rectangles, and the two
        // round differently. With a colour alpha of 128 and a left coverage of 127, the pixel call
        // gets (127 * 128) >> 8 = 63 and the rectangle call (128 * 128) >> 8 = 64. Folding this
        // case into the next would change the result.
        if (h == 1)
        {
            r.setEdgeTableYPos (y1);
            if (doLeftAlpha)
                r.handleEdgeTablePixel (f.totalLeft, f.leftAlpha);
            if (clippedWidth > 0)
                r.handleEdgeTableLineFull (clippedLeft, clippedWidth);
            if (doRightAlpha)
                r.handleEdgeTablePixel (f.right, f.rightAlpha);
        }
        else if (h > 1)
        {
            if (doLeftAlpha)
                r.handleEdgeTableRectangle (f.totalLeft, y1, 1, h, f.leftAlpha);
            if (clippedWidth > 0)
                r.handleEdgeTableRectangleFull (clippedLeft, y1, clippedWidth, h);
            if (doRightAlpha)
                r.handleEdgeTableRectangle (f.right, y1, 1, h, f.rightAlpha);
        }
        if (f.bottomAlpha != 0 && f.bottom < clipBottom)
            edgeRow (f.bottom, f.getBottomLeftCornerAlpha(), f.bottomAlpha, f.getBottomRightCornerAlpha());
    }
}
} // namespace

bool ShadeOverlay::darkenRect (juce::Graphics& g, juce::Rectangle<float> area, float alpha)
{
    auto* state = bytesState (g);
    if (state == nullptr)
        return false;
    // The clip and the target's rows are in target pixels, so the area is moved by the context's
    // offset; fractions are kept, as they decide the edge coverage.
    const auto inPixels = area + state->transform.offset.toFloat();
    return shade_runs::overRgbRectangles (*state, [&] (const juce::RectangleList<int>& clip, const juce::Image::BitmapData& dest)
    {
        // BlackRows holds dest by reference and so is made inside the callback, where dest is
        // alive. Premultiplied black has zero colour channels, which leaves the alpha as all that
        // counts.
        BlackRows rows { dest, juce::Colours::black.withAlpha (alpha).getPixelARGB() };
        rasteriseRect (clip, inPixels, rows);
    });
}
