#include "ui/editor/NightSky.h"

#include "ui/editor/MainPageMath.h"
#include "ui/editor/MainPageRepaint.h"
#include "ui/render/ClipAndDevice.h"
#include "ui/render/WindowLayers.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace night_sky
{
namespace
{
juce::Image makeImage (juce::Image::PixelFormat format, float pixelScale, int w, int h)
{
    return juce::Image (format, juce::jmax (1, juce::roundToInt ((float) w * pixelScale)),
                        juce::jmax (1, juce::roundToInt ((float) h * pixelScale)), true);
}
} // namespace

juce::Image renderBackdropImage (const std::array<BackdropNebula, 6>& nebulae, float pixelScale)
{
    // Opaque, so that every frame copies it instead of blending it.
    auto image = makeImage (juce::Image::RGB, pixelScale, 900, 750);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (pixelScale));

    juce::ColourGradient sky (juce::Colour (0xff020208), 270.0f, 0.0f, juce::Colour (0xff080412), 630.0f, 750.0f, false);
    sky.addColour (0.5, juce::Colour (0xff040210));
    g.setGradientFill (sky);
    g.fillRect (0, 0, 900, 750);

    static const juce::uint32 nebulaColours[] { 0xff331122, 0xff1a0833, 0xff0a1533, 0xff0d2233, 0xff201030 };
    for (const auto& n : nebulae)
    {
        const juce::Colour c (nebulaColours[((n.colourIndex % 5) + 5) % 5]);
        g.setGradientFill (juce::ColourGradient (c.withAlpha (18.0f / 255.0f), n.x, n.y, c.withAlpha (0.0f), n.x + n.radius, n.y, true));
        g.fillEllipse (n.x - n.radius, n.y - n.radius, 2.0f * n.radius, 2.0f * n.radius);
    }

    g.setColour (juce::Colour (0xffbbccee).withAlpha (8.0f / 255.0f));
    juce::uint32 s = 42;
    for (int i = 0; i < 75; ++i)
    {
        s = main_page::lcgNext (s);
        const auto x = (int) (s % 900u);
        s = main_page::lcgNext (s);
        const auto y = (int) (s % 750u);
        g.fillRect (x, y, 1, 1);
    }

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0a0818).withAlpha (4.0f / 255.0f), 450.0f, 300.0f,
                                             juce::Colours::transparentBlack, 990.0f, 300.0f, true));
    g.fillRect (0, 0, 900, 750);
    return image;
}

juce::Image renderFloorGlow (float pixelScale)
{
    auto image = makeImage (juce::Image::ARGB, pixelScale, floorGlowArea.getWidth(), floorGlowArea.getHeight());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (pixelScale).translated (0.0f, -360.0f * pixelScale));

    g.setGradientFill (juce::ColourGradient (juce::Colour (0x12443322), 450.0f, 540.0f, juce::Colours::transparentBlack, 450.0f, 360.0f, false));
    g.fillRect (0, 360, 900, 180);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x0d443322), 450.0f, 540.0f, juce::Colours::transparentBlack, 450.0f, 640.0f, false));
    g.fillRect (0, 540, 900, 100);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x0f665533), 450.0f, 540.0f, juce::Colours::transparentBlack, 700.0f, 540.0f, true));
    g.fillEllipse (200.0f, 480.0f, 500.0f, 120.0f);
    return image;
}

juce::Image renderVignette (float scale)
{
    auto image = makeImage (juce::Image::ARGB, scale, 900, 750);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.setGradientFill (juce::ColourGradient (juce::Colours::transparentBlack, 450.0f, 337.5f, juce::Colour (0x66000005), 0.0f, 0.0f, true));
    g.fillRect (0, 0, 900, 750);
    return image;
}

juce::Image renderRestingSky (const juce::Image& sky, const juce::Image& floorGlow, float scale)
{
    auto image = sky.createCopy();
    juce::Graphics g (image);
    g.drawImageAt (floorGlow, 0, juce::roundToInt ((float) floorGlowArea.getY() * scale));
    return image;
}

