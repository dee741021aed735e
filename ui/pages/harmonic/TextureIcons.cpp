/*
 * Draws eight small animated icons from shapes and time alone. drawTextureIcon converts the colour
 * once and hands it to the painter chosen by value; each painter works out its whole picture from
 * t, so nothing is kept between frames and a given t gives the same picture again. Most motion
 * comes from fract of a multiple of t, a phase that runs from 0 to 1 and wraps. The glow is built
 * by laying wide, faint shapes under narrow, brighter ones, so the drawing order within a painter
 * matters.
 */
#include "ui/pages/harmonic/TextureIcons.h"

#include "ui/pages/harmonic/HarmonicPaint.h"

#include <cmath>

using harmonic_paint::displayColour;
using harmonic_paint::fract;
using harmonic_paint::lightened;

namespace
{
// Eases from 0 to 1 with no slope at either end, so motion starts and stops gently: 0.25 gives
// 0.0625 * 2.5 = 0.156. The clamp comes first because the cubic leaves 0..1 outside that range.
float smooth (float x)
{
    x = juce::jlimit (0.0f, 1.0f, x);
    return x * x * (3.0f - 2.0f * x);
}

// Width w1 at 0.16 f, w2 at 0.38 f, then w3 in the colour lightened by k at f.
void tripleStroke (juce::Graphics& g, const juce::Path& path, juce::Colour c, float w1, float w2, float w3, float f, float k)
{
    // Widest first, so that each narrower stroke lands on top. The factors multiply the alpha c
    // already has, so a translucent colour stays translucent.
    g.setColour (c.withMultipliedAlpha (0.16f * f));
    g.strokePath (path, juce::PathStrokeType (w1, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (c.withMultipliedAlpha (0.38f * f));
    g.strokePath (path, juce::PathStrokeType (w2, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (lightened (c, k).withMultipliedAlpha (juce::jlimit (0.0f, 1.0f, f)));
    g.strokePath (path, juce::PathStrokeType (w3, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void disc (juce::Graphics& g, float x, float y, float radius, juce::Colour c)
{
    g.setColour (c);
    g.fillEllipse (x - radius, y - radius, 2.0f * radius, 2.0f * radius);
}

// Four rows of dashes stream to the right along waves that stand still; each row has its own
// speed, width and strength.
void solarWind (juce::Graphics& g, float cx, float cy, float s, juce::Colour C, double t)
{
    const float u = 0.88f * s;
    const float speeds[] { 1.0f, 1.62f, 0.7f, 1.18f }, widths[] { 1.5f, 1.85f, 1.5f, 1.15f }, alphas[] { 0.85f, 1.0f, 0.85f, 0.6f };
    for (int k = 0; k < 4; ++k)
    {
        const float base = cy + (4.4f * (float) k - 6.5f) * u;
        // xr is measured from the icon's centre, and both ends of a dash are looked up here, so a
        // dash rises and falls as it travels.
        auto yAt = [&] (float xr) { return base + 1.5f * u * std::sin (xr / (7.0f * u) + 0.9f * (float) k); };
        // Dashes repeat every 7 u, 4 u of line and 3 u of gap. Wrapping the offset at that same 7
        // u puts each dash where its neighbour was, so the stream never jumps.
        const float offset = std::fmod (speeds[k] * (float) t * 5.5f * u, 7.0f * u);
        // Begins one period left of the visible edge, so a dash can slide in from outside.
        for (float start = -11.0f * u - 7.0f * u + offset; start < 11.0f * u; start += 7.0f * u)
        {
            const float a = juce::jmax (start, -11.0f * u), b = juce::jmin (start + 4.0f * u, 11.0f * u);
            // A dash wholly outside clips to nothing: with no offset the first runs from -18 u to
            // -14 u, giving a = -11 u and b = -14 u.
            if (b <= a)
                continue;
            const juce::Line<float> dash (cx + a, yAt (a), cx + b, yAt (b));
            g.setColour (C.withMultipliedAlpha (0.16f * alphas[k]));
            g.drawLine (dash, 2.9f * widths[k]);
            g.setColour (C.withMultipliedAlpha (0.38f * alphas[k]));
            g.drawLine (dash, 1.9f * widths[k]);
            g.setColour (lightened (C, 1.2f).withMultipliedAlpha (alphas[k]));
            g.drawLine (dash, 1.0f);
        }
    }
}

// Twelve squares at fixed, uneven places flicker, each with its own brightness.
void deadSignal (juce::Graphics& g, float cx, float cy, float s, juce::Colour C, double t)
{
    const float u = 0.85f * s, p = 1.7f * u;
    const float X[] { -7.2f, -2.2f, 3.8f, 7.8f, -8.2f, -3.2f, 1.8f, 6.8f, -6.2f, -1.2f, 3.8f, 7.8f };
    const float Y[] { -6.2f, -7.2f, -5.2f, -6.7f, -0.2f, -1.2f, 0.3f, -0.7f, 4.8f, 5.8f, 4.8f, 6.3f };
    // The cast holds the pattern still between steps, 11 to each unit of t: t = 0.5 gives 5 * 31 =
    // 155, and t = 0.6 gives 6 * 31 = 186.
    const int n = (int) (11.0 * t) * 31;
    for (int k = 0; k < 12; ++k)
    {
        // A sine scaled up and cut to its fraction serves as a repeatable random number, so no
        // generator state is needed. The 17 * k gives each square its own seed, and the 0.12 keeps
        // the darkest ones faintly visible.
        const float b = 0.12f + 0.85f * fract (std::sin ((double) (n + 17 * k) * 12.9898) * 43758.547);
        const float x = cx + 1.3f * u * X[k], y = cy + u * Y[k];
        g.setColour (C.withMultipliedAlpha (0.22f * b));
        g.fillRect (x - 0.95f * p, y - 0.95f * p, 1.9f * p, 1.9f * p);
        g.setColour (lightened (C, 1.25f).withMultipliedAlpha (b));
        g.fillRect (x - 0.5f * p, y - 0.5f * p, p, p);
    }
}

void cavern (juce::Graphics& g, float cx, float cy, float s, juce::Colour C, double t)
{
    const float b = cy + 2.2f * s;
    for (int k = 0; k < 3; ++k)
    {
        // The arches are a third of a cycle apart. Strength falls to 0 as q nears 1, so an arch
        // has faded out before it wraps back to the small size.
        const float q = fract ((double) k / 3.0 + 0.17 * t), f = 0.95f * (1.0f - q);
        if (f <= 0.01f)
            continue;
        juce::Path arch;
        arch.startNewSubPath (cx - 7.5f * s, b + 4 * s);
        arch.quadraticTo (cx - 7.5f * s, b - 6 * s, cx, b - 6 * s);
        arch.quadraticTo (cx + 7.5f * s, b - 6 * s, cx + 7.5f * s, b + 4 * s);
        const float scale = 0.5f + 0.85f * q;
        // Scaling about (cx, b), where the discs sit, makes the arch grow outwards from them. At q
        // = 0.5 it has 0.925 of its built size and a strength of 0.475.
        arch.applyTransform (juce::AffineTransform::scale (scale, scale, cx, b));
        tripleStroke (g, arch, C, 3.8f * s, 2.4f * s, 1.3f * s, f, 1.25f);
    }
    disc (g, cx, b, 2.8f * s, C.withMultipliedAlpha (0.3f));
    disc (g, cx, b, 1.5f * s, lightened (C, 1.35f));
}

void hailing (juce::Graphics& g, float cx, float cy, float s, juce::Colour C, double t)
{
    const float q = fract (0.42 * t);
    // Two full flashes per cycle, from 0 to 0.12 and from 0.4 to 0.52, with a dim gap between them
    // and a middling rest after.
    const float bright = q < 0.12f ? 1.0f : q < 0.4f ? 0.35f : q < 0.52f ? 1.0f : 0.55f;
    disc (g, cx, cy, 3.4f * s, C.withMultipliedAlpha (0.3f * bright));
    disc (g, cx, cy, 1.8f * s, C.brighter (0.35f).withMultipliedAlpha (bright));
    for (int k = 0; k < 2; ++k)
    {
        const float r = fract (0.42 * t + 0.35 * k);
        // Fades in up to r = 0.18, holds to 0.55 and is gone by 0.8, ahead of the wrap. At r = 0.7
        // the fade is 1 - 4 * 0.15 = 0.4 and the radius 9.6 s.
        const float fade = r < 0.18f ? r / 0.18f : r <= 0.55f ? 1.0f : juce::jmax (0.0f, 1.0f - 4.0f * (r - 0.55f));
        const float radius = (8.0f * r + 4.0f) * s;
        juce::Path arcs;
        // JUCE measures arc angles clockwise from the top, so this arc is centred on the right and
        // the negated one on the left. Each starts its own sub-path, or a line would join the two.
        arcs.addCentredArc (cx, cy, radius, radius, 0.0f, 0.22f * juce::MathConstants<float>::pi, 0.78f * juce::MathConstants<float>::pi, true);
        arcs.addCentredArc (cx, cy, radius, radius, 0.0f, -0.22f * juce::MathConstants<float>::pi, -0.78f * juce::MathConstants<float>::pi, true);
        tripleStroke (g, arcs, C, 3.6f * s, 2.2f * s, 1.2f * s, fade, 1.2f);
    }
}

void fallout (juce::Graphics& g, float cx, float cy, float s, juce::Colour C, double t)
{
    // The pivot of the dial and needle lies below the centre, at cy + 3.5 s, as the arc spans only
    // the upper part of its circle.
    const float u = 1.1f * s, y = cy - 2.0f * s + 5.0f * u;
    const float toRad = juce::MathConstants<float>::pi / 180.0f;
    juce::Path dial;
    dial.addCentredArc (cx, y, 9.5f * u, 9.5f * u, 0.0f, -52.0f * toRad, 52.0f * toRad, true);
    g.setColour (C.withMultipliedAlpha (0.2f));
    g.strokePath (dial, juce::PathStrokeType (2.6f * u));
    g.setColour (C.withMultipliedAlpha (0.45f));
    g.strokePath (dial, juce::PathStrokeType (1.2f * u));
    const float ticks[] { -38.0f, 0.0f, 38.0f };
    for (int k = 0; k < 3; ++k)
    {
        // The cosine is negated because y grows downwards; an angle of 0 thus points straight up,
        // as it does for the arc and the needle.
        const float a = ticks[k] * toRad, sa = std::sin (a), ca = -std::cos (a);
        g.setColour (C.withMultipliedAlpha (0.9f * (0.3f + 0.55f * (0.5f + 0.5f * (float) std::sin (1.6 * t + 1.3 * k)))));
        g.drawLine (cx + sa * 9.5f * u, y + ca * 9.5f * u, cx + sa * 6.9f * u, y + ca * 6.9f * u, 1.4f * u);
    }
    // Pairs of cycle position and needle angle in degrees. Positions must rise, since they are
    // subtracted to divide by, and the first and last angles must match, or the needle would jump
    // at the wrap.
    const float keys[][2] { { 0.0f, -46.0f }, { 0.38f, 30.0f }, { 0.46f, 22.0f }, { 0.62f, 44.0f }, { 1.0f, -46.0f } };
    const float q = fract (0.14 * t);
    float angle = -46.0f;
    // On a shared boundary two segments match, but both give the same angle. At q = 0.19, halfway
    // through the first segment, the needle is at -46 + 76 * 0.5 = -8 degrees.
    for (int i = 0; i < 4; ++i)
        if (q >= keys[i][0] && q <= keys[i + 1][0])
            angle = keys[i][1] + (keys[i + 1][1] - keys[i][1]) * smooth ((q - keys[i][0]) / (keys[i + 1][0] - keys[i][0]));
    const float a = angle * toRad;
    const juce::Line<float> needle (cx, y, cx + std::sin (a) * 9.0f * u, y - std::cos (a) * 9.0f * u);
    g.setColour (C.withMultipliedAlpha (0.18f));
    g.drawLine (needle, 4.2f * u);
    g.setColour (C.withMultipliedAlpha (0.42f));
    g.drawLine (needle, 2.6f * u);
    g.setColour (lightened (C, 1.3f));
    g.drawLine (needle, 1.4f * u);
    disc (g, cx, y, 3.0f * u, C.withMultipliedAlpha (0.28f));
    disc (g, cx, y, 1.6f * u, lightened (C, 1.35f));
}

void rain (juce::Graphics& g, float cx, float cy, float s, juce::Colour C, double t)
{
    const float offsets[] { -8.0f, -2.8f, 2.8f, 7.5f }, phases[] { 0.0f, 0.4f, 0.67f, 0.22f };
    for (int k = 0; k < 4; ++k)
    {
        const float q = fract (0.85 * t + phases[k]);
        float fade = q < 0.2f ? q / 0.2f : 1.0f - (q - 0.2f) / 0.8f;
        // Cuts the streak off near the top and bottom: full within 5 s of the centre, nothing from
        // 8 s. At q = 0.1 the offset is -7 s, so the earlier fade of 0.5 becomes 0.5 / 3 = 0.17.
        fade *= juce::jlimit (0.0f, 1.0f, (8.0f - std::abs (20.0f * q - 9.0f)) / 3.0f);
        // A streak drifts 7 s to the left while falling 20 s, close to the slant it is drawn with.
        const float xb = cx + (3.0f - 7.0f * q) * s + offsets[k] * s, yq = cy + (20.0f * q - 9.0f) * s;
        const juce::Line<float> streak (xb + s, yq - 2.5f * s, xb - s, yq + 2.5f * s);
        g.setColour (C.withMultipliedAlpha (0.24f * fade));
        g.drawLine (streak, 4.2f * s);
        g.setColour (C.withMultipliedAlpha (0.55f * fade));
        g.drawLine (streak, 2.6f * s);
        g.setColour (lightened (C, 1.5f).withMultipliedAlpha (fade));
        g.drawLine (streak, 1.4f * s);
    }
}

void thunder (juce::Graphics& g, float cx, float cy, float s, juce::Colour C, double t)
{
    const float y7 = cy + 1.5f * s, q = fract (0.125 * t);
    // The end is left out, so touching ranges never both claim a moment.
    auto within = [q] (float a, float b) { return q >= a && q < b; };
    // m lights the cloud's body and f the bolt, both from the same q so that they flash together:
    // a strike at 0.58, a dip at 0.61, a second strike at 0.64. The cloud alone flickers again at
    // 0.88.
    const float m = within (0.58f, 0.61f) ? 1.0f : within (0.61f, 0.64f) ? 0.28f : within (0.64f, 0.69f) ? 0.95f
                  : within (0.69f, 0.72f) ? 0.14f : within (0.88f, 0.91f) ? 0.55f : 0.12f;
    const float f = within (0.58f, 0.61f) ? 1.0f : within (0.61f, 0.64f) ? 0.15f : within (0.64f, 0.70f) ? 1.0f : 0.0f;
    g.setColour (C.brighter (0.3f).withMultipliedAlpha (0.85f * m));
    g.fillEllipse (cx - 8 * s, y7 - 7.7f * s, 16 * s, 8.4f * s);
    juce::Path cloud;
    cloud.startNewSubPath (cx - 8 * s, y7 - 0.6f * s);
    cloud.quadraticTo (cx - 9 * s, y7 - 5 * s, cx - 5 * s, y7 - 5.4f * s);
    cloud.quadraticTo (cx - 4 * s, y7 - 8.8f * s, cx + 0.5f * s, y7 - 8.1f * s);
    cloud.quadraticTo (cx + 5 * s, y7 - 8.7f * s, cx + 6 * s, y7 - 5 * s);
    cloud.quadraticTo (cx + 9.4f * s, y7 - 4.4f * s, cx + 8.4f * s, y7 - 0.6f * s);
    cloud.closeSubPath();
    // The outline keeps full strength throughout; only the ellipse beneath it flashes.
    tripleStroke (g, cloud, C.brighter (0.2f), 3.4f * s, 2.2f * s, 1.2f * s, 1.0f, 1.0f);
    if (f > 0.01f)
    {
        juce::Path bolt;
        bolt.startNewSubPath (cx + 0.8f * s, y7 - 0.4f * s);
        bolt.lineTo (cx - 1.8f * s, y7 + 3.6f * s);
        bolt.lineTo (cx + 0.2f * s, y7 + 3.6f * s);
        bolt.lineTo (cx - 1.0f * s, y7 + 7.3f * s);
        bolt.lineTo (cx + 2.2f * s, y7 + 2.6f * s);
        bolt.lineTo (cx + 0.2f * s, y7 + 2.6f * s);
        bolt.closeSubPath();
        g.setColour (C.withMultipliedAlpha (0.22f * f));
        g.strokePath (bolt, juce::PathStrokeType (4.0f * s));
        g.setColour (C.withMultipliedAlpha (0.45f * f));
        g.strokePath (bolt, juce::PathStrokeType (2.2f * s));
        g.setColour (C.brighter().withMultipliedAlpha (f));
        g.fillPath (bolt);
    }
    for (int k = 0; k < 2; ++k)
    {
        const float phase = fract (0.5 * k + 0.85 * t);
        // The two drops are half a cycle apart. Each brightens over the first 0.3 of its fall and
        // then dims to nothing: a phase of 0.65 gives 1 - 0.35 / 0.7 = 0.5.
        const float fade = phase < 0.3f ? phase / 0.3f : 1.0f - (phase - 0.3f) / 0.7f;
        const float x = cx + (k == 0 ? -5.0f : 5.0f) * s, y = y7 + phase * 6.0f * s;
        g.setColour (C.withMultipliedAlpha (0.55f * 0.5f * fade));
        g.drawLine (x, y, x - 0.6f * s, y + 2.8f * s, 1.0f * s);
    }
}

// A square standing on its corner, with radius the distance from centre to corner. It turns about
// its own centre, so a changing angle spins it in place.
juce::Path diamond (float cx, float cy, float radius, float angle)
{
    juce::Path p;
    p.startNewSubPath (cx, cy - radius);
    p.lineTo (cx + radius, cy);
    p.lineTo (cx, cy + radius);
    p.lineTo (cx - radius, cy);
    p.closeSubPath();
    p.applyTransform (juce::AffineTransform::rotation (angle, cx, cy));
    return p;
}

void artifact (juce::Graphics& g, float cx, float cy, float s, juce::Colour C, double t)
{
    const float angle = (float) (0.1 * t), q = fract (0.156 * t);
    const auto outer = diamond (cx, cy, 8.5f * s, angle);
    // Stays 0 except for q from 0.58 to 0.69, where three short steps each throw the ghost copies
    // a different way.
    float amount = 0.0f;
    juce::Point<float> offset;
    if (q >= 0.58f && q < 0.61f)
        amount = 0.85f, offset = { 2.5f * s, -s };
    else if (q >= 0.61f && q < 0.65f)
        amount = 0.85f, offset = { -2.0f * s, s };
    else if (q >= 0.65f && q < 0.69f)
        amount = 0.6f, offset = { s, 0.0f };
    // The ghosts go to both sides of the outline and are painted before it, so the steady shape
    // stays on top.
    if (amount > 0.0f)
        for (const float sign : { 1.0f, -1.0f })
        {
            juce::Path copy (outer);
            copy.applyTransform (juce::AffineTransform::translation (offset * sign));
            g.setColour (C.withMultipliedAlpha (0.3f * amount));
            g.strokePath (copy, juce::PathStrokeType (2.4f * s));
            g.setColour (C.withMultipliedAlpha (0.8f * amount));
            g.strokePath (copy, juce::PathStrokeType (1.2f * s));
        }
    tripleStroke (g, outer, C, 3.6f * s, 2.3f * s, 1.3f * s, 1.0f, 1.25f);
    g.setColour (C.withMultipliedAlpha (0.6f));
    // Shares the outer diamond's angle, which keeps the sides of the two parallel.
    g.strokePath (diamond (cx, cy, 4.2f * s, angle), juce::PathStrokeType (s));
}
} // namespace

void drawTextureIcon (juce::Graphics& g, int value, float cx, float cy, float scale, juce::Colour colour, double t)
{
    const auto C = displayColour (colour);
    g.setColour (C);
    // The numbers must stay in step with texture_list::iconColour and harmonic_names::textureName,
    // as the list passes the same value to all three.
    switch (value)
    {
        case 1: solarWind (g, cx, cy, scale, C, t); break;
        case 2: deadSignal (g, cx, cy, scale, C, t); break;
        case 3: cavern (g, cx, cy, scale, C, t); break;
        case 4: hailing (g, cx, cy, scale, C, t); break;
        case 5: fallout (g, cx, cy, scale, C, t); break;
        case 6: rain (g, cx, cy, scale, C, t); break;
        case 7: thunder (g, cx, cy, scale, C, t); break;
        case 8: artifact (g, cx, cy, scale, C, t); break;
        default: break;
    }
}
