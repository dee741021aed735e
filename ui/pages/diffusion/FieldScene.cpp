/*
 * Draws the room, the rings below its floor, the simulated waves and a glowing core as jittering
 * neon lines over a fading trail of earlier frames. FieldScene::render() steps the clock and the
 * simulation first, paints into layerB on top of the faded layerA, then swaps the two, so layerA
 * holds the finished frame. FieldSceneRenderer runs this inline or through a worker, and keeps the
 * last finished layer, row extents and wave count in shown. With the worker, submit() adopts a
 * finished frame before offering the next, and start() releases the offered one.
 */
#include "ui/pages/diffusion/FieldScene.h"

#include "ui/kit/ThemeDrawing.h"
#include "ui/pages/diffusion/FieldCamera.h"
#include "ui/pages/diffusion/FieldNoise.h"
#include "ui/pages/diffusion/FieldRingOutline.h"
#include "ui/pages/diffusion/NeonStrokePath.h"

#include <cmath>

namespace
{
using juce::Colours::white;
const juce::Colour fieldPale (0xffeaf6ff);
} // namespace

// One frame's drawing context for the scene: the camera, time, colour and the layer's graphics.
struct FieldScene::FieldFrame
{
    // Belongs to layerGraphics, so a FieldFrame is of no use after finishLayers() has reset it.
    juce::Graphics& g;
    FieldCamera camera;
    double t;
    float pulse;
    juce::Colour colour;
};

