/*
 * Paints five page images on float canvases and converts each with its own fixed dither seed. The
 * bezel and the equaliser frame choose colour and alpha by signed distance from a rounded box, so
 * their rims and grooves follow its outline. The two overlays build their alpha from stripes,
 * noise and hashed specks. The landscape has no alpha: it lays down a sky and ground, cuts a ridge
 * into it, then adds stars and a glowing grid as light.
 */
#include "PageImages.h"

#include "Raster.h"

#include <algorithm>
#include <cmath>

namespace resgen
{
namespace
{
// Signed distance to a rounded rectangle given by its centre and half size: negative inside.
float roundedBoxDistance (Vec2 p, Vec2 centre, Vec2 half, float radius)
{
    // Measures against the box shrunk by the radius, then takes the radius off again, which rounds
    // the corners. With half size 10 and radius 2, a point 13 to the right of the centre has qx 5
    // and qy -8, giving 5 + 0 - 2 = 3 outside.
    const auto qx = std::fabs (p.x - centre.x) - half.x + radius;
    const auto qy = std::fabs (p.y - centre.y) - half.y + radius;
    const auto outside = std::hypot (std::max (qx, 0.0f), std::max (qy, 0.0f));
    return outside + std::min (std::max (qx, qy), 0.0f) - radius;
}

// Gives the coverage of a stripe between two distances. Each edge is a ramp of width soft centred
// on the limit, so a point exactly on the edge of a wide stripe gets 0.5.
float band (float d, float from, float to, float soft = 0.75f)
{
    return std::clamp ((d - from) / soft + 0.5f, 0.0f, 1.0f) * std::clamp ((to - d) / soft + 0.5f, 0.0f, 1.0f);
}

Rgb grey (float v) { return { v, v, v }; }

// Tick marks across the bezel's outer glass, square to the nearest side.
bool onTickMark (Vec2 p, Vec2 centre, float spacing)
{
    // A point further from the centre sideways than vertically faces the left or right side, where
    // y runs along the edge.
    const auto along = std::fabs (p.x - centre.x) > std::fabs (p.y - centre.y) ? p.y : p.x;
    // Pixel centres lie at half values, so a spacing of 24 marks two pixels, at remainders 0.5 and
    // 1.5, and leaves 22 bare.
    return std::fmod (along, spacing) < 2.0f;
}
} // namespace

juce::Image drawPanelBezel()
{
    // Grey metal keeps its colour when the page re-tints the bezel; the saturated rims, grooves and
    // corner marks take the engine's accent hue.
    constexpr int size = 966;
    const Vec2 centre { size * 0.5f, size * 0.5f };
    // Half of the opening is about 391 pixels, so it spans roughly 92 to 874 on both axes.
    const Vec2 hole { size * 0.405f, size * 0.405f };
    const auto neon = hueColour (0.53f, 0.8f, 1.0f), groove = hueColour (0.53f, 0.85f, 0.65f);

    Canvas canvas (size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const Vec2 p { (float) x + 0.5f, (float) y + 0.5f };
            // Grows outwards from the edge of the opening, in pixels. The chain of tests below
            // splits it into nested rings and relies on their rising order.
            const auto d = roundedBoxDistance (p, centre, hole, 40.0f);
            auto& colour = canvas.at (x, y);
            auto& alpha = canvas.alphaAt (x, y);
            if (d < 0.0f)
            {
                colour = {};
                alpha = 0.0f;
                continue;
            }

            const auto light = 1.0f - p.y / (float) size; // lit from above
            // Dividing x by 3 gives three neighbouring pixels the same hash, which draws short
            // horizontal streaks.
            const auto brushed = (pixelHash (x / 3, y, 9) - 0.5f) * 0.03f;
            Rgb c = grey (0.05f);
            float a = 0.0f;

            if (d < 3.0f)
            {
                c = neon;
                a = 1.0f;
            }
            else if (d < 8.0f)
            {
                c = grey (0.035f);
                a = 0.96f;
            }
            else if (d < 36.0f)
            {
                const auto edgeLight = band (d, 8.0f, 10.5f) * 0.28f + band (d, 33.5f, 36.0f) * 0.16f;
                c = grey (0.13f + 0.11f * light + brushed + edgeLight);
                a = 0.93f;
            }
            else if (d < 40.0f)
            {
                c = groove * (0.75f + 0.25f * light);
                a = 0.92f;
            }
            else
            {
                // Falls from 1 at distance 40 to 0 at 84, and squaring it softens the outer end.
                // At 62 the fade is 0.5, so alpha is 0.78 * 0.25, about 0.2.
                const auto fade = std::clamp (1.0f - (d - 40.0f) / 44.0f, 0.0f, 1.0f);
                c = grey (0.07f + 0.05f * light);
                a = 0.78f * fade * fade;

                // Tick marks around the outer glass.
                if (d < 52.0f && onTickMark (p, centre, 24.0f))
                {
                    c = grey (0.42f);
                    a = std::max (a, 0.7f);
                }
            }

            // Corner brackets in the accent colour.
            const auto cornerX = std::min (p.x, (float) size - p.x), cornerY = std::min (p.y, (float) size - p.y);
            // This follows the ring chain because it shares distances with the glass and ticks and
            // has to replace them. Requiring nearness to two image edges at once confines it to
            // the corners.
            if (d >= 44.0f && d < 49.0f && (cornerX < 150.0f && cornerY < 150.0f))
            {
                c = neon * 0.9f;
                a = 0.9f;
            }

            colour = c;
            alpha = a;
        }
    return toImage (canvas, true, 11);
}

juce::Image drawPanelOverlayA()
{
    // Scan lines and a fine dot grid: laid over the screen at low opacity.
    constexpr int size = 820;
    Canvas canvas (size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const auto scan = (y % 3 == 0) ? 0.55f : 0.0f;
            const auto dot = (x % 12 == 6 && y % 12 == 6) ? 0.8f : 0.0f;
            // The cube pushes middling noise down, so only the peaks show: 0.5 becomes 0.125
            // before scaling.
            const auto cloud = std::pow (fractalNoise ((float) x / 160.0f, (float) y / 160.0f, 4, 21), 3.0f) * 0.5f;
            const auto a = std::clamp (scan * 0.35f + dot + cloud * 0.3f, 0.0f, 1.0f);
            canvas.at (x, y) = mix (rgbFromHex (0xbfefff), rgbFromHex (0xffffff), dot);
            canvas.alphaAt (x, y) = a;
        }
    return toImage (canvas, true, 12);
}

juce::Image drawPanelOverlayB()
{
    // Dust, faint diagonal glints and a thin targeting ring: a second, sparser texture.
    constexpr int size = 1000;
    Canvas canvas (size, size);
    const Vec2 centre { size * 0.5f, size * 0.5f };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const auto speck = pixelHash (x, y, 31) > 0.9985f ? 0.9f : 0.0f;
            // The sum x + y is constant along a diagonal, and the high power thins each sine crest
            // to a narrow line, one about every 503 units of that sum. Without the max, the even
            // power would turn the troughs into a second set.
            const auto streak = std::pow (std::max (0.0f, std::sin (((float) x + (float) y) * 0.0125f)), 40.0f) * 0.18f;
            const auto r = std::hypot ((float) x - centre.x, (float) y - centre.y);
            const auto ring = band (r, 350.0f, 352.0f, 1.0f) * 0.35f + band (r, 420.0f, 421.0f, 1.0f) * 0.2f;
            const auto grain = std::pow (fractalNoise ((float) x / 90.0f, (float) y / 90.0f, 3, 32), 4.0f) * 0.25f;
            canvas.at (x, y) = rgbFromHex (0xd8f4ff);
            // The layers can overlap, as when a speck of 0.9 meets a ring of 0.35, so the sum has
            // to be clamped.
            canvas.alphaAt (x, y) = std::clamp (speck + streak + ring + grain, 0.0f, 1.0f);
        }
    return toImage (canvas, true, 13);
}

