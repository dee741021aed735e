#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstring>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

// Premultiplied ARGB pixels blended over a target's, four at a time, with the very results of
// PixelARGB::blend and PixelRGB::blend. Inline, as they sit in the inner loops of every row.
namespace pixel_quads
{
#if defined(__SSE2__) && JUCE_LITTLE_ENDIAN && ! JUCE_ANDROID
 #define QUARNELLE_ARGB_QUADS 1
#else
 #define QUARNELLE_ARGB_QUADS 0
#endif
// PixelRGB keeps blue, green, red in memory only where it is not the Mac's red, green, blue.
#if QUARNELLE_ARGB_QUADS && ! JUCE_MAC
 #define QUARNELLE_RGB_QUADS 1
#else
 #define QUARNELLE_RGB_QUADS 0
#endif

#if QUARNELLE_ARGB_QUADS
// Four pixels (blue, green, red, alpha bytes each) over four: each channel, alpha too, becomes
// s + ((dest * (256 - s alpha)) >> 8), at most 255, where s is the source's channel times extra, >> 8
// (itself at 256).
inline __m128i overFour (__m128i src, __m128i dest, juce::uint32 extra = 256) noexcept
{
    const auto zero = _mm_setzero_si128();
    const auto full = _mm_set1_epi16 (256);
    const auto times = _mm_set1_epi16 ((short) extra);
    auto half = [&] (__m128i s16, __m128i d16)
    {
        if (extra != 256)
            s16 = _mm_srli_epi16 (_mm_mullo_epi16 (s16, times), 8);
        const auto alpha = _mm_shufflehi_epi16 (_mm_shufflelo_epi16 (s16, _MM_SHUFFLE (3, 3, 3, 3)), _MM_SHUFFLE (3, 3, 3, 3));
        return _mm_add_epi16 (s16, _mm_srli_epi16 (_mm_mullo_epi16 (d16, _mm_sub_epi16 (full, alpha)), 8));
    };
    return _mm_packus_epi16 (half (_mm_unpacklo_epi8 (src, zero), _mm_unpacklo_epi8 (dest, zero)),
                             half (_mm_unpackhi_epi8 (src, zero), _mm_unpackhi_epi8 (dest, zero)));
}

inline bool allClear (__m128i src) noexcept { return _mm_movemask_epi8 (_mm_cmpeq_epi8 (src, _mm_setzero_si128())) == 0xffff; }

// Four pixels at full alpha: blended whole they leave nothing of what was under them.
inline bool allOpaque (__m128i src) noexcept
{
    const auto alpha = _mm_set1_epi32 ((int) 0xff000000);
    return _mm_movemask_epi8 (_mm_cmpeq_epi32 (_mm_and_si128 (src, alpha), alpha)) == 0xffff;
}
#endif

// As PixelARGB::blend (colour) does each of w pixels, while four remain. Returns how many it did.
inline int blendArgbColour (juce::PixelARGB* d, juce::PixelARGB colour, int w) noexcept
{
    int i = 0;
#if QUARNELLE_ARGB_QUADS
    const auto src = _mm_set1_epi32 ((int) colour.getNativeARGB());
    for (; i + 4 <= w; i += 4)
    {
        const auto dest = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (d + i));
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (d + i), overFour (src, dest));
    }
#else
    juce::ignoreUnused (d, colour, w);
#endif
    return i;
}

// As PixelARGB::blend (src, extra) does each (extra 256: as blend (src)), while four remain. Returns how
// many pixels it did.
inline int blendArgb (juce::PixelARGB* d, const juce::PixelARGB* s, int w, juce::uint32 extra = 256) noexcept
{
    int i = 0;
#if QUARNELLE_ARGB_QUADS
    for (; i + 4 <= w; i += 4)
    {
        const auto src = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (s + i));
        if (allClear (src))
            continue;
        const auto dest = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (d + i));
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (d + i), overFour (src, dest, extra));
    }
#else
    juce::ignoreUnused (d, s, w, extra);