// Strokes the whole line three times as a soft glow, then lays flickering sparks over it, segment
// by segment. All parts use the same seed and time for their jitter, so they move together.
void FieldScene::drawNeonPolyline (FieldFrame& f, const juce::Point<float>* points, int count, float seed, float alpha,
                                         float width, juce::Colour colour)
{
    if (count < 2 || alpha <= 0.0f)
        return;
    auto& g = f.g;
    const struct
    {
        juce::Colour colour;
        float width, alpha, offset;
    } passes[] = { { withHueOf (colour, juce::Colour (0xff1e5adc)), width + 3.4f, alpha * 0.32f, 3.4f },
                   { withHueOf (colour, juce::Colour (0xffaef0ff)), width + 1.8f, alpha * 0.16f, -1.7f },
                   { colour, width + 1.4f, alpha * 0.45f, 0.0f } };
    for (const auto& pass : passes)
    {
        buildNeonStrokePath (neonPath, points, count, seed, f.t, pass.offset);
        g.setColour (pass.colour.withAlpha (juce::jlimit (0.0f, 1.0f, pass.alpha)));
        g.strokePath (neonPath, juce::PathStrokeType (pass.width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    // Steps 4.5 times a second, so each segment keeps its look for about 0.22 s before the hashes
    // change.
    const auto blink = std::floor (4.5 * f.t);
    const auto toward = colour.interpolatedWith (fieldPale, 0.4f);
    for (int i = 0; i < count - 1; ++i)
    {
        const auto base = 7.3 * i + seed + blink;
        const auto h = hash1D (base);
        // The hash sorts the segments: about 6 % are left out, 12 % shrink to a dot at their
        // middle and the rest are drawn as lines.
        if (h > 0.94)
            continue;
        // Point i + 1 gets the same jitter here as when the next segment starts from it, so
        // neighbouring segments meet.
        const auto a = points[i] + neonJitter (i, seed, f.t, 0.0f);
        const auto b = points[i + 1] + neonJitter (i + 1, seed, f.t, 0.0f);
        // Ranges from 0.55 to 1.3; the brightest third, above 1.05, turns pale and half as thick
        // again.
        const auto u = (float) (hash1D (1.7 * base) * 0.75 + 0.55);
        if (h < 0.12)
        {
            g.setColour (fieldPale.withAlpha (juce::jmin (1.0f, alpha * u * 0.9f)));
            const auto m = (a + b) * 0.5f;
            g.fillRect (m.x - 0.65f, m.y - 0.65f, 1.3f, 1.3f);
            continue;
        }
        const auto bright = u > 1.05f;
        g.setColour ((bright ? fieldPale : toward).withAlpha (juce::jmin (1.0f, alpha * u)));
        const auto thickness = (float) (hash1D (2.3 * base) * 1.1 + 0.55) * width * (bright ? 1.5f : 1.0f);
        sparkPath.clear();
        sparkPath.addLineSegment ({ a, b }, thickness);
        g.fillPath (sparkPath);
    }
}

// Draws a level circle around the room's vertical axis. The 25th point repeats the first angle to
// close it, and the seed comes from y, so rings at different heights jitter differently.
void FieldScene::drawFieldRing (FieldFrame& f, float y, float radius, float alpha, float width, float start)
{
    std::array<juce::Point<float>, 25> points;
    for (int j = 0; j <= 24; ++j)
    {
        const auto a = (float) j / 24.0f * juce::MathConstants<float>::twoPi + start;
        points[(size_t) j] = projectFieldPoint (f.camera, std::cos (a) * radius, y, std::sin (a) * radius);
    }
    drawNeonPolyline (f, points.data(), (int) points.size(), y * 37.0f + 600.0f, alpha, width, f.colour);
}

// Cuts the wave's outline to the room, then projects and draws each run as a line of its own, so
// no stroke bridges a gap outside the walls. A run has at most numPoints points, which is what
// projected holds.
void FieldScene::drawNoisyRing (FieldFrame& f, const FieldWave& w, float radius, bool vertical, float alpha, float seed, float wobble)
{
    buildFieldRingOutline (ringOutline, simulation.getRoom(), w.x, w.y, w.z, radius, vertical, seed, wobble, f.t);
    std::array<juce::Point<float>, FieldRingOutline::numPoints> projected;
    for (int run = 0; run < ringOutline.numRuns; ++run)
    {
        const auto first = ringOutline.runStart[(size_t) run], n = ringOutline.runLength[(size_t) run];
        for (int i = 0; i < n; ++i)
        {
            const auto& p = ringOutline.points[(size_t) (first + i)];
            projected[(size_t) i] = projectFieldPoint (f.camera, p.x, p.y, p.z);
        }
        drawNeonPolyline (f, projected.data(), n, seed, alpha, 0.9f, f.colour);
    }
}

void FieldScene::render (const FieldSceneFrame& frame)
{
    // The order matters: the step needs the elapsed time, and the camera below takes the yaw that
    // the step has just updated.
    const auto dt = clock.advance (frame.t);
    simulation.step (frame.inputs, frame.t, dt);

    auto& g = prepareLayers (frame.W, frame.H, frame.scale, frame.inputs.damp);
    FieldFrame f { g, FieldCamera::make (simulation.getYaw(), (float) frame.W, (float) frame.H), frame.t, frame.pulse, frame.colour };
    paintScene (f, juce::jlimit (0.0f, 1.0f, frame.inputs.mix), juce::jlimit (0.0f, 1.0f, frame.inputs.envelope), frame.inputs.density);
    // Has to come before the pixels are read, since it ends the drawing and makes the new frame
    // layerA.
    finishLayers();

    // Where the strips need drawing at all: only pixels of all zeros leave the display as it is (a clear
    // pixel may still add light).
    const juce::Image::BitmapData pixels (layerA, juce::Image::BitmapData::readOnly);
    // Every row starts with the default extent, and rows without a pixel keep it.
    rowExtents.assign ((size_t) pixels.height, {});
    for (int y = 0; y < pixels.height; ++y)
    {
        // The cast relies on prepareLayers() creating the layer as ARGB.
        const auto* line = reinterpret_cast<const juce::PixelARGB*> (pixels.getLinePointer (y));
        int first = 0, last = pixels.width - 1;
        while (first <= last && line[first].getNativeARGB() == 0)
            ++first;
        while (last >= first && line[last].getNativeARGB() == 0)
            --last;
        // The end is exclusive: pixels 5 to 9 give { 5, 10 }.
        if (first <= last)
            rowExtents[(size_t) y] = { first, last + 1 };
    }

    activeWaves = 0;
    for (const auto& w : simulation.getWaves())
        activeWaves += w.active ? 1 : 0;
}

// Paints from the room outward to the core, later parts over earlier ones. y grows downward and
// the floor is at 1, so everything with y above 1 hangs below the floor.
void FieldScene::paintScene (FieldFrame& f, float mix, float env, float density)
{
    auto& g = f.g;
    const auto& room = simulation.getRoom();
    const auto hx = room.halfWidth, hz = room.halfDepth, ht = room.ceiling;
    const auto pulse = f.pulse;
    const auto t = f.t;
    const auto c = f.colour;
    const auto project = [&f] (float x, float y, float z) { return projectFieldPoint (f.camera, x, y, z); };
    // Shared scratch for the polylines below; 7 points, the room edges' count, is the most it can
    // hold.
    std::array<juce::Point<float>, 7> line;

    const float corners[8][3] = { { -hx, -ht, -hz }, { hx, -ht, -hz }, { hx, 1, -hz }, { -hx, 1, -hz },
                                  { -hx, -ht, hz },  { hx, -ht, hz },  { hx, 1, hz },  { -hx, 1, hz } };
    // Four edges around the face at -hz, four around the face at hz, then the four that join them.
    const int edges[12][2] = { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 0 }, { 4, 5 }, { 5, 6 }, { 6, 7 }, { 7, 4 }, { 0, 4 }, { 1, 5 }, { 2, 6 }, { 3, 7 } };
    for (int e = 0; e < 12; ++e)
    {
        const auto* a = corners[edges[e][0]];
        const auto* b = corners[edges[e][1]];
        for (int k = 0; k < 7; ++k)
        {
            const auto u = (float) k / 6.0f;
            line[(size_t) k] = project (a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u, a[2] + (b[2] - a[2]) * u);
        }
        drawNeonPolyline (f, line.data(), 7, 17.0f * (float) e, (mix * 0.3f + 0.12f) * pulse, 0.75f, c);
    }

    // Density 0.5 gives n = 2 and three lines each way, at -0.5, 0 and 0.5 of the half size.
    // Density 0 still leaves one line through the middle, and none falls on a wall.
    const auto n = juce::roundToInt (density * 4.0f);
    for (int j = 1; j <= n + 1; ++j)
    {
        const auto N = 2.0f * (float) j / (float) (n + 2) - 1.0f;
        const auto alpha = (mix * 0.14f + 0.06f) * pulse;
        for (int k = 0; k < 6; ++k)
            line[(size_t) k] = project (N * hx, 1.0f, (2.0f * (float) k / 5.0f - 1.0f) * hz);
        drawNeonPolyline (f, line.data(), 6, 3.0f * (float) j + 300.0f, alpha, 0.5f, c);
        for (int k = 0; k < 6; ++k)
            line[(size_t) k] = project ((2.0f * (float) k / 5.0f - 1.0f) * hx, 1.0f, N * hz);
        drawNeonPolyline (f, line.data(), 6, 3.0f * (float) j + 400.0f, alpha, 0.5f, c);
    }

    // A tenth of a radian per second, one turn in about 63 s. The parts that use it turn in step.
    const auto spin = (float) (t * 0.1);
    drawFieldRing (f, 1.03f, 0.58f, (mix * 0.1f + 0.3f) * pulse, 0.9f, spin);
    drawFieldRing (f, 1.1f, 0.4f, pulse * 0.15f, 0.6f, (float) (-t * 0.06));
    drawFieldRing (f, 1.34f, 0.46f, pulse * 0.22f, 0.8f, 0.0f);

    for (int j = 0; j < 4; ++j)
    {
        const auto a = (float) j * juce::MathConstants<float>::halfPi + 0.6f + spin;
        for (int k = 0; k < 4; ++k)
        {
            // Runs from the ring at y 1.03 with radius 0.58 to the one at y 1.34 with radius 0.46;
            // changing those rings means changing this too.
            const auto y = 1.03f + 0.31f * (float) k / 3.0f, r = 0.58f - 0.12f * (float) k / 3.0f;
            line[(size_t) k] = project (std::cos (a) * r, y, std::sin (a) * r);
        }
        drawNeonPolyline (f, line.data(), 4, 13.0f * (float) j + 700.0f, pulse * 0.2f, 0.7f, c);
    }

    for (int k = 0; k < 24; ++k)
    {
        const auto a = (float) k / 24.0f * juce::MathConstants<float>::twoPi + spin;
        const auto p0 = project (std::cos (a) * 0.66f, 1.03f, std::sin (a) * 0.66f);
        const auto p1 = project (std::cos (a) * 0.58f, 1.03f, std::sin (a) * 0.58f);
        // The brightness of each tick is drawn anew three times a second, between 0.1 and 0.22 of
        // the pulse.
        g.setColour (c.withAlpha ((float) (hash1D (std::floor (t * 3.0) + 3.3 * k) * 0.12 + 0.1) * pulse));
        sparkPath.clear();
        sparkPath.addLineSegment ({ p0, p1 }, 1.0f);
        g.fillPath (sparkPath);
    }

    const float stemY[] = { 1.62f, 2.0f, 2.45f, 2.95f }, stemR[] = { 0.4f, 0.35f, 0.3f, 0.26f };
    // Every other ring turns the opposite way, and each is 0.03 fainter than the one above.
    for (int l = 0; l < 4; ++l)
        drawFieldRing (f, stemY[l], stemR[l], (0.16f - 0.03f * (float) l) * pulse, 0.7f, (l % 2 == 0 ? 0.7f : -0.5f) * spin);

    // The first entry is the ring at y 1.34 and the other four repeat stemR and stemY, so the legs
    // touch the rings only while the tables agree.
    const float legR[] = { 0.46f, 0.4f, 0.35f, 0.3f, 0.26f }, legY[] = { 1.34f, 1.62f, 2.0f, 2.45f, 2.95f };
    for (int m = 0; m < 4; ++m)
    {
        const auto a = (float) m * juce::MathConstants<float>::halfPi + 0.35f + spin;
        for (int k = 0; k < 5; ++k)
            line[(size_t) k] = project (std::cos (a) * legR[k], legY[k], std::sin (a) * legR[k]);
        drawNeonPolyline (f, line.data(), 5, 17.0f * (float) m + 830.0f, pulse * 0.13f, 0.6f, c);
    }

    {
        const auto A = project (0.0f, 1.2f, 0.0f), B = project (0.0f, 2.95f, 0.0f);
        g.setGradientFill ({ c.withAlpha (pulse * 0.3f), A, c.withAlpha (0.02f), B, false });
        // Both ends lie on the vertical axis and project to the same x, so the beam is 3.2 wide.
        // The height is held to at least 1.
        g.fillRect (juce::jmin (A.x, B.x) - 1.6f, A.y, std::abs (B.x - A.x) + 3.2f, juce::jmax (B.y - A.y, 1.0f));
    }
    for (int m = 0; m < 3; ++m)
    {
        const auto cycle = (0.17 * m + 0.45) * t + 0.33 * m;
        // The fraction runs from 0 to 1 and starts over, carrying the dot up from y 2.95 to 1.2
        // while it brightens. The first dot takes about 2.2 s, the others less.
        const auto u = (float) (cycle - std::floor (cycle));
        const auto p = project (0.0f, 2.95f - 1.75f * u, 0.0f);
        g.setColour (fieldPale.withAlpha ((0.28f * u + 0.1f) * pulse));
        g.fillEllipse (p.x - 1.6f, p.y - 1.6f, 3.2f, 3.2f);
    }
    {
        const auto G = project (0.0f, 1.17f, 0.0f), F = project (0.0f, 1.0f, 0.0f);
        // The gradient's radius equals the ellipse's, so the glow reaches zero at the rim and
        // shows no edge.
        g.setGradientFill ({ c.withAlpha (pulse * 0.22f), G, c.withAlpha (0.0f), G.translated (16.0f, 0.0f), true });
        g.fillEllipse (G.x - 16.0f, G.y - 16.0f, 32.0f, 32.0f);
        g.setColour (c.withAlpha (pulse * 0.18f));
        g.drawLine ({ G, F }, 2.2f);
        g.setColour (white.withAlpha (pulse * 0.75f));
        g.fillEllipse (G.x - 2.0f, G.y - 2.0f, 4.0f, 4.0f);
    }

    // Comes after the room and before the core, which therefore stays on top of the wavefronts.
    paintWaves (f, mix);

    const auto P = project (0.0f, 0.0f, 0.0f);
    const auto glow = (mix * 0.65f + 0.35f) * (env * 0.55f + 0.45f);
    // In display units, not room units: 5.4 to 7.6 at rest and up to 14.6 with a full envelope.
    // The glows, arcs and core all scale with it.
    const auto rho = ((float) std::sin (1.7 * t) * 0.5f + 0.5f) * 2.2f + 5.4f + env * 7.0f;
    for (int b = 0; b < 4; ++b)
    {
        const auto q = (0.23 * b + 0.7) * t + 1.9 * b;
        const juce::Point<float> centre (P.x + (float) std::cos (q) * rho * 0.55f, P.y + (float) std::sin (1.3 * q) * rho * 0.45f);
        const auto s = ((float) valueNoise1D (4.0 * b + 1.5 * t) * 0.7f + 2.0f) * rho * (glow * 0.6f + 0.8f);
        g.setGradientFill ({ c.withAlpha (glow * 0.2f * pulse), centre, c.withAlpha (0.0f), centre.translated (s, 0.0f), true });
        g.fillEllipse (centre.x - s, centre.y - s, 2.0f * s, 2.0f * s);
    }
    for (int k = 0; k < 5; ++k)
    {
        // 1.26 radians is about a fifth of a turn, which spreads the five arcs evenly while they
        // rotate together.
        const auto q = 2.1 * t + 1.26 * k;
        const auto L = (float) (hash1D (std::floor (6.0 * t) + 3.7 * k) * 1.5 + 1.6) * rho;
        for (int i = 0; i < 4; ++i)
            line[(size_t) i] = { P.x + (float) std::cos (q) * L * (float) i / 3.0f, P.y + (float) std::sin (q) * L * 0.8f * (float) i / 3.0f };
        drawNeonPolyline (f, line.data(), 4, 13.0f * (float) k + 900.0f, (float) (hash1D (std::floor (8.0 * t) + 5.1 * k) * 0.3 + 0.18) * glow, 0.8f, c);
    }
    const auto core = rho * 0.84f;
    g.setColour (white.withAlpha (juce::jlimit (0.0f, 1.0f, (env * 0.35f + 0.55f) * pulse)));
    g.fillEllipse (P.x - core / 2.0f, P.y - core / 2.0f, core, core);
}

void FieldScene::paintWaves (FieldFrame& f, float mix)
{
    auto& g = f.g;
    // Moves each channel two sevenths of the way to white: 45 becomes 105.
    const auto towardWhite = juce::Colour ((juce::uint8) (255 - (255 - f.colour.getRed()) * 5 / 7), (juce::uint8) (255 - (255 - f.colour.getGreen()) * 5 / 7),
                                           (juce::uint8) (255 - (255 - f.colour.getBlue()) * 5 / 7));
    const auto& waves = simulation.getWaves();
    for (int i = 0; i < FieldWaveSimulation::numSlots; ++i)
    {
        const auto& w = waves[(size_t) i];
        if (! w.active)
            continue;
        const auto origin = projectFieldPoint (f.camera, w.x, w.y, w.z);
        const auto te = w.timeSinceStart();
        // A negative time means the wave has yet to start, so it shows only as a faint dot at its
        // origin.
        if (te < 0.0f)
        {
            g.setColour (towardWhite.withAlpha (juce::jlimit (0.0f, 1.0f, w.strength * 0.35f * f.pulse)));
            g.fillEllipse (origin.x - 1.6f, origin.y - 1.6f, 3.2f, 3.2f);
            continue;
        }
        const auto alpha = juce::jlimit (0.0f, 1.0f, w.alpha * f.pulse);
        if (alpha > 0.03f && w.radius > 0.02f)
        {
            // Different seeds for the two rings and for each slot keep their outlines from
            // wobbling alike; slot 0 uses 37 and 62.
            drawNoisyRing (f, w, w.radius, false, alpha, 37.0f * (float) (i + 1), w.wobble);
            drawNoisyRing (f, w, w.radius, true, alpha * 0.7f, 9.0f + 53.0f * (float) (i + 1), w.wobble);
        }
        // Only generation 0 flashes, from 0.8 down to 0.2 over its first 0.12 s, before the pulse
        // and mix factors.
        if (w.generation == 0 && te < 0.12f)
        {
            g.setColour (white.withAlpha (juce::jlimit (0.0f, 1.0f, (0.8f - 5.0f * te) * f.pulse * (mix * 0.7f + 0.3f))));
            g.fillEllipse (origin.x - 2.5f, origin.y - 2.5f, 5.0f, 5.0f);
        }
    }
}

// Readies layerB for a new frame and returns its graphics. The trail's opacity is 0.7 at damp 0
// and 0.52 at damp 1, applied again each frame, so an old stroke fades geometrically.
juce::Graphics& FieldScene::prepareLayers (int W, int H, float scale, float damp)
{
    // Kept at the screen's pixel density, so the scene stays sharp on scaled windows.
    const auto pw = juce::jmax (1, juce::roundToInt ((float) W * scale)), ph = juce::jmax (1, juce::roundToInt ((float) H * scale));
    // A new size replaces both layers with clear ones, which drops the trail.
    if (! layerA.isValid() || layerA.getWidth() != pw || layerA.getHeight() != ph)
    {
        layerA = juce::Image (juce::Image::ARGB, pw, ph, true, juce::SoftwareImageType());
        layerB = juce::Image (juce::Image::ARGB, pw, ph, true, juce::SoftwareImageType());
    }
    layerB.clear (layerB.getBounds());
    layerGraphics = std::make_unique<juce::Graphics> (layerB);
    // A fading trail of the frames before; more DAMP, a shorter trail.
    layerGraphics->setOpacity (juce::jlimit (0.42f, 0.76f, 0.7f - damp * 0.18f));
    layerGraphics->drawImageAt (layerA, 0, 0);
    layerGraphics->setOpacity (1.0f);
    // Set only after the trail is drawn, because layerA is already in layer pixels; the scene
    // itself draws in unscaled display units.
    layerGraphics->addTransform (juce::AffineTransform::scale (scale));
    return *layerGraphics;
}

void FieldScene::finishLayers()
{
    // The graphics object refers to layerB, so it goes before the layers change places.
    layerGraphics.reset();
    std::swap (layerA, layerB);
}

// Switches between inline and worker drawing. The scene object is kept, so waves and trail carry
// on; a frame that was waiting for its start is dropped.
void FieldSceneRenderer::setThreaded (bool shouldUseThread)
{
    if (shouldUseThread == isThreaded())
        return;
    worker.stop();
    waitingForStart = false;
    if (! shouldUseThread)
        return;
    // What was drawn inline is the scene's own layer, which the worker goes on to draw over.
    shown.layer = shown.layer.isValid() ? shown.layer.createCopy() : juce::Image();
    worker.start();
}

// Writes only into the job, never into shown, which submit() replaces when it takes the finished
// job.
void FieldSceneRenderer::draw (Job& job)
{
    scene.render (job.frame);
    // A copy: the scene draws its next frame over the layers it keeps.
    job.layer = scene.getLayer().createCopy();
    job.extents = scene.getRowExtents();
    job.waves = scene.getActiveWaves();
}

// Returns true when shown holds a new frame: on every inline call, but with the worker only when a
// finished frame was taken. The frame handed over here therefore appears on a later call.
bool FieldSceneRenderer::submit (const FieldSceneFrame& frame)
{
    if (! isThreaded())
    {
        scene.render (frame);
        shown.layer = scene.getLayer();
        shown.extents = scene.getRowExtents();
        shown.waves = scene.getActiveWaves();
        return true;
    }

    bool adopted = false;
    // Taken before the next frame is offered, so a finished result is shown first.
    if (auto finished = worker.take())
    {
        shown = std::move (*finished);
        adopted = true;
    }
    // The worker is still on the last frame, or was never told to start it: keep showing the one before.
    if (waitingForStart)
        start();
    else if (! worker.isBusy())
        waitingForStart = worker.submit ({ frame, {}, {}, 0 });
    return adopted;
}

// Releases the frame that submit() handed over, and does nothing when none is waiting. If the
// caller leaves it out, the next submit() calls it instead of offering a newer frame.
void FieldSceneRenderer::start()
{
    if (! waitingForStart)
        return;
    waitingForStart = false;
    worker.release();
}
