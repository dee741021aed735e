#include "ui/kit/ShadeOverlay.h"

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

// Where PixelRGB keeps red, green and blue.
struct ByteOrder
{
    int r = 0, g = 0, b = 0;
    ByteOrder()
    {
        juce::PixelRGB p;
        p.setARGB (255, 1, 2, 3);
        const auto* bytes = reinterpret_cast<const juce::uint8*> (&p);
        for (int i = 0; i < 3; ++i)
            (bytes[i] == 1 ? r : bytes[i] == 2 ? g : b) = i;
    }
};

void shadeBytes (juce::uint8* d, const juce::uint16* keep, const juce::uint8* add, int n)
{
    int i = 0;
#if defined(__SSE2__)
    const auto zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8)
    {
        const auto dv = _mm_unpacklo_epi8 (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (d + i)), zero);
        const auto kv = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (keep + i));
        const auto scaled = _mm_packus_epi16 (_mm_srli_epi16 (_mm_mullo_epi16 (dv, kv), 8), zero);
        const auto out = _mm_adds_epu8 (scaled, _mm_loadl_epi64 (reinterpret_cast<const __m128i*> (add + i)));
        _mm_storel_epi64 (reinterpret_cast<__m128i*> (d + i), out);
    }
#endif
    for (; i < n; ++i)
        d[i] = (juce::uint8) juce::jmin (255, (((int) d[i] * (int) keep[i]) >> 8) + (int) add[i]);
}
// Runs of the target an edge table yields, in the renderer's own order and arithmetic: whole runs
// through the source's fast row, partly covered pixels blended as JUCE blends them. `extra` is the
// renderer's extra alpha, its opacity's alpha plus one (256 at full opacity).
template <typename Source>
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

    void full (int x, int w) const noexcept
    {
        if (inside (x, w))
            source.row (reinterpret_cast<juce::PixelRGB*> (line + x * 3), row, x - at.x, w);
    }

    void partial (int x, int w, juce::uint32 level) const noexcept
    {
        if (inside (x, w))
            source.rowAtLevel (reinterpret_cast<juce::PixelRGB*> (line + x * 3), row, x - at.x, w, level);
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

// Walks g's clip within the source laid with its top left at origin. False where g is not the
// software renderer on an RGB image with only a whole-pixel offset, or its clip is of a kind not known.
template <typename Source>
bool overClip (juce::Graphics& g, Source& source, juce::Point<int> origin, bool atOpacity = false)
{
    auto* renderer = dynamic_cast<Renderer*> (&g.getInternalContext());
    if (renderer == nullptr)
        return false;
    auto* state = StateAccess::current (*renderer);
    if (state == nullptr || ! state->image.isValid() || state->image.getFormat() != juce::Image::RGB || ! state->transform.isOnlyTranslated)
        return false;
    if (state->clip == nullptr)
        return true;

    const auto at = origin + state->transform.offset;
    const auto area = juce::Rectangle<int> (at.x, at.y, source.width, source.height).getIntersection (state->image.getBounds());
    const juce::Image::BitmapData dest (state->image, juce::Image::BitmapData::readWrite);
    if (dest.pixelStride != 3)
        return false;
    ClipRuns<Source> runs { source, dest, at };
    // As renderImage takes it: the alpha of the colour last set, plus one.
    if (atOpacity)
        runs.extra = (juce::uint32) state->fillType.colour.getAlpha() + 1;

    if (auto* rects = dynamic_cast<Regions::RectangleListRegion*> (state->clip.get()))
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
    if (auto* edges = dynamic_cast<Regions::EdgeTableRegion*> (state->clip.get()))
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
} // namespace

struct ShadeOverlay::Table
{
    const ShadeOverlay& layer;
    int width, height;
    ByteOrder order;

    juce::PixelARGB pixel (int y, int x) const noexcept
    {
        const auto i = ((size_t) y * (size_t) width + (size_t) x) * 3;
        const auto* a = layer.add.data() + i;
        return juce::PixelARGB ((juce::uint8) (256 - layer.keep[i]), a[order.r], a[order.g], a[order.b]);
    }

    void row (juce::PixelRGB* d, int y, int x, int w) const noexcept
    {
        const auto i = ((size_t) y * (size_t) width + (size_t) x) * 3;
        shadeBytes (reinterpret_cast<juce::uint8*> (d), layer.keep.data() + i, layer.add.data() + i, w * 3);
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

    if (image.getFormat() != juce::Image::ARGB)
        return;
    const juce::Image::BitmapData src (image, juce::Image::BitmapData::readOnly);
    width = src.width;
    height = src.height;
    keep.resize ((size_t) width * (size_t) height * 3);
    add.resize (keep.size());
    const ByteOrder order;
    size_t i = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, i += 3)
        {
            // Premultiplied, as the renderer blends it.
            const auto p = *reinterpret_cast<const juce::PixelARGB*> (src.getPixelPointer (x, y));
            const auto k = (juce::uint16) (256 - p.getAlpha());
            keep[i] = keep[i + 1] = keep[i + 2] = k;
            add[i + (size_t) order.r] = p.getRed();
            add[i + (size_t) order.g] = p.getGreen();
            add[i + (size_t) order.b] = p.getBlue();
        }
}

bool ShadeOverlay::drawOver (juce::Graphics& g, const juce::Image& layer, juce::Point<int> origin)
{
    if (dynamic_cast<Renderer*> (&g.getInternalContext()) == nullptr || ! layer.isValid() || layer.getFormat() != juce::Image::ARGB)
        return false;
    if (layer != source)
        setImage (layer);
    Table table { *this, width, height, {} };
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
