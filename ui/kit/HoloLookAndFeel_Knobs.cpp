// The three rotary knob styles of HoloLookAndFeel.
#include "ui/kit/HoloLookAndFeel.h"

#include "ui/kit/BypassGrey.h"
#include "ui/kit/EditorClock.h"
#include "ui/kit/HoloSlider.h"
#include "ui/kit/ThemeDrawing.h"

#include <cmath>

namespace
{
using juce::MathConstants;

// JUCE's angle convention: 0 at twelve o'clock, clockwise.
juce::Point<float> onDial (float cx, float cy, float radius, float angle)
{
    // Screen y grows downwards, so the cosine is subtracted: angle 0 gives (cx, cy - radius) and a
    // quarter turn gives (cx + radius, cy).
    return { cx + radius * std::sin (angle), cy - radius * std::cos (angle) };
}

// The line straddles the radius, so half the thickness falls outside it; an area reserved for
// caching or repainting must allow for that.
void strokeCircle (juce::Graphics& g, float cx, float cy, float radius, float thickness)
{
    g.drawEllipse (cx - radius, cy - radius, radius * 2.0f, radius * 2.0f, thickness);
}

// Takes a diameter where strokeCircle takes a radius, so callers that think in radii pass twice
// the value.
void fillDot (juce::Graphics& g, juce::Point<float> centre, float diameter)
{
    g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (centre));
}

