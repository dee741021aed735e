/*
 * Paints engine cards as projected slabs: side faces, a shaded front, a comet, a screen with
 * scanlines, and labels. paintEngineCard runs these layers back to front, after placeCard has
 * decided whether the slab kept in a CardBodyCache still stands; if it does, the rest is drawn
 * where that slab was. Slab and labels are kept as images with a text key, a clock and eight
 * corners, and are redrawn when these no longer fit. The ahead and order functions prepare such
 * images early, and takeAhead accepts one only on an exact match. TextMasks keeps rendered text as
 * images for reuse.
 */
#include "ui/editor/EngineCardPainting.h"

#include "ui/editor/MainPageMath.h"
#include "ui/render/WindowLayers.h"
#include "ui/render/ClipAndDevice.h"
#include "ui/kit/ThemeFonts.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <tuple>

namespace engine_card
{
namespace
{
using P = juce::Point<float>;

// Direction from one point to the other with length 1, or the zero vector when they coincide, so a
// collapsed edge causes no division by zero and insets along it simply vanish.
P unit (P from, P to)
{
    const auto d = to - from;
    const float len = d.getDistanceFromOrigin();
    return len > 0.0f ? d / len : P();
}

P mid (P a, P b) { return (a + b) * 0.5f; }

// Corners 0 to 3 are the front face, clockwise from the top left. Corners 4 to 7 lie behind them
// in the same order, which is how the side faces below pair 0 with 4, 1 with 5, 2 with 6 and 3
// with 7.
std::array<P, 4> faceCorners (const main_page::CardProjection& pr) { return { pr.p[0], pr.p[1], pr.p[2], pr.p[3] }; }

void fillWith (juce::Graphics& g, const juce::Path& path, juce::ColourGradient gradient)
{
    g.setGradientFill (std::move (gradient));
    g.fillPath (path);
}

// A radial gradient that fades to nothing beyond its radius only touches the pixels inside it.
void fillRadial (juce::Graphics& g, const juce::Path& path, juce::Colour inner, P centre, juce::Colour outer, float radius)
{
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (juce::Rectangle<float> (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius)
                            .getSmallestIntegerContainer());
    fillWith (g, path, juce::ColourGradient (inner, centre, outer, centre + P (radius, 0.0f), true));
}

void line (juce::Graphics& g, P a, P b, juce::Colour c, float width)
{
    g.setColour (c);
    g.drawLine ({ a, b }, width);
}

void stroke (juce::Graphics& g, const juce::Path& path, juce::Colour c, float width)
{
    g.setColour (c);
    g.strokePath (path, juce::PathStrokeType (width));
}

// The glitch: title characters mostly turn to symbols, subtitle characters half of the time.
const juce::String glitchGlyphs ("01!@#$%^&*<>{}[]|/\\");

void garble (juce::String& title, juce::String& subtitle, int engine, float t)
{
    // The seed changes 60 times per clock unit, so two paints within the same step show the same
    // garbled text. For engine 2 at t = 1 it is 7919 * 2 + 1337 * 60 = 96058.
    juce::uint32 r = 7919u * (juce::uint32) engine + 1337u * (juce::uint32) (int) (60.0f * t);
    juce::String a, b;
    for (auto ch : title)
    {
        r = main_page::lcgNext (r);
        // One number decides both whether a character stays (about one in three) and which symbol
        // replaces it. The 19 is the length of glitchGlyphs, so the two must change together. The
        // text keeps its length.
        a += r % 3 == 0 ? ch : glitchGlyphs[(int) (r % 19)];
    }
    for (auto ch : subtitle)
    {
        r = main_page::lcgNext (r);
        b += (r & 1) != 0 ? glitchGlyphs[(int) (r % 19)] : ch;
    }
    title = a;
    subtitle = b;
}

// What the paint steps share for one card: the target, the projection, the accent (j) and its tint
// (t), the strength that scales most opacities (k), hover, clock and tilt. It holds references, so
// the context and the projection must outlive it. To draw into another target, build a new Ctx
// around that target's context.
struct Ctx
{
    juce::Graphics& g;
    const main_page::CardProjection& pr;
    juce::Colour j, t;
    float k, hov, time, tilt;
};

// Draws the sides the projection marks as visible, before the front face so that the front covers
// their shared edges. Each is a quad with small rounded corners, filled from the edge nearest the
// light to the farthest and then outlined.
void paintSideFaces (const Ctx& c)
{
    auto& g = c.g;
    const auto& p = c.pr.p;
    auto face = [&] (int a, int b, int d, int e) { return makeRoundedQuad (p[(size_t) a], p[(size_t) b], p[(size_t) d], p[(size_t) e], 3.0f); };
    // Top, bottom and mean height of the four corners, used to place the gradients of a slanted
    // side.
    auto span = [&] (int a, int b, int d, int e, float& top, float& bottom, float& middle)
    {
        const float ys[] { p[(size_t) a].y, p[(size_t) b].y, p[(size_t) d].y, p[(size_t) e].y };
        top = juce::jmin (ys[0], ys[1], juce::jmin (ys[2], ys[3]));
        bottom = juce::jmax (ys[0], ys[1], juce::jmax (ys[2], ys[3]));
        middle = (ys[0] + ys[1] + ys[2] + ys[3]) * 0.25f;
    };
    const float k = c.k;

    if (c.pr.left)
    {
        const auto path = face (4, 0, 3, 7);
        float top, bottom, middle;
        span (4, 0, 3, 7, top, bottom, middle);
        const float xTop = (p[4].x + p[0].x) * 0.5f, xBottom = (p[3].x + p[7].x) * 0.5f;
        fillWith (g, path, { c.j.darker (0.65f).withAlpha (0.6f * k), xTop, top, c.t.darker (0.15f).withAlpha (0.85f * k), xBottom, bottom, false });
        // A second, faint light rises from the bottom edge and is gone at the side's mean height,
        // so it lifts the lower half and leaves the upper half as the first fill left it.
        fillWith (g, path, { c.t.brighter (0.2f).withAlpha (0.12f * k), xBottom, bottom, c.t.withAlpha (0.0f), xTop, middle, false });
        line (g, p[0], p[3], juce::Colours::black.withAlpha (0.15f * k), 1.2f);
        stroke (g, path, c.j.darker (0.3f).withAlpha (0.18f * k), 0.7f);
    }
    if (c.pr.right)
    {
        const auto path = face (1, 5, 6, 2);
        fillWith (g, path, { c.j.darker (0.6f).withAlpha (0.55f * k), (p[1].x + p[5].x) * 0.5f, juce::jmin (p[5].y, p[1].y),
                             c.t.darker (0.2f).withAlpha (0.8f * k), (p[2].x + p[6].x) * 0.5f, juce::jmax (p[6].y, p[2].y), false });
        line (g, p[1], p[2], juce::Colours::black.withAlpha (0.12f * k), 1.0f);
        stroke (g, path, c.j.darker (0.3f).withAlpha (0.15f * k), 0.5f);
    }
    if (c.pr.top)
    {
        const auto path = face (4, 5, 1, 0);
        fillWith (g, path, { c.j.darker (0.55f).withAlpha (0.5f * k), p[0], c.j.darker (0.7f).withAlpha (0.3f * k), p[4], false });
        stroke (g, path, c.j.darker (0.4f).withAlpha (0.15f * k), 0.7f);
    }
    if (c.pr.bottom)
    {
        const auto path = face (3, 2, 6, 7);
        fillWith (g, path, { c.t.brighter (0.25f).withAlpha (0.85f * k), mid (p[2], p[3]), c.j.brighter (0.1f).withAlpha (0.6f * k), mid (p[6], p[7]), false });
        const auto centre = (p[2] + p[3] + p[6] + p[7]) * 0.25f;
        fillRadial (g, path, juce::Colours::white.withAlpha (0.1f * k), centre, juce::Colours::white.withAlpha (0.0f), 40.0f);
        const auto u = unit (p[3], p[2]);
        line (g, p[3] + u * 6.0f, p[2] - u * 6.0f, juce::Colours::black.withAlpha (0.35f * k), 1.8f);
        line (g, p[3] + u * 6.0f + P (0, 1.5f), p[2] - u * 6.0f + P (0, 1.5f), juce::Colours::black.withAlpha (0.12f * k), 2.5f);
        stroke (g, path, c.t.brighter (0.3f).withAlpha (0.3f * k), 0.8f);
    }
}

void paintCornerPieces (const Ctx& c)
{
    auto& g = c.g;
    const auto& p = c.pr.p;
    // Fills the gap between a sharp corner of the projection and the rounded front face. The path
    // runs from start to end along a curve with the corner as its control point, then out to the
    // corner and back.
    auto piece = [&] (P corner, P start, P end, bool squared, juce::Colour colour)
    {
        juce::Path path;
        path.startNewSubPath (start);
        path.quadraticTo (corner, end);
        if (squared)
        {
            // The bottom right piece is squared off 2 units beyond the corner instead of ending on
            // it, so it shows slightly outside the slab.
            path.lineTo (corner.x + 2.0f, corner.y - 9.0f);
            path.lineTo (corner.x + 2.0f, corner.y + 2.0f);
            path.lineTo (corner.x - 9.0f, corner.y + 2.0f);
        }
        else
        {
            path.lineTo (corner);
        }
        path.closeSubPath();
        g.setColour (colour);
        g.fillPath (path);
    };
    const float k = c.k;
    piece (p[2], p[2] + P (-9, 0), p[2] + P (0, -9), true, c.j.darker (0.15f).withAlpha (0.75f * k));
    piece (p[3], p[3] + P (9, 0), p[3] + P (0, -9), false, c.j.darker (0.15f).withAlpha (0.7f * k));
    piece (p[1], p[1] + P (-9, 0), p[1] + P (0, 9), false, c.j.darker (0.2f).withAlpha (0.5f * k));
    piece (p[0], p[0] + P (9, 0), p[0] + P (0, 9), false, c.j.darker (0.2f).withAlpha (0.5f * k));
}

void paintShadowBands (const Ctx& c)
{
    auto& g = c.g;
    const auto& p = c.pr.p;
    static const float rightAlpha[] { 0.22f, 0.10f, 0.03f }, leftAlpha[] { 0.2f, 0.08f, 0.03f };
    for (int i = 0; i < 3; ++i)
    {
        // The bands run 0 to 3, 3 to 10 and 6 to 17 units out from the edge. They grow wider and
        // fainter, and the last two overlap, so the shadow falls off gradually. Anything that
        // keeps this drawing needs at least 17 units of margin.
        const float near = 3.0f * (float) i, far = 7.0f * (float) i + 3.0f;
        g.setColour (juce::Colours::black.withAlpha (rightAlpha[i] * c.k));
        g.fillPath (makeRoundedQuad (p[1] + P (near, 3), p[1] + P (far, 3), p[2] + P (far, -3), p[2] + P (near, -3), 4.0f));
        // The left shadow appears only with hover. bodyKey uses the same 0.05 to tell a hovered
        // slab from one at rest, so the two limits must stay equal or a kept slab could lack its
        // shadow.
        if (c.hov > 0.05f)
        {
            g.setColour (juce::Colours::black.withAlpha (leftAlpha[i] * c.hov * c.k));
            g.fillPath (makeRoundedQuad (p[0] + P (-far, 3), p[0] + P (-near, 3), p[3] + P (-near, -3), p[3] + P (-far, -3), 4.0f));
        }
    }
}

// What lays down the face's smooth fills instead of drawing them: the fills of a nearby face carried
// onto this one. With fillsOnly, the fills alone are drawn, unclipped, over the face's box and a margin.
using FaceFills = std::function<void (juce::Graphics&)>;

// Shades the front face in two stages: smooth gradients first, then thin lines. With carried set,
// the gradients below are skipped and the callback lays them from a kept image, while the lines
// are still drawn for the exact corners. A given layer takes the place of the local one for
// paintOnFace.
void paintFaceShading (const Ctx& c, const juce::Path& f, const FaceFills& carried = {}, bool fillsOnly = false,
                       card_face::Layer* layer = nullptr)
{
    const auto& pr = c.pr;
    const auto& p = pr.p;
    const float k = c.k, fx = pr.fx, fy = pr.fy, w = pr.faceW, h = pr.faceH;
    const float sinYaw = std::sin (pr.yawRadians);
    // The 3 unit margin matches the one drawSlabInMotion puts around its kept fills; it gives a
    // carried image some colour past the edge, so the face's clip does not meet clear pixels
    // there.
    const auto box = juce::Rectangle<float> (pr.minX, pr.minY, w, h).getSmallestIntegerContainer().expanded (fillsOnly ? 3 : 0);

    // Every layer fills the face: all are drawn on it at once, each filling its box (or the part a
    // radial reaches).
    auto onFace = [&] (juce::Graphics& g)
    {
        if (carried)
            carried (g);
        // Laid together once all are known: the face's clip is walked once for all of them.
        GradientStack fills;
        auto fill = [&fills, &carried] (juce::ColourGradient gradient, juce::Rectangle<int> area)
        {
            if (! carried)
                fills.add (std::move (gradient), area);
        };
        auto radial = [&] (juce::Colour inner, P centre, juce::Colour outer, float radius)
        {
            // Each radial here ends in a clear outer colour, so cutting its area to the reach of
            // its radius loses nothing and saves filling the whole face.
            const auto reach = juce::Rectangle<float> (centre.x - radius, centre.y - radius, 2 * radius, 2 * radius).getSmallestIntegerContainer();
            fill ({ inner, centre, outer, centre + P (radius, 0.0f), true }, box.getIntersection (reach));
        };

        juce::ColourGradient base (c.j.darker (0.05f).withAlpha (0.75f * k), p[0], c.t.brighter (0.2f).withAlpha (0.95f * k), p[2], false);
        base.addColour (0.5, c.j.brighter (0.1f).withAlpha (0.85f * k));
        fill (base, box);
        // Beyond its radius this one keeps its outer colour, so it covers the whole face.
        fill ({ juce::Colours::transparentBlack, fx, fy, juce::Colours::black.withAlpha (0.12f * k), fx + 0.55f * w, fy, true }, box);
        fill ({ juce::Colours::black.withAlpha (0.1f * k), fx, pr.minY, juce::Colours::transparentBlack, fx, fy, false }, box);
        fill ({ c.t.brighter (0.4f).withAlpha (0.25f * k), fx, pr.maxY, c.t.withAlpha (0.0f), fx, fy - 0.15f * h, false }, box);
        fill ({ juce::Colours::white.withAlpha (0.1f * k), fx, pr.maxY, juce::Colours::white.withAlpha (0.0f), fx, pr.maxY - 0.12f * h, false }, box);
        radial (c.t.brighter (0.5f).withAlpha (k * (0.04f + 0.1f * c.hov + 0.015f * std::sin (0.4f * c.time))), { fx, fy }, c.j.withAlpha (0.0f), 0.38f * w);

        // A soft band 24 units high lies about 72 % down the face. It moves up and down by 5 % of
        // the height with the yaw and the clock, so its area is worked out anew for each drawing.
        const float yb = pr.minY + 0.72f * h + 0.05f * h * std::sin (2.0f * sinYaw + 0.15f * c.time);
        juce::ColourGradient band (juce::Colours::white.withAlpha (0.0f), fx, yb - 12.0f, juce::Colours::white.withAlpha (0.0f), fx, yb + 12.0f, false);
        band.addColour (0.5, juce::Colours::white.withAlpha (0.08f * k));
        fill (band, box.getIntersection (juce::Rectangle<float> (pr.minX, yb - 12.0f, w, 24.0f).getSmallestIntegerContainer()));

        // Side light on the edge chosen by the sign of the yaw: the right edge for a negative
        // sine, up to 0.2, and the left for a positive one, up to 0.15. Below 0.01 the fill is
        // left out, as it would hardly show.
        const float l1 = juce::jmax (0.0f, -sinYaw) * 0.2f, l2 = juce::jmax (0.0f, sinYaw) * 0.15f;
        if (l1 > 0.01f)
            fill ({ c.t.brighter (0.3f).withAlpha (l1 * k), pr.maxX, fy, c.j.withAlpha (0.0f), pr.maxX - 0.25f * w, fy, false }, box);
        if (l2 > 0.01f)
            fill ({ c.t.brighter (0.3f).withAlpha (l2 * k), pr.minX, fy, c.j.withAlpha (0.0f), pr.minX + 0.25f * w, fy, false }, box);

        // The small highlight slides against the yaw: with a face 200 wide and a sine of 0.5 it
        // sits 20 units left of the centre.
        radial (juce::Colours::white.withAlpha (k * (0.12f + 0.1f * c.hov)), { fx - 0.2f * w * sinYaw, fy + 0.18f * h },
                juce::Colours::white.withAlpha (0.0f), 14.0f);
        // Nothing collected above reaches the target before this call, so it has to come before
        // the lines, which belong on top. A drawing of the fills alone ends right after it,
        // because lines stretched with the image would blur.
        fills.fill (g);
        if (fillsOnly)
            return;

        line (g, p[0] + P (2, 2), p[1] + P (-2, 2), c.j.darker (0.3f).withAlpha (0.1f * k), 0.8f);
        line (g, p[0] + P (2, 2), p[3] + P (2, -2), juce::Colours::white.withAlpha (0.06f * k), 0.8f);
        line (g, p[3] + P (2, -2), p[2] + P (-2, -2), juce::Colours::white.withAlpha (0.16f * k), 0.8f);
        line (g, p[1] + P (-2, 2), p[2] + P (-2, -2), juce::Colours::white.withAlpha (0.06f * k), 0.8f);
    };
    if (fillsOnly)
    {
        onFace (c.g);
        return;
    }
    card_face::Layer ownLayer;
    card_face::paintOnFace (c.g, f, faceCorners (pr), layer != nullptr ? *layer : ownLayer, onFace);

    auto& g = c.g;
    // The outline is centred on the face's edge and half of it lies outside, so it and the edge
    // lines are drawn after the clipped part, straight into the target.
    stroke (g, f, c.j.withAlpha (0.4f * k), 1.0f);
    line (g, p[0], p[1], c.j.darker (0.2f).withAlpha (0.12f * k), 0.8f);
    line (g, p[0], p[3], juce::Colours::white.withAlpha (0.08f * k), 1.0f);
    const auto u = unit (p[3], p[2]);
    line (g, p[3] + u * 5.0f, p[2] - u * 5.0f, juce::Colours::black.withAlpha (0.3f * k), 1.5f);
    line (g, p[3] + u * 5.0f - P (0, 1), p[2] - u * 5.0f - P (0, 1), c.t.brighter (0.3f).withAlpha (0.15f * k), 0.8f);
}

// A cycle of 27 clock units, with engines 1.8 apart so that their comets do not run together.
// Engine 3 at t = 25 gives 30.4, which wraps to 3.4. A negative clock can give a negative result,
// which the callers rule out.
float cometPosition (int engine, float t) { return std::fmod (1.8f * (float) engine + t, 27.0f); }

void paintComet (const Ctx& c, int engine)
{
    const float pos = cometPosition (engine, c.time);
    if (pos >= 5.0f || pos < 0.0f)
        return;
    const float u = pos / 5.0f;
    // Fades the whole comet in over the first 8 % of its 5 unit run and out over the last 12 %, so
    // it neither pops up nor vanishes at once.
    const float env = u < 0.08f ? u / 0.08f : (u > 0.88f ? (1.0f - u) / 0.12f : 1.0f);
    for (int i = 0; i < 48; ++i)
    {
        const float f = (float) i / 48.0f;
        // The tail of 48 pieces trails the head over 35 % of the perimeter. Positions fall below 0
        // while u is under 0.35, so quadPerimeterPoint is asked for negative ones early in the
        // run.
        const auto a = main_page::quadPerimeterPoint (c.pr, u - 0.35f * f);
        const auto b = main_page::quadPerimeterPoint (c.pr, u - 0.35f * (float) (i + 1) / 48.0f);
        // Brightness falls with the square of the distance from the head, but the first 8 % ramps
        // up from 0, which softens the front. The very first piece therefore has weight 0 and is
        // skipped.
        const float w = (1.0f - f) * (1.0f - f) * (f < 0.08f ? f / 0.08f : 1.0f) * env;
        if (w <= 0.0f)
            continue;
        // A hundred and forty short lines a frame: on a window's bytes they skip the path machinery.
        for (const auto& [alpha, width] : { std::pair<float, float> { 0.75f, 2.0f }, { 0.2f, 6.0f }, { 0.06f, 14.0f } })
        {
            const auto colour = juce::Colours::white.withAlpha (alpha * w * c.k);
            if (! line_quads::drawLine (c.g, { a, b }, width, colour))
                line (c.g, a, b, colour, width);
        }
    }
}

void paintScanlines (const Ctx& c, int engine)
{
    auto& g = c.g;
    const auto& pr = c.pr;
    // The centre of a darker zone that travels down the face and starts 20 units above it, so it
    // enters and leaves out of sight before it wraps.
    const float ys = std::fmod (1.5f * c.time, pr.faceH + 40.0f) + pr.minY - 20.0f;
    // Like the glitch text, the noise is seeded from the engine and sixtieths of a clock unit:
    // repaints within a step look alike, and neighbouring cards differ.
    juce::uint32 r = 1337u * (juce::uint32) engine + 7919u * (juce::uint32) (int) (60.0f * c.time);
    juce::uint32 counter = 0;
    // At least 1, because the spark's position is taken modulo this width.
    const int w = juce::jmax (1, (int) pr.faceW);

    // Rows sit 3 units apart and drift down by less than one spacing before wrapping, so the
    // pattern moves on without a visible jump.
    for (float y = pr.minY + std::fmod (0.8f * c.time, 3.0f); y < pr.maxY; y += 3.0f)
    {
        counter += 31337u;
        r = main_page::lcgNext (r);
        float alpha = 0.05f;
        const float dy = std::abs (y - ys);
        // Adds up to 0.08 within 25 units of the zone's centre, falling with the square: a row 10
        // units away gets 0.6 * 0.6 * 0.08, about 0.03, on top of 0.05.
        if (dy < 25.0f)
            alpha += (1.0f - dy / 25.0f) * (1.0f - dy / 25.0f) * 0.08f;
        float offset = 0.0f;
        const bool jolt = r % 20 == 0;
        if (jolt)
        {
            alpha += 0.06f;
            // About one row in 20 jumps sideways by -4 to 4 units. The amount comes from higher
            // bits of r, since the lowest bits are already fixed by r being a multiple of 20.
            offset = (float) ((int) ((r >> 8) % 9) - 4);
        }
        const juce::Rectangle<float> row (pr.minX + offset, y, pr.faceW, 1.0f);
        // Darkens the target's pixels directly where it can; the plain fill is the fallback and
        // must give the same look.
        if (! ShadeOverlay::darkenRect (g, row, alpha))
        {
            g.setColour (juce::Colours::black.withAlpha (alpha));
            g.fillRect (row);
        }
        if (jolt)
        {
            g.setColour (c.j.withAlpha (0.04f));
            g.fillRect (pr.minX + offset, y, pr.faceW, 1.0f);
        }
        if (r % 7 == 0)
        {
            // About one row in 7 gets a 2 by 2 spark. Mixing the counter into r varies where it
            // lies and how bright it is, with an opacity from 0.15 to 0.34.
            const juce::uint32 v = counter ^ r;
            g.setColour (juce::Colours::white.withAlpha ((float) ((v >> 4) % 20) * 0.01f + 0.15f));
            g.fillRect (pr.minX + (float) (v % (juce::uint32) w), y - 0.5f, 2.0f, 2.0f);
        }
    }
}

// A band of light crossing the title now and then.
bool titleShines (float t, float ph) { return std::fmod (0.3f * t + 3.1f * ph, 18.0f) < 2.0f; }

void paintTitleShine (juce::Graphics& g, float t, float ph, float k, float fw, float y35)
{
    // The same cycle as titleShines, so a change here must be made there too, or paintEngineCard
    // would ask for the shine at the wrong times. It lasts 60 clock units, of which the first 6.7
    // or so show the band.
    const float s = std::fmod (0.3f * t + 3.1f * ph, 18.0f);
    if (s >= 2.0f)
        return;
    // The band reaches 25 units either side of its centre, cut to the face. On a width of 200 with
    // s = 0.1 the centre is at 10, so the left half runs from 0 to 10 and the right half to 35.
    const float xs = 0.5f * s * fw, x0 = juce::jmax (0.0f, xs - 25.0f), x1 = juce::jmin (fw, xs + 25.0f);
    const auto shine = juce::Colours::white.withAlpha (0.4f * k);
    // A half of no width is skipped; its gradient would have both ends on one point.
    if (xs > x0)
    {
        g.setGradientFill (juce::ColourGradient (shine.withAlpha (0.0f), x0, 0, shine, xs, 0, false));
        g.fillRect (x0, y35, xs - x0, 28.0f);
    }
    if (x1 > xs)
    {
        g.setGradientFill (juce::ColourGradient (shine, xs, 0, shine.withAlpha (0.0f), x1, 0, false));
        g.fillRect (xs, y35, x1 - xs, 28.0f);
    }
}

// All of the labels, all but the title's shine (what a kept label layer holds), or the shine alone.
enum class LabelParts { all, kept, shine };

// Draws the labels in the face's own plane, with the slot number, title and subtitle at fixed
// places in its width and height. Kept drawings leave out the shine, because it crosses the title
// too fast for an image that stands for several frames. An order passes its own fonts, which the
// unflipped side uses in place of the theme's.
void paintLabels (const Ctx& c, int engine, int slot, bool flipped, TextMasks& masks, float pixelScale, LabelParts parts = LabelParts::all,
                  const LabelFonts* given = nullptr)
{
    const auto fonts = given != nullptr ? *given : themeLabelFonts();
    auto& g = c.g;
    const auto& p = c.pr.p;
    const float l01 = p[0].getDistanceFrom (p[1]), l03 = p[0].getDistanceFrom (p[3]);
    // A face seen edge on has no direction to lay text along, and dividing by its length would
    // fail.
    if (l01 <= 0.0f || l03 <= 0.0f)
        return;
    const auto u = (p[1] - p[0]) / l01, v = (p[3] - p[0]) / l03;

    juce::Graphics::ScopedSaveState saved (g);
    // Maps x along the top edge and y along the left edge, both at unit length: text follows the
    // slant of the face but is not squeezed, and the clip below cuts what is too wide. Corner 2
    // plays no part, so the face is treated as a parallelogram.
    g.addTransform (juce::AffineTransform (u.x, v.x, p[0].x, u.y, v.y, p[0].y));
    const int wf = (int) l01, hf = (int) l03;
    g.reduceClipRegion (0, 0, wf, hf);
    // Whole units, so the rows do not creep by fractions while the height changes slightly.
    const float y35 = (float) (int) (0.35f * l03), y56 = (float) (int) (0.56f * l03);
    const float ph = main_page::engineLabelPhase (engine), t = c.time, k = c.k;
    const float fw = (float) wf;
    const auto slotText = juce::String (slot + 1).paddedLeft ('0', 2);
    const auto centred = juce::Justification::centred;

    // An ellipse twice as wide as high around the title's middle. labelBand works out its lowest
    // point from the same figures, so a larger radius here needs a larger band there.
    auto glow = [&] (float radius, float alpha)
    {
        const P centre (fw * 0.5f, y35 + 14.0f);
        g.setGradientFill (juce::ColourGradient (c.j.brighter (0.2f).withAlpha (alpha), centre, c.j.withAlpha (0.0f), centre + P (radius, 0), true));
        g.fillEllipse (centre.x - radius, centre.y - radius * 0.5f, 2.0f * radius, radius);
    };

    if (! flipped)
    {
        if (parts == LabelParts::shine)
        {
            paintTitleShine (g, t, ph, k, fw, y35);
            return;
        }

        const float pulse = 0.5f + 0.5f * std::sin (0.35f * t + ph);
        glow (0.4f * fw + 15.0f * pulse, k * (0.12f + 0.12f * pulse));

        masks.draw (g, juce::Colours::white.withAlpha (0.45f * k), slotText, fonts.slot, { 8, 6, 26, 15 }, juce::Justification::centredLeft, pixelScale);

        // This must stay the same test as labelsMoving: a glitching title is to be drawn directly,
        // and a kept layer made during a glitch would freeze one garbled frame.
        const bool glitch = std::fmod (0.45f * t + 2.7f * ph, 21.0f) > 20.4f;
        juce::String title (main_page::engineName (engine)), subtitle (main_page::engineSubtitle (engine));
        const auto& titleFont = fonts.title;
        const auto& subtitleFont = fonts.subtitle;

        if (glitch)
        {
            garble (title, subtitle, engine, t);
            // Garbled text changes many times a clock unit, so it is drawn without masks; each
            // variant would otherwise add an entry that is hardly used again and push out useful
            // ones.
            g.setFont (titleFont);
            g.setColour (c.j.darker (0.85f).withAlpha (0.55f * k));
            g.drawText (title, juce::Rectangle<float> (1, y35 + 1, fw, 28), centred, true);
            g.setColour (c.j.brighter (0.3f).withAlpha (0.95f * k));
            g.drawText (title, juce::Rectangle<float> (0, y35, fw, 28), centred, true);
        }
        else
        {
            masks.draw (g, c.j.darker (0.85f).withAlpha (0.45f * k), title, titleFont, { 1, y35 + 1, fw, 28 }, centred, pixelScale);
            masks.draw (g, juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, (0.9f + 0.1f * pulse) * k)), title, titleFont, { 0, y35, fw, 28 }, centred, pixelScale);
        }

