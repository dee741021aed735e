#include "ui/kit/ShadeOverlay.h"

#include "ui/kit/ShadeBytes.h"

#include <cstring>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
using Renderer = juce::LowLevelGraphicsSoftwareRenderer;
using State = juce::RenderingHelpers::SoftwareRendererSavedState;
using Regions = juce::RenderingHelpers::ClipRegions<State>;

// The renderer keeps its current state to itself; a pointer to the member reaches it.
struct StateAccess : Renderer
{
    static State* current (Renderer& r)
    {
        auto& stack = r.*(&StateAccess::stack);
        return &*stack;
    }
};

// Runs of the target an edge table yields, in the renderer's own order and arithmetic: whole runs
// through the source's fast row, partly covered pixels blended as JUCE blends them (or, for a source
// that mixes itself, through its row at the run's level). `extra` is the renderer's extra alpha, its
// opacity's alpha plus one (256 at full opacity).
template <typename Source, typename Pixel = juce::PixelRGB>
struct ClipRuns
{
    Source& source;
    const juce::Image::BitmapData& dest;
    juce::Point<int> at; // the layer's top left in device pixels
    juce::uint32 extra = 256;
    juce::uint8* line = nullptr;
    int row = -1;

    void setEdgeTableYPos (int y) noexcept
    {
        line = dest.getLinePointer (y);
        row = y - at.y;
    }

    bool inside (int& x, int& w) const noexcept
    {
        if (row < 0 || row >= source.height)
            return false;
        const int x0 = juce::jmax (x, at.x), x1 = juce::jmin (x + w, at.x + source.width);
        x = x0;
        w = x1 - x0;
        return w > 0;
    }

    Pixel* pixelAt (int x) const noexcept { return reinterpret_cast<Pixel*> (line + x * (int) sizeof (Pixel)); }

    void full (int x, int w) const noexcept
    {
        if (inside (x, w))
            source.row (pixelAt (x), row, x - at.x, w);
    }

    void partial (int x, int w, juce::uint32 level) const noexcept
    {
        if (! inside (x, w))
            return;
        if constexpr (Source::mixesAtLevel)
            source.row (pixelAt (x), row, x - at.x, w, (int) level);
        else
            source.rowAtLevel (pixelAt (x), row, x - at.x, w, level);
    }

    juce::uint32 withExtra (int level) const noexcept { return ((juce::uint32) level * extra) >> 8; }

    // As ImageFill: a whole run below nearly full opacity is blended at the extra alpha, else copied.
    void handleEdgeTablePixel (int x, int level) const noexcept { partial (x, 1, withExtra (level)); }
    void handleEdgeTablePixelFull (int x) const noexcept
    {
        if (extra == 256)
            full (x, 1);
        else
            partial (x, 1, extra);
    }
    void handleEdgeTableLine (int x, int w, int level) const noexcept
    {
        const auto l = withExtra (level);
        if (l < 0xfe)
            partial (x, w, l);
        else
            full (x, w);
    }
    void handleEdgeTableLineFull (int x, int w) const noexcept
    {
        if (extra < 0xfe)
            partial (x, w, extra);
        else
            full (x, w);
    }
    void handleEdgeTableRectangle (int x, int y, int w, int h, int level) noexcept
    {
        for (int r = y; r < y + h; ++r)
        {
            setEdgeTableYPos (r);
            handleEdgeTableLine (x, w, level);
        }
    }
    void handleEdgeTableRectangleFull (int x, int y, int w, int h) noexcept
    {
        for (int r = y; r < y + h; ++r)
        {
            setEdgeTableYPos (r);
            handleEdgeTableLineFull (x, w);
        }
    }
};

// The software renderer's current state where g draws into an image through one, else null.
State* softwareState (juce::Graphics& g)
{
    auto* renderer = dynamic_cast<Renderer*> (&g.getInternalContext());
    if (renderer == nullptr)
        return nullptr;
    auto* state = StateAccess::current (*renderer);
    return state != nullptr && state->image.isValid() ? state : nullptr;
}

