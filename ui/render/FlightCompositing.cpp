#include "ui/render/FlightCompositing.h"

#include "ui/render/ShadeOverlay.h"
#include "ui/render/detail/SoftwareClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace flight_compositing
{
namespace
{
// The renderer's own rule for a premultiplied pixel over another: src + dst x (256 - alpha) / 256.
// The loops keep to 16-bit lanes, which the vector unit multiplies in one step.
using u16 = juce::uint16;

// The unpacked image's bytes over part of a scene row: w pixels from scene column x, at scene row y.
void overRow (juce::uint8* sceneRow, const Unpacked& u, int x, int y, int w)
{
    const auto from = u.bytes.at (x - u.area.getX(), y - u.area.getY());
    shade_bytes::over (sceneRow + x * 3, u.bytes.keep.data() + from, u.bytes.add.data() + from, w * 3);
}

// mixRow over a backdrop of full alpha: the same sums, with its alpha read once for all.
void mixSolidRow (juce::uint8* o, const juce::uint8* back, const juce::uint8* shade, u16 rev, u16 keep, int bytes)
{
    const u16 covered = (u16) ((u16) (rev * 255) >> 8);
    int k = 0;
#if defined(__SSE2__)
    const auto zero = _mm_setzero_si128();
    const auto top = _mm_set1_epi16 (255);
    const auto revV = _mm_set1_epi16 ((short) rev), keepV = _mm_set1_epi16 ((short) keep), uncovered = _mm_set1_epi16 ((short) (256 - covered));
    auto half = [&] (__m128i ov, __m128i bv)
    {
        const auto mixed = _mm_min_epi16 (_mm_add_epi16 (_mm_srli_epi16 (_mm_mullo_epi16 (ov, uncovered), 8), _mm_srli_epi16 (_mm_mullo_epi16 (bv, revV), 8)),
                                          top);
        return _mm_srli_epi16 (_mm_mullo_epi16 (mixed, keepV), 8);
    };
    for (; k + 16 <= bytes; k += 16)
    {
        const auto ov = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (o + k));
        const auto bv = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (back + k));
        const auto kept = _mm_packus_epi16 (half (_mm_unpacklo_epi8 (ov, zero), _mm_unpacklo_epi8 (bv, zero)),
                                            half (_mm_unpackhi_epi8 (ov, zero), _mm_unpackhi_epi8 (bv, zero)));
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (o + k), _mm_adds_epu8 (kept, _mm_loadu_si128 (reinterpret_cast<const __m128i*> (shade + k))));
    }
#endif
    for (; k < bytes; ++k)
    {
        const u16 mixed = (u16) juce::jmin (255, ((u16) (o[k] * (u16) (256 - covered)) >> 8) + ((u16) (back[k] * rev) >> 8));
        const u16 v = (u16) (((u16) (mixed * keep) >> 8) + shade[k]);
        o[k] = (juce::uint8) (v > 255 ? 255 : v);
    }
}

// One row of the still layers' mix (see mixStillLayers): o = ((o x (256 - rev alpha / 256) + b x rev) / 256
// at most 255) x keep / 256 + shade, a byte at a time.
void mixRow (juce::uint8* o, const juce::uint16* backKeep, const juce::uint8* back, const juce::uint8* shade, u16 rev, u16 keep, int bytes)
{
    int k = 0;
#if defined(__SSE2__)
    const auto zero = _mm_setzero_si128();
    const auto full = _mm_set1_epi16 (256), top = _mm_set1_epi16 (255);
    const auto revV = _mm_set1_epi16 ((short) rev), keepV = _mm_set1_epi16 ((short) keep);
    auto half = [&] (__m128i ov, __m128i bv, const juce::uint16* backKeepAt)
    {
        const auto alpha = _mm_sub_epi16 (full, _mm_loadu_si128 (reinterpret_cast<const __m128i*> (backKeepAt)));
        const auto covered = _mm_srli_epi16 (_mm_mullo_epi16 (revV, alpha), 8);
        const auto mixed = _mm_min_epi16 (_mm_add_epi16 (_mm_srli_epi16 (_mm_mullo_epi16 (ov, _mm_sub_epi16 (full, covered)), 8),
                                                         _mm_srli_epi16 (_mm_mullo_epi16 (bv, revV), 8)),
                                          top);
        return _mm_srli_epi16 (_mm_mullo_epi16 (mixed, keepV), 8);
    };
    for (; k + 16 <= bytes; k += 16)
    {
        const auto ov = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (o + k));
        const auto bv = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (back + k));
        const auto kept = _mm_packus_epi16 (half (_mm_unpacklo_epi8 (ov, zero), _mm_unpacklo_epi8 (bv, zero), backKeep + k),
                                            half (_mm_unpackhi_epi8 (ov, zero), _mm_unpackhi_epi8 (bv, zero), backKeep + k + 8));
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (o + k), _mm_adds_epu8 (kept, _mm_loadu_si128 (reinterpret_cast<const __m128i*> (shade + k))));
    }
