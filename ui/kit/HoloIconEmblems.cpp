/*
 * Draws the animated emblem in the middle of a tile's screen, one branch per icon kind, with the
 * last branch taking ducking and any other number. Nothing is kept between paints: positions,
 * counts and strengths are worked out anew from the Frame's value, time and emblem size, so the
 * same Frame gives the same picture. The small helpers place circles, discs and rays around a
 * centre in the colour set just before, which makes the order of setColour and drawing calls
 * matter. The larger shapes rely on the caller's clip to stay inside the tile.
 */
#include "ui/kit/HoloIconButtonFrame.h"

#include "ui/kit/Theme.h"
#include "dsp/common/MathConstants.h"

#include <cmath>

// The emblems grow busier as the value rises: more rings, more spiral arms, circles that merge.
namespace
{
using maths::pi;

void circle (juce::Graphics& g, float cx, float cy, float radius, float lineWidth)
{
    g.drawEllipse (cx - radius, cy - radius, radius * 2.0f, radius * 2.0f, lineWidth);
}

// Takes a diameter where circle takes a radius; mixing them up doubles or halves the shape.
void disc (juce::Graphics& g, float cx, float cy, float diameter)
{
    g.fillEllipse (cx - diameter / 2.0f, cy - diameter / 2.0f, diameter, diameter);
}

// Angles run clockwise from the right because y grows downwards, so -1.57 points to twelve
// o'clock.
void ray (juce::Graphics& g, float cx, float cy, float angle, float from, float to, float width)
{
    const auto dx = std::cos (angle), dy = std::sin (angle);
    g.drawLine (cx + dx * from, cy + dy * from, cx + dx * to, cy + dy * to, width);
}
} // namespace

// With an orbit of 10 the dot swings 4 px sideways and 10 px up and down; angle 0 puts it right of
// the centre, a quarter turn later it is below.
juce::Point<float> HoloIconButton::mixOrbitDot (float cx, float cy, float orbit, float angle)
{
    return { cx + 0.4f * orbit * std::cos (angle), cy + orbit * std::sin (angle) };
}