// Walks state's clip within the source laid with its top left at at, in the image's pixels. False
// where the image's pixels are not Pixel's size, or its clip is of a kind not known.
template <typename Pixel, typename Source>
bool walkClip (State& state, Source& source, juce::Point<int> at, juce::uint32 extra = 256)
{
    if (state.clip == nullptr)
        return true;
    const auto area = juce::Rectangle<int> (at.x, at.y, source.width, source.height).getIntersection (state.image.getBounds());
    const juce::Image::BitmapData dest (state.image, juce::Image::BitmapData::readWrite);
    if (dest.pixelStride != (int) sizeof (Pixel))
        return false;
    ClipRuns<Source, Pixel> runs { source, dest, at, extra };
    auto* clip = state.clip.get();

    if (auto* rects = dynamic_cast<Regions::RectangleListRegion*> (clip))
    {
        // Below full opacity a run's first pixel and the rest differ by a level: walk the edge table the
        // renderer makes of the rectangles, as it does.
        if (runs.extra != 256)
        {
            juce::EdgeTable within (area);
            juce::RectangleList<int> outside (within.getMaximumBounds());
            if (outside.subtract (rects->clip))
                for (const auto& r : outside)
                    within.excludeRectangle (r);
            within.iterate (runs);
            return true;
        }
        for (const auto& r : rects->clip)
        {
            const auto part = r.getIntersection (area);
            runs.handleEdgeTableRectangleFull (part.getX(), part.getY(), part.getWidth(), part.getHeight());
        }
        return true;
    }
    if (auto* edges = dynamic_cast<Regions::EdgeTableRegion*> (clip))
    {
        if (! edges->edgeTable.getMaximumBounds().intersects (area))
            return true;
        juce::EdgeTable within (edges->edgeTable);
        within.clipToRectangle (area);
        within.iterate (runs);
        return true;
    }
    return false;
}

// Walks g's clip within the source laid with its top left at origin. False where g is not the
// software renderer on an RGB image with only a whole-pixel offset, or its clip is of a kind not known.
// g's state where g is the software renderer on an RGB image with only a whole-pixel offset; else null.
State* bytesState (juce::Graphics& g)
{
    auto* state = softwareState (g);
    if (state == nullptr || state->image.getFormat() != juce::Image::RGB || ! state->transform.isOnlyTranslated)
        return nullptr;
    return state;
}

// With atOpacity the source goes down at the opacity set, as drawImageAt does it.
template <typename Source>
bool overClip (juce::Graphics& g, Source& source, juce::Point<int> origin, bool atOpacity = false)
{
    auto* state = bytesState (g);
    if (state == nullptr)
        return false;
    // As renderImage takes it: the alpha of the colour last set, plus one.
    const auto extra = atOpacity ? (juce::uint32) state->fillType.colour.getAlpha() + 1 : 256u;
    return walkClip<juce::PixelRGB> (*state, source, origin + state->transform.offset, extra);
}

// Blends four pixels at a time while four remain, as PixelRGB::blend (src, level) does each: the source's
// channels and alpha become (src * level) >> 8 (themselves at 256), then every channel
// src + ((dest * (256 - alpha)) >> 8), at most 255. Returns how many it did.
int blendQuads (juce::uint8* d, const juce::PixelARGB* s, int w, juce::uint32 level = 256) noexcept
{
    int i = 0;
#if defined(__SSE2__) && ! JUCE_MAC && ! JUCE_ANDROID && JUCE_LITTLE_ENDIAN
    // Here PixelRGB holds blue, green, red and PixelARGB blue, green, red, alpha in memory.
    const auto zero = _mm_setzero_si128();
    const auto full = _mm_set1_epi16 (256);
    const auto scale = _mm_set1_epi16 ((short) level);
    for (; i + 4 <= w; i += 4, d += 12)
    {
        const auto src = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (s + i));
        if (_mm_movemask_epi8 (_mm_cmpeq_epi8 (src, zero)) == 0xffff)
            continue;

        juce::uint64 lo, hi32 = 0;
        std::memcpy (&lo, d, 8);
        std::memcpy (&hi32, d + 8, 4);
        const auto dest = _mm_set_epi32 ((int) ((hi32 >> 8) & 0xffffff), (int) (((lo >> 48) | (hi32 << 16)) & 0xffffff),
                                         (int) ((lo >> 24) & 0xffffff), (int) (lo & 0xffffff));

        auto half = [&] (__m128i s16, __m128i d16)
        {
            s16 = _mm_srli_epi16 (_mm_mullo_epi16 (s16, scale), 8);
            const auto alpha = _mm_shufflehi_epi16 (_mm_shufflelo_epi16 (s16, _MM_SHUFFLE (3, 3, 3, 3)), _MM_SHUFFLE (3, 3, 3, 3));
            return _mm_add_epi16 (s16, _mm_srli_epi16 (_mm_mullo_epi16 (d16, _mm_sub_epi16 (full, alpha)), 8));
        };
        const auto out = _mm_packus_epi16 (half (_mm_unpacklo_epi8 (src, zero), _mm_unpacklo_epi8 (dest, zero)),
                                           half (_mm_unpackhi_epi8 (src, zero), _mm_unpackhi_epi8 (dest, zero)));
        alignas (16) juce::uint32 p[4];
        _mm_store_si128 (reinterpret_cast<__m128i*> (p), out);
        const juce::uint64 outLo = (juce::uint64) (p[0] & 0xffffff) | ((juce::uint64) (p[1] & 0xffffff) << 24) | ((juce::uint64) p[2] << 48);
        const juce::uint32 outHi = ((p[2] & 0xffffff) >> 16) | ((p[3] & 0xffffff) << 8);
        std::memcpy (d, &outLo, 8);
        std::memcpy (d + 8, &outHi, 4);
    }
