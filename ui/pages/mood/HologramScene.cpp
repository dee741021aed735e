/*
 * Turns a component size, the drag values and a smear into the plain numbers, colours and texts
 * the pad is drawn from, without drawing. The geometry places the reticle, and rings are built
 * point by point through the projection that also serves the particles. Pad y runs upwards,
 * against the screen's y.
 */
#include "ui/pages/mood/HologramScene.h"

#include <cmath>

namespace hologram
{
Geometry geometryFor (float width, float height)
{
    Geometry g;
    g.width = width;
    g.height = height;
    g.padTop = padTopFraction * height;
    g.padH = padBottomFraction * height - g.padTop;
    g.centreX = 0.5f * width;
    g.padMidY = g.padTop + 0.5f * g.padH;
    g.spread = 0.34f * g.padH;
    g.floorY = g.padTop + 0.86f * g.padH;
    return g;
}

int trailHeightFor (int height)
{
    const int h = juce::jmax (height, minimumImageSide);
    // The cap keeps the image within a low component: height 400 gives 70 + 179 = 249, while
    // height 100 would give 114 and is held at 100.
    return juce::jmax (minimumImageSide, juce::jmin (trailBelowFloor + (int) ((float) h * padBottomFraction), h));
}

juce::Point<float> padPointAt (int x, int y, int width, int height)
{
    const float w = (float) width, h = (float) height;
    const float px = juce::jlimit (0.0f, 1.0f, (float) x / juce::jmax (w, 1.0f));
    // 0.373 is padBottomFraction less padTopFraction and has to follow them; reticleCentre is the
    // way back.
    const float py = juce::jlimit (0.0f, 1.0f, 1.0f - ((float) y - padTopFraction * h) / juce::jmax (0.373f * h, 1.0f));
    return { px, py };
}

juce::Colour accentFor (bool chop, float modifyPercent)
{
    if (chop)
        return juce::Colour (0xffffbe5a);
    const float m = juce::jlimit (0.0f, 1.0f, modifyPercent / 100.0f);
    // b is 0 at the centre, where the base colour shows alone; at 75 % it is 0.5, halfway to the
    // cyan.
    const float b = (m - 0.5f) * 2.0f;
    const juce::Colour base (0xffaef0ff);
    return base.interpolatedWith (b >= 0.0f ? juce::Colour (0xff00d4ff) : juce::Colour (0xff9f7fff), juce::jmin (std::abs (b), 1.0f));
}

FigureCounts countsFor (float smear)
{
    // A smear of 0.5 gives 2 afterimages, 3 layers (1.5 rounds to 2, plus the one kept at smear 0)
    // and 120 particles.
    return { nearest (4.0f * smear), nearest (3.0f * smear) + 1, nearest (100.0f * smear) + 70 };
}

juce::String modifyReadout (float shownX)
{
    const int s = nearest ((2.0f * shownX - 1.0f) * 12.0f);
    if (s == 0)
        return "MODIFY UNISON";
    return juce::String ("MODIFY ") + (s > 0 ? "+" : "-") + juce::String (std::abs (s)) + " st";
}

juce::String wetReadout (float shownY) { return "WETMOD " + juce::String (nearest (100.0f * shownY)); }

juce::String motionReadout (float dir)
{
    if (isFreeze (dir))
        return "FREEZE";
    return dir > 0.0f ? "FORWARD" : "REVERSE";
}

Projected project (float x0, float y0, float z0, float twist, float yaw, float x, float cy, float size)
{
    const float x1 = std::cos (twist) * z0 - std::sin (twist) * x0;
    const float z1 = std::sin (twist) * z0 + std::cos (twist) * x0;
    const float u = x1 * std::cos (yaw) - z1 * std::sin (yaw);
    static const float tiltSin = std::sin (0.45f), tiltCos = std::cos (0.45f);
    const float depth = y0 * tiltSin + u * tiltCos;
    // Smaller depth is nearer: 0 keeps its scale, -1 grows about 1.45 times, 1 shrinks to 0.76.
    // Depth has to stay above -3.2, where the divisor reaches zero.
    const float p = 3.2f / (depth + 3.2f);
    return { { x + (x1 * std::sin (yaw) + z1 * std::cos (yaw)) * size * p, cy + (y0 * tiltCos - u * tiltSin) * size * p }, depth };
}

void projectRing (const RingView& v, int ring, int rings, int segments, std::vector<juce::Point<float>>& out)
{
    out.clear();
    const float pi = juce::MathConstants<float>::pi;
    const float lat = (float) ring * pi / (float) rings - pi / 2.0f;
    const float twist = lat * v.skew + v.twistOffset;
    // The end point is included to close the ring; the ripple's three whole waves per turn bring
    // it back to the start.
    for (int j = 0; j <= segments; ++j)
    {
        const float a = 2.0f * pi * (float) j / (float) segments;
        const float x0 = std::cos (a) * std::cos (lat);
        const float z0 = std::sin (a) * std::cos (lat);
        const float y0 = std::sin (lat) + std::sin (3.0f * a + 0.35f * v.t + (float) ring) * 0.035f * v.wob;
        out.push_back (project (x0, y0, z0, twist, v.yaw, v.x, v.cy, v.size).point);
    }
}

juce::Point<float> borderPointAt (juce::Rectangle<float> r, float u)
{
    const float w = r.getWidth(), h = r.getHeight();
    const float perimeter = 2.0f * (w + h);
    if (perimeter <= 0.0f)
        return r.getTopLeft();
    // Taking off the floor wraps negative fractions too: -0.25 becomes 0.75. On a 30 by 10
    // rectangle u = 0.5 gives d = 40, which uses up the top and right sides and lands on the
    // bottom-right corner.
    float d = (u - std::floor (u)) * perimeter;
    if (d < w)
        return { r.getX() + d, r.getY() };
    d -= w;
    if (d < h)
        return { r.getRight(), r.getY() + d };
    d -= h;
    if (d < w)
        return { r.getRight() - d, r.getBottom() };
    d -= w;
    return { r.getX(), r.getBottom() - d };
}

juce::Point<float> reticleCentre (const Geometry& g, float padX, float padY)
{
    return { g.width * padX, g.padTop + (1.0f - padY) * g.padH };
}

juce::String firstCaption (bool overlayCaptions, const juce::String& caption1, bool chop)
{
    return overlayCaptions ? caption1 : juce::String (chop ? "GRID" : "LOOP");
}

juce::Colour brightenedBy (juce::Colour c, float amount)
{
    // An amount of 0.25 takes 155 to 255 - 100 / 1.25 = 175.
    auto channel = [amount] (juce::uint8 v) { return (juce::uint8) juce::roundToInt (255.0f - (255.0f - (float) v) / (1.0f + amount)); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}

juce::Colour fallbackCaptionColour (juce::Colour accent)
{
    const auto tones = brightenedBy (brightenedBy (juce::Colour (0xff4488ff), 0.45f), 0.3f);
    return juce::Colour::fromHSV (accent.getHue(), tones.getSaturation(), tones.getBrightness(), 1.0f);
}
} // namespace hologram
