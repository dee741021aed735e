/*
 * Paints the resonator screen from one frame of state. paintResonatorField sets the order: the
 * shadowed base first, then, clipped to the screen's shape, glow, dust, cubes, orbs, scanlines and
 * vignette, and last the axes and the colour ring. Scene records are only read here; twinkles and
 * drifting dust are computed from the time. The base, scanlines and vignette depend on the
 * screen's geometry and go through layer objects, while the scene is drawn anew.
 */
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/harmonic/HarmonicBackdrop.h"
#include "ui/pages/harmonic/HarmonicLayout.h"
#include "ui/pages/harmonic/HarmonicPS2Panel.h"
#include "ui/pages/harmonic/HarmonicPaint.h"

#include <algorithm>

using namespace harmonic_paint;
using namespace resonator_field;

namespace
{
// Indices into the corners from cubeCorners. Each row walks round its face, so joining them in
// order gives a quad and not a crossed shape. The first two rows are the -z and +z squares, the
// other four the sides between them.
constexpr int faces[6][4] { { 0, 1, 2, 3 }, { 4, 5, 6, 7 }, { 0, 1, 5, 4 }, { 2, 3, 7, 6 }, { 0, 3, 7, 4 }, { 1, 2, 6, 5 } };
constexpr int edges[12][2] { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 0 }, { 4, 5 }, { 5, 6 }, { 6, 7 }, { 7, 4 }, { 0, 4 }, { 1, 5 }, { 2, 6 }, { 3, 7 } };

// keep is the share of the distance to white that remains: 1 leaves the colour alone and 0 gives
// white. For a channel of 100 and keep 0.6667, 255 - 155 * 0.6667 gives 151. The result is opaque,
// so callers set the alpha afterwards.
juce::Colour towardWhite (juce::Colour c, float keep)
{
    auto f = [keep] (juce::uint8 v) { return (juce::uint8) (255.0f - (255.0f - (float) v) * keep); };
    return juce::Colour (f (c.getRed()), f (c.getGreen()), f (c.getBlue()));
}

juce::Path facePath (const std::array<Vec3, 8>& p, const int* f)
{
    juce::Path path;
    path.startNewSubPath (p[(size_t) f[0]].x, p[(size_t) f[0]].y);
    for (int i = 1; i < 4; ++i)
        path.lineTo (p[(size_t) f[i]].x, p[(size_t) f[i]].y);
    path.closeSubPath();
    return path;
}

// x is the cube's strength and d its nearness. The fill goes first, then a wide faint stroke as a
// soft edge, then a thin brighter one on top. Neighbouring faces share an edge, so each cube edge
// is stroked twice.
void drawCubeFace (juce::Graphics& g, const juce::Path& face, juce::Colour c, float x, float d)
{
    g.setColour (at (c, juce::jmin (0.6f, 0.65f * x)));
    g.fillPath (face);
    if (d > 0.15f)
    {
        g.setColour (at (towardWhite (c, 0.6667f), juce::jmin (0.1f, 0.25f * x * d)));
        g.strokePath (face, juce::PathStrokeType (0.8f * d + 1.2f));
    }
    g.setColour (at (towardWhite (c, 0.58823526f), juce::jmin (0.5f, x * d)));
    g.strokePath (face, juce::PathStrokeType (0.25f * d + 0.35f));
}

void fillDisc (juce::Graphics& g, juce::Point<float> c, float r, juce::Colour colour)
{
    g.setColour (colour);
    g.fillEllipse (c.x - r, c.y - r, 2 * r, 2 * r);
}

// The cube's corners at its place in the scene, projected; ghosts step it back along its orbit.
std::array<Vec3, 8> cubeCorners (const Cube& c, float e, float orbitAngle, float spinX, float ringPhase, juce::Point<float> centre)
{
    const Vec3 offset { std::cos (orbitAngle) * c.orbitRadius + 30.0f, std::sin (orbitAngle) * c.verticalRadius, c.depth };
    std::array<Vec3, 8> out;
    for (int i = 0; i < 8; ++i)
    {
        // Corner order: a square at -z, then the same square at +z.
        const float x = (i == 1 || i == 2 || i == 5 || i == 6) ? e : -e;
        const float y = (i == 2 || i == 3 || i == 6 || i == 7) ? e : -e;
        const float z = i >= 4 ? e : -e;
        // The turn by ringPhase comes before the offset is added, so it spins the cube in place
        // and doesn't carry it round the scene. The orbs differ: their whole position is turned.
        auto p = rotateAroundY (rotateAroundY (rotateAroundX ({ x, y, z }, spinX), c.spinY), ringPhase * 0.1f);
        out[(size_t) i] = projectPoint ({ p.x + offset.x, p.y + offset.y, p.z + offset.z }, centre);
    }
    return out;
}
} // namespace