#endif
    for (; k < bytes; ++k)
    {
        const auto alpha = (u16) (256 - backKeep[k]);
        const u16 covered = (u16) ((u16) (rev * alpha) >> 8);
        const u16 mixed = (u16) juce::jmin (255, ((u16) (o[k] * (u16) (256 - covered)) >> 8) + ((u16) (back[k] * rev) >> 8));
        const u16 v = (u16) (((u16) (mixed * keep) >> 8) + shade[k]);
        o[k] = (juce::uint8) (v > 255 ? 255 : v);
    }
}
// Per row, the first run of opaque pixels (a keep of 1: alpha 255); empty when no row has one.
std::vector<juce::Range<int>> solidRuns (const shade_bytes::Table& t)
{
    std::vector<juce::Range<int>> runs ((size_t) t.height);
    bool any = false;
    for (int y = 0; y < t.height; ++y)
    {
        const auto* keep = t.keep.data() + t.at (0, y);
        int x = 0;
        while (x < t.width && keep[x * 3] != 1)
            ++x;
        const int from = x;
        while (x < t.width && keep[x * 3] == 1)
            ++x;
        runs[(size_t) y] = { from, x };
        any = any || x > from;
    }
    if (! any)
        runs.clear();
    return runs;
}

} // namespace

namespace
{
void unpackInto (Unpacked& u, const juce::Image& image, juce::Point<int> at)
{
    if (! image.isValid())
    {
        u = {};
        return;
    }
    shade_bytes::fillTable (u.bytes, image.getFormat() == juce::Image::ARGB ? image : image.convertedToFormat (juce::Image::ARGB));
    u.area = { at.x, at.y, u.bytes.width, u.bytes.height };
    u.source = image;
    u.solid = solidRuns (u.bytes);
}
} // namespace

Unpacked unpack (const juce::Image& image, juce::Point<int> at)
{
    Unpacked u;
    unpackInto (u, image, at);
    return u;
}

std::shared_ptr<const Unpacked> UnpackedSpares::unpack (const juce::Image& image, juce::Point<int> at)
{
    std::unique_ptr<Unpacked> u;
    {
        const std::lock_guard<std::mutex> guard (kept->lock);
        u = std::move (kept->spare);
    }
    if (u == nullptr)
        u = std::make_unique<Unpacked>();
    unpackInto (*u, image, at);
    // Its picture is let go with it: the spare keeps only storage.
    return std::shared_ptr<const Unpacked> (u.release(), [k = kept] (const Unpacked* done)
                                            {
                                                std::unique_ptr<Unpacked> back (const_cast<Unpacked*> (done));
                                                back->source = {};
                                                const std::lock_guard<std::mutex> guard (k->lock);
                                                if (k->spare == nullptr)
                                                    k->spare = std::move (back);
                                            });
}

void UnpackedSpares::give (std::unique_ptr<Unpacked> storage)
{
    if (storage == nullptr)
        return;
    storage->source = {};
    const std::lock_guard<std::mutex> guard (kept->lock);
    if (kept->spare == nullptr)
        kept->spare = std::move (storage);
}