juce::Image drawDiffusionField()
{
    // A night plain under a violet sky: nebula, stars, distant ridges and a perspective grid that
    // runs to the horizon. One hue throughout, so the page can turn it to each mode's colour.
    constexpr int width = 1600, height = 904;
    const auto horizon = height * 0.285f;
    const auto hue = 0.78f;
    Canvas canvas (width, height);

    canvas.pixels = smoothField<Rgb> (width, height, 4, [&] (float x, float y) {
        if (y < horizon)
        {
            // Runs from 1 at the top of the picture to 0 at the horizon, so the dusk term is
            // strongest at the horizon and almost gone at the top.
            const auto up = 1.0f - y / horizon;
            const auto nebula = std::pow (fractalNoise (x / 260.0f, y / 180.0f, 5, 41), 2.2f);
            const auto dusk = std::exp (-up * 5.0f);
            return hueColour (hue, 0.7f, 0.04f + 0.06f * (1.0f - up)) + hueColour (hue, 0.55f, 0.5f) * (nebula * 0.4f) + hueColour (hue, 0.6f, 0.25f) * dusk;
        }
        const auto depth = (y - horizon) / ((float) height - horizon);
        return hueColour (hue, 0.7f, 0.02f + 0.04f * depth) + hueColour (hue, 0.6f, 0.12f) * std::exp (-depth * 9.0f);
    });

    // Distant ridges: a silhouette just above the horizon, one noise value per column.
    std::vector<float> ridge ((size_t) width);
    // Noise between 0 and 1 puts the ridge top 6 to 40 pixels above the horizon. The fill below
    // overwrites the sky instead of adding to it, so no nebula shines through.
    for (int x = 0; x < width; ++x)
        ridge[(size_t) x] = horizon - 6.0f - 34.0f * fractalNoise ((float) x / 220.0f, 0.5f, 4, 42);
    for (int x = 0; x < width; ++x)
        for (auto y = (int) ridge[(size_t) x]; y < (int) horizon; ++y)
            canvas.at (x, y) = hueColour (hue, 0.6f, 0.03f);

    for (int i = 0; i < 900; ++i)
    {
        // The second hash argument serves as a channel number: 0 for x, 1 for y and 2 for
        // brightness, so the three vary independently.
        const Vec2 p { pixelHash (i, 0, 43) * width, pixelHash (i, 1, 43) * horizon };
        // Discs add light, so a star over the ridge would show in front of it. The min keeps the
        // column index in range.
        if (p.y > ridge[(size_t) std::min (width - 1, (int) p.x)] - 3.0f)
            continue;
        // The sixth power makes bright stars rare: a hash of 0.5 gives only about 0.016.
        const auto b = std::pow (pixelHash (i, 2, 43), 6.0f);
        addDisc (canvas, p, 0.6f + 1.2f * b, hueColour (hue, 0.25f, 0.3f + 0.6f * b), 1.0f);
    }

    // The grid gets a canvas of its own so that the bloom spreads light from the lines alone, not
    // from the sky and stars.
    Canvas lines (width, height);
    const auto cx = width * 0.5f;
    for (int k = -16; k <= 16; ++k)
        addLine (lines, { cx, horizon }, { cx + (float) k / 16.0f * width * 1.3f, (float) height + 10.0f }, 1.2f, hueColour (hue, 0.6f, 0.3f));
    for (int j = 1; j <= 18; ++j)
    {
        // Squaring u crowds the rows at the horizon, as perspective does. The first lies about 2
        // pixels below it, while the last two are about 70 pixels apart.
        const auto u = (float) j / 18.0f;
        const auto y = horizon + u * u * ((float) height - horizon);
        addLine (lines, { 0.0f, y }, { (float) width, y }, 0.6f + 1.2f * u, hueColour (hue, 0.6f, 0.08f + 0.3f * u));
    }
    addLine (lines, { 0.0f, horizon }, { (float) width, horizon }, 2.0f, hueColour (hue, 0.4f, 0.9f));
    bloom (lines, 4.0f, 1.2f);
    addScaled (canvas, lines, 0.8f);
    return toImage (canvas, false, 14);
}

