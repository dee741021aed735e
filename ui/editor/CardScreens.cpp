/*
 * Paints the cards' animated screens, with all motion worked out from the clock and the ambient
 * state in ScreenInputs. The delay screen folds each comet's parallel lines into one StripeBand
 * gradient, and the diffusion screen blends its clouds in a scratch image that goes down once. The
 * texture rain is split into dots and digits, which walk the same drops so that they line up, dots
 * first. The harmonic screen fills its bars directly. Without an ambient state the diffusion and
 * texture screens draw nothing, while the delay screen takes its phase as 0.
 */
#include "ui/editor/CardScreens.h"

#include "ui/editor/MainPageMath.h"
#include "ui/render/ClipAndDevice.h"
#include "ui/render/WindowLayers.h"
#include "ui/kit/ThemeFonts.h"

#include <algorithm>
#include <array>
#include <cmath>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace card_screens
{
namespace
{
using P = juce::Point<float>;
} // namespace

// Turns the stripes into gradient stops across the band. A stripe's coverage bends only at its
// edges plus or minus ramp, so those knots are where the colour is sampled. One stripe at 0, 2
// wide, at scale 1 has knots -1.5, -0.5, 0.5 and 1.5 and a band from -3 to 3, which puts stops at
// 0, 0.25, 0.417, 0.583, 0.75 and 1.
StripeBand::Profile StripeBand::profile (float pixelScale) const
{
    // A line's edge fades in over about a pixel (the width that matched drawn lines best).
    const float ramp = 0.5f / juce::jmax (0.25f, pixelScale), pad = 2.0f / juce::jmax (0.25f, pixelScale);
    Profile out;
    if (stripes.empty())
        return out;
    out.from = stripes.front().at - 0.5f * stripes.front().width;
    out.to = stripes.front().at + 0.5f * stripes.front().width;
    std::vector<float> knots;
    for (const auto& s : stripes)
    {
        const float a = s.at - 0.5f * s.width, b = s.at + 0.5f * s.width;
        out.from = juce::jmin (out.from, a);
        out.to = juce::jmax (out.to, b);
        for (const float e : { a, b })
        {
            knots.push_back (e - ramp);
            knots.push_back (e + ramp);
        }
    }
    // The pad is four times the ramp, so the outermost knots fall inside the band and its ends are
    // fully clear.
    out.from -= pad;
    out.to += pad;
    std::sort (knots.begin(), knots.end());

    // Each knot's colour is the stripes laid over one another in order, each by how much of a pixel it covers.
    auto at = [&] (float u)
    {
        float r = 0, gr = 0, b = 0, a = 0;
        for (const auto& s : stripes)
        {
            const float lo = s.at - 0.5f * s.width, hi = s.at + 0.5f * s.width;
            // The share of the window from u - ramp to u + ramp that the stripe fills. On an edge
            // of a wide stripe it is 0.5; a stripe half as wide as the window never gets past 0.5,
            // which is how thin lines come out paler.
            const float cover = juce::jlimit (0.0f, 1.0f, (juce::jmin (u + ramp, hi) - juce::jmax (u - ramp, lo)) / (2.0f * ramp));
            const float sa = s.colour.getFloatAlpha() * cover;
            // Sums are kept premultiplied, each stripe laid over those before it, so the order of
            // stripes is their paint order.
            r = s.colour.getFloatRed() * sa + r * (1.0f - sa);
            gr = s.colour.getFloatGreen() * sa + gr * (1.0f - sa);
            b = s.colour.getFloatBlue() * sa + b * (1.0f - sa);
            a = sa + a * (1.0f - sa);
        }
        // Juce colours are not premultiplied, so alpha is divided out again; where nothing covers,
        // that would divide by zero.
        return a <= 0.0f ? juce::Colours::transparentBlack : juce::Colour::fromFloatRGBA (r / a, gr / a, b / a, a);
    };
    const float span = out.to - out.from;
    out.stops.push_back ({ 0.0f, juce::Colours::transparentBlack });
    // Knots that nearly coincide with the last stop, as when two stripes share an edge, are
    // dropped, which keeps the stops strictly ascending.
    for (const float k : knots)
        if (k > out.from && k < out.to && (k - out.stops.back().first * span - out.from) > 1.0e-4f)
            out.stops.push_back ({ (k - out.from) / span, at (k) });
    out.stops.push_back ({ 1.0f, juce::Colours::transparentBlack });
    return out;
}

// Fills one rectangle around centre, long across dir and shaded along it. dir must have length 1,
// because the profile's distances are multiplied straight onto it.
void StripeBand::paint (juce::Graphics& g, juce::Point<float> centre, juce::Point<float> dir, float halfLength, float pixelScale) const
{
    const auto p = profile (pixelScale);
    // An empty band has no stops, and two would only be the clear ends.
    if (p.stops.size() < 3)
        return;
    const P across (-dir.y, dir.x);
    // The fill looks its gradient up at a pixel's corner and rounds down: a small shift lines it up with drawn lines.
    const float shift = 0.15f / juce::jmax (0.25f, pixelScale);
    const P corner (shift, shift);
    juce::ColourGradient fill (p.stops.front().second, centre + dir * p.from - corner, p.stops.back().second, centre + dir * p.to - corner, false);
    // The first and last stops are already in the gradient from its constructor.
    for (size_t i = 1; i + 1 < p.stops.size(); ++i)
        fill.addColour (p.stops[i].first, p.stops[i].second);
    juce::Path band;
    band.startNewSubPath (centre + dir * p.from + across * halfLength);
    band.lineTo (centre + dir * p.from - across * halfLength);
    band.lineTo (centre + dir * p.to - across * halfLength);
    band.lineTo (centre + dir * p.to + across * halfLength);
    band.closeSubPath();
    g.setGradientFill (fill);
    g.fillPath (band);
}

// The alpha that a stack of overlapping strokes adds up to, for a strength from 0 to 1. Each
// offset j fades with the square of its distance from the middle, and through multiplies up what
// every stroke lets pass. At strength 1 the middle stroke alone lets 0.4 through and the offsets
// run from -34 to 34; at 0 the result is 0. Strokes under 0.004, about one level in 255, are left
// out.
float stackedAlpha (float strength)
{
    const float gWidth = (0.5f * strength + 0.5f) * 34.0f;
    float through = 1.0f;
    for (int j = -(int) gWidth; j <= (int) gWidth; ++j)
    {
        const float i = juce::jmax (0.0f, 1.0f - (float) std::abs (j) / gWidth);
        const float a = 0.6f * strength * i * i;
        if (a >= 0.004f)
            through *= 1.0f - juce::jmin (1.0f, a);
    }
    return 1.0f - through;
}

void paintDelayFaintLines (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour j, float t)
{
    const float x = (float) area.getX(), y = (float) area.getY(), w = (float) area.getWidth(), h = (float) area.getHeight();
    // The seven lines spread from 40 before the area's corner to 40 past the diagonal's end, then
    // sway by up to 6. On a 200 by 200 area d is about 283 and travel 363, so they stand about 60
    // apart; e is half a line's length.
    const float d = std::sqrt (w * w + h * h), travel = d + 80.0f, e = 0.7071f * d, wobble = 6.0f * std::sin (0.12f * t);
    const P diagonal (0.7071f, 0.7071f);

    // They are parallel and far apart: one path, its gradient along the diagonal giving each line its
    // own colour a little way to either side.
    juce::Path faint;
    std::array<std::pair<float, juce::Colour>, 7> shades;
    for (int i = 0; i < 7; ++i)
    {
        // The factor turns a distance along the diagonal into the equal x and y steps that make it
        // up.
        const float s = ((float) i / 6.0f * travel - 40.0f + wobble) * 0.7071f;
        const P centre (x + s, y + s), across (-diagonal.y, diagonal.x);
        faint.addLineSegment ({ centre + across * e, centre - across * e }, 1.0f);
        shades[(size_t) i] = { (centre - P (x, y)).getDotProduct (diagonal), j.brighter (0.1f).withAlpha (0.05f + 0.025f * std::sin (1.3f * (float) i + 0.3f * t)) };
    }
    // Must stay under half the gap between lines or the stops would cross. travel is at least 80,
    // so the gap is at least 13.3 and 3 fits on any area.
    constexpr float margin = 3.0f;
    const float from = shades.front().first - margin, to = shades.back().first + margin;
    juce::ColourGradient fill (shades.front().second, P (x, y) + diagonal * from, shades.back().second, P (x, y) + diagonal * to, false);
    // The same colour on both sides of a line keeps it even across its width; the blend to the
    // next colour falls in the gap, where the path fills nothing.
    for (const auto& [at, colour] : shades)
    {
        fill.addColour ((at - margin - from) / (to - from), colour);
        fill.addColour ((at + margin - from) / (to - from), colour);
    }
    g.setGradientFill (fill);
    g.fillPath (faint);
}

void paintDelayEngineScreen (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour j, const ScreenInputs& in)
{
    const float x = (float) area.getX(), y = (float) area.getY(), w = (float) area.getWidth(), h = (float) area.getHeight();
    const float t = in.animClock;
    const float d = std::sqrt (w * w + h * h), travel = d + 80.0f, e = 0.7071f * d;

    paintDelayFaintLines (g, area, j, t);

    const float phase = in.ambient != nullptr ? in.ambient->phase : 0.0f;
    // Counts down so that the leading comet, n = 0, is drawn last and lies on top. Strength falls
    // with the square: 1 at n = 0, 0.11 at n = 4 and 0.028 at n = 5, which the threshold drops.
    for (int n = 5; n >= 0; --n)
    {
        const float strength = (1.0f - (float) n / 6.0f) * (1.0f - (float) n / 6.0f);
        if (strength < 0.03f)
            continue;
        // Each follower leans a little further off the diagonal. The vector is brought back to
        // length 1, as StripeBand::paint needs.
        const auto dir = P (0.7071f - 0.012f * (float) n, 0.7071f + 0.012f * (float) n) / P (0.7071f - 0.012f * (float) n, 0.7071f + 0.012f * (float) n).getDistanceFromOrigin();
        // Followers trail by 0.14 of a pass and wrap round: phase 0.1 at n = 2 gives -0.18, so
        // 0.82. The lag is 0.7 at most, so for a phase from 0 to 1 adding 1 once is enough.
        float q = phase - 0.14f * (float) n;
        if (q < 0.0f)
            q += 1.0f;
        // A pass begins 40 before the corner and ends 40 beyond the diagonal's length, so a
        // comet's centre enters and leaves outside the area.
        const float at = q * travel - 40.0f;
        const P centre (x + dir.x * at, y + dir.y * at);

        // The comet's lines are parallel and equally long: one band whose colour across it is theirs laid over one another.
        StripeBand comet;
        comet.stripes.push_back ({ 0.0f, 1.8f * strength, juce::Colours::white.interpolatedWith (j.brighter (0.4f), 0.55f).withAlpha (stackedAlpha (strength)) });
        // Wider and fainter echoes at -7 to -35 along dir. At full strength the alphas run from
        // 0.15 down to 0.03; for weak comets the far ones fall below 0.01 and are skipped.
        for (int k = 1; k <= 5; ++k)
        {
            const float a = (1.0f - (float) k / 6.0f) * 0.18f * strength;
            if (a >= 0.01f)
                comet.stripes.push_back ({ -7.0f * (float) k, 0.6f * (float) k + 2.0f, j.brighter (0.45f).withAlpha (a) });
        }
        // These go on top of the echoes, as later stripes cover earlier ones. Followers shrink and
        // fade with strength; the leading comet has fixed widths and a nearly solid white core.
        if (n >= 1)
        {
            comet.stripes.push_back ({ 0.0f, 1.5f * strength + 0.5f, j.brighter (0.5f).interpolatedWith (j.darker (0.1f), 1.0f - strength).withAlpha (0.55f * strength) });
            comet.stripes.push_back ({ 0.0f, 5.0f * strength, j.withAlpha (0.07f * strength) });
        }
        else
        {
            comet.stripes.push_back ({ 0.0f, 2.6f, juce::Colours::white.withAlpha (230.0f / 255.0f) });
            comet.stripes.push_back ({ 0.0f, 7.0f, j.brighter (0.6f).withAlpha (102.0f / 255.0f) });
            comet.stripes.push_back ({ 0.0f, 16.0f, j.brighter (0.2f).withAlpha (31.0f / 255.0f) });
        }
        comet.paint (g, centre, dir, e, in.pixelScale);
    }
}

namespace
{
struct Cloud
{
    P centre;
    float radius = 0.0f, glow = 0.0f;
};

// Where each floater stands this frame, in user space.
template <typename Visit>
void forEachCloud (juce::Rectangle<int> area, const ScreenInputs& in, Visit&& visit)
{
    // Floaters live on a 200 by 200 field that is stretched to the area. The radius follows the
    // width alone, so clouds stay round on an area that is not square. in.ambient is read
    // unchecked: callers test it first.
    const float u = (float) area.getWidth() / 200.0f, v = (float) area.getHeight() / 200.0f;
    for (const auto& f : in.ambient->floaters)
    {
        // i swings between 0 and 1 and drives both brightness and size, the radius going from 0.8
        // to 1.3 times the floater's own.
        const float i = 0.5f + 0.5f * std::sin (f.speed * in.animClock * 20.0f + f.phase);
        const float r = u * f.size * (0.8f + 0.5f * i);
        if (r > 0.0f)
            visit (Cloud { P ((float) area.getX() + f.x * u, (float) area.getY() + f.y * v), r, i });
    }
}

// point1 is the centre and point2 lies on the rim; blendDisc reads the radius back from that pair,
// so both must stay as they are. The alpha falls from 0.6 of the glow to nothing at the rim.
juce::ColourGradient cloudGradient (juce::Colour bright, juce::Colour soft, P centre, float radius, float glow)
{
    juce::ColourGradient cloud (bright.withAlpha (0.6f * glow), centre, soft.withAlpha (0.0f), centre + P (radius, 0), true);
    cloud.addColour (0.35, bright.withAlpha (0.35f * glow));
    cloud.addColour (0.65, soft.withAlpha (0.12f * glow));
    return cloud;
}

// The screen drawn a cloud at a time straight onto g.
void paintCloudsThroughClip (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour j, const ScreenInputs& in)
{
    const auto bright = j.brighter (0.6f), soft = j.brighter (0.2f), core = j.brighter (0.9f);
    forEachCloud (area, in, [&] (const Cloud& c)
    {
        g.setGradientFill (cloudGradient (bright, soft, c.centre, c.radius, c.glow));
        g.fillEllipse (c.centre.x - c.radius, c.centre.y - c.radius, 2.0f * c.radius, 2.0f * c.radius);
        // A brighter core, a quarter of the cloud's radius, goes over its own halo before the next
        // cloud is drawn.
        g.setColour (core.withAlpha (0.3f * c.glow));
        g.fillEllipse (c.centre.x - c.radius * 0.25f, c.centre.y - c.radius * 0.25f, c.radius * 0.5f, c.radius * 0.5f);
    });
}

// Blends a radial gradient over the pixels of its disc, its colours as the renderer works them out (from
// a pixel's corner, half a pixel off its centre), looked up by squared distance in steps fine enough
// that no step moves a colour by a level; the rim, where the gradient has faded out, is not softened.
void blendDisc (const juce::Image::BitmapData& pixels, const juce::ColourGradient& cloud, juce::HeapBlock<juce::PixelARGB>& table,
                std::vector<juce::uint32>& bySquare)
{
    // Becomes the index of the last colour, which is what the clamp below needs.
    const int entries = cloud.createLookupTable ({}, table) - 1;
    const float cx = cloud.point1.x, cy = cloud.point1.y;
    const auto diff = cloud.point1 - cloud.point2;
    const float maxDist = diff.x * diff.x + diff.y * diff.y;
    if (entries < 0 || maxDist <= 0.0f)
        return;
    constexpr int steps = 2048;
    bySquare.resize (steps + 1);
    const float invScale = (float) entries / std::sqrt (maxDist), perStep = maxDist / (float) steps;
    // Each step takes the colour at its middle. Indexing by squared distance moves the square root
    // here, 2048 times per cloud, out of the loop over pixels.
    for (int k = 0; k < steps; ++k)
        bySquare[(size_t) k] = table[juce::jmin (entries, juce::roundToInt (std::sqrt (((float) k + 0.5f) * perStep) * invScale))].getNativeARGB();
    bySquare[(size_t) steps] = 0; // beyond the disc
    const float toStep = (float) steps / maxDist, reach = std::sqrt (maxDist);

    // Rows and columns are cut to the image, so a cloud hanging over its border writes nothing
    // outside.
    const int top = juce::jmax (0, (int) std::floor (cy - reach)), bottom = juce::jmin (pixels.height - 1, (int) std::ceil (cy + reach));
    for (int y = top; y <= bottom; ++y)
    {
        const float dy2 = ((float) y - cy) * ((float) y - cy);
        // Also keeps the square root below from getting a negative number.
        if (dy2 >= maxDist)
            continue;
        const float half = std::sqrt (maxDist - dy2);
        const int left = juce::jmax (0, (int) std::ceil (cx - half)), right = juce::jmin (pixels.width - 1, (int) std::floor (cx + half));
        auto* line = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (y));
        float dx = (float) left - cx;
        // The squared distance is carried along the row: a step right adds 2 dx + 1, so dx = -3
        // goes from 9 to 4. next returns the current pixel's step before moving on, so it must be
        // called exactly once per pixel, from left to right.
        float at = (dx * dx + dy2) * toStep;
        auto next = [&]
        {
            // Anything at or past the rim lands on the extra clear entry, so rounding in the
            // running sum cannot read beyond the table.
            const int k = juce::jmin (steps, (int) at);
            at += (2.0f * dx + 1.0f) * toStep;
            dx += 1.0f;
            return k;
        };
        int x = left;
#if QUARNELLE_ARGB_QUADS
        // Four pixels at a time in JUCE's own arithmetic.
        const auto* colours = bySquare.data();
        for (; x + 3 <= right; x += 4)
        {
            const int k0 = next(), k1 = next(), k2 = next(), k3 = next();
            // _mm_set_epi32 takes the highest lane first, so the leftmost pixel's colour is passed
            // last.
            const auto src = _mm_set_epi32 ((int) colours[k3], (int) colours[k2], (int) colours[k1], (int) colours[k0]);
            auto* d = reinterpret_cast<__m128i*> (line + x);
            // Rows start at any x, hence the unaligned load and store.
            _mm_storeu_si128 (d, pixel_quads::overFour (src, _mm_loadu_si128 (d)));
        }
#endif
        // Takes the up to three pixels left over, or the whole row where the quads are not built
        // in.
        for (; x <= right; ++x)
        {
            const auto v = bySquare[(size_t) next()];
            line[x].blend (juce::PixelARGB ((juce::uint8) (v >> 24), (juce::uint8) (v >> 16), (juce::uint8) (v >> 8), (juce::uint8) v));
        }
    }
}

} // namespace