void HarmonicBackdrop::paintScreenBase (juce::Graphics& g, const HarmonicBackdropFrame& f)
{
    const auto V = harmonic_layout::visualiser (f.w, f.h);
    const auto screen = screenShape (V);
    // Seven shadow layers the size of the screen cost more to fill than one blend of them.
    screenBaseLayer.draw (g, screenReach (f.w, f.h), f.grey, [V, screen] (juce::Graphics& lg)
    {
        for (int n = 7; n >= 1; --n)
        {
            lg.setColour (at (juce::Colours::black, 0.13f));
            lg.fillRoundedRectangle (V.expanded (1.4f * (float) n).translated (0.0f, 2.4f * (float) n), (float) n + 14.0f);
        }
        lg.setColour (at (juce::Colour (6, 4, 14), 1.0f));
        lg.fillPath (screen);
    });
}

juce::Rectangle<int> HarmonicBackdrop::screenReach (int w, int h)
{
    const auto V = harmonic_layout::visualiser (w, h);
    // Must cover the largest shadow of paintScreenBase, so 1.4, 2.4 and 7 have to match its loop.
    // At n = 7 the shadow reaches 9.8 past the sides and 9.8 + 16.8 = 26.6 below; the negative
    // trim adds that 16.8. Rounding outwards and one more unit leave room for soft edges.
    return V.expanded (1.4f * 7.0f).withTrimmedBottom (-2.4f * 7.0f).getSmallestIntegerContainer().expanded (1);
}