#else
    juce::ignoreUnused (d, s, w, level);
#endif
    return i;
}

// A premultiplied ARGB image: each pixel blended as JUCE blends it, the clear ones skipped and the
// opaque ones copied, which gives the same bytes.
struct ImageSource
{
    static constexpr bool mixesAtLevel = false;
    const juce::Image::BitmapData& data;
    int left, top, width, height;

    const juce::PixelARGB& pixel (int y, int x) const noexcept
    {
        return *reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (left + x, top + y));
    }

    void row (juce::PixelRGB* d, int y, int x, int w) const noexcept
    {
        const auto* s = reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (left + x, top + y));
        int i = blendQuads (reinterpret_cast<juce::uint8*> (d), s, w);
        for (; i < w; ++i)
        {
            const auto& p = s[i];
            if (p.getNativeARGB() == 0)
                continue;
            if (p.getAlpha() == 255)
                d[i].set (p);
            else
                d[i].blend (p);
        }
    }

    void rowAtLevel (juce::PixelRGB* d, int y, int x, int w, juce::uint32 level) const noexcept
    {
        const auto* s = reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (left + x, top + y));
        for (int i = blendQuads (reinterpret_cast<juce::uint8*> (d), s, w, level); i < w; ++i)
            d[i].blend (s[i], level);
    }
};

// An image of the target's own format mixed into it by a one-channel mask: where the mask is full its
// pixels are copied, where clear the target's stay, and between the two each byte takes its share.
struct MaskedSource
{
    static constexpr bool mixesAtLevel = true;
    const juce::Image::BitmapData& image;
    const juce::Image::BitmapData& mask;
    juce::Point<int> maskOffset; // where the image's top left falls in the mask
    int width, height;

    template <typename Pixel>
    void row (Pixel* d, int y, int x, int w, int level = 255) const noexcept
    {
        constexpr int n = (int) sizeof (Pixel);
        auto* out = reinterpret_cast<juce::uint8*> (d);
        const auto* s = image.getPixelPointer (x, y);
        const auto* m = mask.getPixelPointer (x + maskOffset.x, y + maskOffset.y);
        const int step = mask.pixelStride;
        for (int i = 0; i < w;)
        {
            const int a = level >= 255 ? m[i * step] : (m[i * step] * level + 127) / 255;
            if (a == 255 || a == 0)
            {
                // Most of a row is one run of full pixels (copied whole) between clear ones (left).
                const int end = runEnd (m, step, i, w, (juce::uint8) m[i * step]);
                if (a == 255)
                    std::memcpy (out + i * n, s + i * n, (size_t) ((end - i) * n));
                i = level >= 255 ? end : i + 1;
                continue;
            }
            for (int c = i * n; c < (i + 1) * n; ++c)
                out[c] = (juce::uint8) (((int) s[c] * a + (int) out[c] * (255 - a) + 127) / 255);
            ++i;
        }
    }

    // Where the run of mask bytes equal to value from i ends, eight at a time where they lie together.
    static int runEnd (const juce::uint8* m, int step, int i, int w, juce::uint8 value) noexcept
    {
        int end = i + 1;
        if (step == 1)
        {
            const auto all = 0x0101010101010101ull * value;
            for (juce::uint64 eight = 0; end + 8 <= w; end += 8)
            {
                std::memcpy (&eight, m + end, 8);
                if (eight != all)
                    break;
            }
        }
        while (end < w && m[end * step] == value)
            ++end;
        return end;
    }
};