juce::Image drawEqBackdrop()
{
    // A dark bronze frame around a fully transparent window (x 80..919, y 82..484).
    constexpr int width = 1000, height = 586;
    const Vec2 centre { width * 0.5f, height * 0.5f };
    Canvas canvas (width, height);
    const auto bronze = rgbFromHex (0x6a4a2a), bronzeLight = rgbFromHex (0xd8a060);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const Vec2 p { (float) x + 0.5f, (float) y + 0.5f };
            const auto inWindow = x >= 80 && x <= 919 && y >= 82 && y <= 484;
            const auto outer = roundedBoxDistance (p, centre, { width * 0.5f - 2.0f, height * 0.5f - 2.0f }, 36.0f);
            if (inWindow || outer > 0.0f)
            {
                canvas.at (x, y) = {};
                canvas.alphaAt (x, y) = 0.0f;
                continue;
            }

            // This box runs from 80 to 920 and from 82 to 485 in edge coordinates, which matches
            // the inclusive pixel bounds of inWindow. Change both together, or the rim will part
            // from the hole.
            const auto window = roundedBoxDistance (p, { 500.0f, 283.5f }, { 420.0f, 201.5f }, 0.0f);
            // Brushed metal: fine horizontal streaks and a soft sheen across the top.
            const auto light = 1.0f - p.y / (float) height;
            // Both terms vary slowly across and quickly down: the hash holds for 9 pixels, and the
            // noise cells are 60 wide but 1.5 high.
            const auto brushed = (pixelHash (x / 9, y, 51) - 0.5f) * 0.07f + (valueNoise (p.x / 60.0f, p.y / 1.5f, 52) - 0.5f) * 0.08f;
            const auto sheen = std::exp (-std::pow ((p.y - 0.18f * (float) height) / 70.0f, 2.0f)) * (0.6f + 0.4f * std::sin (p.x / 170.0f));
            auto c = bronze * (0.4f + 0.3f * light + brushed) + bronzeLight * (0.22f * sheen);
            // The outer distance is negative within the frame, so its sign is flipped to measure
            // depth from the outside rim.
            c += bronzeLight * (band (window, 0.0f, 3.0f) * 0.5f + band (-outer, 0.0f, 2.5f) * 0.35f + band (window, 14.0f, 15.5f) * 0.18f);
            canvas.at (x, y) = c;
            canvas.alphaAt (x, y) = std::clamp (-outer + 0.5f, 0.0f, 1.0f);
        }

    // The shape helpers add colour and leave alpha alone, so these fittings must lie where the
    // frame is already opaque.
    for (auto corner : { Vec2 { 40.0f, 41.0f }, Vec2 { 960.0f, 41.0f }, Vec2 { 40.0f, 545.0f }, Vec2 { 960.0f, 545.0f } })
    {
        addDisc (canvas, corner, 9.0f, bronze * 0.6f, 1.0f);
        addRing (canvas, corner, 9.0f, 1.5f, bronzeLight * 0.5f);
        addLine (canvas, { corner.x - 5.0f, corner.y - 5.0f }, { corner.x + 5.0f, corner.y + 5.0f }, 1.5f, grey (0.04f));
    }
    return toImage (canvas, true, 15);
}
} // namespace resgen
