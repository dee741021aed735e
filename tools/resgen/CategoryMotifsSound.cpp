// Figures of the categories named after what the sound does: waves, echoes, spaces.
#include "CategoryMotifs.h"

#include <algorithm>
#include <cmath>

namespace resgen
{
namespace
{
constexpr float pi = 3.14159265f;
const Rgb white { 1.0f, 1.0f, 1.0f };
} // namespace

// The small tolerance keeps the point at x1 when the summed steps overshoot it slightly. x1 is
// only reached if the span is a multiple of the step: 0 to 1200 in steps of 3 gives 401 points,
// but -10 to 1210 ends at 1208. The step must be positive, or the loop would not end.
std::vector<Vec2> traceCurve (float x0, float x1, const std::function<float (float)>& f, float step)
{
    std::vector<Vec2> points;
    for (auto x = x0; x <= x1 + 0.001f; x += step)
        points.push_back ({ x, f (x) });
    return points;
}

// Returns segments + 1 points, both ends included, so a full turn repeats its first point at the
// end. `segments` must be at least 1 because the angle is divided by it.
std::vector<Vec2> traceEllipse (Vec2 centre, float rx, float ry, float a0, float a1, int segments)
{
    std::vector<Vec2> points;
    for (int i = 0; i <= segments; ++i)
    {
        const auto a = a0 + (a1 - a0) * (float) i / (float) segments;
        points.push_back ({ centre.x + rx * std::cos (a), centre.y + ry * std::sin (a) });
    }
    return points;
}

// Two additive passes over the same points: the wide one in dimmed colour, then a core of 30
// percent of the width but at least 1 pixel. A width of 6 gets a core of 1.8, a width of 3 is
// raised from 0.9 to 1.
void neonStroke (Canvas& light, const std::vector<Vec2>& points, Rgb colour, float width, bool closed)
{
    addPolyline (light, points, width, colour * 0.55f, closed);
    addPolyline (light, points, std::max (1.0f, width * 0.3f), mix (colour, white, 0.55f) * 0.8f, closed);
}

void neonLine (Canvas& light, Vec2 a, Vec2 b, Rgb colour, float width) { neonStroke (light, { a, b }, colour, width); }

MotifPainter ambientMotif()
{
    // Aurora ribbons: bundles of fine lines drifting over each other.
    return [] (Canvas& light, const ArtPalette& p) {
        for (int ribbon = 0; ribbon < 3; ++ribbon)
            for (int i = 0; i < 18; ++i)
            {
                const auto r = (float) ribbon, k = (float) i;
                // The sine varies the brightness between 0.06 and 0.26 from line to line, so a
                // ribbon shows folds instead of an even band.
                const auto colour = mix (p.main, p.accent, k / 18.0f) * (0.16f + 0.1f * std::sin (k * 0.7f + r));
                // The curve begins and ends outside the 1200 pixel picture, which hides the line
                // ends.
                addPolyline (light, traceCurve (-10.0f, 1210.0f, [=] (float x) {
                    // `r` moves a whole ribbon down by 75 pixels and shifts its waves. `k` spreads
                    // its lines by 3.2 pixels each, scaled between 0.5 and 1.5 along x, so the
                    // ribbon narrows and widens.
                    return 210.0f + 75.0f * r + 80.0f * std::sin (x / 230.0f + r * 1.3f) + 35.0f * std::sin (x / 97.0f + r * 2.1f + k * 0.05f) + k * 3.2f * (1.0f + 0.5f * std::sin (x / 160.0f));
                }), 1.3f, colour);
            }
        for (int i = 0; i < 40; ++i)
        {
            // The hash arguments are constants and the loop index, so the specks fall in the same
            // places on each run.
            const Vec2 c { pixelHash (i, 0, 71) * 1200.0f, 120.0f + pixelHash (i, 1, 71) * 360.0f };
            addDisc (light, c, 1.2f + 2.0f * pixelHash (i, 2, 71), mix (p.accent, white, 0.4f) * 0.7f, 1.5f);
        }
    };
}

MotifPainter bassMotif()
{
    // A speaker cone pushing out a slow, heavy wave.
    return [] (Canvas& light, const ArtPalette& p) {
        for (int layer = 0; layer < 3; ++layer)
            neonStroke (light, traceCurve (0.0f, 1200.0f, [=] (float x) {
                // The cosine factor is 1 at x = 600 and 0.55 at both edges, so the wave swings up
                // to 130 pixels behind the cone and about 72 at the sides. Further layers lie 16
                // pixels lower, thinner and dimmer.
                return 360.0f + (float) layer * 16.0f + 130.0f * std::sin (2.0f * pi * x / 820.0f + 0.6f) * (0.55f + 0.45f * std::cos (2.0f * pi * (x - 600.0f) / 2400.0f));
            }), p.main * (1.0f - 0.3f * (float) layer), 7.0f - 2.0f * (float) layer);

        const Vec2 centre { 600.0f, 290.0f };
        const float radii[] { 38.0f, 80.0f, 128.0f, 182.0f, 240.0f };
        for (int i = 0; i < 5; ++i)
            neonStroke (light, traceEllipse (centre, radii[i], radii[i] * 0.94f), p.accent * (1.0f - 0.16f * (float) i), i == 0 ? 5.0f : 3.0f, true);
        addDisc (light, centre, 30.0f, p.accent * 0.35f, 6.0f);
    };
}

MotifPainter driveMotif()
{
    // A sine driven into hard clipping, the flats fizzing with sparks.
    return [] (Canvas& light, const ArtPalette& p) {
        addPolyline (light, traceCurve (0.0f, 1200.0f, [] (float x) { return 300.0f - 120.0f * std::sin (2.0f * pi * x / 330.0f); }), 1.5f, p.main * 0.3f);
        neonStroke (light, traceCurve (0.0f, 1200.0f, [] (float x) {
            // tanh flattens the sine early: at half its height the result is already about 0.98,
            // so the curve stays close to y = 150 and 450 for most of a period.
            const auto driven = std::tanh (4.5f * std::sin (2.0f * pi * x / 330.0f));
            // The fourth power confines the jitter to the flats: up to 7 pixels either way at full
            // drive, but under half a pixel where `driven` is 0.5.
            const auto fizz = (pixelHash ((int) x, 3, 81) - 0.5f) * 14.0f * driven * driven * driven * driven;
            return 300.0f - 150.0f * driven + fizz;
        }, 2.0f), p.main, 6.0f);

        for (int i = 0; i < 90; ++i)
        {
            const auto x = pixelHash (i, 0, 82) * 1200.0f;
            // Repeats the curve's period of 330 to learn which flat lies at this x, so the sparks
            // start around the line. If the period changes, it must change here too.
            const auto top = std::sin (2.0f * pi * x / 330.0f) > 0.0f;
            const auto y = (top ? 150.0f : 450.0f) + (pixelHash (i, 1, 82) - 0.5f) * 90.0f;
            const auto length = 6.0f + 26.0f * pixelHash (i, 2, 82);
            const auto angle = pixelHash (i, 3, 82) * 2.0f * pi;
            addLine (light, { x, y }, { x + length * std::cos (angle), y + length * std::sin (angle) }, 1.6f, mix (p.accent, white, 0.3f) * 0.8f);
        }
    };
}

MotifPainter echoMotif()
{
    // One pulse and its repeats, each smaller and fainter.
    return [] (Canvas& light, const ArtPalette& p) {
        for (int i = 0; i < 7; ++i)
        {
            const auto fade = std::pow (0.72f, (float) i);
            // The square term shortens the gaps: the centres are at 250, 394, 526 and so on up to
            // 934, with steps shrinking from 144 to 84 pixels as the circles get smaller.
            const Vec2 centre { 250.0f + 150.0f * (float) i - 6.0f * (float) (i * i), 280.0f };
            neonStroke (light, traceEllipse (centre, 120.0f * std::pow (0.82f, (float) i), 120.0f * std::pow (0.82f, (float) i)), mix (p.main, p.accent, (float) i / 6.0f) * fade, 5.0f, true);
        }
        neonStroke (light, traceCurve (60.0f, 1140.0f, [] (float x) {
            float y = 0.0f;
            for (int i = 0; i < 7; ++i)
            {
                const auto c = 150.0f + 150.0f * (float) i;
                // The pulses are 150 pixels apart and 30 wide, so at a neighbour's centre d is 5
                // and the bell curve has practically vanished. Summing them all therefore still
                // shows separate bursts, each 0.7 times the height of the one before.
                const auto d = (x - c) / 30.0f;
                y += std::pow (0.7f, (float) i) * std::exp (-d * d) * std::sin (d * 4.0f);
            }
            return 480.0f - 60.0f * y;
        }, 2.0f), p.main * 0.8f, 3.0f);
    };
}

MotifPainter harmonizerMotif()
{
    // The same line sung at a third, a fifth and an octave, woven together.
    return [] (Canvas& light, const ArtPalette& p) {
        const float ratios[] { 1.0f, 1.25f, 1.5f, 2.0f };
        for (int v = 0; v < 4; ++v)
        {
            const auto colour = mix (p.main, p.accent, (float) v / 3.0f);
            neonStroke (light, traceCurve (0.0f, 1200.0f, [=] (float x) {
                // A higher ratio shortens the wave: the periods are 600, 480, 400 and 300 pixels.
                // Amplitude shrinks from 110 to 62, and the 0.4 offset per voice keeps the lines
                // from starting together.
                return 300.0f + (110.0f - 16.0f * (float) v) * std::sin (2.0f * pi * x * ratios[v] / 600.0f + (float) v * 0.4f);
            }, 2.0f), colour * 0.95f, 4.5f);
        }
        // Nodes where the root crosses the centre line.
        for (int i = 1; i < 4; ++i)
            addDisc (light, { 300.0f * (float) i, 300.0f }, 6.0f, mix (p.main, white, 0.5f), 2.0f);
    };
}

MotifPainter modulationMotif()
{
    // A sheaf of waves whose phases drift apart: chorus, phaser, flanger.
    return [] (Canvas& light, const ArtPalette& p) {
        for (int i = 0; i < 14; ++i)
        {
            const auto k = (float) i;
            addPolyline (light, traceCurve (0.0f, 1200.0f, [=] (float x) {
                // The phase shift is 0 at x = 0, so all 14 waves leave from the same point. It is
                // greatest near x = 377, where the last wave is about 2 radians off the first, and
                // returns to 0 near x = 754, where the phases meet again.
                return 300.0f + 120.0f * std::sin (2.0f * pi * x / 560.0f + k * 0.16f * std::sin (x / 240.0f)) * (0.7f + 0.3f * std::sin (x / 310.0f + k * 0.3f));
            }, 2.0f), 2.0f, mix (p.main, p.accent, k / 13.0f) * 0.6f);
        }
        const Vec2 dial { 1010.0f, 130.0f };
        neonStroke (light, traceEllipse (dial, 55.0f, 55.0f), p.accent, 3.0f, true);
        // One full period of 80 pixels spans the traced range and fits inside the dial's radius of
        // 55.
        neonStroke (light, traceCurve (dial.x - 40.0f, dial.x + 40.0f, [=] (float x) { return dial.y - 22.0f * std::sin (2.0f * pi * (x - dial.x) / 80.0f); }, 2.0f), p.main, 3.0f);
    };
}

MotifPainter pitchMotif()
{
    // A glide rising through the steps of a scale, with arrows pointing up.
    return [] (Canvas& light, const ArtPalette& p) {
        for (int line = 0; line < 5; ++line)
            addLine (light, { 80.0f, 170.0f + 70.0f * (float) line }, { 1120.0f, 170.0f + 70.0f * (float) line }, 1.0f, p.main * 0.22f);

        // Eases from y = 470 to 140 with no slope at either end. The clamp holds the curve level
        // left of x = 120 and would do so right of 1020. The steps and the drawn line share this
        // function, so they follow each other.
        auto glide = [] (float x) {
            const auto u = std::clamp ((x - 120.0f) / 900.0f, 0.0f, 1.0f);
            return 470.0f - 330.0f * u * u * (3.0f - 2.0f * u);
        };
        for (int step = 0; step < 12; ++step)
        {
            const auto x0 = 120.0f + 75.0f * (float) step, x1 = x0 + 60.0f;
            // Takes the glide's height at the middle of the bar and rounds it to a multiple of
            // 27.5, a twelfth of the whole rise. The first bar reads about 468.9 and lands on
            // 467.5.
            const auto y = std::round (glide (x0 + 30.0f) / 27.5f) * 27.5f;
            neonLine (light, { x0, y }, { x1, y }, p.accent * 0.7f, 4.0f);
        }
        neonStroke (light, traceCurve (60.0f, 1010.0f, glide, 2.0f), p.main, 6.0f);
        for (int a = 0; a < 3; ++a)
        {
            // The arrowheads are stacked 34 pixels apart, and the top one is the brightest.
            const Vec2 tip { 1085.0f, 50.0f + 34.0f * (float) a };
            neonStroke (light, { { tip.x - 34.0f, tip.y + 30.0f }, tip, { tip.x + 34.0f, tip.y + 30.0f } }, p.main * (1.0f - 0.28f * (float) a), 4.0f);
        }
    };
}

MotifPainter reverbMotif()
{
    // Sound rays bouncing around a room and a wash of rings spreading from the source.
    return [] (Canvas& light, const ArtPalette& p) {
        const float left = 250.0f, right = 950.0f, top = 90.0f, bottom = 500.0f;
        neonStroke (light, { { left, top }, { right, top }, { right, bottom }, { left, bottom } }, p.main * 0.6f, 3.0f, true);

        const Vec2 source { 420.0f, 360.0f };
        // Rings are drawn at full size and pass through the walls; only the rays below are
        // reflected. Brightness falls from 0.55 to about 0.11.
        for (int ring = 1; ring <= 9; ++ring)
            addPolyline (light, traceEllipse (source, 38.0f * (float) ring, 38.0f * (float) ring), 1.5f, p.accent * (0.5f / (float) ring + 0.05f), true);

        for (int ray = 0; ray < 9; ++ray)
        {
            auto angle = -2.6f + 0.55f * (float) ray;
            Vec2 pos = source, dir { std::cos (angle), std::sin (angle) };
            for (int bounce = 0; bounce < 5; ++bounce)
            {
                // Distance along the ray to the wall it is heading for. Picking the wall by the
                // sign of the direction makes both distances positive inside the room, and the
                // nearer one is hit first. At angle -0.4, tx is about 575 and ty about 693, so the
                // ray meets the right wall at y = 136.
                const auto tx = dir.x > 0.0f ? (right - pos.x) / dir.x : (left - pos.x) / dir.x;
                const auto ty = dir.y > 0.0f ? (bottom - pos.y) / dir.y : (top - pos.y) / dir.y;
                const auto t = std::min (tx, ty);
                const Vec2 hit { pos.x + dir.x * t, pos.y + dir.y * t };
                addLine (light, pos, hit, 1.6f, mix (p.main, p.accent, (float) bounce / 4.0f) * (0.75f * std::pow (0.62f, (float) bounce)));
                pos = hit;
                // Only the component facing the wall that was hit is reversed. The ray now starts
                // on that wall, so without the flip its next distance would be 0 and it would stay
                // stuck there.
                if (tx < ty)
                    dir.x = -dir.x;
                else
                    dir.y = -dir.y;
            }
        }
        addDisc (light, source, 9.0f, mix (p.main, white, 0.5f), 3.0f);
    };
}
} // namespace resgen