#endif
    return i;
}

// As PixelARGB::blend does each of four source pixels gathered from anywhere, over d[0..3]. False,
// having done nothing, where there is no such loop here.
inline bool blendArgbFour (juce::PixelARGB* d, const juce::PixelARGB* const (&q)[4]) noexcept
{
#if QUARNELLE_ARGB_QUADS
    const auto src = _mm_set_epi32 ((int) q[3]->getNativeARGB(), (int) q[2]->getNativeARGB(), (int) q[1]->getNativeARGB(),
                                    (int) q[0]->getNativeARGB());
    const auto dest = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (d));
    _mm_storeu_si128 (reinterpret_cast<__m128i*> (d), overFour (src, dest));
    return true;
#else
    juce::ignoreUnused (d, q);
    return false;
#endif
}

// Bytes of an image mixed into a target's, sixteen at a time while sixteen remain: each becomes
// (s x a + d x (255 - a) + 127) / 255, a from 0 to 255. Returns how many bytes it did.
inline int mixBytes (juce::uint8* d, const juce::uint8* s, int n, int a) noexcept
{
    int i = 0;
#if QUARNELLE_ARGB_QUADS
    const auto zero = _mm_setzero_si128();
    const auto take = _mm_set1_epi16 ((short) a), keep = _mm_set1_epi16 ((short) (255 - a)), half = _mm_set1_epi16 (127);
    // x / 255 rounded as (x + 127) / 255 is: t = x + 128, (t + (t >> 8)) >> 8, for x up to 255 x 255.
    auto mix = [&] (__m128i s16, __m128i d16)
    {
        const auto x = _mm_add_epi16 (_mm_add_epi16 (_mm_mullo_epi16 (s16, take), _mm_mullo_epi16 (d16, keep)), half);
        const auto t = _mm_add_epi16 (x, _mm_set1_epi16 (1));
        return _mm_srli_epi16 (_mm_add_epi16 (t, _mm_srli_epi16 (t, 8)), 8);
    };
    for (; i + 16 <= n; i += 16)
    {
        const auto src = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (s + i));
        const auto dest = _mm_loadu_si128 (reinterpret_cast<__m128i*> (d + i));
        const auto out = _mm_packus_epi16 (mix (_mm_unpacklo_epi8 (src, zero), _mm_unpacklo_epi8 (dest, zero)),
                                           mix (_mm_unpackhi_epi8 (src, zero), _mm_unpackhi_epi8 (dest, zero)));
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (d + i), out);
    }
#else
    juce::ignoreUnused (d, s, n, a);
#endif
    return i;
}

// As PixelRGB::blend (src, extra) does each, while four remain. Returns how many pixels it did.
inline int blendRgb (juce::PixelRGB* dp, const juce::PixelARGB* s, int w, juce::uint32 extra = 256) noexcept
{
    int i = 0;
#if QUARNELLE_RGB_QUADS
    auto* d = reinterpret_cast<juce::uint8*> (dp);
    for (; i + 4 <= w; i += 4, d += 12)
    {
        const auto src = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (s + i));
        if (allClear (src))
            continue;

        alignas (16) juce::uint32 p[4];
        if (extra == 256 && allOpaque (src))
        {
            _mm_store_si128 (reinterpret_cast<__m128i*> (p), src);
        }
        else
        {
            // Twelve bytes of four three-byte pixels, spread to four four-byte ones and packed back.
            juce::uint64 lo, hi32 = 0;
            std::memcpy (&lo, d, 8);
            std::memcpy (&hi32, d + 8, 4);
            const auto dest = _mm_set_epi32 ((int) ((hi32 >> 8) & 0xffffff), (int) (((lo >> 48) | (hi32 << 16)) & 0xffffff),
                                             (int) ((lo >> 24) & 0xffffff), (int) (lo & 0xffffff));
            _mm_store_si128 (reinterpret_cast<__m128i*> (p), overFour (src, dest, extra));
        }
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
} // namespace pixel_quads