void paintDiffusionEngineScreen (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour j, const ScreenInputs& in)
{
    if (in.ambient == nullptr)
        return;
    // The clouds overlap a lot and their gradient is worked out per pixel: they are laid in a scratch
    // image of the device pixels g shows, without its clip, and the scratch goes down once.
    const auto view = deviceViewOf (g);
    // Without a known mapping to device pixels the scratch could not be lined up, so the clouds
    // are drawn directly.
    if (! view.known)
    {
        paintCloudsThroughClip (g, area, j, in);
        return;
    }
    const auto box = view.pixelsOf (area.toFloat().expanded (1.0f));
    if (box.isEmpty())
        return;

    // Declared out here because laid may be a part of it and is used until the end.
    juce::Image ownScratch;
    const auto laid = scratchPart (in.scratch != nullptr ? *in.scratch : ownScratch, box, true);

    const auto bright = j.brighter (0.6f), soft = j.brighter (0.2f), core = j.brighter (0.9f);
    const float s = view.scale;
    const auto origin = box.getPosition().toFloat();
    {
        juce::Graphics sg (laid);
        // Maps user units to the scratch's pixels, whose top left is box's corner on the device.
        sg.addTransform (juce::AffineTransform::scale (s).translated (view.offset - origin));
        const juce::Image::BitmapData pixels (laid, juce::Image::BitmapData::readWrite);
        juce::HeapBlock<juce::PixelARGB> table;
        std::vector<juce::uint32> bySquare;
        forEachCloud (area, in, [&] (const Cloud& c)
        {
            // With half a pixel taken off, a pixel's index minus the centre is the distance from
            // that pixel's middle: a centre at 10.5 becomes 10, and pixel 10 sits right on it.
            const auto at = view.toDevice (c.centre) - origin - P (0.5f, 0.5f);
            blendDisc (pixels, cloudGradient (bright, soft, at, c.radius * s, c.glow), table, bySquare);
            sg.setColour (core.withAlpha (0.3f * c.glow));
            sg.fillEllipse (c.centre.x - c.radius * 0.25f, c.centre.y - c.radius * 0.25f, c.radius * 0.5f, c.radius * 0.5f);
        });
    }

    layDevicePixels (g, view, laid, box);
}

