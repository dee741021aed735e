// Figures of the categories named after instruments and tools: drums, strings, keys, machines.
#include "CategoryMotifs.h"

#include <algorithm>
#include <cmath>

namespace resgen
{
namespace
{
constexpr float pi = 3.14159265f;
const Rgb white { 1.0f, 1.0f, 1.0f };

void outlineRect (Canvas& light, float x, float y, float w, float h, Rgb colour, float width)
{
    neonStroke (light, { { x, y }, { x + w, y }, { x + w, y + h }, { x, y + h } }, colour, width, true);
}

// Adds the colour to each pixel instead of replacing it, so overlapping fills sum up and a
// negative colour takes light away. Edges are cut to whole pixels.
void fillRect (Canvas& light, float x, float y, float w, float h, Rgb colour)
{
    for (auto py = (int) y; py < (int) (y + h); ++py)
        for (auto px = (int) x; px < (int) (x + w); ++px)
            light.add (px, py, colour);
}
} // namespace

MotifPainter drumsMotif()
{
    // A drum seen from above the rim, the head rippling from a hit, two sticks crossed over it.
    return [] (Canvas& light, const ArtPalette& p) {
        // The rims, shell sides, lugs and ripples are derived from these values, but the hit point
        // and the sticks have their own coordinates and must be moved by hand.
        const Vec2 head { 600.0f, 300.0f };
        const float rx = 290.0f, ry = 88.0f, depth = 150.0f;
        neonStroke (light, traceEllipse (head, rx, ry), p.main, 6.0f, true);
        // Since y grows downwards, the angles 0 to pi trace only the near half of the lower rim.
        // The far half would be hidden by the shell.
        neonStroke (light, traceEllipse ({ head.x, head.y + depth }, rx, ry, 0.0f, pi), p.main * 0.7f, 5.0f);
        neonLine (light, { head.x - rx, head.y }, { head.x - rx, head.y + depth }, p.main * 0.7f, 5.0f);
        neonLine (light, { head.x + rx, head.y }, { head.x + rx, head.y + depth }, p.main * 0.7f, 5.0f);
        for (int lug = 1; lug < 8; ++lug)
        {
            // Equal angles crowd the lugs towards the sides, as on a round shell: the middle one
            // is at x = 600, its neighbours about 111 pixels away, and the outermost only about 22
            // pixels from the edge.
            const auto a = pi * (float) lug / 8.0f;
            const auto x = head.x + rx * std::cos (a);
            addLine (light, { x, head.y + ry * std::sin (a) + 6.0f }, { x, head.y + depth + ry * std::sin (a) - 6.0f }, 1.5f, p.main * 0.35f);
        }
        const Vec2 hit { 640.0f, 300.0f };
        for (int ring = 1; ring <= 6; ++ring)
        {
            // The largest ripple gets about 0.82 of the head's radii, so it stays inside the rim
            // although the hit is 40 pixels off centre. Brightness drops from 0.78 to 0.18 on the
            // way out.
            const auto s = (float) ring / 6.6f;
            addPolyline (light, traceEllipse (hit, rx * s * 0.9f, ry * s * 0.9f), 2.0f, p.accent * (0.9f - 0.12f * (float) ring), true);
        }
        addDisc (light, hit, 10.0f, mix (p.accent, white, 0.6f), 4.0f);
        neonLine (light, { 380.0f, 70.0f }, { 650.0f, 285.0f }, p.accent, 7.0f);
        neonLine (light, { 860.0f, 60.0f }, { 700.0f, 250.0f }, p.accent * 0.8f, 7.0f);
    };
}

MotifPainter guitarMotif()
{
    // Six strings running into the distance, one of them ringing.
    return [] (Canvas& light, const ArtPalette& p) {
        // Height of string s at x, blended from a spacing of 48 pixels on the left to 14 on the
        // right: string 0 runs from 150 to 255, string 5 from 390 to 325. Frets, dots and strings
        // all use it, which keeps them aligned.
        auto stringY = [] (int s, float x) {
            const auto u = x / 1200.0f;
            return (150.0f + 48.0f * (float) s) * (1.0f - u) + (255.0f + 14.0f * (float) s) * u;
        };
        for (int fret = 0; fret < 14; ++fret)
        {
            // The distance to the right edge shrinks by 13 percent per fret, so the frets close up
            // without reaching it: the first is at x = 50, the second at 199.5 and the last near
            // 1012.
            const auto x = 1200.0f - 1150.0f * std::pow (0.87f, (float) fret);
            addLine (light, { x, stringY (0, x) - 14.0f }, { x, stringY (5, x) + 14.0f }, 2.0f, p.main * 0.3f);
            if (fret == 3 || fret == 5 || fret == 7 || fret == 9)
            {
                // The position of the following fret, needed to put the dot halfway between the
                // two. Vertically it sits between strings 2 and 3, the middle of the six.
                const auto next = 1200.0f - 1150.0f * std::pow (0.87f, (float) fret + 1.0f);
                addDisc (light, { (x + next) * 0.5f, (stringY (2, x) + stringY (3, x)) * 0.5f }, 6.0f, p.main * 0.5f, 2.0f);
            }
        }
        // The rim of the sound hole, mostly off the left edge.
        for (int ring = 0; ring < 3; ++ring)
            addPolyline (light, traceEllipse ({ -120.0f, 270.0f }, 300.0f + 16.0f * (float) ring, 300.0f + 16.0f * (float) ring, -1.2f, 1.2f, 120), ring == 1 ? 3.0f : 1.5f, p.accent * (ring == 1 ? 0.6f : 0.3f));
        for (int s = 0; s < 6; ++s)
        {
            const auto ringing = s == 2;
            const auto colour = ringing ? p.accent : mix (p.main, white, 0.15f) * 0.75f;
            neonStroke (light, traceCurve (0.0f, 1200.0f, [=] (float x) {
                const auto u = x / 1200.0f;
                // sin (pi * u) is 0 at both ends, so the ringing string stays fixed there and
                // swings widest, up to 26 pixels, around the middle. The second sine puts nine
                // full waves along it.
                const auto vibration = ringing ? 26.0f * std::sin (pi * u) * std::sin (2.0f * pi * u * 9.0f) : 0.0f;
                return stringY (s, x) + vibration;
            }, 2.0f), colour, ringing ? 5.0f : 2.0f + 0.5f * (float) s);
        }
    };
}

MotifPainter keysMotif()
{
    // A keyboard in neon outline, three keys of a chord lit.
    return [] (Canvas& light, const ArtPalette& p) {
        const float x0 = 150.0f, top = 200.0f, keyWidth = 64.0f, keyHeight = 260.0f;
        // Indices of white keys. The black key pattern below makes key 0 a C, so these are E, G
        // and the next C, a C major chord.
        const int lit[] { 2, 4, 7 };
        for (int k = 0; k < 14; ++k)
        {
            const auto x = x0 + keyWidth * (float) k;
            const auto on = std::find (std::begin (lit), std::end (lit), k) != std::end (lit);
            if (on)
                fillRect (light, x + 4.0f, top + 4.0f, keyWidth - 8.0f, keyHeight - 8.0f, p.main * 0.22f);
            outlineRect (light, x + 3.0f, top, keyWidth - 6.0f, keyHeight, on ? mix (p.main, white, 0.3f) : p.main * 0.7f, on ? 4.0f : 3.0f);
        }
        // A black key belongs to the boundary between white keys k and k + 1, so 14 white keys
        // give 13 candidates.
        for (int k = 0; k < 13; ++k)
        {
            const auto degree = k % 7;
            // No black key lies between E and F or between B and C. Skipping those leaves ten
            // black keys.
            if (degree == 2 || degree == 6)
                continue;
            // Centres the 40 pixel key on the boundary: for k = 0 that is x = 214, so the key
            // spans 194 to 234.
            const auto x = x0 + keyWidth * (float) (k + 1) - 20.0f;
            // The negative colour takes away light already drawn by the white keys, so the black
            // key looks solid. This must run after the white key loop and before the key's own
            // outline, which would otherwise be dimmed as well.
            fillRect (light, x, top - 2.0f, 40.0f, 160.0f, Rgb { -0.6f, -0.6f, -0.6f });
            outlineRect (light, x, top, 40.0f, 158.0f, p.accent * 0.8f, 3.0f);
        }
        for (int n = 0; n < 3; ++n)
            addDisc (light, { x0 + keyWidth * ((float) lit[n] + 0.5f), top - 40.0f - 16.0f * (float) n }, 5.0f, mix (p.accent, white, 0.4f), 2.0f);
    };
}

MotifPainter rhythmicMotif()
{
    // A step sequencer: sixteen steps by four lanes, the playhead passing.
    return [] (Canvas& light, const ArtPalette& p) {
        const float cell = 58.0f, gap = 8.0f;
        // Half of the sixteen columns lie left of x = 600, which puts the first cell at 72 and the
        // end of the last one at 1120.
        const auto x0 = 600.0f - 8.0f * (cell + gap), y0 = 150.0f;
        // Hits per lane. The test below is true for exactly that many of the 16 steps: 4 lights
        // steps 0, 4, 8 and 12, while 3 lights 0, 6 and 11. Step 0 is lit in all four lanes.
        const int pulses[] { 4, 7, 3, 9 };
        for (int lane = 0; lane < 4; ++lane)
            for (int step = 0; step < 16; ++step)
            {
                const auto x = x0 + (cell + gap) * (float) step, y = y0 + (cell + gap) * (float) lane;
                // Euclidean patterns: evenly spread hits.
                const auto on = (step * pulses[lane]) % 16 < pulses[lane];
                // This column must match the factor 10 in playX below, or the line would pass
                // beside the brightened cell. With the present pulses only the second lane has a
                // hit here.
                const auto playhead = step == 10;
                const auto colour = mix (p.main, p.accent, (float) lane / 3.0f);
                if (on)
                    fillRect (light, x + 3.0f, y + 3.0f, cell - 6.0f, cell - 6.0f, colour * (playhead ? 0.9f : 0.4f));
                outlineRect (light, x, y, cell, cell, colour * (on ? 0.9f : 0.3f), on ? 3.0f : 1.5f);
            }
        const auto playX = x0 + (cell + gap) * 10.0f + cell * 0.5f;
        neonLine (light, { playX, y0 - 30.0f }, { playX, y0 + 4.0f * (cell + gap) + 22.0f }, mix (p.accent, white, 0.3f), 3.0f);
    };
}

MotifPainter synthsMotif()
{
    // Oscillator shapes stacked like a patch: saw, square and sine, with an envelope beside them.
    return [] (Canvas& light, const ArtPalette& p) {
        neonStroke (light, traceCurve (80.0f, 760.0f, [] (float x) {
            // Four periods of 170 pixels fit the 680 pixel span. The ramp climbs from y = 250 to
            // 130, then drops back; the 1 pixel sampling step keeps that drop nearly vertical.
            const auto phase = std::fmod ((x - 80.0f) / 170.0f, 1.0f);
            return 190.0f - 60.0f * (phase * 2.0f - 1.0f);
        }, 1.0f), p.main, 5.0f);
        neonStroke (light, traceCurve (80.0f, 760.0f, [] (float x) {
            const auto phase = std::fmod ((x - 80.0f) / 170.0f, 1.0f);
            // Smaller y is higher on screen, so the first half of the period is the high level.
            // All three waves share the start and the period, which lines up their cycles.
            return phase < 0.5f ? 280.0f : 380.0f;
        }, 1.0f), mix (p.main, p.accent, 0.5f), 5.0f);
        neonStroke (light, traceCurve (80.0f, 760.0f, [] (float x) { return 470.0f - 45.0f * std::sin (2.0f * pi * (x - 80.0f) / 170.0f); }, 2.0f), p.accent, 5.0f);

        // The envelope rises to its peak, falls to a level held from x = 960 to 1060, and returns
        // to its start height. That height, 470, is also used by the baseline below.
        const std::vector<Vec2> envelope { { 840.0f, 470.0f }, { 890.0f, 170.0f }, { 960.0f, 290.0f }, { 1060.0f, 290.0f }, { 1130.0f, 470.0f } };
        neonStroke (light, envelope, mix (p.accent, white, 0.2f), 4.0f);
        for (auto point : envelope)
            addDisc (light, point, 7.0f, mix (p.accent, white, 0.5f), 2.0f);
        addLine (light, { 830.0f, 470.0f }, { 1140.0f, 470.0f }, 1.5f, p.main * 0.4f);
    };
}

MotifPainter tapeEchoMotif()
{
    // Two reels, the tape running past the heads, and the repeats trailing off.
    return [] (Canvas& light, const ArtPalette& p) {
        const Vec2 reels[] { { 390.0f, 240.0f }, { 810.0f, 240.0f } };
        for (int r = 0; r < 2; ++r)
        {
            const auto c = reels[r];
            neonStroke (light, traceEllipse (c, 140.0f, 140.0f), p.main, 5.0f, true);
            // The inner band has a radius of 100 on the left reel and 82 on the right, so the
            // reels look unequally full.
            addPolyline (light, traceEllipse (c, 100.0f - 18.0f * (float) r, 100.0f - 18.0f * (float) r), 10.0f, p.main * 0.25f, true);
            neonStroke (light, traceEllipse (c, 26.0f, 26.0f), p.main, 4.0f, true);
            for (int spoke = 0; spoke < 3; ++spoke)
            {
                // Spokes are a third of a turn apart; the extra 0.7 radians turn the second reel
                // so that the two do not look like copies. They run from just outside the hub to
                // just inside the rim.
                const auto a = 2.0f * pi * (float) spoke / 3.0f + 0.4f + 0.7f * (float) r;
                neonLine (light, { c.x + 30.0f * std::cos (a), c.y + 30.0f * std::sin (a) }, { c.x + 128.0f * std::cos (a), c.y + 128.0f * std::sin (a) }, p.main * 0.8f, 4.0f);
            }
        }
        // The ends touch the outer sides of the reels: 390 - 140 = 250 and 810 + 140 = 950. The
        // flat stretch at y = 470 passes just above the heads, whose boxes begin at 478.
        const std::vector<Vec2> tape { { 250.0f, 250.0f }, { 300.0f, 470.0f }, { 900.0f, 470.0f }, { 950.0f, 250.0f } };
        neonStroke (light, tape, p.accent * 0.8f, 3.0f);
        for (int head = 0; head < 3; ++head)
            outlineRect (light, 470.0f + 110.0f * (float) head, 478.0f, 60.0f, 34.0f, mix (p.accent, white, 0.2f), 3.0f);
        for (int repeat = 0; repeat < 5; ++repeat)
        {
            const auto x = 960.0f + 44.0f * (float) repeat;
            // Half the height of the bar, which is centred on the tape line: 60, 42, 29.4 and so
            // on down to about 14. The colour fades more slowly, by 0.75 per repeat.
            const auto h = 60.0f * std::pow (0.7f, (float) repeat);
            neonLine (light, { x, 470.0f - h }, { x, 470.0f + h }, p.accent * std::pow (0.75f, (float) repeat), 4.0f);
        }
    };
}

MotifPainter vocalsMotif()
{
    // A studio microphone with the voice spreading out on both sides.
    return [] (Canvas& light, const ArtPalette& p) {
        const Vec2 capsule { 600.0f, 230.0f };
        const float halfWidth = 78.0f, halfHeight = 120.0f;
        std::vector<Vec2> outline;
        // The upper half circle runs from left over the top to the right, and the lower one
        // continues from right to left. In this order the join and the closing segment become the
        // straight sides; reversing one arc would make them cross.
        for (auto point : traceEllipse ({ capsule.x, capsule.y - halfHeight + halfWidth }, halfWidth, halfWidth, pi, 2.0f * pi, 60))
            outline.push_back (point);
        for (auto point : traceEllipse ({ capsule.x, capsule.y + halfHeight - halfWidth }, halfWidth, halfWidth, 0.0f, pi, 60))
            outline.push_back (point);
        neonStroke (light, outline, p.main, 6.0f, true);
        for (int row = 1; row < 12; ++row)
        {
            const auto y = capsule.y - halfHeight + 20.0f * (float) row;
            // Distance of the row beyond the straight part of the capsule, which reaches 42 pixels
            // either side of the centre. It is 0 for rows within that part, so they get the full
            // width.
            const auto dy = std::max (std::fabs (y - capsule.y) - (halfHeight - halfWidth), 0.0f);
            // Half the chord of the rounded end, less an 8 pixel margin: the first row has dy =
            // 58, giving about 52 - 8 = 44. The inner max prevents the root of a negative number.
            const auto half = std::sqrt (std::max (halfWidth * halfWidth - dy * dy, 0.0f)) - 8.0f;
            if (half > 4.0f)
                addLine (light, { capsule.x - half, y }, { capsule.x + half, y }, 1.5f, p.main * 0.45f);
        }
        // The cradle is the lower part of an ellipse whose lowest point is at capsule.y + 40 +
        // 150, exactly where the stem below begins.
        neonStroke (light, traceEllipse ({ capsule.x, capsule.y + 40.0f }, 118.0f, 150.0f, 0.15f, pi - 0.15f, 80), p.main * 0.8f, 4.0f);
        neonLine (light, { capsule.x, capsule.y + 190.0f }, { capsule.x, capsule.y + 290.0f }, p.main * 0.8f, 5.0f);
        neonLine (light, { capsule.x - 90.0f, capsule.y + 290.0f }, { capsule.x + 90.0f, capsule.y + 290.0f }, p.main * 0.8f, 5.0f);
        for (int arc = 1; arc <= 4; ++arc)
        {
            // Radii run from 185 to 350, clear of the capsule and the cradle, while the colour
            // fades from 0.8 to 0.2. The same arc is drawn around angle 0 and around pi to mirror
            // it.
            const auto r = 130.0f + 55.0f * (float) arc;
            const auto colour = p.accent * (1.0f - 0.2f * (float) arc);
            neonStroke (light, traceEllipse (capsule, r, r, -0.5f, 0.5f, 40), colour, 3.5f);
            neonStroke (light, traceEllipse (capsule, r, r, pi - 0.5f, pi + 0.5f, 40), colour, 3.5f);
        }
    };
}

MotifPainter userMotif()
{
    // A person in a hexagonal frame: presets of your own.
    return [] (Canvas& light, const ArtPalette& p) {
        const Vec2 centre { 600.0f, 300.0f };
        for (int ring = 0; ring < 2; ++ring)
        {
            const auto r = 215.0f + 40.0f * (float) ring;
            std::vector<Vec2> hexagon;
            for (int corner = 0; corner < 6; ++corner)
            {
                // Starting at 30 degrees puts corners at the top and bottom and gives the frame
                // upright sides.
                const auto a = pi / 6.0f + pi / 3.0f * (float) corner;
                hexagon.push_back ({ centre.x + r * std::cos (a), centre.y + r * std::sin (a) });
            }
            neonStroke (light, hexagon, ring == 0 ? p.accent : p.main * 0.5f, ring == 0 ? 4.0f : 2.0f, true);
        }
        neonStroke (light, traceEllipse ({ centre.x, centre.y - 55.0f }, 62.0f, 62.0f), mix (p.main, white, 0.3f), 5.0f, true);
        // Only the upper half of the ellipse is drawn, as shoulders. Its top is at y = 330, which
        // leaves a gap below the head, whose circle ends at 307.
        neonStroke (light, traceEllipse ({ centre.x, centre.y + 150.0f }, 130.0f, 120.0f, pi + 0.05f, 2.0f * pi - 0.05f, 80), mix (p.main, white, 0.3f), 5.0f);
        const Vec2 plus { centre.x + 170.0f, centre.y - 150.0f };
        neonLine (light, { plus.x - 22.0f, plus.y }, { plus.x + 22.0f, plus.y }, p.accent, 5.0f);
        neonLine (light, { plus.x, plus.y - 22.0f }, { plus.x, plus.y + 22.0f }, p.accent, 5.0f);
    };
}
} // namespace resgen
