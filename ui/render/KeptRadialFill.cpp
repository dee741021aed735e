#include "ui/render/KeptRadialFill.h"

#include "ui/render/PixelQuads.h"
#include "ui/render/ShadeBytes.h"
#include "ui/render/detail/SoftwareClip.h"

#include <cstring>

namespace
{
using Radial = juce::RenderingHelpers::GradientPixelIterators::Radial;
using TransformedRadial = juce::RenderingHelpers::GradientPixelIterators::TransformedRadial;

// The outline's cover per pixel, as the renderer's edge table walk reports it.
struct CoverRecorder
{
    juce::uint8* map;
    juce::Rectangle<int> bounds;
    juce::uint8* line = nullptr;

    void setEdgeTableYPos (int y) noexcept { line = map + (size_t) (y - bounds.getY()) * (size_t) bounds.getWidth(); }
    juce::uint8* at (int x) const noexcept { return line + (x - bounds.getX()); }
    void handleEdgeTablePixel (int x, int level) const noexcept { *at (x) = (juce::uint8) level; }
    void handleEdgeTablePixelFull (int x) const noexcept { *at (x) = 255; }
    void handleEdgeTableLine (int x, int w, int level) const noexcept { std::memset (at (x), level, (size_t) w); }
    void handleEdgeTableLineFull (int x, int w) const noexcept { std::memset (at (x), 255, (size_t) w); }
};

} // namespace

void KeptRadialFill::fill (juce::Graphics& g, const juce::Path& outline, juce::Rectangle<float> area, const juce::ColourGradient& gradient)
{
    lastKept = fillKept (g, outline, area, gradient);
    if (lastKept)
        return;
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (outline);
    g.setGradientFill (gradient);
    g.fillRect (area);
}

bool KeptRadialFill::fillKept (juce::Graphics& g, const juce::Path& outline, juce::Rectangle<float> area, const juce::ColourGradient& gradient)
{
    auto* state = software_clip::stateOf (g);
    if (state == nullptr || ! state->image.isValid() || state->transform.isRotated || ! gradient.isRadial || gradient.getNumColours() < 2)
        return false;
    const auto format = state->image.getFormat();
    if (format != juce::Image::RGB && format != juce::Image::ARGB)
        return false;
    if (state->clip == nullptr)
        return true;
    auto* rects = dynamic_cast<software_clip::Regions::RectangleListRegion*> (state->clip.get());
    if (rects == nullptr)
        return false;

    // Where the renderer puts the gradient: through the transform and half a pixel, its table sized
    // there; a mere shift is applied to the gradient's points, as the renderer does.
    const auto toDevice = state->transform.getTransform();
    auto placed = gradient;
    placed.multiplyOpacity (1.0f);
    auto gradientTransform = toDevice.translated (-0.5f, -0.5f);
    if (gradientTransform.isOnlyTranslation())
    {
        placed.point1.applyTransform (gradientTransform);
        placed.point2.applyTransform (gradientTransform);
        gradientTransform = {};
    }
    const auto entries = placed.createLookupTable (gradientTransform, colours);
    if (entries > 0x10000)
        return false;

    // The fill must hold every pixel the outline reaches, whole: then the outline alone sets the cover.
    const auto imageBounds = state->image.getBounds();
    const auto reach = outline.getBoundsTransformed (toDevice).getSmallestIntegerContainer().getIntersection (imageBounds);
    if (! area.transformedBy (toDevice).contains (reach.toFloat()))
        return false;

    Key wanted { outline, toDevice, gradientTransform, imageBounds, placed.point1, placed.point2, entries };
    if (! built || ! (wanted == key))
    {
        build (outline, toDevice, imageBounds, placed, gradientTransform, entries);
        key = std::move (wanted);
        built = true;
    }
    if (bounds.isEmpty())
        return true;

    const juce::Image::BitmapData dest (state->image, juce::Image::BitmapData::readWrite);
    if (format == juce::Image::RGB && dest.pixelStride == (int) sizeof (juce::PixelRGB))
        blendRgbRuns (dest, rects->clip, entries);
    else if (format == juce::Image::ARGB && dest.pixelStride == (int) sizeof (juce::PixelARGB))
        blendArgbRuns (dest, rects->clip);
    else
        return false;
    return true;
}

