/*
 * Draws on canvases of float colour and turns the result into 8-bit images. Lines, discs, rings
 * and glow all add light to what is there and leave alpha untouched, so values may pass 1 until
 * toImage compresses them. Thin shapes share one coverage rule for soft edges, and the glow is
 * built from repeated box filters. The noise functions rest on a hash of whole coordinates and a
 * seed, so equal arguments give equal pictures.
 */
#include "Raster.h"

#include "SynthKit.h"

#include <algorithm>
#include <cmath>

namespace resgen
{
Rgb rgbFromHex (uint32_t rgb)
{
    // For example, 0xbfefff gives 191 / 255, 239 / 255 and 1, about 0.75, 0.94 and 1.
    return { (float) ((rgb >> 16) & 0xff) / 255.0f, (float) ((rgb >> 8) & 0xff) / 255.0f, (float) (rgb & 0xff) / 255.0f };
}

Rgb mix (Rgb a, Rgb b, float t) { return a * (1.0f - t) + b * t; }

Rgb hueColour (float hue, float saturation, float brightness)
{
    // Taking off the floor wraps the hue into one turn, so 1.2 becomes 0.2 and -0.1 becomes 0.9.
    const auto c = juce::Colour::fromHSV (hue - std::floor (hue), saturation, brightness, 1.0f);
    return { c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue() };
}

namespace
{
// Ramps over one pixel centred on the edge. With a half width of 1, distance 0.5 is fully covered,
// 1 is half covered and 1.5 is clear.
float coverage (float distance, float halfWidth) { return std::clamp (halfWidth + 0.5f - distance, 0.0f, 1.0f); }

// Running-sum box filters over whole rows and whole columns, clamped at the edges. The column pass
// walks row by row with one running sum per column, which keeps memory access sequential.
void boxRows (std::vector<Rgb>& pixels, int width, int height, int radius)
{
    // Results wait in a separate row because the running sum still needs the original values to
    // its left.
    std::vector<Rgb> row ((size_t) width);
    const auto scale = 1.0f / (float) (2 * radius + 1);
    for (int y = 0; y < height; ++y)
    {
        auto* line = pixels.data() + (size_t) y * (size_t) width;
        auto at = [&] (int x) { return line[std::clamp (x, 0, width - 1)]; };
        Rgb sum;
        for (int x = -radius; x <= radius; ++x)
            sum += at (x);
        for (int x = 0; x < width; ++x)
        {
            row[(size_t) x] = sum * scale;
            // Slides the window by adding the pixel that enters and removing the one that leaves.
            // With radius 1, the row 3, 6, 9 has sums 12, 18 and 24, giving 4, 6 and 8.
            sum += at (x + radius + 1) + at (x - radius) * -1.0f;
        }
        std::copy (row.begin(), row.end(), line);
    }
}

void boxColumns (std::vector<Rgb>& pixels, int width, int height, int radius)
{
    // A full second buffer is needed here, since rows above the current one are still read when
    // they leave the window.
    std::vector<Rgb> sums ((size_t) width), result (pixels.size());
    const auto scale = 1.0f / (float) (2 * radius + 1);
    auto row = [&] (int y) { return pixels.data() + (size_t) std::clamp (y, 0, height - 1) * (size_t) width; };
    for (int y = -radius; y <= radius; ++y)
        for (int x = 0; x < width; ++x)
            sums[(size_t) x] += row (y)[x];
    for (int y = 0; y < height; ++y)
    {
        const auto* entering = row (y + radius + 1);
        const auto* leaving = row (y - radius);
        auto* out = result.data() + (size_t) y * (size_t) width;
        for (int x = 0; x < width; ++x)
        {
            out[x] = sums[(size_t) x] * scale;
            sums[(size_t) x] += entering[x] + leaving[x] * -1.0f;
        }
    }
    pixels.swap (result);
}
} // namespace

namespace
{
// Calls f(x, y, coverage) for the pixels near the segment only: walks along its major axis and
// looks at a short run across it, so long diagonal lines cost their length, not their bounding box.
template <typename F>
void visitSegment (Vec2 a, Vec2 b, float halfWidth, int width, int height, F&& f)
{
    const auto reach = halfWidth + 1.0f;
    const auto dx = b.x - a.x, dy = b.y - a.y;
    // The lower bound lets a segment of zero length through without a division by zero; it comes
    // out as a dot.
    const auto lengthSquared = std::max (dx * dx + dy * dy, 1.0e-6f);
    const auto xMajor = std::fabs (dx) >= std::fabs (dy);
    const auto along = xMajor ? dx : dy, across = xMajor ? dy : dx;
    const auto slope = std::fabs (along) > 1.0e-6f ? across / along : 0.0f;
    // Converts the reach measured square to the line into a run along the minor axis. At 45
    // degrees the run is about 1.41 times longer, and the major axis choice keeps the slope from
    // going beyond that.
    const auto spread = reach * std::sqrt (1.0f + slope * slope);
    const auto start = xMajor ? a.x : a.y, end = xMajor ? b.x : b.y;
    const auto limit = xMajor ? width : height, crossLimit = xMajor ? height : width;

    // Clipping to the canvas here lets callers pass end points outside it. A segment wholly
    // outside gives an empty range.
    const auto from = std::max (0, (int) std::floor (std::min (start, end) - reach));
    const auto to = std::min (limit - 1, (int) std::ceil (std::max (start, end) + reach));
    for (int i = from; i <= to; ++i)
    {
        const auto centre = (float) i + 0.5f;
        // The clamp keeps the run beside the end point for the steps that lie beyond the segment.
        const auto t = std::fabs (along) > 1.0e-6f ? std::clamp ((centre - start) / along, 0.0f, 1.0f) : 0.0f;
        const auto crossCentre = (xMajor ? a.y : a.x) + t * across;
        const auto j0 = std::max (0, (int) std::floor (crossCentre - spread)), j1 = std::min (crossLimit - 1, (int) std::ceil (crossCentre + spread));
        for (int j = j0; j <= j1; ++j)
        {
            const auto x = xMajor ? i : j, y = xMajor ? j : i;
            const auto px = (float) x + 0.5f - a.x, py = (float) y + 0.5f - a.y;
            // Finds the nearest point on the segment. Clamping u to its ends measures distance to
            // the end points there, which rounds the caps.
            const auto u = std::clamp ((px * dx + py * dy) / lengthSquared, 0.0f, 1.0f);
            const auto ex = px - u * dx, ey = py - u * dy;
            const auto c = coverage (std::sqrt (ex * ex + ey * ey), halfWidth);
            if (c > 0.0f)
                f (x, y, c);
        }
    }
}
} // namespace

void addLine (Canvas& canvas, Vec2 a, Vec2 b, float width, Rgb colour)
{
    // Thin lines keep their brightness through coverage, not through a wider footprint.
    const auto intensity = std::min (1.0f, width);
    // A width of 0.6 is drawn with the footprint of a one-pixel line at 60 percent strength.
    visitSegment (a, b, std::max (width * 0.5f, 0.5f), canvas.width, canvas.height,
                  [&] (int x, int y, float c) { canvas.at (x, y) += colour * (c * intensity); });
}

void addPolyline (Canvas& canvas, const std::vector<Vec2>& points, float width, Rgb colour, bool closed)
{
    // Neighbouring segments overlap at their joints; taking the strongest coverage per pixel instead
    // of the sum keeps the joints from lighting up as beads.
    if (points.size() < 2)
        return;
    const auto reach = width * 0.5f + 2.0f;
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (auto p : points)
    {
        minX = std::min (minX, p.x); maxX = std::max (maxX, p.x);
        minY = std::min (minY, p.y); maxY = std::max (maxY, p.y);
    }
    // The mask covers only the part of the bounding box that lies on the canvas, so ox and oy
    // shift between mask and canvas coordinates.
    const auto ox = std::max (0, (int) std::floor (minX - reach)), oy = std::max (0, (int) std::floor (minY - reach));
    const auto ex = std::min (canvas.width - 1, (int) std::ceil (maxX + reach)), ey = std::min (canvas.height - 1, (int) std::ceil (maxY + reach));
    if (ex < ox || ey < oy)
        return;

    const auto w = ex - ox + 1, h = ey - oy + 1;
    std::vector<float> mask ((size_t) w * (size_t) h, 0.0f);
    // A closed line has one more segment, and the modulo below leads it from the last point back
    // to the first.
    const auto segments = closed ? points.size() : points.size() - 1;
    for (size_t i = 0; i < segments; ++i)
    {
        const auto a = points[i], b = points[(i + 1) % points.size()];
        visitSegment ({ a.x - (float) ox, a.y - (float) oy }, { b.x - (float) ox, b.y - (float) oy }, std::max (width * 0.5f, 0.5f), w, h,
                      [&] (int x, int y, float c) {
                          auto& m = mask[(size_t) y * (size_t) w + (size_t) x];
                          m = std::max (m, c);
                      });
    }

    const auto intensity = std::min (1.0f, width);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (const auto m = mask[(size_t) y * (size_t) w + (size_t) x]; m > 0.0f)
                canvas.at (x + ox, y + oy) += colour * (m * intensity);
}

void addDisc (Canvas& canvas, Vec2 centre, float radius, Rgb colour, float softness)
{
    const auto reach = radius + softness + 1.0f;
    for (int y = std::max (0, (int) (centre.y - reach)); y <= std::min (canvas.height - 1, (int) (centre.y + reach)); ++y)
        for (int x = std::max (0, (int) (centre.x - reach)); x <= std::min (canvas.width - 1, (int) (centre.x + reach)); ++x)
        {
            const auto d = std::hypot ((float) x + 0.5f - centre.x, (float) y + 0.5f - centre.y);
            // The soft edge is centred on the radius: radius 9 with softness 1 is full up to 8.5
            // and gone at 9.5. The small floor lets a softness of 0 give a hard edge.
            const auto c = std::clamp ((radius + softness * 0.5f - d) / std::max (softness, 0.001f), 0.0f, 1.0f);
            if (c > 0.0f)
                canvas.at (x, y) += colour * c;
        }
}

void addRing (Canvas& canvas, Vec2 centre, float radius, float width, Rgb colour)
{
    const auto reach = radius + width + 1.0f;
    const auto intensity = std::min (1.0f, width);
    for (int y = std::max (0, (int) (centre.y - reach)); y <= std::min (canvas.height - 1, (int) (centre.y + reach)); ++y)
        for (int x = std::max (0, (int) (centre.x - reach)); x <= std::min (canvas.width - 1, (int) (centre.x + reach)); ++x)
        {
            const auto d = std::hypot ((float) x + 0.5f - centre.x, (float) y + 0.5f - centre.y);
            // Distance from the circle, inside or outside, is treated like distance from a line,
            // so the ring straddles its radius.
            const auto c = coverage (std::fabs (d - radius), std::max (width * 0.5f, 0.5f));
            if (c > 0.0f)
                canvas.at (x, y) += colour * (c * intensity);
        }
}

// Blurs colour only. The box reach is a whole number of at least 1, so radius 4 works out at 3.53,
// rounds to 4 and averages 9 pixels per pass. The cost per pixel does not grow with the radius.
void blur (Canvas& canvas, float radius)
{
    // Three passes of a box of width w have the variance (w^2 - 1) / 4 of a Gaussian with sigma = radius.
    const auto box = std::max (1, (int) std::lround ((std::sqrt (4.0f * radius * radius + 1.0f) - 1.0f) * 0.5f));
    for (int pass = 0; pass < 3; ++pass)
        boxRows (canvas.pixels, canvas.width, canvas.height, box);
    for (int pass = 0; pass < 3; ++pass)
        boxColumns (canvas.pixels, canvas.width, canvas.height, box);
}

void addScaled (Canvas& target, const Canvas& source, float gain)
{
    // Pixels are paired by index, so the two canvases need the same width for the picture to line
    // up.
    for (size_t i = 0; i < target.pixels.size() && i < source.pixels.size(); ++i)
        target.pixels[i] += source.pixels[i] * gain;
}

void bloom (Canvas& canvas, float radius, float strength)
{
    Canvas near (canvas.width, canvas.height), far (canvas.width, canvas.height);
    near.pixels = canvas.pixels;
    blur (near, radius);
    // The wide glow starts from the narrow one, so the blurs accumulate. Both are finished before
    // anything is added to the canvas, which keeps the glow from feeding on itself.
    far.pixels = near.pixels;
    blur (far, radius * 3.0f);
    addScaled (canvas, near, strength);
    addScaled (canvas, far, strength * 0.8f);
}

// The unsigned casts make negative coordinates and overflowing products wrap in a defined way.
float pixelHash (int x, int y, uint32_t seed) { return hashUnit ((uint32_t) x * 73856093u ^ (uint32_t) y * 19349663u, seed); }

float valueNoise (float x, float y, uint32_t seed)
{
    // Floor, unlike a plain cast, gives the right cell below zero: -0.3 falls in cell -1 with a
    // fraction of 0.7.
    const auto ix = (int) std::floor (x), iy = (int) std::floor (y);
    auto fx = x - (float) ix, fy = y - (float) iy;
    // Flattens the slope at the cell borders so that no creases show along the grid; 0.25 becomes
    // about 0.16.
    fx = fx * fx * (3.0f - 2.0f * fx);
    fy = fy * fy * (3.0f - 2.0f * fy);
    const auto a = pixelHash (ix, iy, seed), b = pixelHash (ix + 1, iy, seed);
    const auto c = pixelHash (ix, iy + 1, seed), d = pixelHash (ix + 1, iy + 1, seed);
    return (a + (b - a) * fx) * (1.0f - fy) + (c + (d - c) * fx) * fy;
}

float fractalNoise (float x, float y, int octaves, uint32_t seed)
{
    float sum = 0.0f, amplitude = 0.5f, total = 0.0f;
    for (int o = 0; o < octaves; ++o)
    {
        // Each octave has its own seed and half the weight of the one before. Dividing by the
        // total weight, 0.9375 for four octaves, keeps the range of a single octave, and at least
        // one octave is required.
        sum += valueNoise (x, y, seed + (uint32_t) o * 101u) * amplitude;
        total += amplitude;
        // The odd factor and offsets keep the grids of successive octaves from lining up.
        x = x * 2.03f + 17.1f;
        y = y * 2.03f + 9.7f;
        amplitude *= 0.5f;
    }
    return sum / total;
}

juce::Image toImage (const Canvas& canvas, bool withAlpha, uint32_t ditherSeed)
{
    juce::Image image (withAlpha ? juce::Image::ARGB : juce::Image::RGB, canvas.width, canvas.height, true, juce::SoftwareImageType());
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

    // Values below 0.8 pass unchanged and brighter ones bend towards 1, so 1.0 comes out at about
    // 0.95 and strong glow keeps some gradation.
    auto shoulder = [] (float v) { return v < 0.8f ? v : 0.8f + 0.2f * std::tanh ((v - 0.8f) / 0.2f); };
    // Adding the dither before the floor rounds up in proportion to the fraction. With evenly
    // spread dither, 100.3 becomes 101 in about three pixels of ten, which breaks up banding.
    auto toByte = [] (float v, float dither) { return (juce::uint8) std::clamp ((int) std::floor (v * 255.0f + dither), 0, 255); };

    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
        {
            const auto& p = canvas.at (x, y);
            // One value serves all channels of the pixel, so equal channels round alike and greys
            // stay neutral.
            const auto dither = pixelHash (x, y, ditherSeed);
            const auto a = withAlpha ? std::clamp (canvas.alpha[(size_t) y * (size_t) canvas.width + (size_t) x], 0.0f, 1.0f) : 1.0f;
            const auto colour = juce::Colour::fromRGBA (toByte (shoulder (std::max (0.0f, p.r)), dither),
                                                        toByte (shoulder (std::max (0.0f, p.g)), dither),
                                                        toByte (shoulder (std::max (0.0f, p.b)), dither),
                                                        toByte (a, dither));
            data.setPixelColour (x, y, colour);
        }
    return image;
}
} // namespace resgen