namespace
{
constexpr int rainTailLength = 8;

// Each column's head and the tail above it: visit (column, k, centre x, top), k = 0 for the head.
template <typename Visit>
void forEachRainDrop (juce::Rectangle<int> area, const ScreenInputs& in, Visit&& visit)
{
    const float x = (float) area.getX(), y = (float) area.getY(), h = (float) area.getHeight();
    // Columns are at least 10 wide once the area is: a width of 95 gives 9 columns of 10.6. A
    // narrower area still gets one, which avoids dividing by zero.
    const int n = juce::jmax (1, area.getWidth() / 10);
    const float cw = (float) area.getWidth() / (float) n;
    const int columns = main_page::rainColumnsDrawn (area.getWidth());
    for (int i = 0; i < columns; ++i)
    {
        // Heads are kept on a height of 200, like the floaters. The index is used as it comes, so
        // there must be a head for each column drawn.
        const float hy = y + h * in.ambient->rainHeads[(size_t) i].y / 200.0f;
        const float cx = x + (float) i * cw + cw * 0.5f;
        visit (i, 0, cx, hy);
        for (int k = 1; k <= rainTailLength; ++k)
        {
            const float ty = hy - 12.0f * (float) k;
            // The tail climbs, so once one drop is past the top the rest are too. With the top at
            // 0 and the head at 30, drops stand at 18 and 6, and -6 ends it.
            if (ty <= y)
                break;
            visit (i, k, cx, ty);
        }
    }
}

// Runs from 0.355 at k = 1 to 0.04 at k = 8; the floor of 0.03 would only matter for a longer
// tail.
float rainTailAlpha (int k) { return juce::jmax (0.03f, 0.4f - 0.045f * (float) k); }
} // namespace