// Angles are measured as in onDial. The round caps run half the width past both ends of the arc.
void strokeArc (juce::Graphics& g, float cx, float cy, float radius, float from, float to, float width)
{
    juce::Path arc;
    arc.addCentredArc (cx, cy, radius, radius, 0.0f, from, to, true);
    g.strokePath (arc, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// The CRT face's static: a cheap integer hash per 3-px cell that crawls with the phase.
float crtNoise (float x, float y, float phase)
{
    // The phase term goes through int first because converting a negative float straight to
    // unsigned is undefined; after that the unsigned arithmetic may wrap freely. Truncating -30 *
    // phase holds the pattern still for a thirtieth of a phase unit before it changes.
    auto n = (juce::uint32) (int) x + 137u * (juce::uint32) (int) y - 7919u * (juce::uint32) (int) (-30.0f * phase);
    n = n ^ (n << 13);
    // The mask keeps 31 bits, so the division by 2^31 below gives a value from 0 to 1.
    const auto m = (n * (n * n * 15731u + 789221u) - 771171059u) & 0x7fffffffu;
    return (float) m * (1.0f / 2147483648.0f);
}
} // namespace

// q swings between 0 and 1, which gives a radius of 2.3 to 2.9 px. The centre must stay equal to
// the one in gestureDotArea, whose box is recorded for the standard knob's dot.
void HoloLookAndFeel::drawGestureDot (juce::Graphics& g, const Knob& knob, double time)
{
    const auto q = 0.5f + 0.5f * (float) std::sin (2.2 * time);
    const auto radius = 2.3f + 0.6f * q;
    g.setColour (juce::Colours::white.withAlpha (0.55f + 0.35f * q));
    fillDot (g, { knob.cx + knob.radius + 7.0f, knob.cy + 0.55f * knob.radius }, radius * 2.0f);
}

// Takes just the hue from the accent and fixes saturation and brightness, so a dark or pale accent
// still gives a bright face.
ReticleLook HoloLookAndFeel::reticleLook (const Knob& knob) const
{
    auto hue = juce::Colour (accentColour.getHue(), 0.55f, 0.95f, 1.0f);
    if (greyMode)
        hue = toPerceivedGrey (hue);

    ReticleLook look;
    look.cx = knob.cx;
    look.cy = knob.cy;
    look.radius = knob.radius;
    // Shifts the zero from twelve o'clock to three o'clock. With a start of 1.25 pi, an end of
    // 2.75 pi and a proportion of 0.5, from is 0.75 pi and to is 1.5 pi, which points straight up.
    // Note that to marks the current value, not the end of the range.
    look.from = knob.startAngle - MathConstants<float>::halfPi;
    look.to = look.from + (knob.endAngle - knob.startAngle) * knob.proportion;
    look.hue = hue.getARGB();
    return look;
}

void HoloLookAndFeel::drawReticleKnob (juce::Graphics& g, const Knob& knob, juce::Slider& slider) const
{
    const auto look = reticleLook (knob);
    const auto time = editorAnimationTime (&slider);
    auto* holo = dynamic_cast<HoloSlider*> (&slider);
    // A plain juce::Slider has no drawReticle or animatedAreas, so its face is drawn directly and
    // it gets no gesture dot.
    if (holo == nullptr)
    {
        drawReticleFace (g, look, time);
        return;
    }

    holo->drawReticle (g, look);
    // The face depends on time, so the whole slider is recorded as animated; that also covers the
    // gesture dot drawn below.
    holo->animatedAreas.add (slider.getLocalBounds());
    if (holo->hasGesture)
        drawGestureDot (g, knob, time);
}

// Paints from back to front: face, static, rim, ticks, pointer, then the drag, release and gesture
// effects. Painting also changes the slider's state, because the two fading glows are stepped down
// here.
void HoloLookAndFeel::drawCrtKnob (juce::Graphics& g, const Knob& knob, juce::Slider& slider) const
{
    const auto phase = animationPhase;
    const auto q = 0.5f + 0.5f * std::sin (1.2f * phase);
    const auto cx = knob.cx, cy = knob.cy, r = knob.radius;
    const auto k = withHueOf (accentColour, fillColour (slider, false));
    const auto kb = withHueOf (accentColour, juce::Colour (0xff00d4ff));
    const auto kp = withHueOf (accentColour, juce::Colour (0xffb8f0ff));

    g.setColour (juce::Colour (0xff040c16).withAlpha (0.4f));
    fillDot (g, { cx, cy }, 2.0f * (r - 2.0f));

    {
        // The clip to the round face must end with this block, since the rim glow and the later
        // effects lie outside it.
        juce::Graphics::ScopedSaveState state (g);
        juce::Path face;
        face.addEllipse (cx - (r - 2.0f), cy - (r - 2.0f), 2.0f * (r - 2.0f), 2.0f * (r - 2.0f));
        g.reduceClipRegion (face);

        // Five vertical bars stand half a radius apart, from the left edge of the dial to the
        // right. The 1.9 offset per bar keeps them from brightening together; the alpha a stays
        // between 0.005 and 0.075.
        for (int i = 0; i < 5; ++i)
        {
            const auto bx = cx - r + (float) i * r * 0.5f;
            const auto a = 0.04f + 0.035f * std::sin (0.3f * phase + 1.9f * (float) i);
            g.setColour (k.withAlpha (a));
            g.fillRect (bx - 1.0f, cy - r, 3.0f, 2.0f * r);
            g.setColour (k.withAlpha (0.35f * a));
            g.fillRect (bx - 3.0f, cy - r, 7.0f, 2.0f * r);
        }

        // The work grows with the square of the radius: r = 30 gives 18 x 18 = 324 hash calls per
        // paint. Cells outside the circle are computed too and then clipped.
        for (auto py = cy - r + 3.0f; py < cy + r - 3.0f; py += 3.0f)
        {
            for (auto px = cx - r + 3.0f; px < cx + r - 3.0f; px += 3.0f)
            {
                // Only values above 0.7 leave a dot, and its alpha starts from 0 at that threshold
                // and reaches 0.09 at most, so dots do not pop in at full strength.
                if (const auto v = crtNoise (px, py, phase); v > 0.7f)
                {
                    g.setColour (k.withAlpha ((v - 0.7f) * 0.3f));
                    g.fillRect (px, py, 1.0f, 1.0f);
                }
            }
        }
    }

    g.setColour (juce::Colour (0x4002060a));
    strokeCircle (g, cx, cy, r - 3.0f, 2.0f);
    g.setColour (k.withAlpha (0.03f * q + 0.03f));
    strokeCircle (g, cx, cy, r + 2.0f, 2.0f * q + 4.0f);
    // The cast picks the 0 to 255 overload of withAlpha; a bare int would be ambiguous between
    // that one and the 0 to 1 float overload.
    g.setColour (k.withAlpha ((juce::uint8) 0x1f));
    strokeCircle (g, cx, cy, r, 2.0f);
    g.setColour (k.withAlpha (0.08f * q + 0.4f));
    strokeCircle (g, cx, cy, r, 0.8f);
    g.setColour (juce::Colour (0x26123a5a));
    strokeCircle (g, cx, cy, r - 3.0f, 0.4f);

    {
        juce::Path highlight;
        // A faint glint along the top of the rim, 0.8 radians to either side of twelve o'clock.
        highlight.addCentredArc (cx, cy, r - 1.0f, r - 1.0f, 0.0f, -0.8f, 0.8f, true);
        g.setColour (kp.withAlpha ((juce::uint8) 0x0f));
        g.strokePath (highlight, juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    // Nine ticks cut the range into eight equal steps. Those with j = 0, 4 and 8 are major and
    // mark the start, middle and end of travel.
    for (int j = 0; j <= 8; ++j)
    {
        const auto angle = knob.startAngle + (float) j * (knob.endAngle - knob.startAngle) / 8.0f;
        const auto major = j % 4 == 0;
        g.setColour (k.withAlpha (major ? 0.4f + 0.12f * q : 0.15f + 0.04f * q));
        g.drawLine (juce::Line<float> (onDial (cx, cy, r - 5.0f, angle), onDial (cx, cy, r - 1.0f, angle)),
                    major ? 0.8f : 0.5f);
    }

    const auto angle = knob.valueAngle();
    const juce::Line<float> pointer (onDial (cx, cy, 0.2f * r, angle), onDial (cx, cy, 0.85f * r, angle));
    const auto tip = pointer.getEnd();

    // The same line is stroked from wide and faint to thin and strong, so the core ends up on top
    // of its glow. The dots at the tip and hub are stacked the same way.
    g.setColour (k.withAlpha (0.03f * q + 0.04f));
    g.drawLine (pointer, 6.0f);
    g.setColour (k.withAlpha ((juce::uint8) 0x26));
    g.drawLine (pointer, 2.5f);
    g.setColour (kb.withAlpha ((juce::uint8) 0xd9));
    g.drawLine (pointer, 1.0f);

    g.setColour (k.withAlpha (0.1f * q + 0.12f));
    fillDot (g, tip, 10.0f);
    g.setColour (kb.withAlpha ((juce::uint8) 0xcc));
    fillDot (g, tip, 4.0f);
    g.setColour (kp.withAlpha ((juce::uint8) 0xf2));
    fillDot (g, tip, 2.0f);
    g.setColour (k.withAlpha (0.08f * q + 0.08f));
    fillDot (g, { cx, cy }, 10.0f);
    g.setColour (juce::Colour (0x80123a5a));
    fillDot (g, { cx, cy }, 6.0f);
    g.setColour (kb.withAlpha (0.3f * q + 0.5f));
    fillDot (g, { cx, cy }, 3.0f);

    // The area is recorded before the early return because the static and the pulse keep moving in
    // grey mode too. While grey, dragGlow and releaseFlash are not stepped and keep their values.
    auto* holo = dynamic_cast<HoloSlider*> (&slider);
    if (holo != nullptr)
        holo->animatedAreas.add (slider.getLocalBounds());
    if (holo == nullptr || greyMode)
        return;

    // The glows fade by repaint, not by time: the editor repaints at a steady 30 Hz.
    if (! holo->dragging)
        holo->dragGlow = juce::jmax (0.0f, holo->dragGlow - 0.04f);
    // Unlike dragGlow, the flash fades during a drag as well. From 1.0 it takes 17 paints to reach
    // 0, a little over half a second at 30 Hz, while dragGlow needs about 25. An extra repaint
    // shortens both.
    holo->releaseFlash = juce::jmax (0.0f, holo->releaseFlash - 0.06f);
    const auto glow = holo->dragGlow, flash = holo->releaseFlash;

    if (glow > 0.01f)
    {
        g.setColour (kb.withAlpha (0.2f * glow));
        strokeCircle (g, cx, cy, r + 2.0f, 3.0f * glow + 2.0f);
        g.setColour (k.withAlpha (0.08f * glow));
        strokeCircle (g, cx, cy, r + 5.0f, 5.0f);
        g.setColour (kp.withAlpha (0.5f * glow));
        g.drawLine (pointer, 1.5f * glow + 2.0f);
    }

    if (glow > 0.1f)
    {
        // Six sparks sit 60 degrees apart and circle the knob with the phase, moving from r + 4
        // out to r + 8 as the glow grows to 1. Their strength stays between 0.1 and 0.5 times the
        // glow, so the alphas cannot turn negative.
        for (int s = 0; s < 6; ++s)
        {
            const auto sparkAngle = (float) s / 6.0f * 6.28318f + 2.5f * phase;
            const auto distance = r + 4.0f + 4.0f * glow;
            const juce::Point<float> spark (cx + std::cos (sparkAngle) * distance, cy + std::sin (sparkAngle) * distance);
            const auto strength = (0.2f * std::sin (3.0f * phase + 1.5f * (float) s) + 0.3f) * glow;
            g.setColour (k.withAlpha (0.3f * strength));
            fillDot (g, spark, 6.0f);
            g.setColour (kb.withAlpha (strength));
            fillDot (g, spark, 2.4f);
            g.setColour (kp.withAlpha (0.8f * strength));
            fillDot (g, spark, 1.0f);
        }
    }

    if (flash > 0.01f)
    {
        // As the flash falls from 1 to 0 the ring grows from r + 6 towards r + 21 and gets thinner
        // and fainter: at 0.5 it has radius r + 13.5, width 0.75 and alpha 0.2.
        const auto e = (1.0f - flash) * 15.0f + r + 6.0f;
        g.setColour (kb.withAlpha (0.4f * flash));
        strokeCircle (g, cx, cy, e, 1.5f * flash);
        g.setColour (k.withAlpha (0.15f * flash));
        strokeCircle (g, cx, cy, e + 3.0f, 4.0f * flash);
        g.setColour (kp.withAlpha (0.7f * flash));
        fillDot (g, tip, 6.0f);
    }

    if (holo->gestureActivity > 0.01f)
    {
        // Capped because the alphas below are meant for an activity of at most 1.
        const auto m = juce::jmin (1.0f, holo->gestureActivity);
        g.setColour (juce::Colours::white.withAlpha (0.5f * m));
        g.drawLine (pointer, 2.0f);
        g.setColour (juce::Colours::white.withAlpha (0.1f * m));
        strokeCircle (g, cx, cy, r, 1.0f);
    }

    if (holo->hasGesture)
        drawGestureDot (g, knob, editorAnimationTime (&slider));
}

void HoloLookAndFeel::drawStandardUnder (juce::Graphics& g, const Knob& knob, juce::Colour c, float p)
{
    const auto cx = knob.cx, cy = knob.cy, r = knob.radius;
    const auto angle = knob.valueAngle();

    // The gradient reaches zero alpha at r + 12, exactly the radius of the disc below, so the halo
    // has no visible edge. The caller's cached area of r + 14 depends on this reach.
    g.setGradientFill (juce::ColourGradient (c.withAlpha (0.08f + 0.04f * p), cx, cy, c.withAlpha (0.0f), cx + r + 12.0f,
                                             cy, true));
    fillDot (g, { cx, cy }, 2.0f * (r + 12.0f));

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0a0a14).withAlpha (0.95f), cx, cy - 0.3f * r,
                                             juce::Colour (0xff0d0d18).withAlpha (0.98f), cx, cy + 0.3f * r, false));
    fillDot (g, { cx, cy }, 2.0f * (r - 3.0f));

    g.setColour (c.withAlpha (0.12f));
    strokeCircle (g, cx, cy, r, 1.5f);

    g.setColour (c.withAlpha (0.08f));
    strokeArc (g, cx, cy, r, knob.startAngle, knob.endAngle, 2.5f);

    // Three strokes over the same arc, wide to narrow, make a glow, a body and a bright core.
    g.setColour (c.withAlpha (0.1f + 0.05f * p));
    strokeArc (g, cx, cy, r, knob.startAngle, angle, 7.0f);
    g.setColour (c.withAlpha (0.6f + 0.15f * p));
    strokeArc (g, cx, cy, r, knob.startAngle, angle, 2.5f);
    g.setColour (c.brighter (0.5f).withAlpha (0.85f + 0.15f * p));
    strokeArc (g, cx, cy, r, knob.startAngle, angle, 1.2f);
}

