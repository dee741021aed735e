/*
 * Paints the animated character panel with its drive, sense and dark controls and its surge pad,
 * and hands the gate screen its frame and its turn in the drawing order. A paint first computes
 * the geometry, then advances the eased levels, then copies values into one GritFrame, so the
 * visuals and texts that follow agree on time, levels and values. Two entry points exist: one
 * draws everything directly, the other keeps the still parts in cached layers and also covers the
 * gate screen. The frame goes down first, moving visuals next, texts last. The level easing
 * advances per paint, so calling an entry point twice moves the meters twice.
 */
#include "ui/pages/diffusion/DiffusionFieldUI.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/diffusion/DiffusionCharacterGeometry.h"
#include "ui/pages/diffusion/DiffusionFonts.h"

#include <cmath>

namespace
{
using juce::Colours::white, juce::Colours::black;

// Moves each channel towards white by shrinking its distance from 255, leaving alpha alone. With
// keep at 2/3, a channel of 100 becomes 255 - 155 * 2/3, which truncates to 151. Keep must stay
// within 0 to 1: a larger value could push a channel below zero before the cast to an unsigned
// byte.
juce::Colour lightened (juce::Colour c, float keep)
{
    auto channel = [keep] (juce::uint8 v) { return (juce::uint8) (int) (255.0f - (255.0f - (float) v) * keep); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}

// Drops the fractions so text boxes land on whole pixels. Position and size are cut separately, so
// x 10.9 with width 5.9 gives 10 and 5, and the right edge moves from 16.8 to 15.
juce::Rectangle<float> whole (float x, float y, float w, float h)
{
    return { (float) (int) x, (float) (int) y, (float) (int) w, (float) (int) h };
}

void fillCircle (juce::Graphics& g, float cx, float cy, float radius)
{
    g.fillEllipse (cx - radius, cy - radius, radius * 2.0f, radius * 2.0f);
}

// Leaves the gradient set as the fill of g, so a caller that wants a flat colour afterwards has to
// call setColour again.
void radialFill (juce::Graphics& g, juce::ColourGradient gradient, float cx, float cy, float radius)
{
    g.setGradientFill (gradient);
    fillCircle (g, cx, cy, radius);
}
} // namespace

// Copies the state that the paint helpers need, so they can work from the frame instead of live
// members. Take it after the level steps, otherwise the picture lags one step behind.
DiffusionFieldUI::GritFrame DiffusionFieldUI::makeGritFrame() const
{
    GritFrame f;
    f.accent = getAccentColour();
    f.t = clock;
    f.hoveredKnob = hoveredKnob;
    f.draggedKnob = draggedKnob;
    f.gate0 = gateMeters[0];
    f.gate1 = gateMeters[1];
    f.drive = pageValues.drive;
    f.sense = pageValues.sense;
    f.dark = pageValues.dark;
    f.surge = pageValues.surge;
    f.senseLevel = senseLevel;
    f.gateIn = gateInLevel;
    f.gateOut = gateOutLevel;
    f.surgeGesture = laneHasGesture (17);
    // Without a bound parameter the value falls back to 0.5, the middle of JUCE's normalised 0 to
    // 1 parameter range.
    f.senseParameter = bindings.sense != nullptr ? bindings.sense->getValue() : 0.5f;
    return f;
}

// Moves the level one step towards the processor's input envelope, or towards zero input when
// there is no processor. The speed depends on how often this is called, not on elapsed time.
void DiffusionFieldUI::stepSenseLevel()
{
    // Relaxed ordering is enough because this one value is read by itself and no other data is
    // expected to be in step with it.
    const float envelope = processor != nullptr ? processor->diffusionInputEnvelope.load (std::memory_order_relaxed) : 0.0f;
    senseLevel = approachSenseLevel (senseLevel, envelope);
}

// Draws the section in one pass without the cached layers. It advances only the sense level and
// leaves the gate levels and the gate screen alone.
void DiffusionFieldUI::paintCharacterSection (juce::Graphics& g, const DiffusionFieldLayout& L)
{
    const auto geometry = computeCharacterGeometry (L.gritSection, L.gateDisplay);
    if (! geometry.visible)
        return;
    // Updated only when the section is visible; after the early return above, the rectangles of
    // the last visible layout remain.
    knobRects = geometry.knobs;
    stepSenseLevel();
    const auto frame = makeGritFrame();
    paintCharacterFrame (g, geometry, frame.accent);
    paintGritVisuals (g, geometry, frame);
    paintGritTexts (g, geometry, frame);
}

void DiffusionFieldUI::paintCharacterAndGate (juce::Graphics& g, const DiffusionFieldLayout& L)
{
    // The panel's frame and titles and the GATE screen's glass hold still: drawn once per size and accent.
    const auto still = juce::Colour (layerAccent);
    const auto geometry = computeCharacterGeometry (L.gritSection, L.gateDisplay);
    if (! geometry.visible)
        return;
    knobRects = geometry.knobs;
    // Paints that passed over this section still count, so the levels ease at the same speed.
    const auto D = L.gateDisplay;
    bool gate = false;
    // Runs once for this paint plus once per skipped one, so two skipped paints give three steps.
    // The gate flag keeps the answer of the last step.
    for (int step = 0; step <= characterPaintsSkipped; ++step)
    {
        stepSenseLevel();
        gate = stepGateLevels (D);
    }
    const auto frame = makeGritFrame();

    // The area is grown by 3 because the border stroke reaches outside the panel, and rounded out
    // to whole pixels. The callback's text flag selects the accent-coloured titles alone or
    // everything except them, so the two passes together make up the full frame.
    gritFrameLayer.draw (g, geometry.panel.expanded (3.0f).getSmallestIntegerContainer(), still,
                         [this, &geometry] (juce::Graphics& lg, juce::Colour tint, bool text)
                         { paintCharacterFrame (lg, geometry, tint, text ? StillParts::accentText : StillParts::allButAccentText); });
    paintGritVisuals (g, geometry, frame);
    if (gate)
    {
        gateBodyLayer.draw (g, D.expanded (3.0f).getSmallestIntegerContainer(), still,
                            [D] (juce::Graphics& lg, juce::Colour tint, bool text)
                            {
                                // The gate body has no accent text, so the text pass draws
                                // nothing.
                                if (! text)
                                    paintGateBody (lg, D, tint);
                            });
        paintGateScreen (g, D, frame);
    }
    // Comes after the gate screen so that the screen's drawing cannot cover these labels.
    paintGritTexts (g, geometry, frame);
    if (gate)
        paintGateTexts (g, D, frame);

    const auto p = (float) std::sin (2.2 * clock) * 0.5f + 0.5f;
    // Pairs a gesture lane with an index into knobRects. Index 1 is the surge pad, whose lane 17
    // is missing here because paintGritTexts draws that dot beside the pad's caption.
    const std::pair<int, int> dots[] = { { 14, 0 }, { 15, 2 }, { 16, 3 } };
    for (auto [lane, knob] : dots)
        if (laneHasGesture (lane))
        {
            const auto& r = knobRects[(size_t) knob];
            // p swings between 0 and 1, so the dot pulses gently between 0.9 and 1.0 opacity.
            g.setColour (white.withAlpha (p * 0.1f + 0.9f));
            fillCircle (g, (float) r.getRight() + 4.0f, (float) r.getY() - 4.0f, 2.7f);
        }
}

// Draws the parts of the panel that do not depend on time or levels. The parts argument splits off
// the two accent-coloured title lines; the two partial modes add up to what the full mode draws.
void DiffusionFieldUI::paintCharacterFrame (juce::Graphics& g, const DiffusionCharacterGeometry& c, juce::Colour A, StillParts parts)
{
    const auto& R = c.panel;
    const auto ty = c.contentTop + 0.14f * c.below;
    const auto accentTexts = [&]
    {
        g.setColour (A.withAlpha (0.62f));
        g.setFont (makeDiffusionSpacedFont (8.5f, false));
        g.drawText ("DIRAZE-Z", whole (R.getX() + 14.0f, ty + 27.0f, c.titleWidth, 10.0f), juce::Justification::left, false);
        g.drawText ("CHARACTER", whole (R.getX() + 14.0f, ty + 37.0f, c.titleWidth, 10.0f), juce::Justification::left, false);
    };
    if (parts == StillParts::accentText)
    {
        accentTexts();
        return;
    }
    g.setGradientFill ({ juce::Colour (0xff100c20), 0.0f, R.getY(), juce::Colour (0xff070510), 0.0f, R.getBottom(), false });
    g.fillRoundedRectangle (R, 8.0f);
    g.setColour (A.withAlpha (0.5f));
    g.drawRoundedRectangle (R, 8.0f, 1.2f);
    g.setColour (A.withAlpha (0.1f));
    // The inner border is inset by 3.5 on each side; the floor at zero keeps a very small panel
    // from producing a negative size.
    g.drawRoundedRectangle ({ R.getX() + 3.5f, R.getY() + 3.5f, juce::jmax (0.0f, R.getWidth() - 7.0f), juce::jmax (0.0f, R.getHeight() - 7.0f) }, 6.0f, 1.0f);
    {
        juce::Graphics::ScopedSaveState save (g);
        juce::Path clip;
        // The bevel lines stop 9 short of the corners, and this clip, slightly larger than the
        // panel, keeps their thickness from spilling past its rounded outline. The saved state
        // ends with the block, so the corner dots are not clipped.
        clip.addRoundedRectangle (R.expanded (1.5f), 9.5f);
        g.reduceClipRegion (clip);
        const auto E = R.reduced (0.6f);
        g.setColour (A.interpolatedWith (white, 0.5f).withAlpha (0.24f));
        g.drawLine (E.getX() + 9.0f, E.getY(), E.getRight() - 9.0f, E.getY(), 1.3f);
        g.drawLine (E.getRight(), E.getY() + 9.0f, E.getRight(), E.getBottom() - 9.0f, 1.3f);
        g.setColour (black.withAlpha (0.5f));
        g.drawLine (E.getX() + 9.0f, E.getY() + 2.4f, E.getRight() - 9.0f, E.getY() + 2.4f, 1.6f);
        g.drawLine (E.getRight() - 2.4f, E.getY() + 9.0f, E.getRight() - 2.4f, E.getBottom() - 9.0f, 1.6f);
    }
    for (auto corner : { R.getTopLeft().translated (9.0f, 9.0f), R.getTopRight().translated (-9.0f, 9.0f),
                         R.getBottomLeft().translated (9.0f, -9.0f), R.getBottomRight().translated (-9.0f, -9.0f) })
        drawCornerDot (g, corner.x, corner.y, A);

    g.setColour (juce::Colour (0xffffd9fb).withAlpha (0.95f));
    // The title height follows the panel: 100 of content height gives 17, and the clamp holds it
    // between 15 and 22.
    g.setFont (makeDiffusionSpacedFont (juce::jlimit (15.0f, 22.0f, 0.17f * c.below), true));
    g.drawText ("GRIT", whole (R.getX() + 14.0f, ty, c.titleWidth, 22.0f), juce::Justification::left, false);
    if (parts == StillParts::all)
        accentTexts();

    g.setColour (A.withAlpha (0.13f));
    for (auto x : { R.getX() + c.titleWidth + 3.0f, c.padX - 10.0f })
        if (c.below - 24.0f > 0.0f)
            g.fillRect (x, c.contentTop + 12.0f, 1.0f, c.below - 24.0f);
}

void DiffusionFieldUI::drawCornerDot (juce::Graphics& g, float x, float y, juce::Colour A)
{
    g.setColour (juce::Colour (0xff1a1226));
    fillCircle (g, x, y, 2.6f);
    g.setColour (A.withAlpha (0.4f));
    g.drawEllipse (x - 2.6f, y - 2.6f, 5.2f, 5.2f, 0.8f);
}

// Draws the parts that change with time, levels or hover state: the lamp, the three controls and
// finally the surge pad. Their captions and numbers are left to paintGritTexts, which must use the
// same positions.
void DiffusionFieldUI::paintGritVisuals (juce::Graphics& g, const DiffusionCharacterGeometry& c, const GritFrame& frame)
{
    const auto A = frame.accent;
    const auto& R = c.panel;
    const double t = frame.t;
    const auto isActive = [&frame] (int knob) { return frame.hoveredKnob == knob || frame.draggedKnob == knob; };

    // OVERLOAD lamp.
    {
        const auto lx = R.getX() + 17.0f, ly = c.contentTop + c.below - 21.0f;
        const auto o = overloadLampDrive (frame.gate1, t);
        // Eases the glow so it rises quickly at first: a drive of 0 gives 0, 0.5 gives 0.65 and 1
        // gives 1. At zero the halo is skipped below while the lamp body is still drawn.
        const auto k = (1.6f - 0.6f * o) * o;
        const auto cr = 5.0f + 2.2f * o, gr = 11.0f + 26.0f * o;
        const auto lamp = juce::Colour (0xffff63c6).interpolatedWith (white, 0.5f * o);
        juce::ColourGradient glow (lamp.withAlpha (juce::jlimit (0.0f, 1.0f, 0.85f * k)), lx, ly, lamp.withAlpha (0.0f), lx + gr, ly, true);
        glow.addColour (0.3, lamp.withAlpha (juce::jlimit (0.0f, 1.0f, 0.45f * k)));
        glow.addColour (0.62, lamp.withAlpha (juce::jlimit (0.0f, 1.0f, 0.16f * k)));
        if (k > 0.0f)
            radialFill (g, glow, lx, ly, gr);
        radialFill (g, { white.withAlpha (0.35f + 0.65f * o), lx, ly - 0.35f * cr, lamp.withAlpha (0.28f + 0.7f * o), lx, ly + cr, true }, lx, ly, cr);
        g.setColour (white.withAlpha (0.25f + 0.75f * o));
        fillCircle (g, lx, ly - 0.3f, 2.1f);
        // The last withAlpha replaces whatever alpha the blend produced, so the ring's opacity
        // depends on o alone.
        g.setColour (A.withAlpha (0.3f).interpolatedWith (juce::Colour (0xffff7090), 0.7f * o).withAlpha (0.3f + 0.4f * o));
        g.drawEllipse (lx - cr, ly - cr, cr * 2.0f, cr * 2.0f, 0.9f);
    }

    const auto r = c.radius, kcy = c.controlY;
    const float values[] = { frame.drive, frame.sense, frame.dark };
    // Maps left-to-right drawing order to knob indices, which skip 1 because that is the surge
    // pad. Keep it in step with the values array above.
    const int knobs[] = { 0, 2, 3 };
    for (int i = 0; i < 3; ++i)
    {
        const auto cx = c.controlX (i), v = juce::jlimit (0.0f, 1.0f, values[i]);
        const bool active = isActive (knobs[i]);
        if (i == 0)
        {
            // Gain runs from 1 to 8, turning a soft sine into a nearly square wave.
            const auto gain = 1.0f + 7.0f * v;
            const auto D = A.interpolatedWith (juce::Colour (0xffffe6c8), v);
            juce::Path wave;
            bool first = true;
            for (auto xo = -(r + 2.0f); xo <= r + 2.0f; xo += 1.5f)
            {
                // Spans 4 pi across the drawn width, which is two full cycles, while the time term
                // makes the wave scroll.
                const auto phi = (double) (xo + r + 2.0f) / (2.0 * r + 4.0) * 4.0 * juce::MathConstants<double>::pi + 1.3 * t;
                // Dividing by tanh of the gain keeps the peak at 1 for every setting, so only the
                // shape changes and not the height. The gain never drops below 1, so the divisor
                // cannot be zero.
                const auto y0 = std::tanh (gain * std::sin (phi)) / std::tanh ((double) gain);
                // The ripple starts from zero at v = 0.5, so it appears without a jump, and
                // reaches an amplitude of 0.08 at full drive.
                const auto ripple = v > 0.5f ? 0.16 * (v - 0.5f) * std::sin (5.0 * t + 7.0 * phi) : 0.0;
                const juce::Point<float> p (cx + xo, kcy - (float) (y0 + ripple) * (r - 1.0f));
                first ? wave.startNewSubPath (p) : wave.lineTo (p);
                first = false;
            }
            g.setColour (D.withAlpha (0.22f));
            g.strokePath (wave, juce::PathStrokeType (active ? 4.2f : 3.4f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
            g.setColour (D.withAlpha (active ? 1.0f : 0.92f));
            g.strokePath (wave, juce::PathStrokeType (1.7f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
        }
        else if (i == 1)
        {
            const juce::Rectangle<float> C (cx - r / 2.0f, kcy - r, r, 2.0f * r);
            // Y grows downwards: the level rises from the bottom, while the threshold sits at the
            // top for v = 0 and at the bottom for v = 1. With r = 20, level 0.75 and v = 0.5, top
            // is 30 above the bottom and thy is 20 above it, so the level exceeds the threshold by
            // 10.
            const auto top = C.getBottom() - frame.senseLevel * 2.0f * r, thy = C.getY() + 2.0f * r * v;
            g.setColour (A.withAlpha (0.1f));
            g.fillRect (C);
            if (thy > top)
            {
                g.setColour (A.withAlpha (0.16f));
                g.fillRect (C.getX(), top, r, thy - top);
            }
            // The solid bar starts at whichever edge is lower on screen. The part of the level
            // above the threshold therefore shows only as the faint fill, and a level below the
            // threshold is drawn solid up to its own height.
            const auto m2 = juce::jmax (thy, top);
            g.setColour (A.withAlpha (0.92f));
            g.fillRect (C.getX(), m2, r, C.getBottom() - m2);
            if (thy > top)
            {
                g.setColour (A.brighter (0.85f).withAlpha (0.9f));
                g.fillRect (C.getX(), thy, r, 1.6f);
            }
            const auto light = lightened (A, 2.0f / 3.0f);
            g.setColour (light.withAlpha (active ? 1.0f : 0.9f));
            g.fillRect (C.getX() - 4.0f, thy - 0.9f, r + 8.0f, 1.8f);
            juce::Path marker;
            marker.addTriangle (C.getRight() + 4.0f, thy - 3.0f, C.getRight() + 9.0f, thy, C.getRight() + 4.0f, thy + 3.0f);
            g.setColour (light.withAlpha (0.7f));
            g.fillPath (marker);
            g.setColour (A.withAlpha (active ? 0.6f : 0.4f));
            g.drawRect (C, 1.0f);
        }
        else
        {
            const auto rd = 0.92f * r;
            const auto half = A.interpolatedWith (white, 0.5f);
            juce::ColourGradient glow (A.interpolatedWith (white, 0.55f).withAlpha (0.5f), cx, kcy, A.withAlpha (0.0f), cx + 1.8f * rd, kcy, true);
            glow.addColour (0.45, half.withAlpha (0.18f));
            radialFill (g, glow, cx, kcy, 1.8f * rd);
            juce::ColourGradient disc (white.withAlpha (0.95f), cx, kcy, A.withAlpha (0.7f), cx + rd, kcy, true);
            disc.addColour (0.5, half.withAlpha (0.9f));
            radialFill (g, disc, cx, kcy, rd);
            {
                juce::Graphics::ScopedSaveState save (g);
                juce::Path clip;
                clip.addEllipse (cx - rd, kcy - rd, 2.0f * rd, 2.0f * rd);
                g.reduceClipRegion (clip);
                // Slides a dark disc over the bright one like an eclipse. At v = 0 it sits 1.9
                // radii to the left and covers only a sliver; at v = 1 it is centred and covers
                // everything. The clip hides whatever lies outside the bright disc.
                const auto sx = cx - 1.9f * rd * (1.0f - v);
                radialFill (g, { juce::Colour (0xff0a0712), sx, kcy, juce::Colour (0xff160a22), sx + rd, kcy, true }, sx, kcy, rd);
            }
            g.setColour (A.withAlpha (juce::jmin (1.0f, 0.3f + 0.4f * v + (active ? 0.12f : 0.0f))));
            g.drawEllipse (cx - rd, kcy - rd, 2.0f * rd, 2.0f * rd, 1.0f);
        }
    }

    paintSurgePad (g, c, frame);
}

// Turns the first gate meter into a 0 to 1 brightness for the pad. A closed gate still breathes
// between 0.025 and 0.095, and the fast flicker grows with the square of the meter, up to 5
// percent at full level.
float DiffusionFieldUI::surgeEnergy (const GritFrame& frame)
{
    const auto g1 = juce::jlimit (0.0f, 1.0f, frame.gate0);
    return juce::jlimit (0.0f, 1.0f, g1 * (1.0f + 0.05f * g1 * (float) std::sin (29.0 * frame.t)) + 0.06f + 0.035f * (float) std::sin (1.5 * frame.t));
}

// Layers the pad from back to front: outer glow, body, highlight, rings, core, outline. The glow
// has to come before the body, which covers its middle and leaves only the rim visible.
void DiffusionFieldUI::paintSurgePad (juce::Graphics& g, const DiffusionCharacterGeometry& c, const GritFrame& frame)
{
    const auto A = frame.accent;
    const double t = frame.t;
    const auto v = juce::jlimit (0.0f, 1.0f, frame.surge);
    const bool active = frame.hoveredKnob == 1 || frame.draggedKnob == 1;
    const auto e = surgeEnergy (frame);
    const auto kd = c.padSide, sx = c.padX, sy = c.padY;
    const juce::Rectangle<float> P (sx, sy, kd, kd);
    const auto pcx = P.getCentreX(), pcy = P.getCentreY();

    const auto glowRadius = (0.55f + 0.5f * e) * kd;
    radialFill (g, { A.withAlpha (0.04f + 0.5f * e), pcx, pcy, A.withAlpha (0.0f), pcx + glowRadius, pcy, true }, pcx, pcy, glowRadius);
    g.setGradientFill ({ lightened (A, 1.0f / (1.1f + 0.7f * e)), pcx, pcy - 0.1f * kd, juce::Colour (0xff240a2c), pcx, sy + kd, true });
    g.fillRoundedRectangle (P, 11.0f);
    const auto hx = sx + 0.74f * kd, hy = sy + 0.24f * kd;
    radialFill (g, { white.withAlpha (0.26f), hx, hy, white.withAlpha (0.0f), hx + 0.3f * kd, hy, true }, hx, hy, 0.3f * kd);
    {
        juce::Graphics::ScopedSaveState save (g);
        juce::Path clip;
        clip.addRoundedRectangle (P, 11.0f);
        g.reduceClipRegion (clip);
        const auto ringColour = A.interpolatedWith (white, 0.5f);
        for (int j = 0; j < 4; ++j)
        {
            // The four rings are a quarter cycle apart and only the fraction is kept, so they
            // expand endlessly. At t = 1 the phases are 0.4, 0.65, 0.9 and 0.15.
            const auto phase = 0.25 * j + 0.4 * t;
            const auto ph = (float) (phase - std::floor (phase));
            // At full phase the radius is 0.72 of the side, just past the centre-to-corner
            // distance of about 0.707, so a ring has left the pad when it restarts. Its opacity
            // has also faded to zero by then.
            const auto radius = 0.72f * kd * ph;
            g.setColour (ringColour.withAlpha (juce::jlimit (0.0f, 1.0f, (1.0f - ph) * (0.12f + 0.38f * v))));
            g.drawEllipse (pcx - radius, pcy - radius, radius * 2.0f, radius * 2.0f, 1.4f);
        }
    }
    const auto coreRadius = 5.0f + 11.0f * e;
    radialFill (g, { white.withAlpha (0.5f + 0.45f * e), pcx, pcy, juce::Colour (0x00ffffff), pcx + coreRadius, pcy, true }, pcx, pcy, coreRadius);
    g.setColour (juce::Colour (0xffffd9fb).withAlpha (juce::jlimit (0.0f, 1.0f, 0.3f + 0.5f * e)));
    g.drawRoundedRectangle (P, 11.0f, active ? 1.7f : 1.1f);
}

// Draws the labels and percentages over the visuals. Values are clamped to 0 to 1 just as in the
// visuals, so number and picture match.
void DiffusionFieldUI::paintGritTexts (juce::Graphics& g, const DiffusionCharacterGeometry& c, const GritFrame& frame)
{
    const auto A = frame.accent;
    const auto& R = c.panel;
    {
        // The same lamp centre as in paintGritVisuals; change both together or the label drifts
        // away from the lamp.
        const auto lx = R.getX() + 17.0f, ly = c.contentTop + c.below - 21.0f;
        const auto o = overloadLampDrive (frame.gate1, frame.t);
        g.setColour (A.withAlpha (0.55f).interpolatedWith (juce::Colour (0xffff6a8a), 0.8f * o));
        g.setFont (makeDiffusionSpacedFont (8.5f, false));
        g.drawText ("OVERLOAD", whole (lx + 13.0f, ly - 6.0f, 90.0f, 12.0f), juce::Justification::left, false);
    }
    const auto r = c.radius, kcy = c.controlY;
    const float values[] = { frame.drive, frame.sense, frame.dark };
    const char* const captions[] = { "DRIVE", "SENSE", "DARK" };
    for (int i = 0; i < 3; ++i)
    {
        const auto cx = c.controlX (i), v = juce::jlimit (0.0f, 1.0f, values[i]);
        g.setColour (white.withAlpha (0.92f));
        g.setFont (makeDiffusionSpacedFont (8.5f, false));
        g.drawText (captions[i], whole (cx - 36.0f, kcy + r + 4.0f, 72.0f, 11.0f), juce::Justification::centred, false);
        g.setColour (A.withAlpha (0.85f));
        g.setFont (makeDiffusionSpacedFont (11.0f, true));
        // Shows a rounded whole percentage, so 0.456 reads 46.
        g.drawText (juce::String (juce::roundToInt (v * 100.0f)), whole (cx - 36.0f, kcy + r + 15.0f, 72.0f, 14.0f), juce::Justification::centred, false);
    }

    const auto kd = c.padSide, sx = c.padX, sy = c.padY;
    const auto v = juce::jlimit (0.0f, 1.0f, frame.surge);
    static const juce::String caption ("RUSH");
    const auto captionFont = makeDiffusionSpacedFont (12.0f, true);
    g.setColour (juce::Colour (0xffffd9fb).withAlpha (0.95f));
    g.setFont (captionFont);
    g.drawText (caption, whole (sx - 8.0f, sy - 15.0f, kd + 16.0f, 13.0f), juce::Justification::centred, false);
    if (frame.surgeGesture)
    {
        const auto p = (float) std::sin (2.2 * frame.t) * 0.5f + 0.5f;
        // The caption is centred over the pad, so half its measured width gives its right end, and
        // the dot sits 9 beyond that. With a side of 80 and a text width of 30, the dot lands at
        // sx + 64.
        const auto w = captionFont.getStringWidthFloat (caption);
        g.setColour (white.withAlpha (juce::jmin (1.0f, 0.9f + 0.1f * p)));
        fillCircle (g, sx + kd / 2.0f + w / 2.0f + 9.0f, sy - 12.0f, 2.7f);
    }
    g.setColour (juce::Colour (0xfff5e0f2).withAlpha (0.9f));
    g.setFont (makeDiffusionSpacedFont (8.5f, true));
    g.drawText ("SURGE " + juce::String (juce::roundToInt (v * 100.0f)), whole (sx - 16.0f, sy + kd + 2.0f, kd + 32.0f, 11.0f),
                juce::Justification::centred, false);
}