        // Comes after the title and before the subtitle. For a kept layer it is left out here, and
        // paintEngineCard adds it on top of the layer instead.
        if (parts == LabelParts::all)
            paintTitleShine (g, t, ph, k, fw, y35);

        if (glitch)
        {
            g.setColour (c.j.withAlpha (0.5f * k));
            g.setFont (subtitleFont);
            g.drawText (subtitle, juce::Rectangle<float> (0, y56, fw, 16), centred, true);
        }
        else
        {
            masks.draw (g, juce::Colours::white.withAlpha ((0.3f + 0.1f * pulse) * k), subtitle, subtitleFont, { 0, y56, fw, 16 }, centred, pixelScale);
        }
        return;
    }

    g.setGradientFill (juce::ColourGradient (c.j.darker (0.35f).withAlpha (0.25f), l01 * 0.5f, 0.4f * l03,
                                             c.j.darker (0.7f).withAlpha (0.45f), l01 * 0.5f, l03, true));
    g.fillRect (0.0f, 0.0f, l01, l03);
    // Mirrors everything after it: x becomes l01 - x, so a label 8 units from the left is laid 8
    // units from the right edge. The wash above is symmetrical and needs no mirroring.
    g.addTransform (juce::AffineTransform (-1.0f, 0.0f, l01, 0.0f, 1.0f, 0.0f));