// The glow's radius is 2.5 times size, and size runs from 4 to 5.5 px as p goes from 0 to 1. The
// thumbArea computed in drawStandardKnob relies on that maximum.
void HoloLookAndFeel::drawStandardThumb (juce::Graphics& g, const Knob& knob, juce::Colour c, float p)
{
    const auto thumb = onDial (knob.cx, knob.cy, knob.radius, knob.valueAngle());
    const auto size = 1.5f * p + 4.0f;
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.9f), thumb.x, thumb.y, c.withAlpha (0.0f),
                                             thumb.x + 2.5f * size, thumb.y, true));
    fillDot (g, thumb, 5.0f * size);
    g.setColour (juce::Colours::white.withAlpha (0.95f));
    fillDot (g, thumb, size);
}

void HoloLookAndFeel::drawStandardOver (juce::Graphics& g, const Knob& knob, juce::Colour c, float p, float activity)
{
    const auto cx = knob.cx, cy = knob.cy, r = knob.radius;
    g.setColour (c.withAlpha (0.06f + 0.02f * p));
    strokeCircle (g, cx, cy, 0.55f * r, 0.5f);

    // This threshold must match the one that sizes the top layer in drawStandardKnob; below it
    // nothing is drawn beyond the ring at 0.55 r.
    if (activity > 0.01f)
    {
        const auto m = juce::jmin (1.0f, activity);
        g.setColour (juce::Colours::white.withAlpha (0.7f * m));
        strokeArc (g, cx, cy, r, knob.startAngle, knob.valueAngle(), 2.0f);
        g.setColour (juce::Colours::white.withAlpha (0.15f * m));
        strokeCircle (g, cx, cy, r, 1.0f);
    }
}