void mixStillLayers (juce::Image& scene, const Unpacked& layer, const Unpacked& backdrop, float reveal, juce::Colour shade, float darkening)
{
    const int w = scene.getWidth(), h = scene.getHeight();
    const bool withBackdrop = backdrop.area == juce::Rectangle<int> (0, 0, w, h);
    const float r = withBackdrop ? juce::jlimit (0.0f, 1.0f, reveal) : 0.0f;
    const float d = juce::jlimit (0.0f, 1.0f, darkening);

    // out = (main x (1 - r alpha) + backdrop x r) x (1 - d) + shade x d, the backdrop premultiplied,
    // with weights out of 256.
    const auto revealed = (unsigned) juce::roundToInt (256.0f * r);
    const auto kept = (unsigned) juce::roundToInt (256.0f * (1.0f - d));
    const auto order = shade_bytes::ByteOrder::ofRGB();
    unsigned shadeAdd[3] {};
    shadeAdd[order.r] = (unsigned) juce::roundToInt (256.0f * d * (float) shade.getRed());
    shadeAdd[order.g] = (unsigned) juce::roundToInt (256.0f * d * (float) shade.getGreen());
    shadeAdd[order.b] = (unsigned) juce::roundToInt (256.0f * d * (float) shade.getBlue());
    // The shade's share of each byte of a row, added in the same loop.
    std::vector<juce::uint8> shadeRow ((size_t) (w * 3));
    for (size_t k = 0; k < shadeRow.size(); ++k)
        shadeRow[k] = (juce::uint8) ((shadeAdd[k % 3] + 128u) >> 8);
    // Without the backdrop, a backdrop that covers nothing.
    std::vector<juce::uint16> noKeep (withBackdrop ? 0 : shadeRow.size(), (juce::uint16) 256);
    std::vector<juce::uint8> noColour (noKeep.size());
    const auto layerArea = layer.area.getIntersection ({ 0, 0, w, h });

    juce::Image::BitmapData out (scene, juce::Image::BitmapData::readWrite);
    jassert (out.pixelStride == 3);
    for (int y = 0; y < h; ++y)
    {
        auto* o = out.getLinePointer (y);
        if (! layerArea.isEmpty() && y >= layerArea.getY() && y < layerArea.getBottom())
            overRow (o, layer, layerArea.getX(), y, layerArea.getWidth());

        if (! withBackdrop)
        {
            mixRow (o, noKeep.data(), noColour.data(), shadeRow.data(), (u16) revealed, (u16) kept, w * 3);
            continue;
        }
        const auto row = backdrop.bytes.at (0, y);
        const auto solid = backdrop.solid.empty() ? juce::Range<int>() : backdrop.solid[(size_t) y];
        auto mix = [&] (int from, int to)
        {
            if (to > from)
                mixRow (o + from * 3, backdrop.bytes.keep.data() + row + (size_t) from * 3, backdrop.bytes.add.data() + row + (size_t) from * 3,
                        shadeRow.data(), (u16) revealed, (u16) kept, (to - from) * 3);
        };
        if (solid.isEmpty())
        {
            mix (0, w);
            continue;
        }
        mix (0, solid.getStart());
        mixSolidRow (o + solid.getStart() * 3, backdrop.bytes.add.data() + row + (size_t) solid.getStart() * 3, shadeRow.data(), (u16) revealed,
                     (u16) kept, solid.getLength() * 3);
        mix (solid.getEnd(), w);
    }
}

