// The TRANSPORT section's tape deck: traces, reels, tapes, heads and the marks around them.
#include "ui/pages/texture/TerminalShapes.h"

#include "processor/ParameterIds.h"
#include "ui/kit/HoloDrawing.h"
#include "ui/pages/texture/TerminalDrawing.h"
#include "ui/pages/texture/TerminalLayout.h"
#include "ui/pages/texture/TextureTexts.h"

#include <cmath>
#include <vector>

using namespace terminal_drawing;
using namespace texture_layout;

using namespace terminal_drawing::colours;

namespace
{
// The dashes come back as outlines, so they are filled rather than stroked. Butt ends keep each
// dash at its length; round or square ones would reach into the gaps.
void strokeTapeDashed (juce::Graphics& g, const juce::Path& path, float on, float off, float width)
{
    juce::Path dashed;
    const float pattern[] { on, off };
    juce::PathStrokeType stroke (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    stroke.createDashedStroke (dashed, path, pattern, 2);
    g.fillPath (dashed);
}

void drawLeader (juce::Graphics& g, float x1, float y1, float x2, float y2)
{
    juce::Path line;
    line.startNewSubPath (x1, y1);
    line.lineTo (x2, y2);
    g.setColour (at (accent, 0.6f));
    strokeTapeDashed (g, line, 3.0f, 4.0f, 1.0f);
}

void drawTapeReels (juce::Graphics& g, const TerminalPaintValues& v, float t, float I)
{
    const float c = v.c;
    const float rateN = juce::jlimit (0.0f, 1.0f, v.rate / 100.0f), manualN = juce::jlimit (0.0f, 1.0f, v.manual / 100.0f);
    const float driftN = juce::jlimit (0.0f, 1.0f, v.bloomDrift / 100.0f);
    const float R = reelRadius;
    std::vector<juce::Point<float>> points;
    points.reserve (50);
    for (int a = 0; a < 2; ++a)
    {
        const float cx = a == 0 ? leftReelX : rightReelX;
        // The angle is speed times v.c rather than a running sum, so the same values always give
        // the same picture.
        const float rot = reelSpeed (a, rateN) * c;
        const struct
        {
            float radius;
            juce::Colour colour;
            // Outer rim, middle ring and hub. The spokes below run between the last two, so their
            // 0.3 and 0.62 must change together with these.
            float intensity, width, phase;
        } rings[] { { R, pink, 0.9f, 1.2f, 31 }, { 0.62f * R, accent, 0.55f, 1.0f, 33 }, { 0.3f * R, accent, 0.65f, 1.0f, 35 } };
        for (const auto& ring : rings)
        {
            points.clear();
            for (int i = 0; i < 50; ++i)
            {
                // The 50 points reach 49 * 0.13 = 6.37 radians, just past a full turn of 6.28, so
                // the ring closes with a small overlap.
                const float angle = 0.13f * (float) i;
                points.push_back ({ cx + ring.radius * std::cos (angle), reelY + ring.radius * std::sin (angle) });
            }
            drawHoloPolyline (g, points, t, ring.colour, ring.intensity * I, ring.width, ring.phase + 7.0f * (float) a, 0.0f, 0.93f, 1.3f);
        }
        for (int e = 0; e < 6; ++e)
        {
            // 1.047 is a sixth of a turn, which spreads the six spokes evenly.
            const float phi = rot + 1.047f * (float) e;
            points.clear();
            for (int i = 0; i <= 4; ++i)
            {
                const float r = R * (0.3f + (0.62f - 0.3f) * (float) i / 4.0f);
                points.push_back ({ cx + r * std::cos (phi), reelY + r * std::sin (phi) });
            }
            drawHoloPolyline (g, points, t, accent, 0.6f * I, 1.0f, 41.0f + (float) e + 11.0f * (float) a, 0.0f, 0.93f, 1.3f);
        }
        g.setColour (at (bright, juce::jlimit (0.0f, 1.0f, (0.75f + 0.2f * std::sin (1.4f * c + cx)) * I)));
        // The y is a literal that centres the square on 290, so it has to be changed by hand if
        // reelY moves.
        g.fillRect (cx - 1.5f, 288.5f, 3.0f, 3.0f);
    }

    const float wobble = 0.7f * std::sin (11.0f * c);
    // Swings by 1.5 around an offset that grows with drift: 1 to 4 at no drift, 7 to 10 at full.
    // It stays above 0, the offset of the main tape, so the second line does not settle onto the
    // first.
    const float ghost = 1.5f * std::sin (6.283185f * 0.18f * c) + 6.0f * driftN + 2.5f;
    drawHoloPolyline (g, tapePath (wobble, 0.0f), t, pink, 0.95f * I, 1.3f, 71, 0.0f, 0.93f, 1.2f);
    drawHoloPolyline (g, tapePath (wobble, ghost), t, accent, 0.5f * I, 1.0f, 73, 0.0f, 0.93f, 1.2f);

    const int lit = litHead (manualN);
    // Uses the same conversion as rateText, so the lit head blinks at the rate printed for this
    // value.
    const float lfo = std::sin (juce::jmax (texture_texts::rateHz (v.rate), 0.02f) * 6.283185f * c);
    for (int j = 0; j < 3; ++j)
    {
        const float xj = headXs[j];
        drawHoloBox (g, xj, 196, 10, 14, t, pink, 0.8f * I, 1.0f, 81.0f + (float) j);
        // The lit head moves between 0.45 and 0.95 while the others hold 0.4, so it stays the
        // brightest even at its dimmest.
        g.setColour (j == lit ? at (bright, ((0.5f * lfo + 0.5f) * 0.5f + 0.45f) * I) : at (accent, 0.4f * I));
        g.fillRect (xj + 3.0f, 199.0f, 4.0f, 8.0f);
    }
}
} // namespace

// Paints from back to front: box, traces with their specks, reels and heads, gesture dots,
// drifting specks, leader lines, and last the ring around the part being dragged or hovered.
// Coordinates are fixed numbers in the page's own layout, so a part that moves there needs its
// marks moved here as well.
void terminal_shapes::paintTransport (juce::Graphics& g, const TerminalPaintValues& v)
{
    const float t = v.t;
    drawHoloBox (g, 22, 142, 310, 270, t, dim, 0.5f, 1.0f, 61);

    const float c = v.c;
    const float rateN = juce::jlimit (0.0f, 1.0f, v.rate / 100.0f), driftN = juce::jlimit (0.0f, 1.0f, v.bloomDrift / 100.0f);
    // At rate 0 the factor is still 0.25, so the traces keep drifting; at full rate it is 1.6. The
    // swing runs from 2.5 to 8.5 with drift.
    const float s = (1.35f * rateN + 0.25f) * c, swing = 6.0f * driftN + 2.5f;

    {
        juce::Graphics::ScopedSaveState saved (g);
        // The traces span x 22 to 332, the full width of the box, and are cut just inside its
        // border. The clip ends with this scope, so the reels are drawn without it.
        g.reduceClipRegion (24, 146, 306, 262);
        std::vector<juce::Point<float>> points (45);
        for (int W = 0; W < 7; ++W)
        {
            const float A = traceAmplitude (W, driftN), yW = 162.0f + 36.0f * (float) W;
            for (int j = 0; j <= 44; ++j)
            {
                const float u = (float) j / 44.0f;
                // Two waves travel in opposite directions, the second at 0.45 of the height and
                // 0.6 of the speed, so a trace changes shape instead of merely sliding. The 1.7
                // per trace shifts neighbours apart.
                points[(size_t) j] = { 22.0f + 310.0f * u, yW + A * std::sin (6.283f * u * 1.25f + s + 1.7f * (float) W)
                                                               + 0.45f * A * std::sin (6.283f * u * 0.45f - 0.6f * s + 1.7f * (float) W) };
            }
            drawHoloPolyline (g, points, t, accent, 0.075f + 0.035f * holoHash (3.3f * (float) W), 1.0f, 200.0f + 5.0f * (float) W,
                              0.0f, 0.93f, 1.0f);
        }
        for (int i = 0; i < 5; ++i)
        {
            // The hash gives each speck a fixed starting place, and fmod brings it back in at the
            // left once it passes the right edge.
            const float u = std::fmod (holoHash (7.1f * (float) i) + 0.1f * s, 1.0f);
            const float yi = 162.0f + 36.0f * (float) i;
            // The floor holds each brightness for half a unit of c and then jumps, which makes a
            // stepped flicker.
            g.setColour (at (accent, 0.16f + 0.14f * holoHash (std::floor (2.0f * c) + (float) i)));
            // Follows the first wave of the same trace but with the common swing as height, so a
            // speck floats near its line rather than exactly on it.
            g.fillRect (22.0f + 310.0f * u, yi + swing * std::sin (6.283f * u * 1.25f + s + 1.7f * (float) i), 2.0f, 1.4f);
        }
    }

    drawTapeReels (g, v, t, 1.0f);

    // Marks a control whose parameter has a gesture: a faint halo that fades fully with breathe,
    // under a core that keeps a base of 0.75.
    const auto dot = [&] (float cx, float cy, const char* id)
    {
        if (! v.hasGesture (id))
            return;
        g.setColour (at (white, 0.3f * v.breathe));
        g.fillEllipse (cx - 4.0f, cy - 4.0f, 8.0f, 8.0f);
        g.setColour (at (white, 0.75f + 0.25f * v.breathe));
        g.fillEllipse (cx - 2.0f, cy - 2.0f, 4.0f, 4.0f);
    };
    dot (37, 290, ParamID::texFlangRate);
    dot (317, 290, ParamID::texBloomShimmer);
    dot (149, 203, ParamID::texFlangManual);

    for (int k = 0; k < 16; ++k)
    {
        const float x = 34.0f + 286.0f * holoHash (13.7f * (float) k);
        // Each speck falls at its own speed in a fixed column and wraps from 398 back to 170. All
        // of it comes from hashes of the index, so no speck positions are stored.
        const float y = 170.0f + 228.0f * std::fmod ((holoHash ((float) k) + 0.5f) * 0.03f * c + holoHash (7.3f * (float) k), 1.0f);
        g.setColour (at (accent, 0.12f + 0.3f * holoHash (std::floor (2.0f * c) + 3.1f * (float) k)));
        g.fillRect (x, y, 1.6f, 1.6f);
    }

    drawLeader (g, 99, 344, 99, 380);
    drawLeader (g, 255, 344, 255, 364);
    drawLeader (g, 177, 194, 177, 158);

    // A drag wins over hover, so the ring stays on the held part while the pointer crosses
    // another. Without either, the function returns here, so anything to be drawn at every paint
    // belongs above.
    const int k = v.reelDrag >= 0 ? v.reelDrag : v.reelHover;
    if (k < 0)
        return;
    juce::Path ring;
    if (k == headStack)
        ring.addRectangle (153.0f, 190.0f, 56.0f, 26.0f);
    else
    {
        // The ring breathes between 56.8 and 59.2 in radius.
        const float r = 58.0f + 1.2f * std::sin (4.0f * c), cx = k == leftReel ? leftReelX : rightReelX;
        ring.addEllipse (cx - r, reelY - r, 2.0f * r, 2.0f * r);
    }
    g.setColour (at (white, v.reelDrag >= 0 ? 0.9f : 0.55f));
    strokeTapeDashed (g, ring, 3.0f, 3.0f, 1.2f);
}