// The dot is at most 5.8 px across, so the 8 px box leaves about a pixel all round for smoothing.
juce::Rectangle<int> HoloLookAndFeel::gestureDotArea (const Knob& knob)
{
    return juce::Rectangle<float> (8.0f, 8.0f)
        .withCentre ({ knob.cx + knob.radius + 7.0f, knob.cy + 0.55f * knob.radius })
        .getSmallestIntegerContainer();
}

void HoloLookAndFeel::drawStandardKnob (juce::Graphics& g, const Knob& knob, juce::Slider& slider) const
{
    const auto p = pulse();
    const auto c = fillColour (slider, false);
    auto* holo = dynamic_cast<HoloSlider*> (&slider);
    const auto decorated = holo != nullptr && ! greyMode;
    // Grey mode hides the gesture highlight, and testing decorated first also keeps a null holo
    // from being read.
    const auto activity = decorated ? holo->gestureActivity : 0.0f;

    if (holo == nullptr || ! holo->isIdle())
    {
        drawStandardUnder (g, knob, c, p);
        drawStandardThumb (g, knob, c, p);
        drawStandardOver (g, knob, c, p, activity);
    }
    else
    {
        // Idle: the glows stand still at the middle of their pulse and come from ready-made layers, so a
        // tick repaints only the breathing thumb's box. The thumb itself is drawn live, between the layers.
        const auto still = greyMode ? p : idlePulse;
        // The key has to hold whatever the two cached layers depend on. A new input to
        // drawStandardUnder or drawStandardOver that is missing here could leave an outdated
        // picture on screen.
        const KnobLayerCache::Key key { 0.0f, slider.getWidth(), slider.getHeight(), knob.cx, knob.cy, knob.radius,
                                        knob.startAngle, knob.endAngle, knob.proportion, still, activity, c.getARGB() };
        const auto disc = [&knob] (float reach)
        {
            return juce::Rectangle<float> (2.0f * reach, 2.0f * reach)
                .withCentre ({ knob.cx, knob.cy })
                .getSmallestIntegerContainer();
        };
        holo->layers.draw (g, KnobLayerCache::under, key, disc (knob.radius + 14.0f),
                           [&] (juce::Graphics& lg) { drawStandardUnder (lg, knob, c, still); });
        // The step is stored and then drawn from the stored value, so the record matches the
        // picture. A pulse of 0.4 rounds to step 3 of 8, which is 0.375.
        holo->paintedThumbPulse = idleThumbPulse();
        drawStandardThumb (g, knob, c, holo->paintedThumbPulse);

        // Without a gesture playing, the top layer is only the inner ring.
        const auto over = disc ((activity > 0.01f ? 1.0f : 0.55f) * knob.radius + 2.0f);
        // A repaint of just the thumb's box can often skip this layer: at radius 60 the ring's
        // area reaches 35 px from the centre, while a thumb at twelve o'clock has its box begin
        // about 45 px out.
        if (g.clipRegionIntersects (over))
            holo->layers.draw (g, KnobLayerCache::over, key, over,
                               [&] (juce::Graphics& lg) { drawStandardOver (lg, knob, c, still, activity); });
    }

    if (holo == nullptr)
        return;

    // The thumb's glow at its largest, 2.5 x 5.5 px in radius, and a pixel for smoothing.
    const auto reach = 2.5f * 5.5f + 1.5f;
    // Updated on live and idle paints alike, so the box follows the thumb to its latest position.
    holo->thumbArea = juce::Rectangle<float> (2.0f * reach, 2.0f * reach)
                          .withCentre (onDial (knob.cx, knob.cy, knob.radius, knob.valueAngle()))
                          .getSmallestIntegerContainer();

    if (decorated && holo->hasGesture)
    {
        drawGestureDot (g, knob, editorAnimationTime (&slider));
        // Records just the dot's box, not the whole slider as the other two styles do, which keeps
        // the repainted area small.
        holo->animatedAreas.add (gestureDotArea (knob));
    }
}