namespace
{
// One alpha level of the glow as the bytes of its repeating pattern, in the scene's order: sixteen RGB
// pixels or twelve ARGB ones, three whole steps of the byte loop, with no bytes left over for its
// one-at-a-time tail.
struct GlowLevel
{
    static constexpr int chunk = 48;
    juce::uint16 keep[chunk];
    juce::uint8 add[chunk];
};

// A premultiplied colour as a level: over an ARGB scene its alpha is laid over the scene's as its
// colours are.
GlowLevel levelOf (juce::uint8 r, juce::uint8 g, juce::uint8 b, juce::uint8 a, int stride)
{
    const auto order = stride == 4 ? shade_bytes::ByteOrder::ofARGB() : shade_bytes::ByteOrder::ofRGB();
    juce::uint8 premul[4];
    premul[order.r] = r;
    premul[order.g] = g;
    premul[order.b] = b;
    if (stride == 4)
        premul[order.a] = a;
    GlowLevel level;
    for (int k = 0; k < GlowLevel::chunk; ++k)
    {
        level.keep[k] = (juce::uint16) (256 - a);
        level.add[k] = premul[k % stride];
    }
    return level;
}

std::vector<GlowLevel> glowLevels (const RadialGlow& glow, int levels, int stride)
{
    std::vector<GlowLevel> out ((size_t) juce::jmax (0, levels) + 1);
    for (int a = 1; a <= levels; ++a)
        out[(size_t) a] = levelOf ((juce::uint8) ((glow.colour.getRed() * a + 127) / 255), (juce::uint8) ((glow.colour.getGreen() * a + 127) / 255),
                                   (juce::uint8) ((glow.colour.getBlue() * a + 127) / 255), (juce::uint8) a, stride);
    return out;
}

// Over a span of pixels, one level of the glow.
void glowSpan (juce::uint8* out, int bytes, const GlowLevel& level)
{
    for (; bytes >= GlowLevel::chunk; bytes -= GlowLevel::chunk, out += GlowLevel::chunk)
        shade_bytes::over (out, level.keep, level.add, GlowLevel::chunk);
    shade_bytes::over (out, level.keep, level.add, bytes);
}

// The glow over the pixels of row y from column x0 to x1 (included).
void glowRow (juce::uint8* row, int stride, int x0, int x1, int y, const RadialGlow& glow, const std::vector<GlowLevel>& levels)
{
    // Alpha level a covers the distances where the faded alpha rounds to a: between the radii of
    // a + 1/2 and a - 1/2, the inner one excluded.
    const float top = glow.alpha * 255.0f;
    const float dy = (float) y - glow.centre.y;
    const float r = glow.radius;
    for (int a = 1; a < (int) levels.size(); ++a)
    {
        const float outer = r * (1.0f - ((float) a - 0.5f) / top), inner = juce::jmax (0.0f, r * (1.0f - ((float) a + 0.5f) / top));
        if (outer <= std::abs (dy))
            continue;
        const float reachOut = std::sqrt (outer * outer - dy * dy);
        const float reachIn = inner > std::abs (dy) ? std::sqrt (inner * inner - dy * dy) : -1.0f;
        // The pixels whose distance lies in (reachIn, reachOut] on either side of the centre.
        auto span = [&] (float from, float to)
        {
            const int first = juce::jmax (x0, (int) std::ceil (from)), last = juce::jmin (x1, (int) std::floor (to));
            if (last >= first)
                glowSpan (row + first * stride, (last - first + 1) * stride, levels[(size_t) a]);
        };
        const float cx = glow.centre.x;
        if (reachIn < 0.0f)
        {
            span (cx - reachOut, cx + reachOut);
        }
        else
        {
            span (cx - reachOut, std::nextafter (cx - reachIn, -1.0e9f));
            span (std::nextafter (cx + reachIn, 1.0e9f), cx + reachOut);
        }
    }
}
} // namespace

void layGlow (juce::Image& scene, const RadialGlow& glow, juce::Rectangle<int> clip)
{
    const auto area = clip.getIntersection (scene.getBounds())
                          .getIntersection (juce::Rectangle<float> (glow.centre.x - glow.radius, glow.centre.y - glow.radius, 2.0f * glow.radius,
                                                                    2.0f * glow.radius)
                                                .getSmallestIntegerContainer());
    if (glow.alpha <= 0.0f || glow.radius <= 0.0f || area.isEmpty())
        return;
    juce::Image::BitmapData out (scene, juce::Image::BitmapData::readWrite);
    jassert (out.pixelStride == 3 || out.pixelStride == 4);
    const auto levels = glowLevels (glow, juce::roundToInt (glow.alpha * 255.0f), out.pixelStride);
    for (int y = area.getY(); y < area.getBottom(); ++y)
        glowRow (out.getLinePointer (y), out.pixelStride, area.getX(), area.getRight() - 1, y, glow, levels);
}

void layColour (juce::Image& scene, juce::Colour colour, juce::Rectangle<int> clip)
{
    const auto area = clip.getIntersection (scene.getBounds());
    const auto premul = colour.getPixelARGB();
    if (premul.getAlpha() == 0 || area.isEmpty())
        return;
    juce::Image::BitmapData out (scene, juce::Image::BitmapData::readWrite);
    jassert (out.pixelStride == 3 || out.pixelStride == 4);
    const auto level = levelOf (premul.getRed(), premul.getGreen(), premul.getBlue(), premul.getAlpha(), out.pixelStride);
    for (int y = area.getY(); y < area.getBottom(); ++y)
        glowSpan (out.getLinePointer (y) + area.getX() * out.pixelStride, area.getWidth() * out.pixelStride, level);
}