void HarmonicBackdrop::paintScreenInside (juce::Graphics& g, const HarmonicBackdropFrame& frame)
{
    const auto V = harmonic_layout::visualiser (frame.w, frame.h);
    const float T = frame.time;
    {
        const float radius = frame.engineLevel * 30.0f + 0.44f * V.getWidth() + frame.amount * 50.0f;
        juce::ColourGradient glow (at (140, 120, 255, 0.3f + 0.12f * frame.mix), V.getCentre(), at (40, 32, 110, 0.0f),
                                   V.getCentre().translated (radius, 0.0f), true);
        glow.addColour (0.3, at (110, 92, 230, 0.11f));
        glow.addColour (0.6, at (60, 48, 155, 0.025f));
        g.setGradientFill (glow);
        g.fillRect (V);
    }

    {
        // The fixed seed recreates the same 64 specks on every frame, so none need storing; only T
        // moves them. The order of the draws is part of the picture: changing it rearranges the
        // dust.
        juce::Random dust (20240607);
        for (int i = 0; i < 64; ++i)
        {
            const float x0 = dust.nextFloat(), y0 = dust.nextFloat();
            const float q = 1.1f * dust.nextFloat() + 0.4f, v = 0.3f * dust.nextFloat() + 0.12f;
            const float u = juce::MathConstants<float>::twoPi * dust.nextFloat(), b = 0.4f * dust.nextFloat() + 0.45f;
            // fmod keeps the sign of its first argument, so specks drifting left go negative and
            // need the width added. In a screen 400 wide, a speck from 10 that has drifted 50
            // lands on -40 and shows at 360.
            float x = std::fmod (x0 * V.getWidth() - 6.0f * v * T, V.getWidth());
            if (x < 0.0f)
                x += V.getWidth();
            const float a = ((std::sin (1.4f * v * T + u) * 0.5f + 0.5f) * 0.65f + 0.35f) * b;
            fillDisc (g, { V.getX() + x, V.getY() + y0 * V.getHeight() }, q, at (210, 220, 255, a));
        }
    }

    const auto centre = sceneCentre (V);
    // The same step as in stepCubeMotion, needed below to work out where a cube was some ticks
    // ago.
    const float m = frame.movement * 14.0f + 2.5f;
    {
        juce::Graphics::ScopedSaveState sceneState (g);
        const float k = distanceScale (frame.distance);
        // Scales about the middle of the screen, not the shifted scene centre. The saved state
        // ends with this block, so the scanlines and vignette keep their size.
        g.addTransform (juce::AffineTransform::scale (k, k, V.getCentreX(), V.getCentreY()));

        const int voices = visibleVoiceCubes (frame.density), halos = visibleHaloCubes (frame.density);
        for (int index = 0; index < numCubes; ++index)
        {
            const auto& c = frame.scene.cubes[(size_t) index];
            // j counts within the cube's own group, as halo cubes follow the voice cubes in the
            // array: index 9 is halo 1. It is compared with that group's visible count.
            const int j = c.halo ? index - numVoiceCubes : index;
            if (c.halo ? j >= halos : j >= voices)
                continue;
            // Nearness from depth, higher for closer cubes: depth -35 gives 335 / 450 = 0.74 and
            // depth 35 gives 0.59. It drives size, line width and alpha; halo cubes keep 0.4 of it
            // for their strength.
            const float d = juce::jlimit (0.1f, 1.0f, (300.0f - c.depth) / 450.0f);
            const float f = c.halo ? 0.4f * d : d;
            const float e = (0.15f * d + 0.88f) * c.halfSize * (0.25f * frame.amount + 1.0f);
            const auto p = cubeCorners (c, e, c.orbitAngle, c.spinX, frame.scene.ringPhase, centre);
            // Repeats the offset inside cubeCorners to find the cube's centre; the two must stay
            // equal or rings and discs would drift off the cube.
            const Vec3 offset { std::cos (c.orbitAngle) * c.orbitRadius + 30.0f, std::sin (c.orbitAngle) * c.verticalRadius, c.depth };
            const auto mid = projectPoint (offset, centre);
            // The limit is in the panel's coordinates, before the distance scaling, and isn't
            // measured from the screen's left edge.
            if (! c.halo && mid.x < 140.0f)
                continue;

            // The test for a negative class must come first, as halo cubes carry -1 and would
            // index outside inScale.
            const bool inScale = c.pitchClass >= 0 && frame.inScale[(size_t) c.pitchClass];
            const auto colour = cubeColour (c, inScale, frame.amount);
            const float a = juce::jmax (c.activity, 0.25f * frame.decay);
            const float x = juce::jmin (0.65f, f * c.brightness * (0.25f * a + 0.3f) * (0.6f * frame.amount + 1.0f) * (1.5f * frame.mix + 1.0f));

            if (! c.halo && frame.movement > 0.15f)
            {
                // R starts from 0 at the threshold, so the ghosts fade in without a jump. There is
                // one ghost up to R = 0.5, two from there, and a third only when R reaches 1.
                const float R = (frame.movement - 0.15f) / 0.85f;
                const int ghosts = 1 + (int) (2.0f * R);
                for (int gi = 1; gi <= ghosts; ++gi)
                {
                    // One tick turns the orbit by m * orbitRate * 0.033, so ghost gi sits where
                    // the cube was 3 * gi ticks ago at the present movement.
                    const float back = 3.0f * (float) gi * m * c.orbitRate * 0.033f;
                    const auto gp = cubeCorners (c, e * (0.95f - 0.05f * (float) gi), c.orbitAngle - back,
                                                 c.spinX - 2.0f * (float) gi * c.spinRateX, frame.scene.ringPhase, centre);
                    g.setColour (at (120, 110, 240, 0.06f / (float) gi * R * d));
                    for (int fi : { 0, 1, 2 })
                        g.fillPath (facePath (gp, faces[fi]));
                }
            }

            std::array<juce::uint64, 6> order {};
            for (int fi = 0; fi < 6; ++fi)
            {
                // Adds up the face's corner depths; a quarter of the sum is its mean. The 10000
                // keeps negative depths positive for the unsigned conversion and the 1000 keeps
                // about three decimals: a mean of -35 becomes 9965000. Equal depths fall back on
                // the face number.
                float z = 0.0f;
                for (int q = 0; q < 4; ++q)
                    z += p[(size_t) faces[fi][q]].z;
                // Depth in the high half, the face in the low: a plain sort orders by depth.
                const auto bits = juce::uint64 (juce::uint32 (juce::roundToInt ((z * 0.25f + 10000.0f) * 1000.0f)));
                order[(size_t) fi] = (bits << 32) | (juce::uint64) fi;
            }
            std::sort (order.begin(), order.end());
            for (const auto key : order)
                drawCubeFace (g, facePath (p, faces[key & 0xffffffffu]), colour, x, d);

            // Halo cubes end here with their faces alone; discs, shimmer, rings and corner sparks
            // belong to the voice cubes.
            if (c.halo)
                continue;
            const float s = 600.0f / juce::jmax (1.0f, offset.z + 600.0f);
            const juce::Point<float> pc (mid.x, mid.y);
            if (frame.amount > 0.05f)
            {
                const float cr = s * e / 600.0f * (1.5f * frame.amount + 0.8f);
                const float v = (std::sin (1.2f * (float) j + 2.5f * T) * 0.5f + 0.5f) * (0.06f * a + 0.03f) * frame.amount;
                for (int n = 1; n <= 3; ++n)
                    fillDisc (g, pc, (0.3f * (float) (4 - n) + 0.3f) * cr, at (colour.brighter (0.4f), 0.3f * (float) n * v * f));
            }
            if (frame.shimmer > 0.05f)
            {
                // The 0.8 * j shifts each cube's phase, so the cubes flicker out of step, and a
                // higher shimmer also speeds the flicker up.
                g.setColour (at (180, 160, 255, f * frame.shimmer * (0.5f * a + 0.3f)
                                                     * (std::sin ((6.0f * frame.shimmer + 3.0f) * T + 0.8f * (float) j) * 0.5f + 0.5f)));
                for (const auto& edge : edges)
                    g.drawLine (p[(size_t) edge[0]].x, p[(size_t) edge[0]].y, p[(size_t) edge[1]].x, p[(size_t) edge[1]].y,
                                1.5f * frame.shimmer + 0.5f);
            }
            const float G = 0.1f * frame.decay + a;
            const float D = s * e / 600.0f * 1.5f + (20.0f * frame.amount + 10.0f) * G + 12.0f * frame.decay;
            for (int n = 1; n <= 3; ++n)
            {
                // n = 1 is the outermost ring at 1.8 times D and n = 3 the innermost at D. Alpha
                // grows with n, so the rings fade outwards.
                const float r = (0.4f * (float) (3 - n) + 1.0f) * D;
                g.setColour (at (135, 115, 255, juce::jmin (0.3f, (float) n * 0.03f * G * f + (float) n * 0.008f * frame.decay)));
                g.drawEllipse (pc.x - r, pc.y - r, 2 * r, 2 * r, 1.0f);
            }
            // The factor mix - 0.3 is 0 at the threshold, so the sparks grow from nothing instead
            // of popping in.
            if (frame.mix > 0.3f && a > 0.02f)
                for (int n = 0; n < 8; ++n)
                    fillDisc (g, { p[(size_t) n].x, p[(size_t) n].y }, 1.5f,
                              at (juce::Colours::white, (std::sin (0.8f * (float) n + 5.0f * T + 2.0f * (float) j) * 0.5f + 0.5f)
                                                            * (frame.mix - 0.3f) * 1.4f * a * f * 0.15f));
        }

        for (int k2 = 0; k2 < numOrbs; ++k2)
        {
            const auto& o = frame.scene.orbs[(size_t) k2];
            const float P = o.phase;
            const juce::Colour oc (o.colour);
            // Drifts the orb about its rest position with sines of unequal rates, then turns it
            // round the scene by ringPhase. Taking the phase as an argument lets the ghosts below
            // reuse it with earlier phases.
            auto place = [&] (float phase)
            {
                const Vec3 q { o.x + 16.0f * std::sin (phase) + 5.0f * std::sin (2.2f * phase),
                               o.y + 12.0f * std::cos (0.75f * phase + 1.3f) + 4.0f * std::cos (1.6f * phase), o.z };
                return projectPoint (rotateAroundY (q, frame.scene.ringPhase * 0.1f), centre);
            };
            const auto pos = place (P);
            const float X = juce::jlimit (0.25f, 1.0f, (300.0f - pos.z) / 380.0f);
            const float L = o.pitchClass >= 0 ? frame.pitchClassLevels[(size_t) o.pitchClass] : 0.2f;
            const float tw = std::sin ((5.0f * frame.shimmer + 3.0f) * T + 2.0f * P) * 0.5f + 0.5f;
            const float B = (0.45f * L + 0.55f + 0.12f * tw) * (1.2f * frame.mix + 1.0f);
            const float M = (0.3f * L + 1.0f + 0.08f * tw) * X * o.size;
            const float S = 1.5f * frame.shimmer + 1.0f;
            // Two to five ghosts, the furthest back first, so later positions cover earlier ones;
            // dividing by gi fades the older ones.
            for (int gi = 2 + (int) (3.0f * frame.movement); gi >= 1; --gi)
            {
                const auto ghost = place (P - 0.08f * (float) gi);
                fillDisc (g, { ghost.x, ghost.y }, 1.2f * M, at (oc, 0.05f * X * B / (float) gi));
            }
            const juce::Point<float> at2 (pos.x, pos.y);
            // Ten overlapping discs form a soft halo. Radii grow from 0.8 to 14.8 times M with the
            // square of gg, which crowds them near the middle, while the weight falls from 1 to
            // about 0.05.
            for (int n = 0; n <= 9; ++n)
            {
                const float gg = (float) n / 9.0f;
                fillDisc (g, at2, 14.0f * gg * gg * M + 0.8f * M, at (oc, std::exp (-3.0f * gg * gg) * S * B * X * 0.07f));
            }
            // The core runs the other way, from 1.6 down to 0.4 times M, so that each smaller and
            // brighter disc lies on top.
            for (int n = 0; n <= 3; ++n)
            {
                const float gg = (float) n / 3.0f;
                fillDisc (g, at2, (1.6f - 1.2f * gg) * M, at (oc.brighter (0.85f * gg), (0.3f * gg + 0.14f) * S * B * X));
            }
            fillDisc (g, at2, 0.3f * M,
                      at (juce::Colours::white, ((std::sin (2.1f * (float) k2 + 7.0f * T) * 0.5f + 0.8f) * frame.shimmer * 0.6f + 0.5f * B) * X));
        }
    }

    screenOverLayer.draw (g, V.getSmallestIntegerContainer(), frame.grey, [V] (juce::Graphics& lg)
    {
        lg.setColour (at (150, 130, 255, 0.05f));
        for (float y = V.getY() + 1.0f; y < V.getBottom(); y += 3.0f)
            lg.fillRect (V.getX(), y, V.getWidth(), 1.0f);
        // The radius reaches the corners, so the vignette is clear up to half of that distance and
        // darkest in the corners.
        const float radius = V.getCentre().getDistanceFrom (V.getTopLeft());
        juce::ColourGradient vignette (at (4, 2, 12, 0.0f), V.getCentre(), at (4, 2, 12, 0.9f), V.getCentre().translated (radius, 0.0f), true);
        vignette.addColour (0.5, at (4, 2, 12, 0.0f));
        vignette.addColour (0.82, at (4, 2, 12, 0.42f));
        lg.setGradientFill (vignette);
        lg.fillRect (V);
    });
}