juce::Image blurFiveByFive (const juce::Image& source)
{
    juce::Image blurred (juce::Image::ARGB, source.getWidth(), source.getHeight(), true);
    if (source.getFormat() != juce::Image::ARGB)
    {
        juce::ImageConvolutionKernel kernel (5);
        kernel.createGaussianBlur (1.8f);
        kernel.applyToImage (blurred, source, source.getBounds());
        return blurred;
    }

    // The Gaussian is a row of weights times a column of them: five taps across, then five down, do
    // the work of the 25. Pixels beyond the edges count as clear, as the kernel counts them.
    std::array<float, 5> weight {};
    float sum = 0.0f;
    for (int d = -2; d <= 2; ++d)
        sum += weight[(size_t) (d + 2)] = (float) std::exp (-(double) (d * d) / (2.0 * 1.8 * 1.8));
    for (auto& v : weight)
        v /= sum;

    const int w = source.getWidth(), h = source.getHeight();
    std::vector<float> across ((size_t) (w * h * 4));
    {
        const juce::Image::BitmapData src (source, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < h; ++y)
        {
            const auto* line = src.getLinePointer (y);
            auto* out = across.data() + (size_t) (y * w * 4);
            auto edge = [&] (int x)
            {
                for (int t = juce::jmax (0, 2 - x); t < juce::jmin (5, w + 2 - x); ++t)
                    for (int c = 0; c < 4; ++c)
                        out[x * 4 + c] += weight[(size_t) t] * line[(x + t - 2) * 4 + c];
            };
            for (int x = 0; x < juce::jmin (2, w); ++x)
                edge (x);
            for (int i = 8; i < (w - 2) * 4; ++i)
                out[i] = weight[0] * line[i - 8] + weight[1] * line[i - 4] + weight[2] * line[i] + weight[3] * line[i + 4] + weight[4] * line[i + 8];
            for (int x = juce::jmax (2, w - 2); x < w; ++x)
                edge (x);
        }
    }

    const juce::Image::BitmapData dst (blurred, juce::Image::BitmapData::writeOnly);
    std::vector<float> sums ((size_t) w * 4);
    for (int y = 0; y < h; ++y)
    {
        std::fill (sums.begin(), sums.end(), 0.0f);
        for (int t = juce::jmax (0, 2 - y); t < juce::jmin (5, h + 2 - y); ++t)
        {
            const auto* row = across.data() + (size_t) ((y + t - 2) * w * 4);
            for (int i = 0; i < w * 4; ++i)
                sums[(size_t) i] += weight[(size_t) t] * row[i];
        }
        auto* line = dst.getLinePointer (y);
        for (int i = 0; i < w * 4; ++i)
            line[i] = (juce::uint8) juce::jmin (255, juce::roundToInt (sums[(size_t) i]));
    }
    return blurred;
}

void blitAt (juce::Graphics& g, const juce::Image& image, int x, int y, float opacity)
{
    // The same pixels as drawImageAt, but laid down as a fill of the image's rectangle: under a clip of
    // many small areas that costs only the areas, where drawing the image costs a pass over all of
    // them on every line.
    juce::Graphics::ScopedSaveState saved (g);
    g.setFillType (juce::FillType (image, juce::AffineTransform::translation ((float) x, (float) y)));
    g.setOpacity (opacity);
    g.fillRect (x, y, image.getWidth(), image.getHeight());
}

void drawBaked (juce::Graphics& g, const juce::Image& image, float pixelScale, juce::Point<float> origin, bool asFill)
{
    if (! image.isValid())
        return;
    // Images are laid down at the current colour's opacity.
    g.setOpacity (1.0f);
    const auto lay = [&] (juce::Point<int> at)
    {
        if (asFill)
            blitAt (g, image, at.x, at.y, 1.0f);
        else
            g.drawImageAt (image, at.x, at.y);
    };
    if (pixelScale == 1.0f && origin.x == std::floor (origin.x) && origin.y == std::floor (origin.y))
    {
        lay (origin.toInt());
        return;
    }
    // Baked at the window's scale, its pixels are the window's where its origin lands on one: laid so,
    // an opaque one is a copy of its rows and a translucent one a blend of them.
    {
        DevicePixels device (g);
        const auto at = device.toDevice (origin);
        const auto whole = at.roundToInt();
        if (device.isAt (pixelScale) && at.getDistanceFrom (whole.toFloat()) < 1.0e-3f)
        {
            if (! ShadeOverlay::layImage (g, image, whole))
                lay (whole);
            return;
        }
    }
    g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / pixelScale).translated (origin));
}

