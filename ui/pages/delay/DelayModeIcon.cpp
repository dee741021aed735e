/*
 * Draws the animated icon of each delay mode from plain shapes, with no images and no state: the
 * same time gives the same picture. drawDelayModeIcon checks its input, packs the target, centre,
 * scale, opacity and colour into a Pen, and hands that to one of four drawing functions. These
 * work in icon units around the centre, and the Pen converts to pixels. A colour set with use()
 * holds for the shapes after it until the next use(), so the order of calls matters. Meter level
 * and bar height are separate functions that depend only on their arguments.
 */
#include "ui/pages/delay/DelayModeIcon.h"

#include "ui/kit/ThemeFonts.h"

#include <cmath>

namespace
{
struct ModeInfo
{
    const char* name;
    juce::uint32 colour;
};
constexpr ModeInfo modes[4] { { "DIGITAL", 0xff30aaff }, { "ANALOG", 0xffffd24a }, { "TAPE", 0xffff7ab0 }, { "REVERSE", 0xffc98bff } };

// Out-of-range modes are clamped, so -1 gives the first entry and 9 the last.
const ModeInfo& modeInfo (int mode) { return modes[juce::jlimit (0, 3, mode)]; }

// Lengths are icon units times k; alphas are times the opacity, clamped.
struct Pen
{
    // A reference, so a Pen must not outlive the paint call that made it.
    juce::Graphics& g;
    juce::Point<float> c;
    float k, a;
    juce::Colour colour;

    float X (float x) const { return c.x + x * k; }
    float Y (float y) const { return c.y + y * k; }
    juce::Rectangle<float> r (float x, float y, float w, float h) const { return { X (x), Y (y), w * k, h * k }; }
    void use (float alpha) const { g.setColour (colour.withAlpha (juce::jlimit (0.0f, 1.0f, alpha * a))); }
    void use (juce::Colour other, float alpha) const { g.setColour (other.withAlpha (juce::jlimit (0.0f, 1.0f, alpha * a))); }