void layGlowThenOver (juce::Image& scene, const RadialGlow& glow, const Unpacked& overlay, juce::Range<int> rows)
{
    if (glow.alpha <= 0.0f || glow.radius <= 0.0f)
    {
        layOver (scene, overlay, rows);
        return;
    }
    const int w = scene.getWidth(), h = scene.getHeight();
    const auto area = overlay.area.getIntersection ({ 0, 0, w, h });
    const auto levels = glowLevels (glow, juce::roundToInt (glow.alpha * 255.0f), 3);
    const auto ys = rows.isEmpty() ? juce::Range<int> (0, h) : rows.getIntersectionWith ({ 0, h });
    juce::Image::BitmapData out (scene, juce::Image::BitmapData::readWrite);
    jassert (out.pixelStride == 3);
    for (int y = ys.getStart(); y < ys.getEnd(); ++y)
    {
        auto* row = out.getLinePointer (y);
        glowRow (row, 3, 0, w - 1, y, glow, levels);
        if (y >= area.getY() && y < area.getBottom())
            overRow (row, overlay, area.getX(), y, area.getWidth());
    }
}

namespace
{
// Where each scene pixel along one axis samples the picture: the two source pixels, the second's
// weight out of 256, and how much of the scene pixel the picture covers (out of 256).
struct Taps
{
    std::vector<int> first, second;
    std::vector<unsigned> weight, cover;
    // Per pixel, the weights of the first source pixel's four bytes, then the second's.
    std::vector<juce::uint16> pairs;
};

Taps tapsAlong (int from, int to, float scale, float offset, int sourceSize, float edgeA, float edgeB)
{
    Taps t;
    const auto n = (size_t) juce::jmax (0, to - from);
    t.first.resize (n);
    t.second.resize (n);
    t.weight.resize (n);
    t.cover.resize (n);
    t.pairs.resize (n * 8);
    for (size_t i = 0; i < n; ++i)
    {
        const float centre = (float) (from + (int) i) + 0.5f;
        const float u = (centre - offset) / scale - 0.5f;
        const float fl = std::floor (u);
        const int u0 = (int) fl;
        t.first[i] = juce::jlimit (0, sourceSize - 1, u0);
        t.second[i] = juce::jlimit (0, sourceSize - 1, u0 + 1);
        t.weight[i] = (unsigned) juce::jlimit (0, 256, juce::roundToInt ((u - fl) * 256.0f));
        const float lo = juce::jmax ((float) (from + (int) i), edgeA), hi = juce::jmin ((float) (from + (int) i) + 1.0f, edgeB);
        t.cover[i] = (unsigned) juce::jlimit (0, 256, juce::roundToInt ((hi - lo) * 256.0f));
        for (size_t k = 0; k < 4; ++k)
        {
            t.pairs[i * 8 + k] = (juce::uint16) (256u - t.weight[i]);
            t.pairs[i * 8 + 4 + k] = (juce::uint16) t.weight[i];
        }
    }
    return t;
}
} // namespace

namespace
{
#if defined(__SSE2__)
// Two scene pixels at a time of a row of drawScaled, picture and scene keeping their colour bytes in
// the same order with the picture's alpha fourth: the same sums as the pixel loop. Each pixel is
// written as four bytes, the fourth (the next pixel's first) laid over with nothing, so the row's
// last two pixels are left to the pixel loop. Returns the pixels done.
int overPairs (juce::uint8* o, const juce::uint16* mixed, int c0, const Taps& columns, unsigned rowCover, int width)
{
    const auto zero = _mm_setzero_si128();
    const auto full = _mm_set1_epi16 (256);
    const auto colours = _mm_set_epi16 (0, -1, -1, -1, 0, -1, -1, -1);
    auto channels = [&] (size_t ci)
    {
        // Each channel's two 16-bit values times 16-bit weights, summed in 32 bits.
        const auto v = _mm_unpacklo_epi64 (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (mixed + (columns.first[ci] - c0) * 4)),
                                           _mm_loadl_epi64 (reinterpret_cast<const __m128i*> (mixed + (columns.second[ci] - c0) * 4)));
        const auto weights = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (columns.pairs.data() + ci * 8));
        const auto lo = _mm_mullo_epi16 (v, weights), hi = _mm_mulhi_epu16 (v, weights);
        return _mm_srli_epi32 (_mm_add_epi32 (_mm_unpacklo_epi16 (lo, hi), _mm_unpackhi_epi16 (lo, hi)), 16);
    };
    int i = 0;
    for (; i + 3 <= width; i += 2, o += 6)
    {
        const auto a = (size_t) i, b = a + 1;
        const auto coverA = (short) ((columns.cover[a] * rowCover) >> 8), coverB = (short) ((columns.cover[b] * rowCover) >> 8);
        const auto covered = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_packs_epi32 (channels (a), channels (b)),
                                                              _mm_set_epi16 (coverB, coverB, coverB, coverB, coverA, coverA, coverA, coverA)),
                                             8);
        const auto alpha = _mm_shufflehi_epi16 (_mm_shufflelo_epi16 (covered, 0xff), 0xff);
        // The fourth lanes keep their byte whole and add nothing.
        const auto keep = _mm_sub_epi16 (full, _mm_and_si128 (alpha, colours));
        const auto add = _mm_and_si128 (covered, colours);
        juce::int32 first, second;
        std::memcpy (&first, o, 4);
        std::memcpy (&second, o + 3, 4);
        const auto d = _mm_unpacklo_epi8 (_mm_unpacklo_epi32 (_mm_cvtsi32_si128 (first), _mm_cvtsi32_si128 (second)), zero);
        const auto result = _mm_packus_epi16 (_mm_add_epi16 (_mm_srli_epi16 (_mm_mullo_epi16 (d, keep), 8), add), zero);
        first = _mm_cvtsi128_si32 (result);
        second = _mm_cvtsi128_si32 (_mm_srli_si128 (result, 4));
        std::memcpy (o, &first, 4);
        std::memcpy (o + 3, &second, 4);
    }
    return i;
}
#endif
} // namespace

