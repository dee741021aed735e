/*
 * Turns a premultiplied ARGB layer into two parallel byte-indexed tables, a factor and an addend
 * for each colour byte of an RGB target, and lays such tables over rows of target bytes. ByteOrder
 * finds at run time where the platform's pixels keep their channels; fillTable uses it to put each
 * addend where the target expects it, and the row loops then need no idea of channels. The SSE2
 * loops and the scalar tails give the same result, so a row's width doesn't change its pixels.
 * ColourOverRgb is the same arithmetic for one repeated colour.
 */
#include "ui/render/ShadeBytes.h"

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace shade_bytes
{
namespace
{
template <typename Pixel>
ByteOrder orderOf (int channels)
{
    // Each channel gets a different value, and reading the bytes back shows where each one landed.
    // If memory holds 3, 2, 1 the result is b = 0, g = 1, r = 2. With three channels no byte
    // matches alpha, so a stays -1.
    Pixel p;
    p.setARGB (4, 1, 2, 3);
    const auto* bytes = reinterpret_cast<const juce::uint8*> (&p);
    ByteOrder order;
    for (int i = 0; i < channels; ++i)
        (bytes[i] == 1 ? order.r : bytes[i] == 2 ? order.g : bytes[i] == 3 ? order.b : order.a) = i;
    return order;
}
} // namespace

ByteOrder ByteOrder::ofRGB()
{
    static const auto order = orderOf<juce::PixelRGB> (3);
    return order;
}

ByteOrder ByteOrder::ofARGB()
{
    static const auto order = orderOf<juce::PixelARGB> (4);
    return order;
}

Table tableOf (const juce::Image& argb, ByteOrder order)
{
    Table t;
    fillTable (t, argb, order);
    return t;
}

void fillTable (Table& t, const juce::Image& argb, ByteOrder order)
{
    if (! argb.isValid() || argb.getFormat() != juce::Image::ARGB)
    {
        // Width, height and both vectors are reset together, so a table filled earlier can't be
        // mistaken for this image's.
        t = {};
        return;
    }
    const juce::Image::BitmapData src (argb, juce::Image::BitmapData::readOnly);
    t.width = src.width;
    t.height = src.height;
    // Every byte is written below: storage of the same size is used as it stands.
    t.keep.resize ((size_t) t.width * (size_t) t.height * 3);
    t.add.resize (t.keep.size());
    // Premultiplied, as the renderer blends it: each channel's byte goes to its place in the target.
    // Through plain pointers, which the compiler keeps in registers, not the vectors' own.
    const auto from = ByteOrder::ofARGB();
    const int fa = from.a, fr = from.r, fg = from.g, fb = from.b, tr = order.r, tg = order.g, tb = order.b;
    auto* keep = t.keep.data();
    auto* add = t.add.data();
    for (int y = 0; y < t.height; ++y)
    {
        const auto* p = src.getLinePointer (y);
        for (int x = 0; x < t.width; ++x, keep += 3, add += 3, p += src.pixelStride)
        {
            // Runs from 1 (opaque) to 256 (clear), which is why keep is 16 bits wide: 256 makes (d
            // * 256) >> 8 give back d exactly.
            const auto k = (juce::uint16) (256 - p[fa]);
            // The three colour bytes of a pixel share one alpha, so the factor needs no byte
            // order; only the addends below do.
            keep[0] = keep[1] = keep[2] = k;
            add[tr] = p[fr];
            add[tg] = p[fg];
            add[tb] = p[fb];
        }
    }
}

void over (juce::uint8* d, const juce::uint16* keep, const juce::uint8* add, int n) noexcept
{
    int i = 0;
#if defined(__SSE2__)
    const auto zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16)
    {
        const auto dv = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (d + i));
        // The largest product is 255 * 256 = 65280, which still fits 16 unsigned bits, so the low
        // half that mullo returns is the whole product. The shift must be the logical one, since
        // large products have the top bit set.
        const auto lo = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpacklo_epi8 (dv, zero), _mm_loadu_si128 (reinterpret_cast<const __m128i*> (keep + i))), 8);
        const auto hi = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpackhi_epi8 (dv, zero), _mm_loadu_si128 (reinterpret_cast<const __m128i*> (keep + i + 8))), 8);
        // The saturating add is the min (255, ...) of the scalar loop.
        const auto out = _mm_adds_epu8 (_mm_packus_epi16 (lo, hi), _mm_loadu_si128 (reinterpret_cast<const __m128i*> (add + i)));
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (d + i), out);
    }
    // At most one pass after the 16-byte loop; the half-width loads and stores touch exactly eight
    // bytes of d and add, so nothing past n is read or written.
    for (; i + 8 <= n; i += 8)
    {
        const auto dv = _mm_unpacklo_epi8 (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (d + i)), zero);
        const auto kv = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (keep + i));
        const auto scaled = _mm_packus_epi16 (_mm_srli_epi16 (_mm_mullo_epi16 (dv, kv), 8), zero);
        const auto out = _mm_adds_epu8 (scaled, _mm_loadl_epi64 (reinterpret_cast<const __m128i*> (add + i)));
        _mm_storel_epi64 (reinterpret_cast<__m128i*> (d + i), out);
    }