namespace
{
// Calls draw (piece, false) with the clip cut to each piece of parts (disjoint) within area, then
// draw (area, true) for whatever else of the clip lies there (a repaint asked for elsewhere).
template <typename Draw>
void drawInParts (juce::Graphics& g, juce::Rectangle<int> area, const juce::RectangleList<int>& parts, Draw&& draw)
{
    if (! g.clipRegionIntersects (area))
        return;
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (area);
    for (const auto& part : parts)
    {
        const auto r = part.getIntersection (area);
        if (r.isEmpty())
            continue;
        if (g.clipRegionIntersects (r))
        {
            juce::Graphics::ScopedSaveState inPart (g);
            g.reduceClipRegion (r);
            draw (r, false);
        }
        g.excludeClipRegion (r);
        if (g.isClipEmpty())
            return;
    }
    draw (area, true);
}
} // namespace

void drawBakedInParts (juce::Graphics& g, const juce::Image& image, const juce::RectangleList<int>& parts, juce::Point<int> origin)
{
    if (! image.isValid())
        return;
    // Opaque over a window's bytes, it is a copy of its rows wherever the clip reaches.
    if (ShadeOverlay::copyOpaque (g, image, origin))
        return;
    g.setOpacity (1.0f);
    drawInParts (g, image.getBounds() + origin, parts, [&] (juce::Rectangle<int> r, bool rest)
    {
        if (rest)
            blitAt (g, image, origin.x, origin.y, 1.0f);
        else
            g.drawImageAt (image.getClippedImage (r - origin), r.getX(), r.getY());
    });
}

namespace
{
juce::Image drawStarSprite (juce::uint32 colour, float size, int qx, int qy)
{
    const int side = (int) std::ceil (2.0f * size) + 2;
    juce::Image sprite (juce::Image::ARGB, side, side, true);
    juce::Graphics sg (sprite);
    sg.setColour (juce::Colour (colour));
    sg.fillEllipse (0.25f * (float) qx, 0.25f * (float) qy, 2.0f * size, 2.0f * size);
    return sprite;
}

const StarSprites::Taken& starSprite (StarSprites& sprites, size_t star, juce::uint32 colour, float size, int qx, int qy)
{
    const int sizeStep = juce::roundToInt (size * 10.0f);
    const auto key = ((((juce::int64) (colour & 0xffffff) * 64 + sizeStep) * 4 + qx) * 4) + qy;
    if (sprites.lastTaken.size() <= star)
        sprites.lastTaken = std::vector<StarSprites::Taken> (juce::jmax (star + 1, (size_t) 128));
    auto& last = sprites.lastTaken[star];
    if (last.key == key)
        return last;
    auto found = sprites.byKey.find (key);
    if (found == sprites.byKey.end())
        found = sprites.byKey.emplace (key, drawStarSprite (colour, size, qx, qy)).first;
    last.key = key;
    last.dot = found->second;
    last.pixels.reset();
    last.pixels.emplace (last.dot, juce::Image::BitmapData::readOnly);
    return last;
}
} // namespace

namespace
{
// A mover's shapes: laid straight through the renderer's fills (direct) where it can reach them, its
// shapes cut to the clip's pieces in the mover's area; else through g. A dot under g's whole clip
// lands as under the clip cut to its area: the clip's rectangles meet it there alone.
struct SkyPen
{
    juce::Graphics& g;
    CoveredFill* direct;
    juce::Rectangle<int> area;
    bool covered = false;

    void ellipse (float x, float y, float w, float h) const
    {
        if (direct != nullptr)
            direct->fillEllipse ({ x, y, w, h }, area);
        else
            g.fillEllipse (x, y, w, h);
    }
    void path (const juce::Path& p) const
    {
        if (direct != nullptr)
            direct->fillPath (p, area);
        else
            g.fillPath (p);
    }
    void dot (float x, float y) const
    {
        if (direct != nullptr && covered)
            direct->fillRect ({ x, y, 1.0f, 1.0f });
        else
            g.fillRect (x, y, 1.0f, 1.0f);
    }
};

// Draws within an area alone. Under a clip of many small areas (a frame that repaints only what moved),
// every path fill pays a pass over all of them unless its clip is cut down to its own area first;
// where the area lies inside the clip, the shapes go down without either.
template <typename Draw>
void drawWithin (juce::Graphics& g, CoveredFill& direct, juce::Rectangle<int> area, bool partial, Draw&& draw)
{
    if (direct.covers (area))
    {
        draw (SkyPen { g, &direct, area, true });
        return;
    }
    const SkyPen pen { g, nullptr, area };
    if (! partial)
    {
        draw (pen);
        return;
    }
    if (! g.clipRegionIntersects (area))
        return;
    if (direct.reaches())
    {
        draw (SkyPen { g, &direct, area });
        return;
    }
    juce::Graphics::ScopedSaveState saved (g);
    if (g.reduceClipRegion (area))
        draw (pen);
}
} // namespace