void HoloIconButton::paintEmblem (juce::Graphics& g, const Frame& f) const
{
    const auto v = f.v, t = f.t, o = f.size, cx = f.cx, cy = f.cy;

    switch (f.kind)
    {
        case time:
        {
            // The count is truncated: none below v = 0.2, two at 0.5, five at 1. Each ring grows
            // from 0.6 to 1.92 times the emblem size as phase runs to 2.2, and its alpha reaches 0
            // there, so the jump back to the small radius isn't seen.
            for (int i = 0; i < (int) (5.0f * v); ++i)
            {
                const auto phase = std::fmod (0.6f * (float) i + 0.6f * t, 2.2f);
                g.setColour (hsl (0.8f, 0.55f + 0.15f * v, (1.0f - phase / 2.2f) * 0.3f * v));
                circle (g, cx, cy, 0.6f * o * (1.0f + phase), 0.7f);
            }
            const auto dialAlpha = 0.45f + 0.5f * v;
            g.setColour (hsl (0.6f, 0.4f + 0.25f * v, dialAlpha));
            circle (g, cx, cy, 0.55f * o, 1.2f + 0.4f * v);
            g.setColour (hsl (0.45f, 0.35f + 0.15f * v, 0.4f * dialAlpha));
            circle (g, cx, cy, 0.49f * o, 0.5f);

            g.setColour (hsl (0.6f, 0.5f + 0.2f * v, dialAlpha));
            for (int i = 0; i < 12; ++i)
            {
                const auto longTick = i % 3 == 0;
                ray (g, cx, cy, (float) i * pi / 6.0f, (longTick ? 0.4f : 0.46f) * o, 0.52f * o,
                     longTick ? 1.0f + 0.3f * v : 0.6f + 0.15f * v);
            }

            // Radians per unit of animation time: 0.2 at v = 0, 3 at v = 1. The short hand turns
            // at 0.35 of that.
            const auto speed = 2.8f * v + 0.2f;
            g.setColour (hsl (0.85f, 0.6f + 0.2f * v, 0.6f + 0.4f * v));
            ray (g, cx, cy, speed * t - 1.57f, 0.0f, 0.4f * o, 1.5f + 0.4f * v);
            ray (g, cx, cy, 0.35f * speed * t - 1.57f, 0.0f, 0.28f * o, 1.2f + 0.3f * v);

            g.setColour (hsl (0.9f, 0.6f + 0.25f * v, 0.5f + 0.45f * v));
            disc (g, cx, cy, 3.0f * v + 4.0f);
            if (v > 0.3f)
            {
                g.setColour (Theme::white.withAlpha (0.2f * v));
                disc (g, cx, cy, 2.0f * v + 3.0f);
            }
            break;
        }
        case feedback:
        {
            const auto start = (2.0f * v + 0.4f) * t;
            // The spiral makes 2 turns at v = 0 and 3.5 at v = 1, where it ends about 2 emblem
            // sizes from the centre. The arms below go from one to four and are drawn last index
            // first, so arm 0, the widest and most opaque, ends up on top.
            const auto winding = (3.0f * v + 4.0f) * pi;
            for (int i = (int) (3.0f * v); i >= 0; --i)
            {
                juce::Path spiral;
                for (float turned = 0.0f; turned <= winding; turned += 0.05f)
                {
                    const auto angle = start + 0.5f * (float) i + turned;
                    const auto radius = 0.06f * o + o * (0.05f + 0.04f * v) * turned;
                    const juce::Point<float> p (cx + radius * std::cos (angle), cy + radius * std::sin (angle));
                    if (turned == 0.0f)
                        spiral.startNewSubPath (p);
                    else
                        spiral.lineTo (p);
                }
                g.setColour (hsl (0.75f, 0.5f + 0.15f * v, (1.0f - 0.25f * (float) i) * (0.3f + 0.65f * v)));
                g.strokePath (spiral, juce::PathStrokeType (0.7f * v + 1.0f - 0.15f * (float) i,
                                                            juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            }
            // Swings by 2v around 5v + 3: a steady 3 px at v = 0, between 6 and 10 px at v = 1.
            // The white core below passes the radius as a diameter and so is half as wide.
            const auto radius = 2.0f * v * std::sin (3.0f * t) + 5.0f * v + 3.0f;
            g.setColour (hsl (0.9f, 0.55f + 0.2f * v, 0.5f + 0.45f * v));
            disc (g, cx, cy, 2.0f * radius);
            if (v > 0.35f)
            {
                g.setColour (Theme::white.withAlpha (0.6f * (v - 0.35f) + 0.2f));
                disc (g, cx, cy, radius);
            }
            break;
        }
        case mix:
        {
            const auto r = o * (0.42f + 0.06f * v);
            // Half the distance between the circles' centres. At v = 0 it is 0.55 of the emblem
            // size against a radius of 0.42, so they stand apart; they touch near v = 0.25 and
            // nearly coincide at v = 1, with 0.08 against 0.48.
            const auto d = (1.0f - 0.85f * v) * 0.55f * o;
            if (v > 0.05f)
            {
                g.setColour (hsl (0.8f, 0.55f, 0.25f * v));
                disc (g, cx, cy, 2.0f * (0.5f + 0.6f * v) * r);
            }
            g.setColour (hsl (0.75f, 0.5f + 0.2f * v, 0.5f + 0.45f * v));
            circle (g, cx - d, cy, r, 1.3f + 0.4f * v);
            g.setColour (hsl (0.75f, 0.5f + 0.2f * v, 0.5f + 0.45f * v, 20.0f));
            circle (g, cx + d, cy, r, 1.3f + 0.4f * v);
            if (v > 0.2f)
            {
                g.setColour (hsl (0.85f, 0.7f, 0.4f + 0.5f * v));
                const auto orbit = (0.5f + 0.45f * v) * r;
                for (int i = 0; i < 4; ++i)
                {
                    const auto angle = (float) i * pi / 2.0f + 1.2f * t;
                    const auto dot = mixOrbitDot (cx, cy, orbit, angle);
                    disc (g, dot.x, dot.y, 3.0f + 1.5f * v);
                }
            }
            if (v > 0.5f)
            {
                g.setColour (Theme::white.withAlpha ((v - 0.5f) * 0.45f));
                disc (g, cx, cy, 4.0f);
            }
            break;
        }
        case saturation:
        {
            const auto shift = -10.0f * v;
            for (int i = 0; i < (int) (7.0f * v); ++i)
            {
                const auto phase = std::fmod (0.4f * (float) i + 0.8f * t, 2.6f);
                const auto radius = 0.2f * o + 0.45f * o * phase;
                juce::Path arcs;
                // JUCE measures these angles clockwise from twelve o'clock, so the two arcs form a
                // left and a right bracket, open at top and bottom. The final true starts a new
                // sub-path; without it a line would join the arcs.
                arcs.addCentredArc (cx, cy, radius, radius, 0.0f, -2.5f, -0.6f, true);
                arcs.addCentredArc (cx, cy, radius, radius, 0.0f, 0.6f, 2.5f, true);
                g.setColour (hsl (0.85f, 0.37f + 0.45f * v, (1.0f - phase / 2.6f) * 0.2f * (0.3f + 0.7f * v), shift));
                g.strokePath (arcs, juce::PathStrokeType (0.8f + 0.4f * v, juce::PathStrokeType::curved,
                                                          juce::PathStrokeType::rounded));
            }
            g.setColour (hsl (0.85f, 0.37f + 0.45f * v, 0.4f + 0.5f * v, shift));
            disc (g, cx, cy, 0.64f * o);
            g.setColour (hsl (0.9f, 0.5f + 0.35f * v, 0.28f + 0.35f * v, shift));
            disc (g, cx, cy, 0.4f * o);
            // The alpha counts from the threshold, so the highlight fades in from nothing instead
            // of popping up. The one at 0.7 does the same.
            if (v > 0.4f)
            {
                g.setColour (juce::Colour (0xe6ffffff).withMultipliedAlpha ((v - 0.4f) * 0.65f));
                disc (g, cx, cy, 0.16f * o + 6.0f * v);
            }
            if (v > 0.7f)
            {
                g.setColour (Theme::white.withAlpha ((v - 0.7f) * 0.55f));
                disc (g, cx, cy, 3.0f);
            }
            break;
        }
        default:
        {
            const juce::Rectangle<float> meter (cx - 0.475f * o, cy - 0.5175f * o, 0.95f * o, 1.15f * o);
            g.setColour (hsl (0.3f, 0.06f, 0.45f));
            g.fillRoundedRectangle (meter, 3.0f);
            g.setColour (hsl (0.5f, 0.5f, 0.12f));
            g.drawRoundedRectangle (meter, 3.0f, 0.4f);

            // The line sinks as the value rises, and segments that start at or below it are lit.
            // For an emblem size of 40 it goes from cy - 18 to cy + 18: all eight are lit at v =
            // 0, the lower four at 0.5 and none at 1.
            const auto level = cy - 0.45f * o + 0.9f * o * v;
            // Eight equal steps share the height left by 3 px of padding at either end, and each
            // step gives up 2 px as a gap.
            const auto segmentH = (1.15f * o - 6.0f) / 8.0f - 2.0f;
            for (int i = 0; i < 8; ++i)
            {
                const juce::Rectangle<float> segment (meter.getX() + 3.0f,
                                                      meter.getY() + 3.0f + (float) i * (segmentH + 2.0f),
                                                      meter.getWidth() - 6.0f, segmentH);
                const auto lit = segment.getY() >= level;
                g.setColour (hsl (0.8f, 0.5f + 0.15f * v, lit ? 0.45f + 0.5f * v : 0.1f));
                g.fillRoundedRectangle (segment, 1.5f);
                if (lit && v > 0.3f)
                {
                    g.setColour (Theme::white.withAlpha (0.1f * v));
                    g.fillRoundedRectangle (segment.withHeight (0.35f * segmentH), 1.5f);
                }
            }

            juce::Path dashes, line;
            line.startNewSubPath (meter.getX(), level);
            line.lineTo (meter.getRight(), level);
            const float pattern[] { 4.0f, 3.0f };
            // The result is the outline of the dashes, 4 px on and 3 px off, so it is filled, not
            // stroked.
            juce::PathStrokeType (1.0f).createDashedStroke (dashes, line, pattern, 2);
            g.setColour (hsl (0.9f, 0.7f, 0.45f + 0.5f * v));
            g.fillPath (dashes);

            juce::Path arrow;
            arrow.addTriangle (cx - 3.5f, level + 7.0f, cx + 3.5f, level + 7.0f, cx, level + 2.0f);
            g.fillPath (arrow);
            break;
        }
    }
}