    const float pulse2 = 0.5f + 0.5f * std::sin (0.5f * t);
    glow (0.4f * fw + 14.0f * pulse2, k * (0.14f + 0.12f * pulse2));
    masks.draw (g, juce::Colour (0xffbfe0ff).withAlpha (0.55f * k), slotText, getThemeFontStyled (11.0f, 1), { 8, 6, 26, 15 }, juce::Justification::centredLeft, pixelScale);

    const auto opening = getThemeFontStyled (19.0f, 1);
    masks.draw (g, juce::Colour (0xff0a0a0a).withAlpha (0.6f * k), "OPENING", opening, { 1, y35 + 1, fw, 28 }, centred, pixelScale);
    masks.draw (g, juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, (0.9f + 0.1f * pulse2) * k)), "OPENING", opening, { 0, y35, fw, 28 }, centred, pixelScale);

    // Steps through 0, 1, 2 and 3 dots, each for two thirds of a clock unit; t = 2 gives 3. The
    // missing dots are spaces, so the string keeps three characters.
    const int n = (int) (1.5f * t) % 4;
    juce::String dots;
    for (int i = 0; i < 3; ++i)
        dots += n > i ? "." : " ";
    masks.draw (g, juce::Colours::white.withAlpha (0.95f * k), dots, getThemeFont (16.9231f, true), { 0, y35 + 22, fw, 22 }, centred, pixelScale);

    masks.draw (g, juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, (0.6f + 0.12f * pulse2) * k)), main_page::engineSubtitle (engine), getThemeFontStyled (9.0f, 1), { 0, y56, fw, 16 }, centred, pixelScale);
}