// Each stretch of a row the outline covers, cut to the clip's rectangles: its row, its columns and
// where its first pixel sits in the tables.
template <typename Fn>
void KeptRadialFill::eachRun (const juce::RectangleList<int>& clip, Fn&& fn) const
{
    for (const auto& r : clip)
    {
        const auto area = r.getIntersection (bounds);
        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            const auto rowIndex = y - bounds.getY();
            const auto row = (size_t) rowIndex * (size_t) bounds.getWidth();
            for (int i = rowRuns[(size_t) rowIndex]; i < rowRuns[(size_t) rowIndex + 1]; ++i)
            {
                const auto& run = runs[(size_t) i];
                const int x0 = juce::jmax (run.x0, area.getX()), x1 = juce::jmin (run.x1, area.getRight());
                if (x0 < x1)
                    fn (y, x0, x1, row + (size_t) (x0 - bounds.getX()), run.whole);
            }
        }
    }
}

// Whole stretches go a row of bytes at a time, each byte by its entry's factor and addend (the
// arithmetic PixelRGB::blend does a pixel at a time); the few partly covered pixels at their cover.
void KeptRadialFill::blendRgbRuns (const juce::Image::BitmapData& dest, const juce::RectangleList<int>& clip, int entries)
{
    const auto order = shade_bytes::ByteOrder::ofRGB();
    entryAdd.resize ((size_t) entries);
    bool sameAlphas = keptAlphas.size() == (size_t) entries;
    keptAlphas.resize ((size_t) entries);
    for (int e = 0; e < entries; ++e)
    {
        const auto p = colours[e];
        juce::uint8 a[4] {};
        a[order.r] = p.getRed();
        a[order.g] = p.getGreen();
        a[order.b] = p.getBlue();
        std::memcpy (&entryAdd[(size_t) e], a, 4);
        sameAlphas = sameAlphas && keptAlphas[(size_t) e] == p.getAlpha();
        keptAlphas[(size_t) e] = p.getAlpha();
    }
    if (! sameAlphas)
    {
        keepBytes.assign (index.size() * 3, 0);
        for (size_t i = 0; i < index.size(); ++i)
            if (cover[i] == 255)
                std::memset (keepBytes.data() + i * 3, 255 - keptAlphas[index[i]], 3);
    }
    // Four bytes are written per pixel (the next pixel's overwrite the last): one spare at the end.
    rowAdd.resize ((size_t) bounds.getWidth() * 3 + 1);
    // Plain pointers, which the compiler keeps in registers: a byte written through one could be a member.
    const auto* indices = index.data();
    const auto* adds = entryAdd.data();
    const auto* keeps = keepBytes.data();
    auto* addRow = rowAdd.data();

    eachRun (clip, [&] (int y, int x0, int x1, size_t first, bool whole)
    {
        auto* line = dest.getLinePointer (y);
        if (! whole)
        {
            auto* d = reinterpret_cast<juce::PixelRGB*> (line) + x0;
            for (size_t p = first; p < first + (size_t) (x1 - x0); ++p, ++d)
                d->blend (colours[index[p]], (juce::uint32) cover[p]);
            return;
        }
        const auto* ix = indices + first;
        auto* a = addRow;
        for (int x = 0; x < x1 - x0; ++x, a += 3)
            std::memcpy (a, adds + ix[x], 4);
        shade_bytes::overByteKept (line + x0 * 3, keeps + first * 3, addRow, (x1 - x0) * 3);
    });
}