// Every byte scaled by keep / 256, as PixelRGB::blend does with black: eight at a time.
void darkenBytes (juce::uint8* d, int keep, int n) noexcept
{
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

    void setEdgeTableYPos (int y) noexcept { line = dest.getLinePointer (y); }

    void run (int x, int w, int level) const noexcept
    {
        auto p = colour;
        p.multiplyAlpha (level);
        auto* d = line + x * 3;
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
    const juce::RenderingHelpers::FloatRectangleRasterisingInfo f (area);
    for (const auto& i : clip)
    {
        const int clipLeft = i.getX(), clipRight = i.getRight(), clipTop = i.getY(), clipBottom = i.getBottom();
        if (! (f.totalBottom > clipTop && f.totalTop < clipBottom && f.totalRight > clipLeft && f.totalLeft < clipRight))
            continue;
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

        const int clippedLeft = juce::jmax (f.left, clipLeft), clippedWidth = juce::jmin (f.right, clipRight) - clippedLeft;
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

// Steps from n1 to n2 in steps even shares, as the renderer walks a transformed image's line.
struct Bresenham
{
    int n = 0, step = 0, modulo = 0, remainder = 0, numSteps = 1;

    void set (int n1, int n2, int steps) noexcept
    {
        numSteps = steps;
        step = (n2 - n1) / numSteps;
        remainder = modulo = (n2 - n1) % numSteps;
        n = n1;
        if (modulo <= 0)
        {
            modulo += numSteps;
            remainder += numSteps;
            --step;
        }
        modulo -= numSteps;
    }

    void next() noexcept
    {
        modulo += remainder;
        n += step;
        if (modulo > 0)
        {
            modulo -= numSteps;
            ++n;
        }
    }
};

// Rows of the target each taking their pixels' nearest source pixels through an inverse transform.
template <typename Pixel>
void blendNearest (const juce::Image::BitmapData& dest, const juce::Image::BitmapData& src, const juce::AffineTransform& inverse,
                   juce::Rectangle<int> area)
{
    const int w = area.getWidth();
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        float x1 = (float) area.getX(), y1 = (float) y, x2 = (float) area.getRight(), y2 = (float) y;
        inverse.transformPoints (x1, y1, x2, y2);
        Bresenham bx, by;
        bx.set ((int) (x1 * 256.0f), (int) (x2 * 256.0f), w);
        by.set ((int) (y1 * 256.0f), (int) (y2 * 256.0f), w);
        auto* d = reinterpret_cast<Pixel*> (dest.getPixelPointer (area.getX(), y));
        auto sample = [&] () -> const juce::PixelARGB*
        {
            const int sx = bx.n >> 8, sy = by.n >> 8;
            bx.next();
            by.next();
            return juce::isPositiveAndBelow (sx, src.width) && juce::isPositiveAndBelow (sy, src.height)
                       ? reinterpret_cast<const juce::PixelARGB*> (src.getPixelPointer (sx, sy))
                       : nullptr;
        };
        int i = 0;
#if defined(__SSE2__) && ! JUCE_MAC && ! JUCE_ANDROID && JUCE_LITTLE_ENDIAN
        if constexpr (sizeof (Pixel) == 4)
        {
            // Four at a time while all four fall on the image, as PixelARGB::blend does each: every
            // channel becomes src + ((dest * (256 - alpha)) >> 8), at most 255.
            const auto zero = _mm_setzero_si128();
            const auto full = _mm_set1_epi16 (256);
            for (; i + 4 <= w; i += 4)
            {
                const juce::PixelARGB* q[4] { sample(), sample(), sample(), sample() };
                if (q[0] == nullptr || q[1] == nullptr || q[2] == nullptr || q[3] == nullptr)
                {
                    for (int k = 0; k < 4; ++k)
                        if (q[k] != nullptr)
                            d[i + k].blend (*q[k]);
                    continue;
                }
                const auto s4 = _mm_set_epi32 ((int) q[3]->getNativeARGB(), (int) q[2]->getNativeARGB(), (int) q[1]->getNativeARGB(),
                                               (int) q[0]->getNativeARGB());
                const auto d4 = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (d + i));
                auto half = [&] (__m128i s16, __m128i d16)
                {
                    const auto alpha = _mm_shufflehi_epi16 (_mm_shufflelo_epi16 (s16, _MM_SHUFFLE (3, 3, 3, 3)), _MM_SHUFFLE (3, 3, 3, 3));
                    return _mm_add_epi16 (s16, _mm_srli_epi16 (_mm_mullo_epi16 (d16, _mm_sub_epi16 (full, alpha)), 8));
                };
                _mm_storeu_si128 (reinterpret_cast<__m128i*> (d + i),
                                  _mm_packus_epi16 (half (_mm_unpacklo_epi8 (s4, zero), _mm_unpacklo_epi8 (d4, zero)),
                                                    half (_mm_unpackhi_epi8 (s4, zero), _mm_unpackhi_epi8 (d4, zero))));
            }
        }
#endif
        for (; i < w; ++i)
            if (const auto* q = sample())
                d[i].blend (*q);
    }
}
} // namespace