namespace
{
// Whether the clip within area is just the pieces of parts there (disjoint), each reachable straight:
// then a layer drawn piece by piece needs no cut of the clip for each, nor a pass over the rest.
bool partsAreTheClip (const CoveredFill& direct, juce::Rectangle<int> area, const juce::RectangleList<int>& parts)
{
    juce::int64 inParts = 0;
    for (const auto& part : parts)
        if (const auto r = part.getIntersection (area); ! r.isEmpty())
        {
            if (! direct.covers (r))
                return false;
            inParts += (juce::int64) r.getWidth() * r.getHeight();
        }
    return inParts == direct.clipPixels (area);
}
} // namespace

DriftingLight driftingLight (int j, float t)
{
    const float fj = (float) j;
    return { 40.0f * std::sin ((0.02f * fj + 0.05f) * t) + (0.35f * fj + 0.15f) * 900.0f,
             30.0f * std::cos ((0.015f * fj + 0.04f) * t) + (0.15f * fj + 0.12f) * 750.0f,
             0.5f * std::sin ((0.03f * fj + 0.08f) * t + 2.0f * fj) + 0.5f };
}

float orbitAngle (int k, float t)
{
    const float fk = (float) k;
    return (0.015f * fk + 0.035f) * t + 2.094f * fk;
}

juce::Point<float> orbitPoint (int k, float angle)
{
    const float fk = (float) k;
    const float u = (0.05f * fk + 0.35f) * 900.0f, w = (0.06f * fk + 0.2f) * 750.0f;
    return { 450.0f + u * std::cos (angle), 337.5f + w * std::sin (angle) };
}

namespace
{
void paintShootingStar (juce::Graphics& g, const SkyPen& pen, const ShootingStar& s)
{
    const float f = s.age / s.life;
    float a = f < 0.1f ? f / 0.1f : f > 0.7f ? (1.0f - f) / 0.3f : 1.0f;
    a *= s.brightness;

    for (int k = 12; k >= 1; --k)
    {
        const float e = (float) k / 12.0f;
        const float cx = s.x - 3.0f * e * s.vx, cy = s.y - 3.0f * e * s.vy, d = (1.0f - 0.7f * e) * s.size;
        g.setColour (juce::Colour (0xff8899cc).withAlpha (0.3f * (1.0f - e) * (1.0f - e) * a));
        pen.ellipse (cx - d * 0.5f, cy - d * 0.5f, d, d);
    }
    g.setColour (juce::Colour (0xffddeeff).withAlpha (juce::jlimit (0.0f, 1.0f, 0.9f * a)));
    pen.ellipse (s.x - s.size, s.y - s.size, 2.0f * s.size, 2.0f * s.size);
    g.setColour (juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, 0.6f * a)));
    pen.ellipse (s.x - s.size * 0.5f, s.y - s.size * 0.5f, s.size, s.size);
    g.setColour (juce::Colour (0xff6688bb).withAlpha (juce::jlimit (0.0f, 1.0f, 0.06f * a)));
    pen.ellipse (s.x - 15.0f, s.y - 15.0f, 30.0f, 30.0f);
}
} // namespace

float horizonBandY (float t) { return 337.5f + 15.0f * std::sin (0.03f * t); }

// Within a piece, only the piece of each half is filled: the whole one would be turned into an edge
// table the width of the window first, for every piece.
void paintHorizonBand (juce::Graphics& g, float h, juce::Rectangle<float> within)
{
    const auto band = juce::Colour (0xff1a1830).withAlpha (10.0f / 255.0f);
    g.setGradientFill (juce::ColourGradient (band.withAlpha (0.0f), 0.0f, h - 60.0f, band, 0.0f, h, false));
    g.fillRect (juce::Rectangle<float> (0.0f, h - 60.0f, 900.0f, 60.0f).getIntersection (within));
    g.setGradientFill (juce::ColourGradient (band, 0.0f, h, band.withAlpha (0.0f), 0.0f, h + 60.0f, false));
    g.fillRect (juce::Rectangle<float> (0.0f, h, 900.0f, 60.0f).getIntersection (within));
}