void paintTextureRainDots (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour j, const ScreenInputs& in)
{
    if (in.ambient == nullptr)
        return;
    // A path per colour: columns are at least 10 px apart, so a tail's dots never share a pixel and
    // heads do only with their neighbours (even and odd columns apart).
    std::array<juce::Path, rainTailLength + 2> dots;
    // Slots 0 to 7 hold the tail steps k = 1 to 8, slots 8 and 9 the heads of even and odd
    // columns.
    forEachRainDrop (area, in, [&] (int i, int k, float cx, float top)
                     {
                         if (k == 0)
                             dots[(size_t) (rainTailLength + i % 2)].addEllipse (cx - 6.0f, top - 3.0f, 12.0f, 12.0f);
                         else
                             dots[(size_t) k - 1].addEllipse (cx - 3.0f, top, 6.0f, 6.0f);
                     });
    g.setColour (j.brighter (0.5f).withAlpha (38.0f / 255.0f));
    // Two fills, so that where neighbouring heads, 12 wide, overlap, their colour builds up;
    // within a single path the overlap would be filled just once.
    g.fillPath (dots[rainTailLength]);
    g.fillPath (dots[rainTailLength + 1]);
    for (int k = 1; k <= rainTailLength; ++k)
    {
        // Dots take 0.3 of their digit's alpha, so both fade together along the tail.
        g.setColour (j.brighter (0.1f).withAlpha (0.3f * rainTailAlpha (k)));
        g.fillPath (dots[(size_t) k - 1]);
    }
}