// The smallest part of a mask holding all of its ink, with a clear margin (two pixels of the
// target at the mask's scale) so that its resampled, antialiased edge still blends in nothing; where
// it begins.
void trimToInk (juce::Image& mask, juce::Point<int>& origin, int margin)
{
    const auto ink = visibleBounds (mask, mask.getBounds());
    // Text without any ink, such as spaces, keeps a single pixel, so the mask stays a valid image.
    // The origin is in pixels of the mask, and draw adds it back when placing the trimmed image.
    const auto kept = (ink.isEmpty() ? juce::Rectangle<int> (1, 1) : ink.expanded (margin)).getIntersection (mask.getBounds());
    origin = kept.getPosition();
    if (kept != mask.getBounds())
        mask = mask.getClippedImage (kept);
}
} // namespace

bool TextMasks::Key::operator< (const Key& o) const
{
    // All the fields that shape a mask must take part, or two different texts would share one
    // image. The text comes last, so the slower string comparison runs only when all the numbers
    // agree.
    return std::tie (height, bold, width, areaHeight, justification, scale, rgb, text)
           < std::tie (o.height, o.bold, o.width, o.areaHeight, o.justification, o.scale, o.rgb, o.text);
}

const TextMasks::Mask& TextMasks::find (const Key& key, juce::Colour colour, const juce::String& text, const juce::Font& font,
                                        juce::Rectangle<float> area, juce::Justification justification)
{
    // Returns the stored mask or renders one. The reference points into the map and does not
    // survive a later call that clears it, so a caller must finish with one mask before asking for
    // another.
    auto found = masks.find (key);
    if (found != masks.end())
        return found->second;

    // A simple bound on memory: past 256 entries the whole store is dropped and refilled as masks
    // are needed.
    if (masks.size() > 256)
        masks.clear();
    Mask mask;
    mask.scale = (float) key.scale / 100.0f;
    mask.ownWidth = area.getWidth();
    mask.image = juce::Image (juce::Image::ARGB, juce::jmax (1, (int) std::ceil (area.getWidth() * mask.scale)),
                              juce::jmax (1, (int) std::ceil (area.getHeight() * mask.scale)), true);
    juce::Graphics mg (mask.image);
    mg.addTransform (juce::AffineTransform::scale (mask.scale));
    // Rendered at full opacity; draw applies the colour's alpha, so a pulsing or fading label
    // needs just one mask per colour.
    mg.setColour (colour.withAlpha (1.0f));
    mg.setFont (font);
    mg.drawText (text, juce::Rectangle<float> (0, 0, area.getWidth(), area.getHeight()), justification, true);
    trimToInk (mask.image, mask.inkOrigin, 2 * (int) std::ceil (mask.scale));
    return masks.emplace (key, std::move (mask)).first->second;
}

LabelFonts themeLabelFonts() { return { getThemeFontStyled (11.0f, 1), getThemeFont (17.6923f, true), getThemeFont (6.92308f, true) }; }

void TextMasks::copyMissedFrom (const TextMasks& source)
{
    // Takes over the masks that were wanted but absent, for a store that must not render text
    // itself. A key the source lacks too is dropped from the list and is noted again when it is
    // next drawn.
    for (const auto& key : missed)
    {
        const auto found = source.masks.find (key);
        if (found == source.masks.end())
            continue;
        auto copy = found->second;
        // A copy of an image shares its pixels with the first, so they are duplicated here and the
        // two stores own nothing in common.
        copy.image = copy.image.createCopy();
        masks[key] = std::move (copy);
    }
    missed.clear();
}

void TextMasks::draw (juce::Graphics& g, juce::Colour colour, const juce::String& text, const juce::Font& font,
                      juce::Rectangle<float> area, juce::Justification justification, float pixelScale, bool supersample)
{
    // Lays text from a stored mask, rendering it on first use. A store whose drawsText is false
    // renders nothing: it notes the missing key and leaves the text out, and missedAny then tells
    // the caller that the drawing is incomplete.
    if (text.isEmpty() || area.isEmpty())
        return;

    // Twice the pixels the text lands on, so the shear and turn of the face resample it cleanly; the
    // scale goes up in steps, so a card growing through a flight reuses a few masks.
    const float scale = (pixelScale <= 1.0f ? 1.0f : pixelScale <= 2.0f ? 2.0f : 4.0f) * (supersample ? 2.0f : 1.0f);
    // Sizes are rounded to whole thousandths or hundredths, so tiny float differences still find
    // the same mask. The colour goes in at full alpha, since opacity is applied when the mask is
    // laid.
    Key key { text, juce::roundToInt (font.getHeight() * 1000.0f), font.isBold() ? 1 : 0, juce::roundToInt (area.getWidth() * 100.0f),
              juce::roundToInt (area.getHeight() * 100.0f), justification.getFlags(), juce::roundToInt (scale * 100.0f),
              colour.withAlpha ((juce::uint8) 255).getARGB() };

    // Centred text lands where it would in any area wide enough to hold it: a face whose width eases
    // (a card growing under the pointer) takes one mask instead of one per width. Only where the
    // shift is whole pixels of the mask, so that it samples the very glyphs a mask of the width would.
    const Mask* mask = nullptr;
    if (justification.testFlags (juce::Justification::horizontallyCentred))
    {
        auto own = key;
        // A width of -1 marks a mask that is not tied to one area width. No real area has it, so
        // it cannot be mistaken for a mask made at an exact width.
        own.width = -1;
        const auto kept = masks.find (own);
        if (kept == masks.end() && ! drawsText)
        {
            missed.push_back (own);
            return;
        }
        const auto& centred = kept != masks.end() ? kept->second
                                                  : find (own, colour, text, font, area.withWidth (std::ceil (font.getStringWidthFloat (text)) + 2.0f),
                                                          justification);
        const float shift = 0.5f * (area.getWidth() - centred.ownWidth);
        // With an area 100 wide and a mask 61 wide the shift is 19.5: at scale 2 that is 39 whole
        // pixels and the mask serves, at scale 1 it does not. A negative shift means the text is
        // too wide for the area, which needs a mask of the exact width so that the text is
        // shortened to fit.
        if (shift >= 0.0f && shift * scale == std::round (shift * scale))
        {
            mask = &centred;
            area = area.withX (area.getX() + shift).withWidth (centred.ownWidth);
        }
    }
    // Reached for text that is not centred, or when the shared mask cannot be placed on whole
    // pixels; again a store that draws no text only notes what it lacks.
    if (mask == nullptr && ! drawsText && masks.count (key) == 0)
    {
        missed.push_back (key);
        return;
    }
    if (mask == nullptr)
        mask = &find (key, colour, text, font, area, justification);

    // Coloured text laid down at the colour's opacity; an alpha-mask draw would work over the whole clip.
    g.setOpacity (colour.getFloatAlpha());
    const auto ink = mask->inkOrigin;
    // Happens only without supersampling and at a pixel scale of 1 or less. The mask is then laid
    // pixel for pixel, at a position rounded to whole units.
    if (scale == 1.0f)
    {
        // Over a window's bytes (the texture screen's rain lays many small digits a frame) without the
        // renderer's clip and edge table per image.
        const juce::Point<int> at (juce::roundToInt (area.getX()) + ink.x, juce::roundToInt (area.getY()) + ink.y);
        if (! ShadeOverlay::blendImageAtOpacity (g, mask->image, mask->image.getBounds(), at))
            g.drawImageAt (mask->image, at.x, at.y);
        return;
    }
    // Read from the inside out: the ink's offset in mask pixels, then down to design units, then
    // to the area. Scaling before adding the offset would misplace a trimmed mask.
    g.drawImageTransformed (mask->image, juce::AffineTransform::translation ((float) ink.x, (float) ink.y)
                                             .scaled (1.0f / mask->scale)
                                             .translated (area.getX(), area.getY()));
}