    void roundFrame (float x, float y, float w, float h, float corner, float width) const
    {
        g.drawRoundedRectangle (r (x, y, w, h), corner * k, width * k);
    }
    void ring (float cx, float cy, float d, float width) const
    {
        g.drawEllipse (X (cx - d / 2), Y (cy - d / 2), d * k, d * k, width * k);
    }
    // Rings of one colour and width stroked as one path.
    void rings (std::initializer_list<juce::Point<float>> centres, float d, float width) const
    {
        // Positions are centres and d is a diameter, as in ring() and dot().
        juce::Path path;
        for (auto at : centres)
            path.addEllipse (X (at.x - d / 2), Y (at.y - d / 2), d * k, d * k);
        g.strokePath (path, juce::PathStrokeType (width * k));
    }
    void dot (float cx, float cy, float d) const { g.fillEllipse (X (cx - d / 2), Y (cy - d / 2), d * k, d * k); }
    // A straight line is a rectangle: filled as one, it skips the path the general case builds.
    void line (float x1, float y1, float x2, float y2, float width) const
    {
        const float w = width * k;
        // Exact comparison is enough here: callers pass the same expression for both ends of an
        // upright or level line. The rectangle is shifted by half the width so that it stays
        // centred on the line, and jmin allows the ends in either order.
        if (x1 == x2)
            g.fillRect (X (x1) - w / 2, Y (juce::jmin (y1, y2)), w, std::abs (y2 - y1) * k);
        else if (y1 == y2)
            g.fillRect (X (juce::jmin (x1, x2)), Y (y1) - w / 2, std::abs (x2 - x1) * k, w);
        else
            g.drawLine (X (x1), Y (y1), X (x2), Y (y2), w);
    }
    void label (const juce::String& t, float x, float y, float w, float h, float size, juce::Justification j) const
    {
        g.setFont (getThemeFont (size * k, false));
        g.drawText (t, r (x, y, w, h).toNearestInt(), j, false);
    }
};

// Positions are relative to the centre throughout.
void drawDigital (const Pen& p, float t)
{
    // The frame is 128 x 54 units around the centre, so its right edge is at 64. The later parts
    // are placed from these edges and move along with them.
    const float L = -64, T = -27, B = 27;
    p.use (0.06f);
    p.g.fillRoundedRectangle (p.r (L, T, 128, 54), 3 * p.k);
    p.use (0.9f);
    p.roundFrame (L, T, 128, 54, 3, 1.8f);

    // One ear on each side, 6 wide with a gap of 1 to the frame: the left spans -71 to -65, the
    // right starts at 65.
    for (float earX : { L - 7, L + 128 + 1 })
    {
        p.use (0.7f);
        p.roundFrame (earX, T + 3, 6, 48, 1.5f, 1.2f);
        p.use (0.5f);
        p.roundFrame (earX + 1.5f, T + 10 - 2, 3, 4, 1.5f, 0.9f);
        p.roundFrame (earX + 1.5f, B - 10 - 2, 3, 4, 1.5f, 0.9f);
    }

    const float sx = L + 6, sy = T + 6, sw = 52, sh = 30;
    p.use (juce::Colour (0xff05070c), 1.0f);
    p.g.fillRoundedRectangle (p.r (sx - 1.5f, sy - 1.5f, sw + 3, sh + 3), 2 * p.k);
    p.use (0.11f);
    p.g.fillRoundedRectangle (p.r (sx, sy, sw, sh), 1.5f * p.k);
    p.use (0.1f);
    for (int q = 1; q <= 3; ++q)
        p.line (sx + sw * (float) q / 4, sy + 2, sx + sw * (float) q / 4, sy + sh - 9, 0.5f);

    juce::Path trace;
    for (int i = 0; i <= 24; ++i)
    {
        const float x = sx + 3 + (sw - 6) * (float) i / 24, y = sy + 0.4f * sh + 8 * std::sin (9 * (float) i / 24 + 1.6f * t);
        if (i == 0)
            trace.startNewSubPath (p.X (x), p.Y (y));
        else
            trace.lineTo (p.X (x), p.Y (y));
    }
    p.use (0.95f);
    p.g.strokePath (trace, juce::PathStrokeType (1.3f * p.k));

    p.use (0.85f);
    p.label ("350ms", sx + 3, sy + sh - 10, 0.62f * sw, 9, 6.5f, juce::Justification::centredLeft);
    p.use (0.55f);
    p.label ("SYNC", sx + 0.42f * sw, sy + sh - 10, 0.58f * sw - 3, 9, 6.5f, juce::Justification::centredRight);

    const float level = digitalMeterLevel (t);
    for (int i = 0; i < 10; ++i)
    {
        // Level 0.35 lights bars 0 to 3 and 0.85 lights bars 0 to 8. The top two have their own
        // warning colour whether lit or not.
        const bool lit = (float) i / 10 < level;
        p.use (i >= 8 ? juce::Colour (0xffff7a3c) : p.colour, lit ? 0.9f : 0.15f);
        p.g.fillRect (p.r (L + 62, B - 9 - 2.2f - 3.1f * (float) i, 8, 2.2f));
    }

    // Three knobs and three buttons; the parts of one colour go together (they do not overlap).
    const char* names[] { "TIME", "FBK", "MIX" };
    const float ky = T + 16, by = B - 10;
    auto knobX = [L] (int n) { return L + 82 + 15 * (float) n; };
    auto buttonX = [L] (int n) { return L + 80 + 15 * (float) n; };
    p.use (0.85f);
    p.rings ({ { knobX (0), ky }, { knobX (1), ky }, { knobX (2), ky } }, 12, 1.5f);
    p.use (0.95f);
    for (int n = 0; n < 3; ++n)
    {
        // Angle 0 points straight up and positive turns clockwise, hence sine for x and minus
        // cosine for y. The pointers rest at -2, -1.3 and -0.6 radians and sway by 0.12, each out
        // of step with the others.
        const float angle = (float) n * 0.7f - 2 + 0.12f * std::sin (0.6f * t + (float) n);
        p.line (knobX (n), ky, knobX (n) + 5 * std::sin (angle), ky - 5 * std::cos (angle), 1.6f);
    }
    p.use (0.6f);
    for (int n = 0; n < 3; ++n)
    {
        p.label (names[n], knobX (n) - 9, ky + 7, 18, 7, 5.5f, juce::Justification::centred);
        p.roundFrame (buttonX (n), by, 13, 6.5f, 1.2f, 1);
    }
    for (int n = 0; n < 3; ++n)
    {
        // Only the first lamp blinks, on while the sine is positive; the other two stay dim.
        p.use (n == 0 ? (std::sin (4 * t) > 0 ? 1.0f : 0.3f) : 0.3f);
        p.dot (buttonX (n) + 5.5f + 1.2f, by - 3.2f + 1.2f, 2.4f);
    }
}

void drawAnalog (const Pen& p, float t)
{
    const float L = -52, T = -33, B = 33, R = 52;
    p.use (0.9f);
    p.roundFrame (L, T, 104, 66, 6, 2.4f);
    p.use (0.5f);
    p.rings ({ { L + 8, T + 8 }, { R - 8, T + 8 }, { L + 8, B - 8 }, { R - 8, B - 8 } }, 4.4f, 1);

    p.use (0.3f);
    p.g.fillRect (p.r (L + 14, T + 7, 76, 9));
    p.use (0.6f);
    p.line (L + 18, T + 10, R - 18, T + 10, 0.8f);
    p.line (L + 18, T + 13, R - 30, T + 13, 0.8f);

    const float wx = L + 16, wy = T + 22, ww = 72, wh = 33;
    p.use (0.5f);
    p.roundFrame (wx, wy, ww, wh, 3, 1);

    const float ry = wy + wh / 2;
    // The window is centred on 0, so the reels lie at about -16.6 and 16.6, mirrored. The tape's
    // control point at x = 0 relies on that.
    const float reelX[2] { wx + 0.27f * ww, wx + 0.73f * ww };
    for (int side = 0; side < 2; ++side)
    {
        // The signs differ, so the two reels turn in opposite directions.
        const float cx = reelX[side], rotation = (side == 0 ? 1.6f : -1.6f) * t;
        p.use (0.22f);
        p.dot (cx, ry, 21);
        p.use (0.45f);
        p.ring (cx, ry, 21, 1);
        p.use (0.8f);
        juce::Path spokes;
        for (int k = 0; k < 6; ++k)
        {
            // 1.047 is about a sixth of a turn in radians, which spaces the six spokes evenly.
            const float angle = (float) k * 1.047f + rotation;
            spokes.addLineSegment ({ p.X (cx + 5 * std::cos (angle)), p.Y (ry + 5 * std::sin (angle)),
                                     p.X (cx + 9 * std::cos (angle)), p.Y (ry + 9 * std::sin (angle)) }, 1.7f * p.k);
        }
        p.g.fillPath (spokes);
        p.use (0.95f);
        p.ring (cx, ry, 10, 1);
        p.dot (cx, ry, 3.2f);
    }

    // The curve only bends towards its control point: with ends at ry + 2 and control at ry - 16,
    // the middle of the tape is at ry - 7.
    const juce::Point<float> from (reelX[0], ry + 2), control (0, ry - 16), to (reelX[1], ry + 2);
    juce::Path tape;
    tape.startNewSubPath (p.X (from.x), p.Y (from.y));
    tape.quadraticTo (p.X (control.x), p.Y (control.y), p.X (to.x), p.Y (to.y));
    p.use (0.18f);
    p.g.strokePath (tape, juce::PathStrokeType (6 * p.k));
    p.use (0.7f);
    p.g.strokePath (tape, juce::PathStrokeType (1.6f * p.k));

    auto onTape = [&] (float u)
    {
        // The same quadratic curve as the path above, from the same three points, so the dots stay
        // on the drawn tape.
        const float v = 1 - u;
        return from * (v * v) + control * (2 * v * u) + to * (u * u);
    };
    const float phase = std::fmod (0.35f * t, 1.0f);
    for (int i = 0; i < 3; ++i)
    {
        // The trail follows at steps of 0.12 behind the head. Taking off the floor wraps it to the
        // tape's other end: phase 0.05 puts the second dot at -0.07, which becomes 0.93. The dots
        // shrink from 9 to 7 to 5 units and fade as they go.
        float u = phase - 0.12f * (float) i;
        u -= std::floor (u);
        const auto q = onTape (u);
        p.use (0.5f * (1 - (float) i / 3));
        p.dot (q.x, q.y, 2 * juce::jmax (1.4f, 4.5f - (float) i));
    }
    const auto head = onTape (phase);
    p.use (0.45f);
    p.dot (head.x, head.y, 13);
    // The white core must come after the coloured halo and the trail, or they would tint it.
    p.use (juce::Colours::white, 0.95f);
    p.dot (head.x, head.y, 6.4f);

    p.use (0.5f);
    p.ring (-15, B - 10 + 2.5f, 5, 1);
    p.ring (15, B - 10 + 2.5f, 5, 1);
    p.use (0.4f);
    p.g.fillRect (p.r (L + 7, B - 11, 5, 4));
    p.g.fillRect (p.r (R - 12 - 5, B - 11, 5, 4));
}

void drawTape (const Pen& p, float t)
{
    // Both reels take the same rotation, so they turn the same way, unlike those of the analog
    // icon.
    for (float side : { -1.0f, 1.0f })
    {
        const float cx = 30 * side, cy = -24;
        p.use (0.95f);
        p.ring (cx, cy, 52, 3);
        p.use (0.5f);
        p.ring (cx, cy, 44, 1.2f);
        p.use (0.6f);
        auto hole = [&] (int k)
        {
            // 2.09 is about a third of a turn, which spaces the three holes evenly.
            const float angle = (float) k * 2.09f + 2.2f * t + 0.5f;
            return juce::Point<float> (cx + 18 * std::cos (angle), cy + 18 * std::sin (angle));
        };
        p.rings ({ hole (0), hole (1), hole (2) }, 14, 1.4f);
        p.use (0.9f);
        p.ring (cx, cy, 12, 1);
        p.dot (cx, cy, 3.2f);
    }

    juce::Path tape;
    tape.startNewSubPath (p.X (-30), p.Y (-48));
    tape.quadraticTo (p.X (0), p.Y (-56), p.X (30), p.Y (-48));
    p.use (0.8f);
    p.g.strokePath (tape, juce::PathStrokeType (1.6f * p.k));

    const float deckTop = -6;
    p.use (0.95f);
    p.roundFrame (-52, deckTop, 104, 44, 4, 2.5f);
    p.use (0.7f);
    for (float mx : { -44.0f, -24.0f })
    {
        p.roundFrame (mx, deckTop + 13, 16, 11, 1.5f, 1);
        // The needle runs from the bottom middle of its meter up to the right, and does not move.
        p.line (mx + 8, deckTop + 13 + 10, mx + 13, deckTop + 13 + 2, 1);
    }
    for (float bx : { -2.0f, 3.0f, 8.0f, 13.0f })
        p.g.fillRect (p.r (bx, deckTop + 14, 3.5f, 5));
    p.use (0.9f);
    for (float kx : { 30.0f, 44.0f })
    {
        p.ring (kx, deckTop + 30, 11, 1);
        p.line (kx, deckTop + 30, kx, deckTop + 30 - 4.5f, 1);
    }
}

void drawReverse (const Pen& p, float t)
{
    const float L = -56, sweep = std::fmod (0.45f * t, 1.0f);
    for (int i = 0; i < 34; ++i)
    {
        // Bars run from u = 0 at the left to 1 at the right, so the sweep position can be compared
        // with u directly. A bar at the sweep has alpha 0.97, one 0.1 away about 0.77, and distant
        // ones settle at 0.42.
        const float u = (float) i / 33, h = reverseBarHalfHeight (i, t);
        p.use (std::exp (-45 * (u - sweep) * (u - sweep)) * 0.55f + 0.42f);
        p.line (L + 112 * u, -h, L + 112 * u, h, 2.4f);
    }
    p.use (0.9f);
    p.line (L + 112, -40, L + 112, 40, 1.8f);
    p.use (juce::Colours::white, 0.85f);
    p.line (L + 112 * sweep, -42, L + 112 * sweep, 42, 1.5f);
}
} // namespace