void layRestingSky (juce::Image& resting, const juce::Image& sky, const juce::Image& floorGlow, float pixelScale, float bandY, float previousY)
{
    const juce::Rectangle<float> band (0.0f, bandY - 60.0f, 900.0f, 120.0f);
    if (std::isnan (previousY) || ! resting.isValid() || resting.getBounds() != sky.getBounds() || resting == sky)
    {
        resting = renderRestingSky (sky, floorGlow, pixelScale);
        juce::Graphics g (resting);
        g.addTransform (juce::AffineTransform::scale (pixelScale));
        paintHorizonBand (g, bandY, band);
        return;
    }

    // Each row of the resting sky is the sky's, the floor glows' and the band's there alone.
    const auto reach = band.getUnion (band.withY (previousY - 60.0f));
    const auto rows = (reach * pixelScale).getSmallestIntegerContainer().expanded (0, 1).withX (0).withWidth (resting.getWidth())
                          .getIntersection (resting.getBounds());
    if (rows.isEmpty())
        return;
    {
        const juce::Image::BitmapData from (sky, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData to (resting, juce::Image::BitmapData::writeOnly);
        for (int y = rows.getY(); y < rows.getBottom(); ++y)
            std::memcpy (to.getLinePointer (y), from.getLinePointer (y), (size_t) (rows.getWidth() * to.pixelStride));
    }
    juce::Graphics g (resting);
    g.reduceClipRegion (rows);
    g.drawImageAt (floorGlow, 0, juce::roundToInt ((float) floorGlowArea.getY() * pixelScale));
    g.addTransform (juce::AffineTransform::scale (pixelScale));
    paintHorizonBand (g, bandY, band);
}

void paintMovingSky (juce::Graphics& g, const BackdropAnimation& sky, float t, StarSprites* sprites,
                     const juce::RectangleList<int>* parts, bool bandBaked, SkyLayers layers)
{
    const bool movers = layers != SkyLayers::ground, ground = layers != SkyLayers::movers;
    // Only the resting page at a pixel scale of 1 (the one given sprites) is repainted in parts.
    const bool partial = sprites != nullptr;
    // At another scale a frame of movers is given its parts alone: each mover is still drawn within
    // its own area.
    const bool within = partial || parts != nullptr;
    CoveredFill direct (g);

    // Twinkling stars.
    if (movers)
    for (size_t i = 0; i < sky.stars.size(); ++i)
    {
        const auto& s = sky.stars[i];
        const juce::uint32 colour = i % 23 == 0 ? 0xffffccaa : i % 11 == 0 ? 0xffaaddff : i % 7 == 0 ? 0xffffddee : 0xffccddff;
        const float alpha = (0.5f * std::sin (2.0f * t + s.phase) + 0.5f) * s.brightness * 0.6f;
        g.setColour (juce::Colour (colour).withAlpha (alpha));
        if (s.size < 0.6f)
        {
            drawWithin (g, direct, main_page_repaint::starArea (s), within, [&] (const SkyPen& pen) { pen.dot (s.x, s.y); });
        }
        else if (sprites != nullptr)
        {
            const float left = s.x - s.size, top = s.y - s.size;
            const int ix = (int) std::floor (left), iy = (int) std::floor (top);
            const int qx = juce::jlimit (0, 3, (int) ((left - (float) ix) * 4.0f + 0.5f)), qy = juce::jlimit (0, 3, (int) ((top - (float) iy) * 4.0f + 0.5f));
            g.setOpacity (alpha);
            const auto& sprite = starSprite (*sprites, i, colour, s.size, qx, qy);
            if (direct.covers ({ ix, iy, sprite.pixels->width, sprite.pixels->height }))
                direct.drawImageAt (sprite.dot, ix, iy, &*sprite.pixels);
            else
                g.drawImageAt (sprite.dot, ix, iy);
        }
        else
        {
            drawWithin (g, direct, main_page_repaint::starArea (s), within,
                        [&] (const SkyPen& pen) { pen.ellipse (s.x - s.size, s.y - s.size, 2.0f * s.size, 2.0f * s.size); });
        }
    }

    if (movers)
    for (const auto& s : sky.shootingStars)
    {
        if (! s.active || s.life <= 0.0f)
            continue;
        drawWithin (g, direct, main_page_repaint::shootingStarArea (s), within, [&] (const SkyPen& pen) { paintShootingStar (g, pen, s); });
    }

    // Drifting lights.
    static const juce::uint32 lightColours[] { 0xff4466aa, 0xff664488, 0xff446688 };
    if (movers)
    for (int j = 0; j < 3; ++j)
    {
        const auto [cx, cy, pulse] = driftingLight (j, t);
        const juce::Colour c (lightColours[j]);
        const float a = 0.01f * pulse + 0.015f, r = 20.0f * pulse + 30.0f;
        drawWithin (g, direct, main_page_repaint::driftingLightArea (j, t), within, [&, cx = cx, cy = cy] (const SkyPen& pen)
        {
            g.setGradientFill (juce::ColourGradient (c.withAlpha (a), cx, cy, c.withAlpha (0.0f), cx + r, cy, true));
            pen.ellipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
            g.setColour (c.brighter (0.3f).withAlpha (2.0f * a));
            pen.ellipse (cx - 2.0f, cy - 2.0f, 4.0f, 4.0f);
        });
    }

    // Horizon band.
    if (ground && ! bandBaked)
    {
        const float h = horizonBandY (t);
        // Under a clip of many small areas the whole band pays for all of them: it goes piece by piece.
        if (partial && parts != nullptr)
            drawInParts (g, horizonBandArea, *parts, [&] (juce::Rectangle<int> r, bool) { paintHorizonBand (g, h, r.toFloat()); });
        else
            paintHorizonBand (g, h, { 0.0f, h - 60.0f, 900.0f, 120.0f });
    }

    // Ground wave, traced over the columns from x0 to x1 (multiples of 3): inside them it is the
    // same outline whichever stretch of it is traced.
    if (ground)
    {
        g.setColour (juce::Colour (0xff1a4488).withAlpha (6.0f / 255.0f));
        auto drawWave = [&] (int x0, int x1, const SkyPen* pen = nullptr)
        {
            juce::Path wave;
            wave.preallocateSpace ((x1 - x0) + 30);
            wave.startNewSubPath ((float) x0, 750.0f);
            for (int x = x0; x <= x1; x += 3)
            {
                const float fx = (float) x;
                wave.lineTo (fx, 615.0f + 30.0f * std::sin (0.008f * fx + 0.07f * t) + 12.0f * std::sin (0.0032f * fx - 0.042f * t));
            }
            wave.lineTo ((float) x1, 750.0f);
            wave.closeSubPath();
            if (pen != nullptr)
                pen->path (wave);
            else
                g.fillPath (wave);
        };
        auto slice = [] (juce::Rectangle<int> r) { return std::make_pair (juce::jmax (0, (r.getX() - 3) / 3 * 3), juce::jmin (900, (r.getRight() + 5) / 3 * 3)); };
        const auto area = groundWaveArea.withBottom (750);
        if (partial && parts != nullptr && partsAreTheClip (direct, area, *parts))
        {
            for (const auto& part : *parts)
                if (const auto r = part.getIntersection (area); ! r.isEmpty())
                {
                    const SkyPen pen { g, &direct, r, true };
                    drawWave (slice (r).first, slice (r).second, &pen);
                }
        }
        else if (partial && parts != nullptr)
            drawInParts (g, area, *parts, [&] (juce::Rectangle<int> r, bool rest)
            {
                if (rest)
                    drawWave (0, 900);
                else
                    drawWave (slice (r).first, slice (r).second);
            });
        else
            drawWithin (g, direct, area, within, [&] (const SkyPen& pen) { drawWave (0, 900, &pen); });
    }

    // Orbiting lights.
    if (movers)
    for (int k = 0; k < 3; ++k)
    {
        const float a = orbitAngle (k, t);
        const auto [x, y] = orbitPoint (k, a);
        const float b = 0.15f * juce::jmax (std::sin (a), 0.0f) + 0.05f;
        drawWithin (g, direct, main_page_repaint::orbitingLightArea (k, t), within, [&, x = x, y = y] (const SkyPen& pen)
        {
            g.setColour (juce::Colours::white.withAlpha (b));
            pen.ellipse (x - 1.5f, y - 1.5f, 3.0f, 3.0f);
            g.setColour (juce::Colour (0xff6688cc).withAlpha (0.3f * b));
            pen.ellipse (x - 5.0f, y - 5.0f, 10.0f, 10.0f);
            for (int l = 1; l <= 8; ++l)
            {
                const auto p = orbitPoint (k, a - 0.04f * (float) l);
                g.setColour (juce::Colour (0xff6688cc).withAlpha (0.4f * b * (1.0f - (float) l / 9.0f)));
                pen.dot (p.x, p.y);
            }
        });
    }
}
} // namespace night_sky