// A window's ARGB pixels (a host's, where the X server shares its memory), each as the renderer's
// gradient filler blends it: whole stretches four pixels at a time, with PixelARGB::blend's very
// results, a partly covered pixel at its cover.
void KeptRadialFill::blendArgbRuns (const juce::Image::BitmapData& dest, const juce::RectangleList<int>& clip)
{
    eachRun (clip, [&] (int y, int x0, int x1, size_t first, bool whole)
    {
        // From the run's first pixel: its table entries and covers, and its place in the row.
        const auto* ix = index.data() + first;
        auto* d = reinterpret_cast<juce::PixelARGB*> (dest.getLinePointer (y)) + x0;
        const int n = x1 - x0;
        int x = 0;
        if (whole)
        {
            for (; x + 4 <= n; x += 4)
            {
                const juce::PixelARGB* const four[4] { &colours[ix[x]], &colours[ix[x + 1]], &colours[ix[x + 2]], &colours[ix[x + 3]] };
                if (! pixel_quads::blendArgbFour (d + x, four))
                    break;
            }
            for (; x < n; ++x)
                d[x].blend (colours[ix[x]]);
        }
        else
            for (; x < n; ++x)
                d[x].blend (colours[ix[x]], (juce::uint32) cover[first + (size_t) x]);
    });
}

void KeptRadialFill::build (const juce::Path& outline, const juce::AffineTransform& toDevice, juce::Rectangle<int> imageBounds,
                            const juce::ColourGradient& placed, const juce::AffineTransform& gradientTransform, int entries)
{
    ++tableBuilds;
    keptAlphas.clear();
    // A row's cover does not depend on the clip the renderer cuts the outline's edge table to: the
    // table made over the whole image holds every clip's.
    const juce::EdgeTable edges (imageBounds, outline, toDevice);
    bounds = edges.getMaximumBounds().getIntersection (imageBounds);
    const auto size = (size_t) bounds.getWidth() * (size_t) bounds.getHeight();
    cover.assign (size, 0);
    index.assign (size, 0);
    if (size == 0)
        return;
    CoverRecorder recorder { cover.data(), bounds };
    edges.iterate (recorder);

    runs.clear();
    rowRuns.assign ((size_t) bounds.getHeight() + 1, 0);
    for (int row = 0; row < bounds.getHeight(); ++row)
    {
        rowRuns[(size_t) row] = (int) runs.size();
        const auto* c = cover.data() + (size_t) row * (size_t) bounds.getWidth();
        for (int x = 0; x < bounds.getWidth();)
        {
            if (c[x] == 0)
            {
                ++x;
                continue;
            }
            const bool whole = c[x] == 255;
            int end = x + 1;
            while (end < bounds.getWidth() && c[end] != 0 && (c[end] == 255) == whole)
                ++end;
            runs.push_back ({ bounds.getX() + x, bounds.getX() + end, whole });
            x = end;
        }
    }
    rowRuns.back() = (int) runs.size();

    // The renderer's own iterator, run over a table whose entries are their own numbers.
    std::vector<juce::PixelARGB> numbers ((size_t) entries);
    for (int i = 0; i < entries; ++i)
        numbers[(size_t) i] = juce::PixelARGB (0, 0, (juce::uint8) (i >> 8), (juce::uint8) (i & 0xff));
    auto record = [&] (auto&& iterator)
    {
        for (int y = bounds.getY(); y < bounds.getBottom(); ++y)
        {
            iterator.setY (y);
            const auto row = (size_t) (y - bounds.getY()) * (size_t) bounds.getWidth();
            for (int x = bounds.getX(); x < bounds.getRight(); ++x)
            {
                const auto at = row + (size_t) (x - bounds.getX());
                if (cover[at] == 0)
                    continue;
                const auto n = iterator.getPixel (x);
                index[at] = (juce::uint16) ((n.getGreen() << 8) | n.getBlue());
            }
        }
    };
    if (gradientTransform.isIdentity())
        record (Radial (placed, {}, numbers.data(), entries - 1));
    else
        record (TransformedRadial (placed, gradientTransform, numbers.data(), entries - 1));
}