bool drawScaled (juce::Image& scene, const juce::Image& picture, const juce::AffineTransform& t, juce::Rectangle<int> clip)
{
    if (t.mat01 != 0.0f || t.mat10 != 0.0f || t.mat00 == 0.0f || t.mat11 == 0.0f || ! picture.isValid()
        || picture.getFormat() != juce::Image::ARGB)
        return false;

    const int pw = picture.getWidth(), ph = picture.getHeight();
    const float xa = t.mat02, xb = t.mat02 + t.mat00 * (float) pw, ya = t.mat12, yb = t.mat12 + t.mat11 * (float) ph;
    const float left = juce::jmin (xa, xb), right = juce::jmax (xa, xb), top = juce::jmin (ya, yb), bottom = juce::jmax (ya, yb);
    const auto area = juce::Rectangle<int>::leftTopRightBottom ((int) std::floor (left), (int) std::floor (top), (int) std::ceil (right),
                                                                (int) std::ceil (bottom))
                          .getIntersection (clip)
                          .getIntersection (scene.getBounds());
    if (area.isEmpty())
        return true;

    const auto columns = tapsAlong (area.getX(), area.getRight(), t.mat00, t.mat02, pw, left, right);
    const auto rows = tapsAlong (area.getY(), area.getBottom(), t.mat11, t.mat12, ph, top, bottom);
    const juce::Image::BitmapData src (picture, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData out (scene, juce::Image::BitmapData::readWrite);
    jassert ((out.pixelStride == 3 || out.pixelStride == 4) && src.pixelStride == 4);
    const int stride = out.pixelStride;
    const bool argbScene = stride == 4;

    // Bilinear sampling is worked out a row at a time in two steps: the two source rows mixed by the
    // row's weight over the columns the scene row reads, then each scene pixel from two of those. The
    // sums are the same as weighing the four pixels at once, so are the pixels.
    const auto [firstColumn, lastColumn] = std::minmax_element (columns.first.begin(), columns.first.end());
    const int c0 = juce::jmin (*firstColumn, *std::min_element (columns.second.begin(), columns.second.end()));
    const int c1 = juce::jmax (*lastColumn, *std::max_element (columns.second.begin(), columns.second.end()));
    const int spanBytes = (c1 - c0 + 1) * 4;
    std::vector<juce::uint16> mixed ((size_t) spanBytes + 8);

    const auto from = shade_bytes::ByteOrder::ofARGB(), to = argbScene ? from : shade_bytes::ByteOrder::ofRGB();
    const int alphaAt = from.a;
    int channelTo[4] {};
    channelTo[from.r] = to.r;
    channelTo[from.g] = to.g;
    channelTo[from.b] = to.b;
    // The picture's first three bytes are the scene's three, in order.
    const bool sameOrder = ! argbScene && alphaAt == 3 && channelTo[0] == 0 && channelTo[1] == 1 && channelTo[2] == 2;
#if defined(__SSE2__)
    const bool argbInOrder = argbScene && alphaAt == 3;
#endif

    for (int j = 0; j < area.getHeight(); ++j)
    {
        const auto* r0 = src.getLinePointer (rows.first[(size_t) j]) + c0 * 4;
        const auto* r1 = src.getLinePointer (rows.second[(size_t) j]) + c0 * 4;
        const auto wy = (u16) rows.weight[(size_t) j];
        const unsigned rowCover = rows.cover[(size_t) j];
        int k = 0;
#if defined(__SSE2__)
        {
            const auto zero = _mm_setzero_si128();
            const auto above = _mm_set1_epi16 ((short) (256 - wy)), below = _mm_set1_epi16 ((short) wy);
            for (; k + 8 <= spanBytes; k += 8)
            {
                const auto a = _mm_unpacklo_epi8 (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (r0 + k)), zero);
                const auto b = _mm_unpacklo_epi8 (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (r1 + k)), zero);
                _mm_storeu_si128 (reinterpret_cast<__m128i*> (mixed.data() + k),
                                  _mm_add_epi16 (_mm_mullo_epi16 (a, above), _mm_mullo_epi16 (b, below)));
            }
        }
#endif
        for (; k < spanBytes; ++k)
            mixed[(size_t) k] = (u16) (r0[k] * (256 - wy) + r1[k] * wy);

        auto* o = out.getLinePointer (area.getY() + j) + area.getX() * stride;
        int i = 0;
#if defined(__SSE2__)
        if (sameOrder)
            i = overPairs (o, mixed.data(), c0, columns, rowCover, area.getWidth());
        o += i * stride;
#endif
        for (; i < area.getWidth(); ++i, o += stride)
        {
            const auto ci = (size_t) i;
            const auto* m0 = mixed.data() + (columns.first[ci] - c0) * 4;
            const auto* m1 = mixed.data() + (columns.second[ci] - c0) * 4;
            const unsigned cover = (columns.cover[ci] * rowCover) >> 8;
            unsigned c[4];
#if defined(__SSE2__)
            {
                // Each channel's two 16-bit values times 16-bit weights, summed in 32 bits.
                const auto v = _mm_unpacklo_epi64 (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (m0)),
                                                   _mm_loadl_epi64 (reinterpret_cast<const __m128i*> (m1)));
                const auto weights = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (columns.pairs.data() + ci * 8));
                const auto lo = _mm_mullo_epi16 (v, weights), hi = _mm_mulhi_epu16 (v, weights);
                const auto sum = _mm_srli_epi32 (_mm_add_epi32 (_mm_unpacklo_epi16 (lo, hi), _mm_unpackhi_epi16 (lo, hi)), 16);
                const auto covered = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_packs_epi32 (sum, sum), _mm_set1_epi16 ((short) cover)), 8);
                if (argbInOrder)
                {
                    // A window's pixel takes all four at once, its alpha as its colours.
                    if (_mm_extract_epi16 (covered, 3) == 0)
                        continue;
                    const auto keep = _mm_sub_epi16 (_mm_set1_epi16 (256), _mm_shufflelo_epi16 (covered, 0xff));
                    juce::int32 pixel;
                    std::memcpy (&pixel, o, 4);
                    const auto d = _mm_unpacklo_epi8 (_mm_cvtsi32_si128 (pixel), _mm_setzero_si128());
                    pixel = _mm_cvtsi128_si32 (
                        _mm_packus_epi16 (_mm_add_epi16 (_mm_srli_epi16 (_mm_mullo_epi16 (d, keep), 8), covered), _mm_setzero_si128()));
                    std::memcpy (o, &pixel, 4);
                    continue;
                }
                alignas (16) juce::uint16 lanes[8];
                _mm_store_si128 (reinterpret_cast<__m128i*> (lanes), covered);
                for (int n = 0; n < 4; ++n)
                    c[n] = lanes[n];
            }