void HarmonicPS2Panel::paintResonatorField (juce::Graphics& g, const HarmonicBackdropFrame& f)
{
    // The base has to come before the clip, because its shadow spills outside the screen's shape.
    backdrop.paintScreenBase (g, f);
    const auto V = harmonic_layout::visualiser (f.w, f.h);
    juce::Graphics::ScopedSaveState clip (g);
    g.reduceClipRegion (HarmonicBackdrop::screenShape (V));
    backdrop.paintScreenInside (g, f);
    paintScreenOverlay (g, V);
}

void HarmonicPS2Panel::paintScreenOverlay (juce::Graphics& g, juce::Rectangle<float> V)
{
    const float T = pageTime;
    {
        const juce::Point<float> gc (V.getX() + 26.0f, V.getBottom() - 26.0f);
        // The three axes sit 2.094 radians, a third of a turn, apart. The tips follow a flattened
        // ellipse of 20 by 14, which suggests a turning tripod without any 3D maths.
        const float a0 = 0.5f * T;
        const struct
        {
            const char* letter;
            juce::uint8 r, gr, b;
            float angle;
        } axes[] { { "X", 255, 90, 110, a0 }, { "Y", 90, 255, 140, a0 + 2.094f }, { "Z", 110, 150, 255, a0 + 4.188f } };
        g.setFont (font (12.0f, true));
        for (const auto& axis : axes)
        {
            const juce::Point<float> end (gc.x + 20.0f * std::cos (axis.angle), gc.y + 14.0f * std::sin (axis.angle));
            g.setColour (at (axis.r, axis.gr, axis.b, 0.9f));
            g.drawLine ({ gc, end }, 1.7f);
            g.drawText (axis.letter, juce::Rectangle<float> (end.x + 1.0f, end.y - 7.0f, 12.0f, 13.0f), juce::Justification::centredLeft, false);
        }
    }
    // Drawn before the fade below, so the lowest 32 units of the ring are darkened with the rest
    // of the screen.
    paintColourRing (g, V);

    {
        juce::ColourGradient fade (at (juce::Colours::black, 0.0f), 0.0f, V.getBottom() - 32.0f, at (juce::Colours::black, 0.44f), 0.0f,
                                   V.getBottom(), false);
        g.setGradientFill (fade);
        g.fillRect (V.getX(), V.getBottom() - 32.0f, V.getWidth(), 32.0f);
    }
}