const char* delayModeName (int mode) { return modeInfo (mode).name; }
juce::Colour delayModeColour (int mode) { return juce::Colour (modeInfo (mode).colour); }

float digitalMeterLevel (float time) noexcept
{
    // Moves between 0.35 and 0.9, so the meter is never empty.
    return std::abs (std::sin (3 * time)) * 0.55f + 0.35f;
}

float reverseBarHalfHeight (int bar, float time) noexcept
{
    // The power makes the bars swell to the right like an echo played backwards: bar 0 stays at
    // 1.5, while bar 33 moves between 22.4 and 39.5, just inside the end line's 40. Bars must not
    // be negative, since pow of a negative base with this exponent is NaN.
    const float u = (float) bar / 33;
    return (std::abs (std::sin (0.6f * time + 1.7f * (float) bar)) * 0.45f + 0.55f) * std::pow (u, 1.7f) * 38 + 1.5f;
}

// The size is the number of pixels per icon unit, not the icon's width: at 0.5 the digital frame
// of 128 units is 64 pixels wide.
void drawDelayModeIcon (juce::Graphics& g, int mode, juce::Point<float> centre, float size, float opacity, float time)
{
    opacity = juce::jmin (1.0f, opacity);
    // Written as a negated comparison so that a NaN size returns here as well as zero and negative
    // ones.
    if (! (opacity > 0.0f) || ! (size > 0.0f))
        return;

    const Pen pen { g, centre, size, opacity, delayModeColour (mode) };
    switch (juce::jlimit (0, 3, mode))
    {
        case 0: drawDigital (pen, time); break;
        case 1: drawAnalog (pen, time); break;
        case 2: drawTape (pen, time); break;
        default: drawReverse (pen, time); break;
    }
}