#else
            const unsigned wx = columns.weight[ci];
            for (int n = 0; n < 4; ++n)
                c[n] = (((unsigned) m0[n] * (256u - wx) + (unsigned) m1[n] * wx) >> 16) * cover >> 8;
#endif
            const unsigned alpha = c[alphaAt];
            if (alpha == 0)
                continue;
            const unsigned keep = 256u - alpha;
            auto over = [keep] (juce::uint8& d, unsigned add)
            {
                const unsigned v = add + ((d * keep) >> 8);
                d = (juce::uint8) (v > 255u ? 255u : v);
            };
            if (sameOrder)
            {
                over (o[0], c[0]);
                over (o[1], c[1]);
                over (o[2], c[2]);
                continue;
            }
            // A window's ARGB pixels take the picture's alpha over theirs as they take its colours.
            for (int n = 0; n < 4; ++n)
                if (n != alphaAt)
                    over (o[channelTo[n]], c[n]);
            if (argbScene)
                over (o[alphaAt], alpha);
        }
    }
    return true;
}

void layOver (juce::Image& scene, const Unpacked& overlay, juce::Range<int> rows)
{
    auto area = overlay.area.getIntersection ({ 0, 0, scene.getWidth(), scene.getHeight() });
    if (! rows.isEmpty())
        area = area.getIntersection ({ area.getX(), rows.getStart(), area.getWidth(), rows.getLength() });
    if (area.isEmpty())
        return;
    juce::Image::BitmapData out (scene, juce::Image::BitmapData::readWrite);
    jassert (out.pixelStride == 3);
    for (int y = area.getY(); y < area.getBottom(); ++y)
        overRow (out.getLinePointer (y), overlay, area.getX(), y, area.getWidth());
}
namespace
{
// Calls lay (image, toPixels, rectangle) for each of the rectangles of g's clip on the image g draws
// on, where the renderer's transform only scales, evenly, and moves, and fits it; false, calling
// nothing, elsewhere.
template <typename Lay, typename Fits>
bool throughClipRectangles (juce::Graphics& g, Lay&& lay, Fits&& fits)
{
    ShadeOverlay::Target target;
    if (! ShadeOverlay::findTarget (g, target))
        return false;
    const auto& toPixels = target.toPixels;
    if (toPixels.mat01 != 0.0f || toPixels.mat10 != 0.0f || toPixels.mat00 <= 0.0f || toPixels.mat00 != toPixels.mat11 || ! fits (toPixels))
        return false;
    const auto& clip = software_clip::stateOf (g)->clip;
    auto* rects = dynamic_cast<software_clip::Regions::RectangleListRegion*> (clip.get());
    if (clip != nullptr && rects == nullptr)
        return false;
    if (rects != nullptr)
        for (const auto& r : rects->clip)
            lay (target.image, toPixels, r);
    return true;
}

template <typename Lay>
bool throughClipRectangles (juce::Graphics& g, Lay&& lay)
{
    return throughClipRectangles (g, lay, [] (const juce::AffineTransform&) { return true; });
}
} // namespace