void HarmonicPS2Panel::paintColourRing (juce::Graphics& g, juce::Rectangle<float> V)
{
    static const juce::uint8 ring[7][3] { { 255, 70, 90 }, { 70, 255, 130 }, { 70, 120, 255 }, { 255, 70, 230 },
                                          { 70, 255, 255 }, { 255, 210, 70 }, { 200, 120, 255 } };
    // The points depend only on V, so they are rebuilt just when it changes. 401 points bound 400
    // segments, and the last one closes the loop on the first.
    if (ringPoints.empty() || ringOutlineBounds != V)
    {
        // Clockwise from the left end of the top edge's straight part.
        juce::Path outline;
        const float r = 14.0f;
        outline.startNewSubPath (V.getX() + r, V.getY());
        outline.lineTo (V.getRight() - r, V.getY());
        outline.quadraticTo (V.getRight(), V.getY(), V.getRight(), V.getY() + r);
        outline.lineTo (V.getRight(), V.getBottom() - r);
        outline.quadraticTo (V.getRight(), V.getBottom(), V.getRight() - r, V.getBottom());
        outline.lineTo (V.getX() + r, V.getBottom());
        outline.quadraticTo (V.getX(), V.getBottom(), V.getX(), V.getBottom() - r);
        outline.lineTo (V.getX(), V.getY() + r);
        outline.quadraticTo (V.getX(), V.getY(), V.getX() + r, V.getY());
        ringOutlineBounds = V;
        ringPoints.resize (401);
        for (int l = 0; l <= 400; ++l)
            ringPoints[(size_t) l] = outline.getPointAlongPath ((float) l / 400.0f * outline.getLength());
    }
    const float T = pageTime;
    ringColours.resize (400);
    for (int l = 0; l < 400; ++l)
    {
        // The palette repeats three whole times round the ring, so the colours meet at the seam,
        // and time carries them clockwise. At T = 0, segment 100 gives 0.75 * 7 = 5.25: a quarter
        // of the way from colour 5 to colour 6.
        const float cpos = (float) (3.0 * l / 400.0 - 0.15 * T);
        const float c = (cpos - std::floor (cpos)) * 7.0f;
        // The remainder matters for i0 too: rounding can bring c up to exactly 7, which then wraps
        // to colour 0.
        const int i0 = (int) c % 7, i1 = (i0 + 1) % 7;
        const float fr = c - std::floor (c);
        const juce::Colour colour (juce::Colour (ring[i0][0], ring[i0][1], ring[i0][2]).interpolatedWith (juce::Colour (ring[i1][0], ring[i1][1], ring[i1][2]), fr));
        // 4 pi makes two full waves round the ring, again a whole number so that brightness has no
        // seam. Above 0.72 a wide glow joins in, rising from 0 to an alpha of 0.14.
        const float wave = std::sin (4.0f * juce::MathConstants<float>::pi * (float) l / 400.0f - 0.35f * T) * 0.5f + 0.5f;
        ringColours[(size_t) l] = { at (colour, 0.34f + 0.46f * wave),
                                    wave > 0.72f ? at (colour.brighter (0.3f), (wave - 0.72f) * 0.5f) : juce::Colours::transparentBlack };
    }
    // When the layer reports that it drew the ring, the work is done; otherwise the loop below
    // strokes it segment by segment with the same widths and colours.
    if (ringLayer.draw (g, ringPoints, 1.8f, 3.2f, ringColours))
        return;
    for (int l = 0; l < 400; ++l)
    {
        const juce::Line<float> seg (ringPoints[(size_t) l], ringPoints[(size_t) l + 1]);
        g.setColour (ringColours[(size_t) l].thin);
        g.drawLine (seg, 1.8f);
        if (! ringColours[(size_t) l].wide.isTransparent())
        {
            g.setColour (ringColours[(size_t) l].wide);
            g.drawLine (seg, 3.2f);
        }
    }
}
