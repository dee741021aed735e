#pragma once

#include "ui/kit/ThemeFonts.h"

#include <array>
#include <cmath>

// Small helpers the delay page's painters share: design units times the page scale s.
namespace delay_paint
{
using juce::Colours::white, juce::Colours::black;
inline const juce::Colour accent { 0xffff8c3a };

inline juce::Font font (float h, float s, bool bold = false) { return getThemeFont (h * s, bold); }

inline juce::Rectangle<float> scaled (float x, float y, float w, float h, float s) { return { x * s, y * s, w * s, h * s }; }

// 0..1, k radians per second of t.
inline float pulse (float k, float t) { return 0.5f * std::sin (k * t) + 0.5f; }
inline float wrap01 (float x) { return x - std::floor (x); }

inline void text (juce::Graphics& g, const juce::String& s, juce::Rectangle<float> r, juce::Justification j)
{
    g.drawText (s, r.toNearestInt(), j, true);
}

// A path through `count` values: point i at (x0 + width i / (count - 1), yBase - height value i).
inline juce::Path tracePath (const float* values, int count, float x0, float width, float yBase, float height)
{
    juce::Path p;
    p.preallocateSpace (3 * count + 3);
    for (int i = 0; i < count; ++i)
    {
        const juce::Point<float> q (x0 + width * (float) i / (float) (count - 1), yBase - height * values[i]);
        if (i == 0)
            p.startNewSubPath (q);
        else
            p.lineTo (q);
    }
    return p;
}
// Fills, lines and discs in design units.
inline void fillRect (juce::Graphics& g, juce::Colour c, float x, float y, float w, float h, float s)
{
    g.setColour (c);
    g.fillRect (scaled (x, y, w, h, s));
}

inline void line (juce::Graphics& g, juce::Colour c, float x1, float y1, float x2, float y2, float s, float width)
{
    g.setColour (c);
    g.drawLine (x1 * s, y1 * s, x2 * s, y2 * s, width);
}

inline void disc (juce::Graphics& g, juce::Colour c, float cx, float cy, float d, float s)
{
    g.setColour (c);
    g.fillEllipse ((cx - d / 2) * s, (cy - d / 2) * s, d * s, d * s);
}

// Text over a faint outline: drawn four times a pixel off each way in the outline colour at
// `outlineAlpha`, then in place.
inline void outlinedText (juce::Graphics& g, const juce::String& t, juce::Rectangle<float> r, juce::Colour colour,
                          juce::Colour outline, juce::uint8 outlineAlpha, juce::Justification j)
{
    if (r.getWidth() <= 0.0f || r.getHeight() <= 0.0f)
        return;
    const auto area = r.toNearestInt();
    g.setColour (outline.withAlpha (outlineAlpha));
    for (auto o : { juce::Point<int> (-1, 0), { 1, 0 }, { 0, -1 }, { 0, 1 } })
        g.drawText (t, area + o, j, true);
    g.setColour (colour);
    g.drawText (t, area, j, true);
}

// The shades a screen's rim casts inwards: black at the given alpha at each edge fading to nothing
// over the given depth (top, right, left, bottom), clipped to the rounded body.
struct EdgeShade
{
    float depth, alpha;
};
inline void innerShades (juce::Graphics& g, juce::Rectangle<float> body, float corner, EdgeShade top, EdgeShade right,
                         EdgeShade left, EdgeShade bottom)
{
    juce::Graphics::ScopedSaveState state (g);
    juce::Path clip;
    clip.addRoundedRectangle (body, corner);
    g.reduceClipRegion (clip);
    auto shade = [&g] (juce::Point<float> from, juce::Point<float> to, float alpha, juce::Rectangle<float> band)
    {
        g.setGradientFill ({ black.withAlpha (alpha), from, black.withAlpha (0.0f), to, false });
        g.fillRect (band);
    };
    const float x = body.getX(), y = body.getY(), r = body.getRight(), b = body.getBottom();
    shade ({ 0, y }, { 0, y + top.depth }, top.alpha, body.withHeight (top.depth));
    shade ({ r, 0 }, { r - right.depth, 0 }, right.alpha, body.withLeft (r - right.depth));
    shade ({ x, 0 }, { x + left.depth, 0 }, left.alpha, body.withWidth (left.depth));
    shade ({ 0, b }, { 0, b - bottom.depth }, bottom.alpha, body.withTop (b - bottom.depth));
}

// The page's glow ring at pulse p (0..1): three rounded strokes along its edge, which reach at most 9
// units in along the sides and 19 at the corners. Each is filled strip by strip along the edge, under
// a clip of a few rectangles, rather than under whatever clip the frame has over the whole page. The
// strips along the top and bottom reach past the rounded corners of the screen the ring is drawn in
// (`fullFrom` rows from the edge): a clip's bounds then end on the right where the whole page's do, and
// a stroke running through a clip's last column would lose a level there. Only at a pixel scale of 1:
// elsewhere two strips can share the device row their edge falls in.
inline juce::RectangleList<int> glowRingStrips (int width, int height, float s, int fullFrom)
{
    const int side = (int) std::ceil (9.0f * s) + 2, end = juce::jmax ((int) std::ceil (19.0f * s) + 2, fullFrom + 1);
    juce::RectangleList<int> strips;
    strips.add ({ 0, 0, width, end });
    strips.add ({ 0, height - end, width, end });
    strips.add ({ 0, end, side, juce::jmax (0, height - 2 * end) });
    strips.add ({ width - side, end, side, juce::jmax (0, height - 2 * end) });
    return strips;
}

inline void glowRing (juce::Graphics& g, juce::Rectangle<int> pageBounds, float s, float p, int fullFrom)
{
    const auto page = pageBounds.toFloat();
    const float pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const bool inStrips = std::abs (pixelScale - 1.0f) < 0.001f;
    const auto strips = glowRingStrips (pageBounds.getWidth(), pageBounds.getHeight(), s, fullFrom);
    auto stroke = [&] (juce::Colour c, juce::Rectangle<float> r, float corner, float thickness)
    {
        juce::Path outline, outlineStroke;
        outline.addRoundedRectangle (r, corner);
        juce::PathStrokeType (thickness).createStrokedPath (outlineStroke, outline, {}, pixelScale);
        g.setColour (c);
        if (! inStrips)
        {
            g.fillPath (outlineStroke);
            return;
        }
        for (const auto& strip : strips)
            if (g.clipRegionIntersects (strip))
            {
                juce::Graphics::ScopedSaveState state (g);
                g.reduceClipRegion (strip);
                g.fillPath (outlineStroke);
            }
    };
    stroke (accent.withAlpha (0.02f * p), page.expanded (4 * s), 22 * s, (10 * p + 16) * s);
    stroke (accent.withAlpha (0.06f * p + 0.04f), page.expanded (1 * s), 19 * s, (6 * p + 6) * s);
    stroke (accent.withAlpha (0.35f * p + 0.12f), page.reduced (1 * s), 18 * s, 0.8f * p + 1.2f);
}

// A bar of 20 segments, `lit` of them lit, with a bright band at phase q (0..1) running along it.
// Lit segment alpha: litBase + litLevel + litBand e, e the band's closeness; its top 0.4 gets white
// at topBase + topBand e.
struct SegmentBarLook
{
    float litLevel, litBase, litBand, topBase, topBand, unlitAlpha;
};
inline void segmentBar (juce::Graphics& g, const std::array<juce::Rectangle<float>, 20>& segments, int lit, float q,
                        const SegmentBarLook& look)
{
    for (int i = 0; i < 20; ++i)
    {
        const auto& seg = segments[(size_t) i];
        if (i < lit)
        {
            float d = std::abs ((float) i / 20.0f - q);
            if (d > 0.5f)
                d = 1 - d;
            const float e = std::exp (-5 * d);
            g.setColour (accent.withAlpha (look.litLevel + look.litBase + look.litBand * e));
            g.fillRect (seg);
            g.setColour (white.withAlpha (look.topBand * e + look.topBase));
            g.fillRect (seg.withHeight (seg.getHeight() * 0.4f));
            if (e > 0.3f)
            {
                g.setColour (white.withAlpha ((e - 0.3f) * 0.5f));
                g.fillRect (seg);
            }
        }
        else
        {
            g.setColour (white.withAlpha (look.unlitAlpha));
            g.fillRect (seg);
        }
    }
}
} // namespace delay_paint
