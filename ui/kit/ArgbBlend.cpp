#include "ui/kit/ArgbBlend.h"

#include "ui/kit/SoftwareClip.h"

#include <cstring>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
// Each channel, alpha too, becomes src + ((dest * (256 - src alpha)) >> 8), at most 255: what
// PixelARGB::blend gives. Returns how many pixels it did, four at a time.
int blendArgbQuads (juce::PixelARGB* d, const juce::PixelARGB* s, int w) noexcept
{
    int i = 0;
#if defined(__SSE2__) && JUCE_LITTLE_ENDIAN && ! JUCE_ANDROID
    const auto zero = _mm_setzero_si128();
    const auto full = _mm_set1_epi16 (256);
    for (; i + 4 <= w; i += 4)
    {
        const auto src = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (s + i));
        if (_mm_movemask_epi8 (_mm_cmpeq_epi8 (src, zero)) == 0xffff)
            continue;
        const auto dest = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (d + i));
        auto half = [&] (__m128i s16, __m128i d16)
        {
            const auto alpha = _mm_shufflehi_epi16 (_mm_shufflelo_epi16 (s16, _MM_SHUFFLE (3, 3, 3, 3)), _MM_SHUFFLE (3, 3, 3, 3));
            return _mm_add_epi16 (s16, _mm_srli_epi16 (_mm_mullo_epi16 (d16, _mm_sub_epi16 (full, alpha)), 8));
        };
        const auto out = _mm_packus_epi16 (half (_mm_unpacklo_epi8 (src, zero), _mm_unpacklo_epi8 (dest, zero)),
                                           half (_mm_unpackhi_epi8 (src, zero), _mm_unpackhi_epi8 (dest, zero)));
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (d + i), out);
    }
#else
    juce::ignoreUnused (d, s, w);
#endif
    return i;
}

// Over RGB pixels, the source taken at extra / 256 first: each channel becomes s + ((dest * (256 - a))
// >> 8), at most 255, where s and a are the source's channel and alpha times extra, >> 8; what
// PixelRGB::blend (src, extra) gives. Returns how many pixels it did, four at a time.
int blendRgbQuads (juce::PixelRGB* dp, const juce::PixelARGB* s, int w, juce::uint32 extra) noexcept
{
    int i = 0;
#if defined(__SSE2__) && JUCE_LITTLE_ENDIAN && ! JUCE_ANDROID && ! JUCE_MAC
    // Here PixelRGB holds blue, green, red and PixelARGB blue, green, red, alpha in memory.
    auto* d = reinterpret_cast<juce::uint8*> (dp);
    const auto zero = _mm_setzero_si128();
    const auto full = _mm_set1_epi16 (256);
    const auto times = _mm_set1_epi16 ((short) extra);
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
            s16 = _mm_srli_epi16 (_mm_mullo_epi16 (s16, times), 8);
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
    juce::ignoreUnused (dp, s, w, extra);
#endif
    return i;
}

void blendRowAt (juce::PixelARGB* d, const juce::PixelARGB* s, int w, juce::uint32 extra) noexcept
{
    // The renderer lays a whole run at 0xfe or more with a plain blend, which is a blend at 256.
    if (extra >= 0xfe)
    {
        for (int i = blendArgbQuads (d, s, w); i < w; ++i)
            d[i].blend (s[i]);
        return;
    }
    for (int i = 0; i < w; ++i)
        d[i].blend (s[i], extra);
}

void blendRowAt (juce::PixelRGB* d, const juce::PixelARGB* s, int w, juce::uint32 extra) noexcept
{
    if (extra >= 0xfe)
        extra = 256;
    for (int i = blendRgbQuads (d, s, w, extra); i < w; ++i)
        d[i].blend (s[i], extra);
}

// The clip's runs within the image laid at `at` (device pixels), as the renderer's untransformed
// image fill walks them at an opacity (extra is its alpha + 1).
template <typename PixelType>
struct ArgbRuns : software_clip::RowsOfLines<ArgbRuns<PixelType>>
{
    const juce::Image::BitmapData& dest;
    const juce::Image::BitmapData& src;
    juce::Rectangle<int> part; // of the image
    juce::Point<int> at;       // where the part's top left lands
    int extra = 256;
    PixelType* line = nullptr;
    const juce::PixelARGB* source = nullptr;

    void setEdgeTableYPos (int y) noexcept
    {
        line = reinterpret_cast<PixelType*> (dest.getLinePointer (y));
        source = reinterpret_cast<const juce::PixelARGB*> (src.getPixelPointer (part.getX(), part.getY() + y - at.y)) - at.x;
    }

    // As the renderer's image fill: a partly covered pixel at its level times the opacity, a run
    // at 0xfe or more whole, a fully covered pixel at the opacity.
    void run (int x, int w, int level) const noexcept { blendRowAt (line + x, source + x, w, (juce::uint32) ((level * extra) >> 8)); }
    void handleEdgeTablePixel (int x, int level) const noexcept { line[x].blend (source[x], (juce::uint32) ((level * extra) >> 8)); }
    void handleEdgeTablePixelFull (int x) const noexcept { line[x].blend (source[x], (juce::uint32) extra); }
    void handleEdgeTableLine (int x, int w, int level) const noexcept { run (x, w, level); }
    void handleEdgeTableLineFull (int x, int w) const noexcept { blendRowAt (line + x, source + x, w, (juce::uint32) extra); }
};
} // namespace

void blendRow (juce::PixelARGB* d, const juce::PixelARGB* s, int w) noexcept { blendRowAt (d, s, w, 256); }
void blendRow (juce::PixelRGB* d, const juce::PixelARGB* s, int w) noexcept { blendRowAt (d, s, w, 256); }

namespace
{
template <typename PixelType>
bool blendOver (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin,
                juce::Image::PixelFormat target, bool atFullOpacity)
{
    if (! image.isValid() || image.getFormat() != juce::Image::ARGB)
        return false;
    auto* state = software_clip::stateOf (g);
    if (state == nullptr || ! state->image.isValid() || state->image.getFormat() != target || ! state->transform.isOnlyTranslated
        || (atFullOpacity && state->fillType.colour.getAlpha() != 255))
        return false;
    if (state->clip == nullptr)
        return true;
    auto& clip = *state->clip;
    if (dynamic_cast<software_clip::Regions::RectangleListRegion*> (&clip) == nullptr
        && dynamic_cast<software_clip::Regions::EdgeTableRegion*> (&clip) == nullptr)
        return false;

    part = part.getIntersection (image.getBounds());
    if (part.isEmpty())
        return true;
    const auto at = origin + state->transform.offset;
    const auto reach = juce::Rectangle<int> (at.x, at.y, part.getWidth(), part.getHeight()).getIntersection (state->image.getBounds());
    if (reach.isEmpty())
        return true;

    const juce::Image::BitmapData dest (state->image, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData src (image, juce::Image::BitmapData::readOnly);
    if (dest.pixelStride != (int) sizeof (PixelType) || src.pixelStride != 4)
        return false;
    ArgbRuns<PixelType> runs { {}, dest, src, part, at, state->fillType.colour.getAlpha() + 1 };
    return software_clip::walk (clip, reach, runs, true);
}
} // namespace

bool blendOverArgb (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin)
{
    return blendOver<juce::PixelARGB> (g, image, part, origin, juce::Image::ARGB, true);
}

bool blendOverRgb (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin)
{
    return blendOver<juce::PixelRGB> (g, image, part, origin, juce::Image::RGB, false);
}