juce::Path makeRoundedQuad (P a, P b, P c, P d, float radius)
{
    // Expects the corners in order around the quad. Each one is cut back along both of its edges
    // and joined by a curve with the corner as control point.
    const P pts[] { a, b, c, d };
    float r[4];
    for (int i = 0; i < 4; ++i)
    {
        const float before = juce::jmax (0.01f, pts[i].getDistanceFrom (pts[(i + 3) % 4]));
        const float after = juce::jmax (0.01f, pts[i].getDistanceFrom (pts[(i + 1) % 4]));
        // At most 0.4 of the shorter neighbouring edge, so the two roundings on an edge never use
        // more than 0.8 of it and cannot cross. With a radius of 5, an edge of 10 units allows 4.
        r[i] = juce::jmin (radius, 0.4f * before, 0.4f * after);
    }

    juce::Path path;
    // Starts just past corner 0, and the loop visits corners 1, 2, 3 and then 0, so its last curve
    // ends on the starting point.
    path.startNewSubPath (pts[0] + unit (pts[0], pts[1]) * r[0]);
    for (int n = 1; n <= 4; ++n)
    {
        const int i = n % 4;
        const auto corner = pts[i];
        path.lineTo (corner + unit (corner, pts[(i + 3) % 4]) * r[i]);
        path.quadraticTo (corner, corner + unit (corner, pts[(i + 1) % 4]) * r[i]);
    }
    path.closeSubPath();
    return path;
}

bool cardBodyStillFits (const std::array<P, 8>& cachedCorners, float cachedClock, const std::array<P, 8>& corners, float clock)
{
    // Both limits are exclusive: half a clock unit or three quarters of a design unit at any of
    // the eight corners already calls for a new drawing. Callers pass corners that have been slid
    // to the card's present place, so sliding alone does not count as movement.
    if (std::abs (clock - cachedClock) >= 0.5f)
        return false;
    for (size_t i = 0; i < corners.size(); ++i)
        if (corners[i].getDistanceFrom (cachedCorners[i]) >= 0.75f)
            return false;
    return true;
}

