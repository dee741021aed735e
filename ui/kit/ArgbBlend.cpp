#include "ui/kit/ArgbBlend.h"

#include "ui/kit/SoftwareClip.h"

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

// The clip's runs within the image laid at `at` (device pixels), as the renderer's untransformed
// image fill at full opacity walks them.
struct ArgbRuns
{
    const juce::Image::BitmapData& dest;
    const juce::Image::BitmapData& src;
    juce::Rectangle<int> part; // of the image
    juce::Point<int> at;       // where the part's top left lands
    juce::PixelARGB* line = nullptr;
    const juce::PixelARGB* source = nullptr;

    void setEdgeTableYPos (int y) noexcept
    {
        line = reinterpret_cast<juce::PixelARGB*> (dest.getLinePointer (y));
        source = reinterpret_cast<const juce::PixelARGB*> (src.getPixelPointer (part.getX(), part.getY() + y - at.y)) - at.x;
    }

    void full (int x, int w) const noexcept
    {
        const int done = blendArgbQuads (line + x, source + x, w);
        for (int i = x + done; i < x + w; ++i)
            line[i].blend (source[i]);
    }

    void partial (int x, int w, int level) const noexcept
    {
        for (int i = x; i < x + w; ++i)
            line[i].blend (source[i], (juce::uint32) level);
    }

    void handleEdgeTablePixel (int x, int level) const noexcept { partial (x, 1, level); }
    void handleEdgeTablePixelFull (int x) const noexcept { full (x, 1); }
    // As the renderer's image fill: a run at 0xfe or more goes down whole.
    void handleEdgeTableLine (int x, int w, int level) const noexcept
    {
        if (level < 0xfe)
            partial (x, w, level);
        else
            full (x, w);
    }
    void handleEdgeTableLineFull (int x, int w) const noexcept { full (x, w); }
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
            full (x, w);
        }
    }
};
} // namespace

bool blendOverArgb (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin)
{
    if (! image.isValid() || image.getFormat() != juce::Image::ARGB)
        return false;
    auto* state = software_clip::stateOf (g);
    if (state == nullptr || ! state->image.isValid() || state->image.getFormat() != juce::Image::ARGB || ! state->transform.isOnlyTranslated
        || state->fillType.colour.getAlpha() != 255)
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
    if (dest.pixelStride != 4 || src.pixelStride != 4)
        return false;
    ArgbRuns runs { dest, src, part, at };
    return software_clip::walk (clip, reach, runs);
}