void paintTextureRainDigits (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour j, const ScreenInputs& in)
{
    if (in.ambient == nullptr || in.masks == nullptr)
        return;
    const auto font = getThemeFont (7.692308f, true);
    const float t = in.animClock;
    static const juce::String zero ("0"), one ("1");
    auto digit = [&] (bool isOne, float cx, float top, juce::Colour c)
    {
        // The box is cut to whole units, so a digit moves in whole steps while its dot glides.
        in.masks->draw (g, c, isOne ? one : zero, font, { (float) (int) (cx - 6.0f), (float) (int) top, 12.0f, 12.0f }, juce::Justification::centred,
                        in.pixelScale, false);
    };
    forEachRainDrop (area, in, [&] (int i, int k, float cx, float top)
                     {
                         // Heads flip six times per unit of the clock and tails eight, and at any
                         // moment neighbouring columns show opposite digits. At t = 0.5 column 0's
                         // head has 3, which is odd, and shows a 1.
                         if (k == 0)
                             digit ((int) (6.0f * t + (float) i) % 2 != 0, cx, top, j.brighter (0.5f).withAlpha (217.0f / 255.0f));
                         else
                             digit ((int) (8.0f * t + (float) (i + k)) % 2 == 0, cx, top, j.brighter (0.1f).withAlpha (rainTailAlpha (k)));
                     });
}