namespace
{
void paintBody (const Ctx& c, bool flat, const juce::Path& face, const FaceFills& carried = {}, card_face::Layer* layer = nullptr)
{
    // Back to front: sides, corner pieces, shadows, then the face over them all. A flat card has
    // no corner pieces or shadows, and a card whose front is not visible ends after its sides and
    // corners.
    paintSideFaces (c);
    if (! flat)
        paintCornerPieces (c);
    if (! c.pr.front)
        return;
    if (! flat)
        paintShadowBands (c);
    paintFaceShading (c, face, carried, false, layer);
}

// The glitching title changes every frame: too fast to keep.
bool labelsMoving (int engine, float t)
{
    // True for the last 0.6 of a cycle of 21, about 1.3 clock units out of every 47. Must match
    // the glitch test in paintLabels.
    return std::fmod (0.45f * t + 2.7f * main_page::engineLabelPhase (engine), 21.0f) > 20.4f;
}

// Makes room in a kept image (it only ever grows) and returns a context drawing design units of area into it.
std::unique_ptr<juce::Graphics> keptLayer (juce::Image& image, juce::Rectangle<int> area, float scale)
{
    const auto box = layerPixelsOf (area, scale);
    const int pw = box.getWidth(), ph = box.getHeight();
    // An image with room enough is reused and just the part needed is cleared; the rest may hold
    // old pixels, so readers must keep to the box of layerPixelsOf. For a need of 210 by 90, an
    // image of 200 by 100 becomes 226 by 116, and the extra 16 saves growing again at the next
    // small step.
    if (image.getWidth() < pw || image.getHeight() < ph)
        image = juce::Image (juce::Image::ARGB, juce::jmax (pw, image.getWidth()) + 16, juce::jmax (ph, image.getHeight()) + 16, true);
    else
        image.clear ({ 0, 0, pw, ph });

    auto g = std::make_unique<juce::Graphics> (image);
    g->reduceClipRegion (0, 0, pw, ph);
    g->addTransform (designToLayer (area, scale));
    return g;
}

// Copies part of an ARGB image into g's ARGB target with its top left at origin, over the bounds of g's
// clip: over clear pixels a blend leaves the very same bytes. False, having drawn nothing, where g is
// not such a target under a whole-pixel offset.
bool copyOntoClear (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin)
{
    // Overwrites pixels instead of blending, so it is right only where the target is still clear.
    // Both images must be ARGB and the offset a whole number of pixels, because rows are copied
    // byte for byte.
    ShadeOverlay::Target target;
    if (! image.isValid() || image.getFormat() != juce::Image::ARGB || ! ShadeOverlay::findTarget (g, target)
        || target.image.getFormat() != juce::Image::ARGB || ! target.toPixels.isOnlyTranslation())
        return false;
    const float ox = target.toPixels.getTranslationX(), oy = target.toPixels.getTranslationY();
    if (ox != std::round (ox) || oy != std::round (oy))
        return false;
    part = part.getIntersection (image.getBounds());
    const auto at = origin + juce::Point<int> ((int) ox, (int) oy);
    const auto dest = (part - part.getPosition() + at).getIntersection (target.clipBounds);
    // Nothing lies within the clip, which counts as done: returning false would make the caller
    // try the slower ways for no result.
    if (dest.isEmpty())
        return true;
    const juce::Image::BitmapData from (image, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData to (target.image, juce::Image::BitmapData::readWrite);
    // The clip may have cut the destination's top or left, so the same amount is skipped in the
    // source.
    const auto src = dest.getPosition() - at + part.getPosition();
    for (int y = 0; y < dest.getHeight(); ++y)
        std::memcpy (to.getPixelPointer (dest.getX(), dest.getY() + y), from.getPixelPointer (src.x, src.y + y),
                     (size_t) dest.getWidth() * sizeof (juce::PixelARGB));
    return true;
}

void drawKeptLayer (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area, float scale, bool ontoClear = false,
                    ShadeOverlay* kept = nullptr)
{
    // Tries the cheapest way first and falls through as each one declines: a plain copy, the
    // layer's table, a direct blend, then the renderer. ontoClear may be set only by a caller
    // whose target is still empty at that place.
    const auto box = layerPixelsOf (area, scale);
    const juce::Rectangle<int> part (box.getWidth(), box.getHeight());
    const auto at = box.getPosition();
    g.setOpacity (1.0f);
    // Laid in the window's own pixels, on which it was drawn.
    if (DevicePixels device (g); device.isAt (scale))
    {
        if (ontoClear && copyOntoClear (g, image, part, at))
            return;
        // A layer that stands for frames is laid from its table: a third of the work of blending it.
        if (kept != nullptr && kept->drawKeptOver (g, image, part, at))
            return;
        // It is blended straight into the window's pixels where that can be done.
        if (ShadeOverlay::blendImage (g, image, part, at))
            return;
        // And into a card's layer (a card at an opacity goes through one), as well.
        if (blendOverArgb (g, image, part, at))
            return;
        // Clipped to the box in use, because a kept image may be larger and hold old pixels beyond
        // it.
        g.drawImageAt (image.getClippedImage (part), at.x, at.y);
        return;
    }
    // The target's scale is not the one the layer was drawn at, so it has to be resampled.
    g.drawImageTransformed (image.getClippedImage (part), layerToDesign (area, scale));
}

// The part of the face the labels reach: from the slot number down to the subtitle or the glow,
// whichever ends lower.
juce::Rectangle<int> labelBand (const main_page::CardProjection& pr)
{
    const auto& p = pr.p;
    const float l03 = p[0].getDistanceFrom (p[3]), l01 = p[0].getDistanceFrom (p[1]);
    if (l03 <= 0.0f || l01 <= 0.0f)
        return {};
    const float glowHalf = 0.5f * (0.4f * l01 + 15.0f);
    // For a face 200 wide and 155 high, the subtitle ends at 86 + 18 = 104 and the glow at its
    // widest at 54 + 14 + 47.5 + 2 = 117.5, so the band ends at 117.5. It must follow the
    // positions in paintLabels, or the layer would cut the labels off.
    const float top = 4.0f, bottom = juce::jmax ((float) (int) (0.56f * l03) + 18.0f, (float) (int) (0.35f * l03) + 14.0f + glowHalf + 2.0f);
    const auto down = (p[3] - p[0]) / l03;
    const P corners[] { p[0] + down * top, p[1] + down * top, p[0] + down * juce::jmin (bottom, l03), p[1] + down * juce::jmin (bottom, l03) };
    return juce::Rectangle<float>::findAreaContainingPoints (corners, 4).expanded (2.0f).getSmallestIntegerContainer();
}

float cardStrength (bool dimmed, float activeGlow)
{
    // An idle card has a strength of 0.55 and a fully active one 1; dimming leaves a quarter of
    // that. A glow of 0.5 gives 0.775, or about 0.19 when dimmed.
    const float glow = juce::jlimit (0.0f, 1.0f, activeGlow);
    return (dimmed ? 0.25f : 1.0f) * (1.0f - (1.0f - glow) * 0.45f);
}

juce::Colour cardTint (juce::Colour accent) { return accent.interpolatedWith (juce::Colour (0xffffddbb), 0.06f); }

using Ahead = CardBodyCache::Next;

// Takes a layer drawn ahead when it was drawn for exactly this key, clock and place: it is then the
// drawing a refresh would make, and comes with its table where one was made. Either way the one drawn
// ahead is spent, and shade is the layer's table from then on.
bool takeAhead (Ahead& next, juce::Image& image, juce::Rectangle<int>& area, ShadeOverlay& shade, const juce::String& key, float clock,
                const std::array<P, 8>& corners)
{
    // Floats are compared for exact equality, which works because the clock was stepped ahead in
    // the same way as the tick steps it. Any difference means a new drawing.
    const bool fits = next.ready && next.key == key && next.animClock == clock && next.corners == corners;
    if (fits)
    {
        // Swapped, not copied: the image that was on show goes to the ahead slot, where its memory
        // serves the next drawing.
        std::swap (image, next.image);
        std::swap (shade, next.shade);
        area = next.area;
    }
    else
        shade.forget();
    next.shade.forget();
    next.ready = false;
    return fits;
}

bool markAhead (Ahead& next, const juce::String& key, float clock, const std::array<P, 8>& corners)
{
    // Called once the image has been drawn or swapped in. It drops the slot's table, so a table
    // that belongs to the new image must be put in place after this call.
    next.key = key;
    next.animClock = clock;
    next.corners = corners;
    next.ready = true;
    // Made for what the image held before, if anything.
    next.shade.forget();
    return true;
}

// A cache key's text in one go: each juce::String of a float builds a stream of its own, which the keys,
// made for every card on every tick, paid for many times over.
template <typename... Args>
juce::String keyText (const char* format, Args... args)
{
    char text[160];
    const int n = std::snprintf (text, sizeof (text), format, args...);
    // snprintf returns the length it wanted, which can exceed the buffer, or a negative number on
    // failure. The limit keeps the read within the 159 characters that fit.
    return juce::String (text, (size_t) juce::jlimit (0, (int) sizeof (text) - 1, n));
}

juce::String labelKey (int engine, int slot, float k, juce::Colour accent, float scale)
{
    // Hover is left out since the labels do not use it. Position and clock are left out too, as
    // labelsStillFit judges them with some tolerance.
    return keyText ("%d|%d|%.6f|%x|%.3f", engine, slot, (double) k, (unsigned) accent.getARGB(), (double) scale);
}

// Kept corners carried along by a card's slide from where they were drawn to bounds.
std::array<P, 8> slidCorners (std::array<P, 8> corners, juce::Point<int> drawnAt, juce::Rectangle<int> bounds)
{
    const auto shift = (bounds.getPosition() - drawnAt).toFloat();
    for (auto& c : corners)
        c += shift;
    return corners;
}

// A kept layer moves along with its card only by whole pixels of the target, so that it lands on the
// very pixels a new drawing would.
bool slidByWholePixels (juce::Point<int> drawnAt, juce::Rectangle<int> bounds, float scale)
{
    // At a scale of 1.5 a slide of 2 units is 3 pixels and the layer can move along; a slide of 1
    // unit is 1.5 pixels and it must be drawn again.
    const auto shift = (bounds.getPosition() - drawnAt).toFloat() * scale;
    return shift.x == std::round (shift.x) && shift.y == std::round (shift.y);
}

// The most a slab's hover may have drifted while it stands: its glows change by about a level.
constexpr float slabHoverDrift = 0.04f;

bool slabStands (const CardBodyCache& body, juce::Rectangle<int> bounds, const CardLook& look, const std::array<P, 8>& corners)
{
    // Three tests: the hover has hardly changed, the slide lands on whole pixels, and the slid
    // corners and clock still fit. The key is compared separately by placeCard, after this cheaper
    // check.
    return std::abs (look.hover - body.hover) <= slabHoverDrift && slidByWholePixels (body.origin, bounds, juce::jmax (0.25f, look.pixelScale))
           && cardBodyStillFits (slidCorners (body.corners, body.origin, bounds), body.animClock, corners, look.animClock);
}

// Labels keep their drawing until the face has moved by most of a pixel or half a clock unit: their
// glow and brightness pulse over some 12 s, by a level or two in half a unit.
bool labelsStillFit (const CardBodyCache& body, juce::Rectangle<int> bounds, const std::array<P, 8>& corners, float clock)
{
    return cardBodyStillFits (slidCorners (body.labelCorners, body.labelOrigin, bounds), body.labelClock, corners, clock);
}

void drawLabelLayer (juce::Image& image, juce::Rectangle<int>& area, const main_page::CardProjection& pr, juce::Colour accent, float k,
                     float hover, float time, float tilt, int engine, int slot, TextMasks& masks, float pixelScale,
                     const LabelFonts* fonts = nullptr)
{
    // Draws everything but the shine into a kept image and reports the area it covers. The masks
    // get the scale as given, while the layer itself uses at least 0.25.
    area = labelBand (pr);
    auto lg = keptLayer (image, area, juce::jmax (0.25f, pixelScale));
    const Ctx inLayer { *lg, pr, accent, cardTint (accent), k, hover, time, tilt };
    paintLabels (inLayer, engine, slot, false, masks, pixelScale, LabelParts::kept, fonts);
}

void paintCachedLabels (juce::Graphics& g, const Ctx& c, int engine, juce::Rectangle<int> bounds, int slot, TextMasks& masks,
                        const CardLook& look, CardBodyCache& body)
{
    const float scale = juce::jmax (0.25f, look.pixelScale);
    const auto key = labelKey (engine, slot, c.k, c.j, scale);

    // orderLabels makes the same tests to tell whether a new layer is due, so a condition added
    // here belongs there as well.
    if (key != body.labelKey || ! body.labels.isValid() || ! slidByWholePixels (body.labelOrigin, bounds, scale)
        || ! labelsStillFit (body, bounds, c.pr.p, look.animClock))
    {
        // A layer made ahead is used when it matches exactly; otherwise the labels are drawn now.
        // In both cases the fields below then describe the image on show.
        if (! takeAhead (body.nextLabels, body.labels, body.labelArea, body.labelShade, key, look.animClock, c.pr.p))
            drawLabelLayer (body.labels, body.labelArea, c.pr, c.j, c.k, c.hov, c.time, c.tilt, engine, slot, masks, look.pixelScale);
        body.labelKey = key;
        body.labelClock = look.animClock;
        body.labelCorners = c.pr.p;
        body.labelOrigin = bounds.getPosition();
    }
    // The kept area is shifted by the card's slide since the drawing, which the test above has
    // limited to whole pixels.
    drawKeptLayer (g, body.labels, body.labelArea + (bounds.getPosition() - body.labelOrigin), scale, false, &body.labelShade);
}

// Where the card stands and its exact hover are left out: a slab drawn elsewhere or at a slightly
// other hover stands while its corners fit (the left shadow only shows past a hover of 0.05).
juce::String bodyKey (int engine, juce::Rectangle<int> bounds, bool dimmed, juce::Colour accent, const CardLook& look)
{
    return keyText ("%d|%dx%d|%s|%.6f|%.6f|%s|%x|%.3f", engine, bounds.getWidth(), bounds.getHeight(), look.hover > 0.05f ? "h" : "",
                    (double) look.tilt, (double) look.activeGlow, dimmed ? "d" : "", (unsigned) accent.getARGB(),
                    (double) juce::jmax (0.25f, look.pixelScale));
}

// bodyKey, made again only when what it is made from changes.
const juce::String& bodyKeyFor (const CardBodyCache& body, int engine, juce::Rectangle<int> bounds, bool dimmed, juce::Colour accent,
                                const CardLook& look)
{
    // Stored through a const cache, as it only remembers a text that could be made again at any
    // time. Floats are compared in full, which is finer than the digits in the key: at worst the
    // same text is made twice.
    auto& made = body.keyMade;
    const bool hovered = look.hover > 0.05f;
    const float scale = juce::jmax (0.25f, look.pixelScale);
    if (made.engine != engine || made.width != bounds.getWidth() || made.height != bounds.getHeight() || made.hovered != hovered
        || made.dimmed != dimmed || made.tilt != look.tilt || made.glow != look.activeGlow || made.scale != scale
        || made.accent != accent.getARGB() || made.key.isEmpty())
        made = { engine, bounds.getWidth(), bounds.getHeight(), hovered, dimmed, look.tilt, look.activeGlow, scale, accent.getARGB(),
                 bodyKey (engine, bounds, dimmed, accent, look) };
    return made.key;
}

// Draws a slab into a kept image: the one on show, or one made ready for a later tick.
void drawSlab (juce::Image& image, juce::Rectangle<int>& area, const main_page::CardProjection& pr, juce::Colour accent, float k,
               float hover, float time, float tilt, float scale, card_face::Layer& face)
{
    const auto reach = juce::Rectangle<float>::findAreaContainingPoints (pr.p.data(), (int) pr.p.size());
    // The 24 units leave room for what is drawn outside the corners, chiefly the shadow bands,
    // which reach 17 units out.
    area = reach.expanded (24.0f).getSmallestIntegerContainer();
    auto bg = keptLayer (image, area, scale);
    const Ctx inBody { *bg, pr, accent, cardTint (accent), k, hover, time, tilt };
    paintBody (inBody, false, makeRoundedQuad (pr.p[0], pr.p[1], pr.p[2], pr.p[3], 5.0f), {}, &face);
}

// What the face's fills depend on apart from where its corners stand, its hover and the clock.
juce::String faceFillsKey (int engine, float k, juce::Colour accent, const CardLook& look)
{
    // Unlike bodyKey it leaves out the card's size and whether it is hovered, because those are
    // what changes while the fills are being carried along.
    return keyText ("%d|%.6f|%x|%.3f|%.6f|%.3f", engine, (double) k, (unsigned) accent.getARGB(), (double) look.tilt,
                    (double) juce::jmax (0.25f, look.pixelScale));
}

// Kept fills are carried onto a face whose hover is within this of theirs, whose clock is within a
// unit and whose edges are within 8 % of their length: the glows and side light then differ by a few
// levels, and the gradients' lines tilt by a pixel or two.
constexpr float faceFillsHoverReach = 0.15f;

float faceFillsEdgeRatio (const main_page::CardProjection& pr, const std::array<P, 4>& kept, int a, int b)
{
    const float now = pr.p[(size_t) a].getDistanceFrom (pr.p[(size_t) b]), then = kept[(size_t) a].getDistanceFrom (kept[(size_t) b]);
    // A kept edge of no length gives 0, which is too far from 1 to fit, so new fills are drawn
    // instead of dividing by zero.
    return then > 0.0f ? now / then : 0.0f;
}

bool faceFillsFit (const CardBodyCache& body, const juce::String& key, const main_page::CardProjection& pr, float hover, float clock)
{
    // Only the top and left edges are measured, matching the three corners by which the fills are
    // carried. A top edge kept at 200 still fits at 214, a ratio of 1.07, but not at 217.
    auto near = [] (float ratio) { return std::abs (ratio - 1.0f) <= 0.08f; };
    return body.faceFills.isValid() && body.faceFillsKey == key && std::abs (hover - body.faceFillsHover) <= faceFillsHoverReach
           && std::abs (clock - body.faceFillsClock) <= 1.0f && near (faceFillsEdgeRatio (pr, body.faceFillsCorners, 0, 1))
           && near (faceFillsEdgeRatio (pr, body.faceFillsCorners, 0, 3));
}

// Draws a slab while its card's hover or size eases: its face's fills come from a kept drawing carried
// onto the face (drawn anew, a little ahead in the way the hover goes, once they no longer fit);
// everything with an edge is drawn exactly.
void drawSlabInMotion (CardBodyCache& body, juce::Rectangle<int> bounds, const main_page::CardProjection& pr, juce::Colour accent,
                       float k, const CardLook& look, const juce::String& fillsKey, float scale)
{
    const float hover = look.hover, time = look.animClock, tilt = look.tilt;
    if (pr.front && ! faceFillsFit (body, fillsKey, pr, hover, time))
    {
        // body.hover still holds the hover of the slab on show, so the comparison gives the
        // direction of the easing; the caller updates it only after this returns.
        const float ahead = hover > body.hover ? 1.0f : hover < body.hover ? -1.0f : 0.0f;
        // Drawing ahead makes the fills last longer. With the hover rising through 0.40 they are
        // drawn for 0.52 and stay within reach until 0.67, instead of 0.55.
        const float fillsHover = juce::jlimit (0.0f, 1.0f, hover + 0.8f * faceFillsHoverReach * ahead);
        const auto at = main_page::projectCard (bounds, time, fillsHover, tilt);
        body.faceFillsArea = juce::Rectangle<float> (at.minX, at.minY, at.faceW, at.faceH).getSmallestIntegerContainer().expanded (3);
        auto fg = keptLayer (body.faceFills, body.faceFillsArea, scale);
        const Ctx inFills { *fg, at, accent, cardTint (accent), k, fillsHover, time, tilt };
        // No face path is needed: the fills alone are drawn unclipped, and the real face clips
        // them later.
        paintFaceShading (inFills, {}, {}, true);
        body.faceFillsKey = fillsKey;
        body.faceFillsHover = fillsHover;
        body.faceFillsClock = time;
        body.faceFillsCorners = { at.p[0], at.p[1], at.p[2], at.p[3] };
    }

    const auto reach = juce::Rectangle<float>::findAreaContainingPoints (pr.p.data(), (int) pr.p.size());
    body.area = reach.expanded (24.0f).getSmallestIntegerContainer();
    auto bg = keptLayer (body.image, body.area, scale);
    const Ctx inBody { *bg, pr, accent, cardTint (accent), k, hover, time, tilt };
    const auto& from = body.faceFillsCorners;
    // Three corner pairs fix the transform that carries the kept face onto the present one; the
    // fourth corner follows from them, so a small difference in perspective there is accepted.
    const auto onto = juce::AffineTransform::fromTargetPoints (from[0], pr.p[0], from[1], pr.p[1], from[3], pr.p[3]);
    const auto fillsArea = body.faceFillsArea;
    const auto& fills = body.faceFills;
    // Sides, shadows and lines are drawn for the exact corners; just the gradients come from the
    // callback. When the front is hidden paintBody never calls it, so old fills do no harm.
    paintBody (inBody, false, makeRoundedQuad (pr.p[0], pr.p[1], pr.p[2], pr.p[3], 5.0f), [&] (juce::Graphics& g)
               {
                   // The fills change by a level a pixel at most: the nearest pixel does as well as a blend.
                   const auto kept = fills.getClippedImage (layerPixelsOf (fillsArea, scale).withZeroOrigin());
                   const auto carry = layerToDesign (fillsArea, scale).followedBy (onto);
                   if (ShadeOverlay::blendTransformed (g, kept, carry))
                       return;
                   g.setOpacity (1.0f);
                   g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
                   g.drawImageTransformed (kept, carry);
               },
               &body.face);
}

void paintCachedBody (juce::Graphics& g, const Ctx& c, int engine, juce::Rectangle<int> bounds, const juce::String& key, bool refresh,
                      const CardLook& look, CardBodyCache& body)
{
    // Shows the slab, first making it anew if placeCard said so. Without a refresh the image, its
    // key and its corners are left as they are.
    const float scale = juce::jmax (0.25f, look.pixelScale);
    if (refresh)
    {
        // Easing hover or size (and nothing else about the card) puts it in motion.
        const auto fillsKey = faceFillsKey (engine, c.k, c.j, look);
        // The same fills key with another hover or size means the card is easing. Without a valid
        // image there is no slab on show to ease from.
        const bool inMotion = body.image.isValid() && fillsKey == body.fillsKey
                              && (look.hover != body.hover || bounds.getWidth() != body.width || bounds.getHeight() != body.height);
        // A slab made ahead wins over both ways of drawing; if it does not match, takeAhead has
        // also dropped the old table, which no longer describes the image.
        if (! takeAhead (body.next, body.image, body.area, body.slabShade, key, look.animClock, c.pr.p))
        {
            if (inMotion)
                drawSlabInMotion (body, bounds, c.pr, c.j, c.k, look, fillsKey, scale);
            else
                drawSlab (body.image, body.area, c.pr, c.j, c.k, c.hov, c.time, c.tilt, scale, body.face);
        }
        // Recorded after the drawing, because drawSlabInMotion reads the previous hover to see
        // which way it is going.
        body.fillsKey = fillsKey;
        body.width = bounds.getWidth();
        body.height = bounds.getHeight();

        body.key = key;
        body.animClock = look.animClock;
        body.corners = c.pr.p;
        body.origin = bounds.getPosition();
        body.hover = look.hover;
        // The image has changed, so keptSlabInk has to measure its visible part again.
        body.slabInkKnown = false;
    }

    drawKeptLayer (g, body.image, body.area + (bounds.getPosition() - body.origin), scale, look.ontoClearLayer, &body.slabShade);
}

} // namespace

CardPlacement placeCard (int engine, juce::Rectangle<int> bounds, bool dimmed, juce::Colour accent, const CardLook& look,
                         const CardBodyCache* body)
{
    // Decides where the card stands this frame. With no cache, or a flat card, the projection is
    // simply that of the current look.
    CardPlacement placed;
    placed.projection = main_page::projectCard (bounds, look.animClock, look.hover, look.tilt);
    if (body == nullptr || look.tilt < 0.05f)
        return placed;

    // A kept slab stands until the card has moved by most of a pixel: meanwhile the whole card (its
    // screen, scanlines and labels too) is drawn where the slab was, so nothing slips against it.
    if (body->image.isValid() && slabStands (*body, bounds, look, placed.projection.p)
        && bodyKeyFor (*body, engine, bounds, dimmed, accent, look) == body->key)
    {
        // Projects with the slab's own clock and hover but at the current bounds, so the comet,
        // screen and labels line up with the image that will be shown there.
        placed.projection = main_page::projectCard (bounds, body->animClock, body->hover, look.tilt);
        placed.slabRedrawn = false;
    }
    return placed;
}

juce::Rectangle<int> screenAreaOf (const main_page::CardProjection& pr)
{
    // Cut to whole units by dropping fractions, so the area can be up to a unit smaller than the
    // face.
    return { (int) pr.minX, (int) pr.minY, (int) pr.faceW, (int) pr.faceH };
}

bool drawSlabAhead (int engine, juce::Rectangle<int> bounds, bool dimmed, juce::Colour accent, const CardLook& look,
                    CardBodyCache& body, float clockStep, int ticksAhead)
{
    // Looks for the next tick on which the kept slab will no longer fit and draws the slab for it
    // now, at most one per call. It declines while an earlier one is waiting or there is no slab
    // to replace.
    if (body.next.ready || ! body.image.isValid() || look.tilt < 0.05f)
        return false;
    const auto key = bodyKey (engine, bounds, dimmed, accent, look);
    // Something else about the card has changed, so it is due for a new slab at once and a drawing
    // for a later tick would not match.
    if (key != body.key)
        return false;

    // The clock steps as the tick advances it, so that the refresh finds the very same clock.
    float clock = look.animClock;
    for (int i = 0; i < ticksAhead; ++i)
    {
        clock += clockStep;
        const auto pr = main_page::projectCard (bounds, clock, look.hover, look.tilt);
        // With a step of 0.125, a slab drawn at clock 10 and a present clock of 10.25, the tick at
        // 10.375 may still fit, but 10.5 is half a unit away and gets the new slab.
        if (cardBodyStillFits (slidCorners (body.corners, body.origin, bounds), body.animClock, pr.p, clock))
            continue;

        drawSlab (body.next.image, body.next.area, pr, accent, cardStrength (dimmed, look.activeGlow), look.hover, clock, look.tilt,
                  juce::jmax (0.25f, look.pixelScale), body.face);
        return markAhead (body.next, key, clock, pr.p);
    }
    return false;
}

namespace
{
SlabOrder makeOrder (int slot, int engine, juce::Rectangle<int> bounds, bool dimmed, juce::Colour accent, const CardLook& look,
                     const juce::String& key, const main_page::CardProjection& face, bool labels)
{
    // Copies everything a drawing needs, so the order can be carried out later without looking at
    // the card or its cache.
    SlabOrder order;
    order.slot = slot;
    order.engine = engine;
    order.bounds = bounds;
    order.dimmed = dimmed;
    order.accent = accent;
    order.look = look;
    order.key = key;
    order.labels = labels;
    order.face = face;
    return order;
}
} // namespace

bool orderSlab (int engine, juce::Rectangle<int> bounds, int slot, bool dimmed, juce::Colour accent, const CardLook& look,
                const CardBodyCache& body, SlabOrder& order)
{
    // Fills in an order when the slab has to be redrawn for this very look. The first slab of a
    // card and flat cards are left to paintEngineCard.
    if (! body.image.isValid() || look.tilt < 0.05f)
        return false;
    const auto placed = placeCard (engine, bounds, dimmed, accent, look, &body);
    if (! placed.slabRedrawn)
        return false;
    order = makeOrder (slot, engine, bounds, dimmed, accent, look, bodyKey (engine, bounds, dimmed, accent, look), placed.projection, false);
    return true;
}

void drawOrderedSlab (const SlabOrder& order, juce::Image& image, juce::Rectangle<int>& area, card_face::Layer& face)
{
    // Reads nothing but the order and writes only to the image, area and layer passed in, so the
    // cache stays as it is until giveAhead hands the result over.
    const auto& look = order.look;
    drawSlab (image, area, order.face, order.accent, cardStrength (order.dimmed, look.activeGlow), look.hover, look.animClock, look.tilt,
              juce::jmax (0.25f, look.pixelScale), face);
}

bool orderLabels (int engine, juce::Rectangle<int> bounds, int slot, bool dimmed, juce::Colour accent, const CardLook& look,
                  const CardBodyCache& body, SlabOrder& order)
{
    // The flipped side and a glitching title are not kept as layers, so there is nothing to order
    // for them.
    if (! body.image.isValid() || look.tilt < 0.05f || look.flipped || labelsMoving (engine, look.animClock))
        return false;
    // Uses the kept slab's place when it stands, as paintEngineCard will; with other corners
    // takeAhead would turn the finished layer down.
    const auto placed = placeCard (engine, bounds, dimmed, accent, look, &body);
    const float k = cardStrength (dimmed, look.activeGlow), scale = juce::jmax (0.25f, look.pixelScale);
    const auto key = labelKey (engine, slot, k, accent, scale);
    if (key == body.labelKey && body.labels.isValid() && slidByWholePixels (body.labelOrigin, bounds, scale)
        && labelsStillFit (body, bounds, placed.projection.p, look.animClock))
        return false;
    order = makeOrder (slot, engine, bounds, dimmed, accent, look, key, placed.projection, true);
    // Fonts of the order's own, sharing nothing with the theme's.
    auto own = [] (const juce::Font& f) { return juce::Font (f.getHeight(), f.getStyleFlags()); };
    const auto theme = themeLabelFonts();
    order.fonts = { own (theme.slot), own (theme.title), own (theme.subtitle) };
    return true;
}

bool drawOrdered (const SlabOrder& order, juce::Image& image, juce::Rectangle<int>& area, card_face::Layer& face, TextMasks& masks)
{
    // A slab holds no text, so it is complete at once; a label layer may lack masks.
    if (! order.labels)
    {
        drawOrderedSlab (order, image, area, face);
        return true;
    }
    const auto& look = order.look;
    drawLabelLayer (image, area, order.face, order.accent, cardStrength (order.dimmed, look.activeGlow), look.hover, look.animClock,
                    look.tilt, order.engine, order.slot, masks, look.pixelScale, &order.fonts);
    // False means that some text was missing and the layer must not be handed over as it is. The
    // missing keys stay listed for copyMissedFrom, after which the order can be drawn again.
    return ! masks.missedAny();
}

bool giveAhead (CardBodyCache& body, const SlabOrder& order, juce::Image& image, juce::Rectangle<int> area, ShadeOverlay* shade)
{
    // Hands a finished drawing to the slot that takeAhead will look in. A slot that is still
    // waiting is not overwritten, and then the caller keeps its image.
    auto& next = order.labels ? body.nextLabels : body.next;
    if (next.ready || ! image.isValid())
        return false;
    // The caller receives the slot's old image in return and can reuse its memory.
    std::swap (next.image, image);
    next.area = area;
    // The clock and corners come from the order, so the image is taken up only by a refresh at
    // exactly that look.
    markAhead (next, order.key, order.look.animClock, order.face.p);
    if (shade != nullptr)
    {
        // Has to follow markAhead, which clears the slot's table.
        std::swap (next.shade, *shade);
        shade->forget();
    }
    return true;
}

void keepAhead (const SlabOrder& order, const juce::Image& image, juce::Rectangle<int> area, ShadeOverlay& shade)
{
    // Covers just the used part of the image from its top left, the same box that drawKeptLayer
    // lays and keptSlabInk asks about.
    shade.keepAhead (image, layerPixelsOf (area, juce::jmax (0.25f, order.look.pixelScale)).withZeroOrigin());
}

bool drawLabelsAhead (int engine, juce::Rectangle<int> bounds, int slot, juce::Colour accent, const CardLook& look,
                      CardBodyCache& body, TextMasks& masks, float clockStep, int ticksAhead)
{
    // Works for cards that are not dimmed: strength and key are made for that case, so a dimmed
    // card fails the comparison with body.key below and gets nothing.
    const float k = cardStrength (false, look.activeGlow), scale = juce::jmax (0.25f, look.pixelScale);
    const auto key = labelKey (engine, slot, k, accent, scale);
    if (body.nextLabels.ready || ! body.labels.isValid() || ! body.image.isValid() || look.tilt < 0.05f || look.flipped
        || key != body.labelKey || bodyKey (engine, bounds, false, accent, look) != body.key)
        return false;

    float clock = look.animClock;
    for (int i = 0; i < ticksAhead; ++i)
    {
        clock += clockStep;
        // Where the face will stand on that tick: on the kept slab, or on the one drawn ahead for it.
        float faceClock = body.animClock;
        // The slab made ahead moves the face to its own clock on that tick. If the kept slab will
        // not fit and none is ready for that tick, the face's place is unknown and the search
        // ends.
        if (body.next.ready && body.next.animClock == clock)
            faceClock = clock;
        else if (! cardBodyStillFits (slidCorners (body.corners, body.origin, bounds), body.animClock,
                                      main_page::projectCard (bounds, clock, look.hover, look.tilt).p, clock))
            return false;

        const auto pr = main_page::projectCard (bounds, faceClock, look.hover, look.tilt);
        // A glitching title is not drawn from a layer on that tick, so it is passed over; the
        // labels are due again afterwards.
        if (labelsMoving (engine, clock))
            continue;
        if (labelsStillFit (body, bounds, pr.p, clock))
        {
            // From this tick on, the face stands on the slab made ahead, while the loop measures
            // against the kept one, so looking further would give wrong places.
            if (faceClock == clock)
                return false;
            continue;
        }

        drawLabelLayer (body.nextLabels.image, body.nextLabels.area, pr, accent, k, look.hover, clock, look.tilt, engine, slot, masks,
                        look.pixelScale);
        return markAhead (body.nextLabels, key, clock, pr.p);
    }
    return false;
}

juce::Rectangle<int> keptSlabInk (CardBodyCache& body, juce::Rectangle<int> bounds, float pixelScale)
{
    // Gives the part of the card the kept slab really marks, in design units at its present place;
    // empty when there is no slab or it has no visible pixel.
    if (! body.image.isValid())
        return {};
    const float scale = juce::jmax (0.25f, pixelScale);
    // Searched once per slab, since going through the pixels is costly; paintCachedBody clears the
    // flag when it replaces the image.
    if (! body.slabInkKnown)
    {
        const auto part = layerPixelsOf (body.area, scale).withZeroOrigin();
        // A slab drawn ahead comes with its table, which found its ink as it was made.
        if (! body.slabShade.keptInkBounds (body.image, part, body.slabInk))
            body.slabInk = visibleBounds (body.image, part);
        body.slabInkKnown = true;
    }
    if (body.slabInk.isEmpty())
        return {};
    // The ink is stored in layer pixels, so the slide is added at each call. The result is rounded
    // outwards and widened by 1 to cover blended edges.
    const auto shift = (bounds.getPosition() - body.origin).toFloat();
    return body.slabInk.toFloat().transformedBy (layerToDesign (body.area, scale).translated (shift))
        .getSmallestIntegerContainer()
        .expanded (1);
}

bool cometShows (int engine, float t)
{
    // The same window in which paintComet draws; paintEngineCard also asks for a visible front and
    // a tilt above 0.5.
    const float pos = cometPosition (engine, t);
    return pos >= 0.0f && pos < 5.0f;
}

void paintEngineCard (juce::Graphics& g, int engine, juce::Rectangle<int> bounds, int slot, bool dimmed, juce::Colour accent,
                      const CardLook& look, const ScreenPainter& paintScreen, TextMasks& masks, CardBodyCache* body)
{
    // Order matters here: the slab, then the comet, the screen with its scanlines, and the labels
    // on top. Without a cache, or for a flat card, everything is drawn directly.
    const float k = cardStrength (dimmed, look.activeGlow);
    const bool flat = look.tilt < 0.05f;
    const auto placed = placeCard (engine, bounds, dimmed, accent, look, body);
    const auto& pr = placed.projection;
    const bool refresh = placed.slabRedrawn;
    // The key is needed only to record a new slab, so its text is not made on frames that reuse
    // the old one.
    const auto key = refresh && body != nullptr && ! flat ? bodyKey (engine, bounds, dimmed, accent, look) : juce::String();
    const Ctx c { g, pr, accent, cardTint (accent), k, look.hover, look.animClock, look.tilt };

    juce::Graphics::ScopedSaveState saved (g);
    if (flat)
    {
        // A flat card is cut to its rounded bounds, as nothing may spill outside them; a tilted
        // one must reach beyond, for its shadows and comet.
        juce::Path rounded;
        rounded.addRoundedRectangle (bounds.toFloat(), 5.0f);
        g.reduceClipRegion (rounded);
    }

    const auto face = makeRoundedQuad (pr.p[0], pr.p[1], pr.p[2], pr.p[3], 5.0f);
    if (body != nullptr && ! flat)
        paintCachedBody (g, c, engine, bounds, key, refresh, look, *body);
    else
        paintBody (c, flat, face);

    // With the front turned out of sight there is no face to carry a comet, a screen or labels.
    if (! pr.front)
        return;
    if (look.tilt > 0.5f)
        paintComet (c, engine);

    {
        card_face::Layer ownLayer;
        card_face::paintOnFace (g, face, faceCorners (pr), body != nullptr ? body->face : ownLayer, [&] (juce::Graphics& fg)
                                {
                                    if (paintScreen)
                                        paintScreen (fg, engine, screenAreaOf (pr), accent);
                                    // Drawn through fg, the context paintOnFace provides, so a new
                                    // Ctx is built around it. The lines come after the screen and
                                    // darken it, and they are drawn even without a screen painter.
                                    paintScanlines ({ fg, pr, c.j, c.t, c.k, c.hov, c.time, c.tilt }, engine);
                                });
    }

    // Kept labels serve the unflipped side between glitches; the other cases change too quickly or
    // look different, and are drawn in full each time.
    if (body != nullptr && ! flat && ! look.flipped && ! labelsMoving (engine, look.animClock))
    {
        paintCachedLabels (g, c, engine, bounds, slot, masks, look, *body);
        // The kept layer holds no shine, so it is added here while it crosses the title; the test
        // spares the transform and clip on the many frames without one.
        if (titleShines (look.animClock, main_page::engineLabelPhase (engine)))
            paintLabels (c, engine, slot, false, masks, look.pixelScale, LabelParts::shine);
    }
    else
        paintLabels (c, engine, slot, look.flipped, masks, look.pixelScale);
}
} // namespace engine_card
