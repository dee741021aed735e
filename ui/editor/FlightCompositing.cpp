/*
 * Blends prepared pictures straight into a scene image with integer arithmetic on its bytes.
 * unpack turns a picture into colour and alpha arrays of equal length, one alpha byte for each
 * colour byte, so that a row can be blended in step with the scene's own bytes; mixStillLayers,
 * layGlowThenOver and layOver take such layers, while drawScaled samples its picture directly. The
 * scene is changed in place and must hold three bytes a pixel, in the order blue, green, red.
 * Layers must be premultiplied, as the 16-bit sums depend on it.
 */
#include "ui/editor/FlightCompositing.h"

#include <cmath>

namespace flight_compositing
{
namespace
{
// The renderer's own rule for a premultiplied pixel over another: src + dst x (256 - alpha) / 256.
// The loops keep to 16-bit lanes, which the vector unit multiplies in one step.
using u16 = juce::uint16;

// A scene byte of 200 under colour 50 at alpha 128 gives 50 + (200 x 128 >> 8) = 150. Weighing by
// 256 - alpha leaves the scene byte exact at alpha 0 and removes it at 255, where 255 x 1 >> 8 is
// 0. The largest product, 255 x 256 = 65280, still fits 16 bits.
void overRow (juce::uint8* out, const juce::uint8* colour, const juce::uint8* alpha, int bytes)
{
    for (int k = 0; k < bytes; ++k)
    {
        const u16 v = (u16) (colour[k] + (u16) ((u16) (out[k] * (u16) (256 - alpha[k])) >> 8));
        out[k] = (juce::uint8) (v > 255 ? 255 : v);
    }
}
} // namespace

// at is where the picture's top left corner stands in the scene, and may lie outside it. An
// invalid image gives an empty area, which the blending functions pass over.
Unpacked unpack (const juce::Image& argb, juce::Point<int> at)
{
    Unpacked u;
    if (! argb.isValid())
        return u;
    const int w = argb.getWidth(), h = argb.getHeight();
    u.area = { at.x, at.y, w, h };
    u.colour.resize ((size_t) (w * h * 3));
    u.alpha.resize (u.colour.size());
    const juce::Image::BitmapData in (argb, juce::Image::BitmapData::readOnly);
    const bool hasAlpha = argb.getFormat() == juce::Image::ARGB;
    u.source = argb;
    size_t k = 0;
    for (int y = 0; y < h; ++y)
    {
        const auto* p = in.getLinePointer (y);
        for (int x = 0; x < w; ++x, p += in.pixelStride)
        {
            // An ARGB pixel keeps its alpha in the fourth byte and its colour already
            // premultiplied, so the bytes can be copied as they are. A format without alpha counts
            // as opaque.
            const juce::uint8 a = hasAlpha ? p[3] : 255;
            for (int i = 0; i < 3; ++i, ++k)
            {
                u.colour[k] = p[i];
                u.alpha[k] = a;
            }
        }
    }
    return u;
}

void mixStillLayers (juce::Image& scene, const Unpacked& layer, const Unpacked& backdrop, float reveal, juce::Colour shade, float darkening)
{
    const int w = scene.getWidth(), h = scene.getHeight();
    // The backdrop is read with the scene's own row length and no offset, so it takes part only
    // when it covers the scene exactly; otherwise reveal is ignored.
    const bool withBackdrop = backdrop.area == juce::Rectangle<int> (0, 0, w, h);
    const float r = withBackdrop ? juce::jlimit (0.0f, 1.0f, reveal) : 0.0f;
    const float d = juce::jlimit (0.0f, 1.0f, darkening);

    // out = (main x (1 - r alpha) + backdrop x r) x (1 - d) + shade x d, the backdrop premultiplied,
    // with weights out of 256.
    const auto revealed = (unsigned) juce::roundToInt (256.0f * r);
    // A weight of 256 leaves a byte unchanged; a darkening of 0.25 gives 192.
    const auto kept = (unsigned) juce::roundToInt (256.0f * (1.0f - d));
    const unsigned shadeAdd[3] { (unsigned) juce::roundToInt (256.0f * d * (float) shade.getBlue()),
                                 (unsigned) juce::roundToInt (256.0f * d * (float) shade.getGreen()),
                                 (unsigned) juce::roundToInt (256.0f * d * (float) shade.getRed()) };
    // The shade's share of each byte of a row, added in the same loop.
    std::vector<juce::uint8> shadeRow ((size_t) (w * 3));
    // Rounded from 256ths to whole bytes: half of a channel at 100 is 12800, and (12800 + 128) >>
    // 8 = 50.
    for (size_t k = 0; k < shadeRow.size(); ++k)
        shadeRow[k] = (juce::uint8) ((shadeAdd[k % 3] + 128u) >> 8);
    const auto layerArea = layer.area.getIntersection ({ 0, 0, w, h });

    juce::Image::BitmapData out (scene, juce::Image::BitmapData::readWrite);
    // The loops step three bytes a pixel, so a four-byte scene would have its channels mixed up
    // along each row.
    jassert (out.pixelStride == 3);
    for (int y = 0; y < h; ++y)
    {
        auto* o = out.getLinePointer (y);
        // The layer goes on before the mix below, so the backdrop covers it and the shade darkens
        // it along with the scene.
        if (! layerArea.isEmpty() && y >= layerArea.getY() && y < layerArea.getBottom())
        {
            // Skips the layer's rows above this one and its columns left of the scene. For a layer
            // 100 wide at (-10, -5), scene row 0 starts at (5 x 100 + 10) x 3 = 1530.
            const size_t from = (size_t) (((y - layer.area.getY()) * layer.area.getWidth() + (layerArea.getX() - layer.area.getX())) * 3);
            overRow (o + layerArea.getX() * 3, layer.colour.data() + from, layer.alpha.data() + from, layerArea.getWidth() * 3);
        }

        const int bytes = w * 3;
        if (withBackdrop)
        {
            const auto* b = backdrop.colour.data() + (size_t) (y * w * 3);
            const auto* a = backdrop.alpha.data() + (size_t) (y * w * 3);
            const auto rev = (u16) revealed, keep = (u16) kept;
            const auto* s = shadeRow.data();
            for (int k = 0; k < bytes; ++k)
            {
                // With reveal 0.5 and an opaque backdrop byte of 80 over a scene byte of 200,
                // covered is 127 and mixed is 100 + 40 = 140; a keep of 192 makes that 105 before
                // the shade is added. A premultiplied backdrop keeps mixed at 255 or less, without
                // which mixed x keep could overflow 16 bits.
                const u16 covered = (u16) ((u16) (rev * a[k]) >> 8);
                const u16 mixed = (u16) (((u16) (o[k] * (u16) (256 - covered)) >> 8) + ((u16) (b[k] * rev) >> 8));
                const u16 v = (u16) (((u16) (mixed * keep) >> 8) + s[k]);
                o[k] = (juce::uint8) (v > 255 ? 255 : v);
            }
        }
        else
        {
            // The same as a reveal of 0. With no darkening either, keep is 256 and the shade row
            // is zero, so the bytes come out unchanged.
            const auto keep = (u16) kept;
            const auto* s = shadeRow.data();
            for (int k = 0; k < bytes; ++k)
            {
                const u16 v = (u16) (((u16) (o[k] * keep) >> 8) + s[k]);
                o[k] = (juce::uint8) (v > 255 ? 255 : v);
            }
        }
    }
}

namespace
{
// Over a span of pixels, colour at one alpha (premultiplied colour bytes in premul).
void glowSpan (juce::uint8* out, int pixels, const juce::uint8 premul[3], unsigned alpha)
{
    const auto keep = (u16) (256u - alpha);
    for (int x = 0; x < pixels; ++x, out += 3)
        for (int i = 0; i < 3; ++i)
        {
            const u16 v = (u16) (premul[i] + (u16) ((u16) (out[i] * keep) >> 8));
            out[i] = (juce::uint8) (v > 255 ? 255 : v);
        }
}

// Lays one row of a glow whose alpha falls evenly from the centre to nothing at the radius.
// Instead of measuring each pixel's distance, it works out where the row crosses the ring of each
// alpha level and fills those spans. It expects an alpha of at most 1, which keeps the levels
// within a byte.
void glowRow (juce::uint8* row, int width, int y, const RadialGlow& glow)
{
    // Alpha level a covers the distances where the faded alpha rounds to a: between the radii of
    // a + 1/2 and a - 1/2, the inner one excluded.
    const float top = glow.alpha * 255.0f;
    const int levels = juce::roundToInt (top);
    const float dy = (float) y - glow.centre.y;
    const float r = glow.radius;
    for (int a = 1; a <= levels; ++a)
    {
        // With alpha 0.2 and radius 102, top is 51: level 1 covers distances from 99 to 101, and
        // level 51 those up to 1. One level's inner radius is the next level's outer one, so the
        // rings meet without a gap.
        const float outer = r * (1.0f - ((float) a - 0.5f) / top), inner = juce::jmax (0.0f, r * (1.0f - ((float) a + 0.5f) / top));
        if (outer <= std::abs (dy))
            continue;
        const float reachOut = std::sqrt (outer * outer - dy * dy);
        // -1 marks a row that does not cut through the inner circle: the ring is then one unbroken
        // span, which also fills the centre at the highest level.
        const float reachIn = inner > std::abs (dy) ? std::sqrt (inner * inner - dy * dy) : -1.0f;
        juce::uint8 premul[3];
        for (int i = 0; i < 3; ++i)
        {
            const int c = i == 0 ? glow.colour.getBlue() : i == 1 ? glow.colour.getGreen() : glow.colour.getRed();
            // Premultiplied with rounding: a channel of 200 at level 51 gives (10200 + 127) / 255
            // = 40.
            premul[i] = (juce::uint8) ((c * a + 127) / 255);
        }
        // The pixels whose distance lies in (reachIn, reachOut] on either side of the centre.
        auto span = [&] (float from, float to)
        {
            // Rounding inwards picks the whole pixel positions within the span. A span between two
            // pixels, or off the row, leaves x1 below x0 and draws nothing.
            const int x0 = juce::jmax (0, (int) std::ceil (from)), x1 = juce::jmin (width - 1, (int) std::floor (to));
            if (x1 >= x0)
                glowSpan (row + x0 * 3, x1 - x0 + 1, premul, (unsigned) a);
        };
        const float cx = glow.centre.x;
        if (reachIn < 0.0f)
        {
            span (cx - reachOut, cx + reachOut);
        }
        else
        {
            // Stepping to the next float shuts out the inner radius itself. A pixel exactly there
            // belongs to the next level up, and would otherwise be blended twice.
            span (cx - reachOut, std::nextafter (cx - reachIn, -1.0e9f));
            span (std::nextafter (cx + reachIn, 1.0e9f), cx + reachOut);
        }
    }
}
} // namespace

void layGlowThenOver (juce::Image& scene, const RadialGlow& glow, const Unpacked& overlay)
{
    if (glow.alpha <= 0.0f || glow.radius <= 0.0f)
    {
        layOver (scene, overlay);
        return;
    }
    const int w = scene.getWidth(), h = scene.getHeight();
    const auto area = overlay.area.getIntersection ({ 0, 0, w, h });
    juce::Image::BitmapData out (scene, juce::Image::BitmapData::readWrite);
    jassert (out.pixelStride == 3);
    for (int y = 0; y < h; ++y)
    {
        auto* row = out.getLinePointer (y);
        // Each row gets its glow before the overlay, so the overlay lies on top as if the whole
        // glow had been laid first, with one pass over the scene.
        glowRow (row, w, y, glow);
        if (y >= area.getY() && y < area.getBottom())
        {
            const size_t from = (size_t) (((y - overlay.area.getY()) * overlay.area.getWidth() + (area.getX() - overlay.area.getX())) * 3);
            overRow (row + area.getX() * 3, overlay.colour.data() + from, overlay.alpha.data() + from, area.getWidth() * 3);
        }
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
};

// Works out one axis for the pixels from..to - 1. edgeA must not exceed edgeB, even when scale is
// negative and the picture mirrored.
Taps tapsAlong (int from, int to, float scale, float offset, int sourceSize, float edgeA, float edgeB)
{
    Taps t;
    const auto n = (size_t) juce::jmax (0, to - from);
    t.first.resize (n);
    t.second.resize (n);
    t.weight.resize (n);
    t.cover.resize (n);
    for (size_t i = 0; i < n; ++i)
    {
        const float centre = (float) (from + (int) i) + 0.5f;
        // Takes the scene pixel's centre back into the picture; the 0.5 taken off makes whole
        // numbers fall on source pixel centres. With scale 2 and offset 10, pixel 13 gives 3.5 / 2
        // - 0.5 = 1.25: source pixels 1 and 2, with a weight of 64 for the second.
        const float u = (centre - offset) / scale - 0.5f;
        const float fl = std::floor (u);
        const int u0 = (int) fl;
        // Past the picture's ends both taps settle on its edge pixel, so nothing outside is read;
        // the softened edge comes from cover instead.
        t.first[i] = juce::jlimit (0, sourceSize - 1, u0);
        t.second[i] = juce::jlimit (0, sourceSize - 1, u0 + 1);
        t.weight[i] = (unsigned) juce::jlimit (0, 256, juce::roundToInt ((u - fl) * 256.0f));
        // A picture starting at 10.25 covers three quarters of pixel 10, so its cover is 192.
        const float lo = juce::jmax ((float) (from + (int) i), edgeA), hi = juce::jmin ((float) (from + (int) i) + 1.0f, edgeB);
        t.cover[i] = (unsigned) juce::jlimit (0, 256, juce::roundToInt ((hi - lo) * 256.0f));
    }
    return t;
}
} // namespace

bool drawScaled (juce::Image& scene, const juce::Image& picture, const juce::AffineTransform& t, juce::Rectangle<int> clip)
{
    // Handles only scaling, mirroring and shifting of ARGB pictures. False means nothing was drawn
    // and the caller must draw it another way; a zero scale is refused because tapsAlong divides
    // by it.
    if (t.mat01 != 0.0f || t.mat10 != 0.0f || t.mat00 == 0.0f || t.mat11 == 0.0f || ! picture.isValid()
        || picture.getFormat() != juce::Image::ARGB)
        return false;

    const int pw = picture.getWidth(), ph = picture.getHeight();
    const float xa = t.mat02, xb = t.mat02 + t.mat00 * (float) pw, ya = t.mat12, yb = t.mat12 + t.mat11 * (float) ph;
    // A negative scale swaps the ends, so they are sorted for the area and for tapsAlong's edges.
    const float left = juce::jmin (xa, xb), right = juce::jmax (xa, xb), top = juce::jmin (ya, yb), bottom = juce::jmax (ya, yb);
    const auto area = juce::Rectangle<int>::leftTopRightBottom ((int) std::floor (left), (int) std::floor (top), (int) std::ceil (right),
                                                                (int) std::ceil (bottom))
                          .getIntersection (clip)
                          .getIntersection (scene.getBounds());
    // Nothing to draw still counts as done, so the caller does not fall back to another way.
    if (area.isEmpty())
        return true;

    // Without rotation or shear a column samples alike in every row, so the taps are worked out
    // once per column and once per row.
    const auto columns = tapsAlong (area.getX(), area.getRight(), t.mat00, t.mat02, pw, left, right);
    const auto rows = tapsAlong (area.getY(), area.getBottom(), t.mat11, t.mat12, ph, top, bottom);
    const juce::Image::BitmapData src (picture, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData out (scene, juce::Image::BitmapData::readWrite);
    jassert (out.pixelStride == 3 && src.pixelStride == 4);

    for (int j = 0; j < area.getHeight(); ++j)
    {
        const auto* r0 = src.getLinePointer (rows.first[(size_t) j]);
        const auto* r1 = src.getLinePointer (rows.second[(size_t) j]);
        const unsigned wy = rows.weight[(size_t) j], rowCover = rows.cover[(size_t) j];
        auto* o = out.getLinePointer (area.getY() + j) + area.getX() * 3;
        for (int i = 0; i < area.getWidth(); ++i, o += 3)
        {
            const auto ci = (size_t) i;
            const auto* p00 = r0 + columns.first[ci] * 4;
            const auto* p01 = r0 + columns.second[ci] * 4;
            const auto* p10 = r1 + columns.first[ci] * 4;
            const auto* p11 = r1 + columns.second[ci] * 4;
            const unsigned wx = columns.weight[ci];
            // The two covers multiply at corners: 192 across and 128 down leave 96 of 256.
            const unsigned cover = (columns.cover[ci] * rowCover) >> 8;
            unsigned c[4];
            for (int k = 0; k < 4; ++k)
            {
                const unsigned above = p00[k] * (256u - wx) + p01[k] * wx, below = p10[k] * (256u - wx) + p11[k] * wx;
                // Both weights add up to 256 x 256, hence the shift by 16; the sum stays below
                // 2^24. Alpha is scaled by cover along with the colours, which keeps the pixel
                // premultiplied.
                c[k] = ((above * (256u - wy) + below * wy) >> 16) * cover >> 8;
            }
            if (c[3] == 0)
                continue;
            for (int k = 0; k < 3; ++k)
            {
                const unsigned v = c[k] + ((o[k] * (256u - c[3])) >> 8);
                o[k] = (juce::uint8) (v > 255u ? 255u : v);
            }
        }
    }
    return true;
}

// Lays the overlay where unpack placed it, cut to the scene; an empty one leaves the scene
// untouched.
void layOver (juce::Image& scene, const Unpacked& overlay)
{
    const auto area = overlay.area.getIntersection ({ 0, 0, scene.getWidth(), scene.getHeight() });
    if (area.isEmpty())
        return;
    juce::Image::BitmapData out (scene, juce::Image::BitmapData::readWrite);
    jassert (out.pixelStride == 3);
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        const size_t from = (size_t) (((y - overlay.area.getY()) * overlay.area.getWidth() + (area.getX() - overlay.area.getX())) * 3);
        overRow (out.getLinePointer (y) + area.getX() * 3, overlay.colour.data() + from, overlay.alpha.data() + from, area.getWidth() * 3);
    }
}
} // namespace flight_compositing