#endif
    // With d = 200, keep = 128 and add = 100: 200 * 128 = 25600, shifted to 100, plus 100 gives
    // 200.
    for (; i < n; ++i)
        d[i] = (juce::uint8) juce::jmin (255, (((int) d[i] * (int) keep[i]) >> 8) + (int) add[i]);
}
void overByteKept (juce::uint8* d, const juce::uint8* keepLessOne, const juce::uint8* add, int n) noexcept
{
    int i = 0;
#if defined(__SSE2__)
    const auto zero = _mm_setzero_si128();
    const auto one = _mm_set1_epi16 (1);
    for (; i + 16 <= n; i += 16)
    {
        const auto dv = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (d + i));
        const auto kv = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (keepLessOne + i));
        // The one is added after widening to 16 bits: a clear pixel is stored as 255, and 255 + 1
        // in a byte would wrap to 0 and black out the target instead of leaving it alone.
        const auto lo = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpacklo_epi8 (dv, zero), _mm_add_epi16 (_mm_unpacklo_epi8 (kv, zero), one)), 8);
        const auto hi = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpackhi_epi8 (dv, zero), _mm_add_epi16 (_mm_unpackhi_epi8 (kv, zero), one)), 8);
        const auto out = _mm_adds_epu8 (_mm_packus_epi16 (lo, hi), _mm_loadu_si128 (reinterpret_cast<const __m128i*> (add + i)));
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (d + i), out);
    }
    for (; i + 8 <= n; i += 8)
    {
        const auto dv = _mm_unpacklo_epi8 (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (d + i)), zero);
        const auto kv = _mm_add_epi16 (_mm_unpacklo_epi8 (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (keepLessOne + i)), zero), one);
        const auto scaled = _mm_packus_epi16 (_mm_srli_epi16 (_mm_mullo_epi16 (dv, kv), 8), zero);
        const auto out = _mm_adds_epu8 (scaled, _mm_loadl_epi64 (reinterpret_cast<const __m128i*> (add + i)));
        _mm_storel_epi64 (reinterpret_cast<__m128i*> (d + i), out);
    }
#endif
    // For example, alpha 64 is stored as 191, so the factor is 192 = 256 - 64, the same as over
    // uses.
    for (; i < n; ++i)
        d[i] = (juce::uint8) juce::jmin (255, (((int) d[i] * ((int) keepLessOne[i] + 1)) >> 8) + (int) add[i]);
}

ColourOverRgb::ColourOverRgb (juce::PixelARGB colour) noexcept
{
    const auto order = ByteOrder::ofRGB();
    // The pattern repeats every three bytes, and 24 is a multiple of both 3 and 8: a chunk ends on
    // a whole pixel and is handled entirely by the vector loops where SSE2 is there.
    for (int k = 0; k < chunk; k += 3)
    {
        keep[k] = keep[k + 1] = keep[k + 2] = (juce::uint16) (256 - colour.getAlpha());
        add[k + order.r] = colour.getRed();
        add[k + order.g] = colour.getGreen();
        add[k + order.b] = colour.getBlue();
    }
}

void ColourOverRgb::over (juce::uint8* d, int bytes) const noexcept
{
    // d must start on a pixel boundary. Each chunk, and the shorter rest, starts the pattern again
    // from its first byte, so ten pixels (30 bytes) take one chunk of 24 and then the first 6
    // bytes of the tables.
    for (; bytes >= chunk; bytes -= chunk, d += chunk)
        shade_bytes::over (d, keep, add, chunk);
    shade_bytes::over (d, keep, add, bytes);
}
} // namespace shade_bytes