struct ShadeOverlay::Table
{
    static constexpr bool mixesAtLevel = false;
    const ShadeOverlay& layer;
    int width, height;
    shade_bytes::ByteOrder order;

    juce::PixelARGB pixel (int y, int x) const noexcept
    {
        const auto i = ((size_t) y * (size_t) width + (size_t) x) * 3;
        const auto* a = layer.add.data() + i;
        return juce::PixelARGB ((juce::uint8) (256 - layer.keep[i]), a[order.r], a[order.g], a[order.b]);
    }

    void row (juce::PixelRGB* d, int y, int x, int w) const noexcept
    {
        const auto i = ((size_t) y * (size_t) width + (size_t) x) * 3;
        shade_bytes::over (reinterpret_cast<juce::uint8*> (d), layer.keep.data() + i, layer.add.data() + i, w * 3);
    }

    void rowAtLevel (juce::PixelRGB* d, int y, int x, int w, juce::uint32 level) const noexcept
    {
        for (int i = 0; i < w; ++i)
            d[i].blend (pixel (y, x + i), level);
    }
};

void ShadeOverlay::setImage (const juce::Image& image)
{
    source = image;
    keep.clear();
    add.clear();
    width = height = 0;
    if (! image.isValid())
        return;

    auto table = shade_bytes::tableOf (image);
    width = table.width;
    height = table.height;
    keep = std::move (table.keep);
    add = std::move (table.add);
}

bool ShadeOverlay::drawOver (juce::Graphics& g, const juce::Image& layer, juce::Point<int> origin)
{
    if (dynamic_cast<Renderer*> (&g.getInternalContext()) == nullptr || ! layer.isValid() || layer.getFormat() != juce::Image::ARGB)
        return false;
    if (layer != source)
        setImage (layer);
    Table table { *this, width, height, shade_bytes::ByteOrder::ofRGB() };
    return overClip (g, table, origin);
}

namespace
{
bool blendImagePart (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin, bool atOpacity)
{
    if (! image.isValid() || image.getFormat() != juce::Image::ARGB)
        return false;
    part = part.getIntersection (image.getBounds());
    if (part.isEmpty())
        return true;
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    ImageSource src { data, part.getX(), part.getY(), part.getWidth(), part.getHeight() };
    return overClip (g, src, origin, atOpacity);
}
} // namespace

bool ShadeOverlay::blendImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin)
{
    return blendImagePart (g, image, part, origin, false);
}

bool ShadeOverlay::blendImageAtOpacity (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin)
{
    return blendImagePart (g, image, part, origin, true);
}

bool ShadeOverlay::fillColour (juce::Graphics& g, juce::Colour colour)
{
    auto* state = bytesState (g);
    if (state == nullptr)
        return false;
    if (state->clip == nullptr || colour.isTransparent())
        return true;
    auto* rects = dynamic_cast<Regions::RectangleListRegion*> (state->clip.get());
    if (rects == nullptr)
        return false;
    const juce::Image::BitmapData dest (state->image, juce::Image::BitmapData::readWrite);
    if (dest.pixelStride != 3)
        return false;

    // Eight pixels' bytes of the colour at a time, as PixelRGB::blend lays a premultiplied pixel.
    const auto p = colour.getPixelARGB();
    const auto order = shade_bytes::ByteOrder::ofRGB();
    constexpr int chunk = 24;
    juce::uint16 keep[chunk];
    juce::uint8 add[chunk];
    for (int k = 0; k < chunk; k += 3)
    {
        keep[k] = keep[k + 1] = keep[k + 2] = (juce::uint16) (256 - p.getAlpha());
        add[k + order.r] = p.getRed();
        add[k + order.g] = p.getGreen();
        add[k + order.b] = p.getBlue();
    }
    for (const auto& r : rects->clip)
    {
        const auto area = r.getIntersection (state->image.getBounds());
        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            auto* d = dest.getLinePointer (y) + area.getX() * 3;
            int bytes = area.getWidth() * 3;
            for (; bytes >= chunk; bytes -= chunk, d += chunk)
                shade_bytes::over (d, keep, add, chunk);
            shade_bytes::over (d, keep, add, bytes);
        }
    }
    return true;
}