void paintTextureEngineScreen (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour j, const ScreenInputs& in)
{
    // masks is tested here too, though the dots do not need it: otherwise they would appear
    // without their digits.
    if (in.ambient == nullptr || in.masks == nullptr)
        return;
    // Each digit lies only on its own dot, so drawing the digits after all the dots changes nothing.
    paintTextureRainDots (g, area, j, in);
    paintTextureRainDigits (g, area, j, in);
}

void paintHarmonicEngineScreen (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour j, const ScreenInputs& in)
{
    const float x = (float) area.getX(), y = (float) area.getY(), w = (float) area.getWidth(), h = (float) area.getHeight();
    // Sixteen equal slots; a bar leaves 2 free on either side, so the area has to be wider than 64
    // for bars to have any width.
    const float bw = w / 16.0f;
    const auto top = j.brighter (0.4f), cap = j.brighter (0.7f);

    for (int i = 0; i < 16; ++i)
    {
        const float xi = x + (float) i * bw + 2.0f;
        // The remainders scatter start and speed without a random generator, so a bar behaves the
        // same in every paint. Speeds lie between 0.18 and 0.34.
        const float phase = (float) ((7 * i) % 13) * 0.05f + 0.4f * (float) i + ((float) ((11 * i) % 17) * 0.01f + 0.18f) * in.animClock;
        // Heights swing between 0.12 and 0.57 of the area: 24 to 114 on one 200 high.
        const float bh = (0.12f + 0.45f * (0.5f + 0.5f * std::sin (phase))) * h;
        const float barTop = y + h - bh;
        // The gradient starts at the bar's own top, so its bright end rides up and down with the
        // bar.
        juce::ColourGradient bar (top.withAlpha (140.0f / 255.0f), xi, barTop, j.withAlpha (20.0f / 255.0f), xi, y + h, false);
        bar.addColour (0.3, top.withAlpha (89.0f / 255.0f));
        g.setGradientFill (bar);
        g.fillRect (xi, barTop, bw - 4.0f, bh);
        g.setColour (cap.withAlpha (178.0f / 255.0f));
        g.fillRect (xi, barTop, bw - 4.0f, 2.5f);
        g.setColour (cap.withAlpha (51.0f / 255.0f));
        // A faint glow over the cap, 1 wider on each side and reaching from 2 above the bar's top
        // to 3 below.
        g.fillRect (xi - 1.0f, barTop - 2.0f, bw - 2.0f, 5.0f);
    }
}
} // namespace card_screens