bool drawScaled (juce::Graphics& g, const juce::Image& picture, const juce::AffineTransform& t)
{
    if (t.mat01 != 0.0f || t.mat10 != 0.0f || t.mat00 == 0.0f || t.mat11 == 0.0f || ! picture.isValid()
        || picture.getFormat() != juce::Image::ARGB)
        return false;
    return throughClipRectangles (g, [&] (juce::Image& image, const juce::AffineTransform& toPixels, juce::Rectangle<int> r)
                                  { drawScaled (image, picture, t.followedBy (toPixels), r); });
}

bool fillRect (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour)
{
    return throughClipRectangles (g, [&] (juce::Image& image, const juce::AffineTransform& toPixels, juce::Rectangle<int> r)
                                  { layColour (image, colour, r.getIntersection (area.toFloat().transformedBy (toPixels).toNearestInt())); },
                                  [&] (const juce::AffineTransform& toPixels)
                                  {
                                      const auto onPixels = area.toFloat().transformedBy (toPixels);
                                      return onPixels == onPixels.toNearestInt().toFloat();
                                  });
}

bool layGlow (juce::Graphics& g, const RadialGlow& glow)
{
    return throughClipRectangles (g, [&] (juce::Image& image, const juce::AffineTransform& toPixels, juce::Rectangle<int> r)
                                  {
                                      // The renderer places a gradient half a pixel up and to the left.
                                      const RadialGlow onPixels { glow.centre.transformedBy (toPixels) - juce::Point<float> (0.5f, 0.5f),
                                                                  glow.radius * toPixels.mat00, glow.alpha, glow.colour };
                                      layGlow (image, onPixels, r);
                                  });
}
} // namespace flight_compositing