bool ShadeOverlay::findTarget (juce::Graphics& g, Target& target)
{
    auto* state = softwareState (g);
    if (state == nullptr)
        return false;
    const auto format = state->image.getFormat();
    if (format != juce::Image::RGB && format != juce::Image::ARGB)
        return false;
    target.image = state->image;
    target.toPixels = state->transform.getTransform();
    target.clipBounds = state->clip != nullptr ? state->clip->getClipBounds().getIntersection (state->image.getBounds())
                                               : juce::Rectangle<int>();
    return true;
}

bool ShadeOverlay::mixThroughMask (juce::Graphics& g, const juce::Image& image, juce::Point<int> imageAt, const juce::Image& mask,
                                   juce::Point<int> maskAt)
{
    auto* state = softwareState (g);
    if (state == nullptr || ! image.isValid() || ! mask.isValid() || image.getFormat() != state->image.getFormat()
        || mask.getFormat() != juce::Image::SingleChannel)
        return false;
    if (! (mask.getBounds() + maskAt).contains (image.getBounds() + imageAt))
        return false;
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData coverage (mask, juce::Image::BitmapData::readOnly);
    MaskedSource src { pixels, coverage, imageAt - maskAt, image.getWidth(), image.getHeight() };
    if (image.getFormat() == juce::Image::RGB)
        return walkClip<juce::PixelRGB> (*state, src, imageAt);
    return walkClip<juce::PixelARGB> (*state, src, imageAt);
}

bool ShadeOverlay::darkenRect (juce::Graphics& g, juce::Rectangle<float> area, float alpha)
{
    auto* state = softwareState (g);
    if (state == nullptr || state->image.getFormat() != juce::Image::RGB || ! state->transform.isOnlyTranslated)
        return false;
    if (state->clip == nullptr)
        return true;
    auto* rects = dynamic_cast<Regions::RectangleListRegion*> (state->clip.get());
    if (rects == nullptr)
        return false;
    const juce::Image::BitmapData dest (state->image, juce::Image::BitmapData::readWrite);
    if (dest.pixelStride != 3)
        return false;
    BlackRows rows { dest, juce::Colours::black.withAlpha (alpha).getPixelARGB() };
    rasteriseRect (rects->clip, area + state->transform.offset.toFloat(), rows);
    return true;
}

bool ShadeOverlay::blendTransformed (juce::Graphics& g, const juce::Image& image, const juce::AffineTransform& transform)
{
    auto* state = softwareState (g);
    if (state == nullptr || ! state->transform.isOnlyTranslated || ! image.isValid() || image.getFormat() != juce::Image::ARGB)
        return false;
    const auto format = state->image.getFormat();
    const auto toPixels = transform.translated (state->transform.offset.toFloat());
    // A transform that hardly distorts is laid down whole pixels as it is by the renderer.
    const bool nearlyMoved = std::abs (toPixels.mat01) < 0.002f && std::abs (toPixels.mat10) < 0.002f
                             && std::abs (toPixels.mat00 - 1.0f) < 0.002f && std::abs (toPixels.mat11 - 1.0f) < 0.002f;
    if ((format != juce::Image::RGB && format != juce::Image::ARGB) || nearlyMoved)
        return false;
    if (state->clip == nullptr || toPixels.isSingularity())
        return true;
    auto* rects = dynamic_cast<Regions::RectangleListRegion*> (state->clip.get());
    if (rects == nullptr)
        return false;

    const auto reach = image.getBounds().toFloat().transformedBy (toPixels).getSmallestIntegerContainer();
    const auto inverse = toPixels.inverted();
    const juce::Image::BitmapData src (image, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData dest (state->image, juce::Image::BitmapData::readWrite);
    for (const auto& r : rects->clip)
    {
        const auto area = r.getIntersection (reach).getIntersection (state->image.getBounds());
        if (area.isEmpty())
            continue;
        if (format == juce::Image::RGB)
            blendNearest<juce::PixelRGB> (dest, src, inverse, area);
        else
            blendNearest<juce::PixelARGB> (dest, src, inverse, area);
    }
    return true;
}
