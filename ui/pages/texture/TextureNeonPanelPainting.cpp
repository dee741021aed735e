/*
 * Paints the texture page from back to front: glow and stars, faceplate lettering, the hub with
 * its knobs, the master strip, the footer, then a screen effect and an optional tooltip. Each
 * paint first turns the component size and the current parameter values into knob centres and
 * control rectangles, and the later stages draw from those stored results. Positions are mostly
 * fixed pixel offsets from the edges or the hub, so resizing moves groups without scaling them.
 * The animation fields are only read here; the one counter that painting itself advances is the
 * dither frame. The small helpers stack translucent layers, wide and faint first, to imitate
 * glowing light.
 */
#include "ui/pages/texture/TextureNeonPanel.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/ThemeFonts.h"

#include <cmath>

namespace
{
// Colours are ARGB. Glow effects go from colGlow through colLight to colWhite, outermost layer
// first, so reordering those calls would bury the bright core under its halo.
const juce::Colour colBackground { 0xff000000 }, colWhite { 0xffffffff }, colGlow { 0xffb0daff }, colLight { 0xffd8eaff },
    colText { 0xff88c0e8 }, colDim { 0xff5a8eb0 }, colDark { 0xff3a6688 };

// JUCE describes an ellipse by its bounding box, so centre 100, 100 with radius 10 becomes the
// square at 90, 90 with sides of 20.
juce::Rectangle<float> circle (juce::Point<float> c, float r)
{
    return { c.x - r, c.y - r, 2.0f * r, 2.0f * r };
}

void fillCircle (juce::Graphics& g, juce::Point<float> c, float r, juce::Colour colour)
{
    g.setColour (colour);
    g.fillEllipse (circle (c, r));
}

// The stroke is centred on the radius, half inside and half outside: radius 36 with width 2 covers
// 35 to 37.
void outlineCircle (juce::Graphics& g, juce::Point<float> c, float r, juce::Colour colour, float width)
{
    g.setColour (colour);
    g.drawEllipse (circle (c, r), width);
}

// The gradient's radius is the distance between the two points, while area only limits what gets
// filled. The start may therefore sit off centre to fake a light source. Stops are fractions of
// that radius from 0 to 1, and beyond it the end colour carries on.
void fillRadial (juce::Graphics& g, juce::Rectangle<float> area, juce::Point<float> from, juce::Colour c1, juce::Point<float> to,
                 juce::Colour c2, std::initializer_list<std::pair<double, juce::Colour>> stops = {})
{
    juce::ColourGradient gradient (c1, from, c2, to, true);
    for (const auto& [at, colour] : stops)
        gradient.addColour (at, colour);
    g.setGradientFill (gradient);
    g.fillEllipse (area);
}

// drawRect grows inwards from the rectangle it is given, so each halo is expanded first and then
// thickened. With width 1.6 the outer layer runs from 2 px outside r to 1.1 px inside it, and the
// white line covers the innermost 1.6 px of the edge.
void drawGlowFrame (juce::Graphics& g, juce::Rectangle<float> r, float width, float k)
{
    g.setColour (colGlow.withAlpha (0.2f * k));
    g.drawRect (r.expanded (2.0f), width + 1.5f);
    g.setColour (colLight.withAlpha (0.55f * k));
    g.drawRect (r.expanded (0.6f), width + 0.8f);
    g.setColour (colWhite.withAlpha (k));
    g.drawRect (r, width);
}

void drawGlowDot (juce::Graphics& g, juce::Rectangle<float> box, float k)
{
    g.setColour (colGlow.withAlpha (0.18f * k));
    g.fillEllipse (box.expanded (7.0f));
    g.setColour (colLight.withAlpha (0.55f * k));
    g.fillEllipse (box.expanded (2.5f));
    g.setColour (colWhite.withAlpha (k));
    g.fillEllipse (box);
}

// The halo is the same text drawn four times, one pixel off in each direction, under two centred
// passes. All passes share font and justification; if one differed, the halo would no longer line
// up with the letters.
void drawGlowText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> r, juce::Justification j, const juce::Font& font, float k)
{
    g.setFont (font);
    g.setColour (colGlow.withAlpha (0.18f * k));
    for (auto d : { juce::Point<int> (0, 1), { 0, -1 }, { 1, 0 }, { -1, 0 } })
        g.drawText (text, r + d, j, false);
    g.setColour (colLight.withAlpha (0.45f * k));
    g.drawText (text, r, j, false);
    g.setColour (colWhite.withAlpha (k));
    g.drawText (text, r, j, false);
}

void drawBar (juce::Graphics& g, float x, float y, float w, float h, float corner, juce::Colour colour)
{
    g.setColour (colour);
    g.fillRoundedRectangle (x, y, w, h, corner);
}

// Scales the slot's axis to length 1 so that distances along it are in pixels. An axis shorter
// than 0.001 gives the zero point instead of a division by almost zero, which leaves that knob on
// the hub centre.
juce::Point<float> unitAxis (const TextureNeonPanel::PedalSlot& s)
{
    const float length = std::hypot (s.axisX, s.axisY);
    return length > 0.001f ? juce::Point<float> (s.axisX / length, s.axisY / length) : juce::Point<float>();
}
} // namespace

// Places every knob on its ray by interpolating between the slot's two distances with the
// normalised parameter value. With a start of 60, an end of 180 and a value of 0.25, the knob sits
// 60 + 120 * 0.25 = 90 px from the hub.
void TextureNeonPanel::placeGeometry()
{
    const int w = getWidth(), h = getHeight();
    // The hub sits slightly above the middle, leaving room for the strip at the bottom.
    // paintBackground repeats the 0.47 factor, so both must change together or the glow drifts
    // away from the hub.
    boardCentre = { (float) w * 0.5f, (float) h * 0.47f };
    for (auto& s : slots)
    {
        const auto u = unitAxis (s);
        const float d = s.startDistance + (s.endDistance - s.startDistance) * getNormalisedValue (s.paramId);
        s.knobX = boardCentre.x + u.x * d;
        s.knobY = boardCentre.y + u.y * d;
        // In radians; since y grows downwards on screen, a positive angle turns clockwise.
        s.axisAngle = std::atan2 (u.y, u.x);
    }

    // The slider rectangles are taller than the visible tracks: 13 px around a 5 px track starting
    // at h - 73, so 4 px to spare above and below. The left edge of 90 and the width of 220 recur
    // as plain numbers in drawSliderTrack and paintMasterSection and must stay equal.
    mixSliderBounds = { 90, h - 77, 220, 13 };
    trimSliderBounds = { 90, h - 45, 220, 13 };
    compareAButton = { 18, h - 76, 32, 22 };
    compareBButton = { 54, h - 76, 32, 22 };
    // The engine and preset controls hang from the right edge, while the compare buttons and
    // sliders keep their distance from the left one.
    bypassButton = { w - 138, h - 76, 56, 18 };
    engageButton = { w - 78, h - 76, 56, 18 };
    presetPrevButton = { w - 138, h - 44, 22, 18 };
    presetNameBox = { w - 114, h - 44, 60, 18 };
    presetNextButton = { w - 52, h - 44, 22, 18 };
}

// The order is the layering. Geometry comes first because the stages below read it, and the
// overlay comes late so that its scan lines and vignette cover the whole page.
void TextureNeonPanel::paint (juce::Graphics& g)
{
    placeGeometry();
    g.fillAll (colBackground);
    paintBackground (g);
    paintFaceplate (g);
    paintPedalField (g);
    paintMasterSection (g);
    drawFooter (g);
    drawScreenOverlay (g);
    // The range check guards the slot index used by the tooltip. Drawing it last keeps the overlay
    // from dimming its text, and it stays hidden while a knob value is being edited.
    if (tooltipPedal >= 0 && tooltipPedal < numSlots && editingPedal < 0)
        drawPedalTooltip (g, tooltipPedal);
}

void TextureNeonPanel::paintBackground (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const juce::Point<float> c (w * 0.5f, h * 0.47f);
    const float glow = juce::jmin (w, h) * 0.55f;
    // The glow is already transparent at 0.7 of its radius, inside the ellipse's half height of
    // 0.85, so no hard edge shows where the ellipse ends.
    fillRadial (g, { c.x - glow, c.y - 0.85f * glow, 2.0f * glow, 1.7f * glow }, c, colWhite.withAlpha (0.18f), { c.x + glow, c.y },
                juce::Colours::transparentBlack, { { 0.4, juce::Colour (0x1a88aadd) }, { 0.7, juce::Colours::transparentBlack } });

    // The sines run at different rates and phases, so the blobs drift by a few pixels without
    // moving in step.
    const float t = animTime, level = smoothedLevel * 0.4f;
    const float m = 4.0f * std::sin (0.25f * t), o = 4.0f * std::cos (0.18f * t + 1.7f);
    const float s3 = 3.0f * std::sin (0.3f * t + 2.3f), c3 = 3.0f * std::cos (0.22f * t + 3.1f);
    // Each row holds x and y offset from the centre, radius and opacity. The smoothed level raises
    // the opacity, which is why it is clamped before use: a sum above 1 is no valid alpha.
    const float blobs[5][4] { { m - 95.0f, -55.0f - o, 38.0f, 0.1f * std::sin (0.4f * t) + 0.5f + level },
                              { 105.0f - o, m + 40.0f, 44.0f, 0.1f * std::sin (0.35f * t + 1.5f) + 0.45f + level },
                              { s3 + 60.0f, c3 - 85.0f, 26.0f, 0.6f * level + 0.4f },
                              { -40.0f - s3, 85.0f - c3, 30.0f, 0.6f * level + 0.4f },
                              { 0.5f * m, 0.5f * o, 22.0f, 0.5f * level + 0.3f } };
    for (const auto& b : blobs)
    {
        const juce::Point<float> at (c.x + b[0], c.y + b[1]);
        fillRadial (g, circle (at, b[2]), at, juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, b[3])), { at.x + b[2], at.y },
                    juce::Colour (0x0088aadd));
    }

    // Pixel offsets from the hub, so the star pattern keeps its size on a larger page and simply
    // follows the centre.
    static const float stars[28][2] { { -110, -75 }, { -85, -55 }, { -55, -95 }, { -25, -75 }, { 0, -105 }, { 25, -85 }, { 55, -115 },
                                      { 85, -55 },   { 110, -75 }, { 135, -40 }, { -130, -20 }, { -160, 30 }, { -120, 50 }, { -95, 75 },
                                      { -55, 105 },  { -15, 95 },  { 30, 105 },  { 65, 85 },   { 105, 105 }, { 145, 55 }, { 160, 10 },
                                      { -50, -30 },  { -25, -10 }, { 40, -30 },  { 65, 10 },   { 95, -20 },  { -75, 20 }, { 75, 55 } };
    g.setColour (juce::Colour (0xccffffff));
    for (const auto& s : stars)
        g.fillEllipse (c.x + s[0] - 1.0f, c.y + s[1] - 1.0f, 2.0f, 2.0f);
    const std::pair<juce::uint32, juce::Point<float>> tinted[] { { 0xccffaa55, { -60, -20 } }, { 0xcc55ddaa, { 50, 10 } },
                                                                 { 0xccaa66ff, { -10, 50 } },  { 0xccffaa55, { 85, -40 } } };
    for (const auto& [colour, p] : tinted)
    {
        g.setColour (juce::Colour (colour));
        g.fillEllipse (c.x + p.x - 1.0f, c.y + p.y - 1.0f, 2.0f, 2.0f);
    }
}

void TextureNeonPanel::paintFaceplate (juce::Graphics& g)
{
    const int w = getWidth();
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            drawGlowDot (g, { 18.0f + 9.0f * (float) j, 18.0f + 9.0f * (float) i, 4.5f, 4.5f }, 1.0f);
    // Each bar is three nested rounded rectangles. The halo starts 2.5 px before the core and is 5
    // px longer and wider, so the 3 by 13 core gets an 8 by 18 halo; resizing a bar means changing
    // all three.
    for (float x : { 48.0f, 53.0f })
    {
        drawBar (g, x - 2.5f, 14.5f, 8.0f, 18.0f, 2.0f, colGlow.withAlpha (0.2f));
        drawBar (g, x - 0.8f, 16.2f, 4.6f, 14.6f, 1.8f, colLight.withAlpha (0.55f));
        drawBar (g, x, 17.0f, 3.0f, 13.0f, 1.5f, colWhite);
    }
    for (float y : { 17.0f, 26.0f })
    {
        drawBar (g, 57.5f, y - 2.5f, 15.0f, 8.0f, 2.0f, colGlow.withAlpha (0.2f));
        drawBar (g, 59.2f, y - 0.8f, 11.6f, 4.6f, 1.8f, colLight.withAlpha (0.55f));
        drawBar (g, 60.0f, y, 10.0f, 3.0f, 1.5f, colWhite);
    }

    g.setColour (colWhite);
    g.setFont (getThemeFontStyled (10.5f, 1));
    g.drawText ("QUARNELLE ATMOSPHERIC SYSTEMS", 18, 50, w - 36, 14, juce::Justification::centredLeft, true);
    g.setColour (colText);
    g.setFont (getThemeFontStyled (8.0f, 0));
    g.drawText ("a sound transformation environment", 18, 64, w - 36, 12, juce::Justification::centredLeft, false);

    // The red copy is shifted 2 px left and the blue one 2 px right of the white title, giving
    // coloured fringes. Both must come before the white text, which covers all but their edges.
    const auto title = getThemeFontPlain (38.0f, true).withExtraKerningFactor (0.07f).italicised();
    g.setFont (title);
    g.setColour (juce::Colour (0x8cff6666));
    g.drawText ("TEXTURE", w - 222, 12, 200, 50, juce::Justification::topRight, false);
    g.setColour (juce::Colour (0x8c6699ff));
    g.drawText ("TEXTURE", w - 218, 12, 200, 50, juce::Justification::topRight, false);
    drawGlowText (g, "TEXTURE", { w - 220, 12, 200, 50 }, juce::Justification::topRight, title, 1.0f);
    g.setColour (colText);
    g.setFont (getThemeFontPlain (8.0f, false).withExtraKerningFactor (0.07f));
    g.drawText ("A T M O S P H E R I C", w - 220, 60, 200, 12, juce::Justification::topRight, false);
}

// Works in separate passes over the slots: rays and particles first, then dark patches, then
// ripples and hub, and the knobs last. Merging the loops would let one slot's ray or patch paint
// over a neighbour's knob.
void TextureNeonPanel::paintPedalField (juce::Graphics& g)
{
    const auto c = boardCentre;

    outlineCircle (g, c, 70.0f, colDim.withAlpha (0.3f), 0.7f);
    outlineCircle (g, c, 140.0f, colDim.withAlpha (0.3f), 0.7f);
    {
        juce::Path ring, dashed;
        ring.addEllipse (circle (c, 210.0f));
        const float dashes[] { 3.0f, 8.0f };
        juce::PathStrokeType (0.7f).createDashedStroke (dashed, ring, dashes, 2);
        g.setColour (colDim.withAlpha (0.32f));
        g.fillPath (dashed);
    }
    g.setColour (colDim.withAlpha (0.28f));
    // 24 ticks at steps of pi / 12, or 15 degrees, just outside the dashed ring; the animTime term
    // turns them slowly together.
    for (int i = 0; i < 24; ++i)
    {
        const float a = (float) i * juce::MathConstants<float>::pi / 12.0f + animTime * 0.08f;
        g.drawLine (c.x + 210.0f * std::cos (a), c.y + 210.0f * std::sin (a), c.x + 215.0f * std::cos (a), c.y + 215.0f * std::sin (a), 0.6f);
    }

    // Read once per paint so that particles and knobs agree on the same values. The distances rely
    // on placeGeometry having set the knob centres already.
    std::array<float, numSlots> values {}, distances {};
    for (int i = 0; i < numSlots; ++i)
    {
        const auto& s = slots[(size_t) i];
        values[(size_t) i] = getNormalisedValue (s.paramId);
        distances[(size_t) i] = c.getDistanceFrom ({ s.knobX, s.knobY });
    }

    for (int i = 0; i < numSlots; ++i)
    {
        const auto& s = slots[(size_t) i];
        const auto u = unitAxis (s);
        const float hi = pedalHighlight[(size_t) i];
        // The ray runs 28 px past the farthest knob position, so some of it remains beyond the
        // knob centre even at full travel.
        const float end = s.endDistance + 28.0f;
        const auto along = [&] (float d) { return c + u * d; };
        g.setColour (colDim.withAlpha (0.3f * hi + 0.2f));
        g.drawLine ({ along (36.0f), along (end) }, 0.6f * hi + 0.6f);
        // A streak runs outwards along the ray and starts again when the fraction wraps. The 0.27
        // per slot staggers the rays. Its length is 28 px, but it is cut off at the end of the
        // ray.
        const float p = std::fmod (0.27f * (float) i + 0.15f * animTime, 1.0f);
        const float from = 36.0f + p * (end - 36.0f), to = juce::jmin (end, from + 28.0f);
        for (int j = 0; j < 5; ++j)
        {
            // Five pieces imitate a soft streak: their weights are 0.05, 0.25, 0.45, 0.45 and
            // 0.25, faint at the tail and strongest around the middle.
            const float q = (float) j / 5.0f, weight = 0.55f - std::abs (q - 0.5f);
            g.setColour (colLight.withAlpha ((0.22f * hi + 0.18f) * weight));
            g.drawLine ({ along (from + (to - from) * q), along (from + (to - from) * (q + 0.2f)) }, 0.6f * hi + 0.9f);
        }

        // Core slots react in reverse, so a lower value gives brighter particles. A core value of
        // 0.2 becomes 0.8 and a reach of 0.65 * 0.8 + 0.25 = 0.77; the 0.25 keeps particles
        // visible at the bottom of the range.
        const float v = s.isCore ? 1.0f - values[(size_t) i] : values[(size_t) i];
        const float reach = 0.65f * v + 0.25f;
        for (float phase : pedalPhases[(size_t) i])
        {
            // Phase 0 is the hub ring at 36 px and phase 1 the knob centre, so the particles' path
            // stretches as the knob moves outwards.
            const auto at = along (36.0f + (distances[(size_t) i] - 36.0f) * phase);
            // Fades in over the first tenth of the path and out over the last, so particles do not
            // pop at either end: phase 0.05 gives 0.5, phase 0.5 gives 1.
            const float e = phase < 0.1f ? 10.0f * phase : phase > 0.9f ? 10.0f * (1.0f - phase) : 1.0f;
            const float a = e * reach;
            fillCircle (g, at, 2.5f, colGlow.withAlpha (0.4f * a));
            fillCircle (g, at, 1.0f, colWhite.withAlpha (a));
        }
    }

    // Dark patches hide the rays and particles around each knob so that its labels stay readable.
    // They grow with the highlight, from 50 to 56 px at a highlight of 1.
    for (int i = 0; i < numSlots; ++i)
    {
        const auto& s = slots[(size_t) i];
        const juce::Point<float> k (s.knobX, s.knobY);
        const float r = 50.0f + 6.0f * pedalHighlight[(size_t) i];
        fillRadial (g, circle (k, r), k, juce::Colours::black.withAlpha (0.92f), { k.x + r, k.y }, juce::Colours::transparentBlack,
                    { { 0.55, juce::Colours::black.withAlpha (0.7f) } });
    }

    // A ripple with radius 90 or more is finished and skipped; the default of 1.0e9 therefore
    // means idle. The drawn circle grows twice as fast as the stored radius: at 45 it is 36 + 90 =
    // 126 px wide in radius, with half of the opacity left.
    for (const auto& ripple : ripples)
        if (ripple.radius < 90.0f)
        {
            const float a = (1.0f - ripple.radius / 90.0f) * 0.35f * ripple.strength;
            outlineCircle (g, c, 36.0f + 2.0f * ripple.radius, colLight.withAlpha (0.6f * a), 1.5f);
            outlineCircle (g, c, 36.0f + 2.0f * ripple.radius, colWhite.withAlpha (a), 0.6f);
        }

    fillCircle (g, c, 48.0f, colGlow.withAlpha (0.22f));
    outlineCircle (g, c, 41.0f, colGlow.withAlpha (0.3f), 2.0f);
    outlineCircle (g, c, 37.5f, colLight.withAlpha (0.55f), 1.6f);
    outlineCircle (g, c, 36.0f, colWhite, 2.0f);
    // The gradient starts up and to the left of the hub centre, which makes the disc look like a
    // lit ball; the knobs below use the same trick.
    fillRadial (g, circle (c, 32.0f), { c.x - 9.6f, c.y - 9.6f }, juce::Colours::white.withAlpha (0.95f), { c.x + 32.0f, c.y + 32.0f },
                juce::Colour (0x33335577), { { 0.4, juce::Colour (0x80aaccff) }, { 0.7, juce::Colour (0x4d335577) } });
    // The core breathes by 1 px around a radius of 14 and swells by up to 6 px more as the
    // smoothed level rises to 1.
    const float core = std::sin (0.8f * animTime) + 14.0f + 6.0f * smoothedLevel;
    fillCircle (g, c, core + 1.5f, colLight.withAlpha (0.55f));
    fillCircle (g, c, core, colWhite);
    g.setColour (juce::Colours::white.withAlpha (0.6f));
    g.fillEllipse (c.x - 0.55f * core, c.y - 0.6f * core, 0.45f * core, 0.35f * core);

    for (int i = 0; i < numSlots; ++i)
    {
        const auto& s = slots[(size_t) i];
        const float hi = pedalHighlight[(size_t) i], flash = pedalFlash[(size_t) i];
        const float v = s.isCore ? 1.0f - values[(size_t) i] : values[(size_t) i];
        // Value, highlight and flash multiply. A value of 0.5 at rest gives 0.95; a value,
        // highlight and flash of 1 give 1.2 * 1.55 * 1.4, about 2.6. At that size 0.7 * scale
        // exceeds 1, hence the clamps on the alphas below.
        const float scale = (0.7f + 0.5f * v) * (1.0f + 0.55f * hi) * (1.0f + 0.4f * flash);
        const float r = s.knobRadius * scale;
        const juce::Point<float> k (s.knobX, s.knobY);

        g.setColour (juce::Colour (0x73000000));
        g.fillEllipse (k.x - r + 2.0f, k.y - r + 3.0f, 2.0f * r, 2.0f * r);
        if (s.isCore)
            fillCircle (g, k, r + 9.0f, colGlow.withAlpha (0.28f * scale));
        fillCircle (g, k, r + 4.0f, colGlow.withAlpha (juce::jlimit (0.0f, 1.0f, scale * (s.isCore ? 0.32f : 0.22f))));
        fillCircle (g, k, r + 1.2f, colLight.withAlpha (0.65f));
        fillRadial (g, circle (k, r), { k.x - 0.35f * r, k.y - 0.4f * r }, juce::Colours::white, { k.x + r, k.y + r }, juce::Colour (0xb2445566),
                    { { 0.5, juce::Colour (0xd9aaccee) }, { 0.85, juce::Colour (0xd9334455) } });
        g.setColour (juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, 0.7f * scale)));
        g.fillEllipse (k.x - 0.4f * r, k.y - 0.55f * r, 0.5f * r, 0.4f * r);
        outlineCircle (g, k, r, colWhite.withAlpha (0.85f), 1.0f);

        // The knob being edited still draws its body but not its title, value and unit. Anything
        // that must appear during editing has to go before this point in the loop.
        if (editingPedal == i)
            continue;
        // Labels go on the side away from the hub: above for rays pointing up, below for the
        // others, including level ones. Title, value and unit follow in that order outwards from
        // the knob, and their offsets include r, so they move as it grows.
        const bool above = s.axisY < 0.0f;
        const int x = (int) k.x;
        g.setColour (s.isCore ? colWhite : colText);
        g.setFont (getThemeFontPlain (8.5f, true).withExtraKerningFactor (0.07f));
        g.drawText (s.title, x - 80, (int) (above ? k.y - r - 26.0f : k.y + r + 10.0f), 160, 12, juce::Justification::centred, false);
        g.setColour (colWhite);
        g.setFont (getThemeFontPlain (16.0f, true).withExtraKerningFactor (0.07f).italicised());
        g.drawText (pedalValueText (i, getPlainValue (s.paramId)), x - 60, (int) (above ? k.y - r - 44.0f : k.y + r + 26.0f), 120, 18,
                    juce::Justification::centred, false);
        g.setColour (colText);
        g.setFont (getThemeFontPlain (7.5f, false).withExtraKerningFactor (0.07f));
        g.drawText (s.unit, x - 60, (int) (above ? k.y - r - 60.0f : k.y + r + 46.0f), 120, 12, juce::Justification::centred, false);
    }
}

namespace
{
// Active and stored are independent: the frame shows which snapshot is selected, the dot below
// whether it holds values. Both branches finish by setting the colour that the label is then drawn
// in, so that call must stay last.
void drawCompareButton (juce::Graphics& g, juce::Rectangle<int> r, const juce::String& label, bool active, bool stored)
{
    const auto rf = r.toFloat();
    if (active)
    {
        g.setColour (colGlow.withAlpha (0.3f));
        g.fillRect (rf.expanded (3.0f));
        g.setColour (colLight.withAlpha (0.55f));
        g.fillRect (rf);
        drawGlowFrame (g, rf, 1.6f, 1.0f);
        g.setColour (juce::Colours::black);
    }
    else
    {
        g.setColour (colDark);
        g.drawRect (rf, 0.7f);
        g.setColour (colDim);
    }
    g.setFont (getThemeFontStyled (13.0f, 1));
    g.drawText (label, r, juce::Justification::centred, false);

    const juce::Rectangle<float> dot ((float) r.getX() + (float) r.getWidth() / 2.0f - 2.0f, (float) r.getBottom() + 3.0f, 4.0f, 4.0f);
    if (stored)
    {
        g.setColour (active ? colWhite : colText);
        g.fillEllipse (dot);
    }
    else
    {
        g.setColour (colDark);
        g.drawEllipse (dot, 0.6f);
    }
}

// The lit fill and handle of a master slider whose track runs at y (fill from x0 over width).
void drawSliderFill (juce::Graphics& g, float x0, float width, float y)
{
    g.setColour (colGlow.withAlpha (0.3f));
    g.fillRect (x0, y - 2.0f, width, 9.0f);
    g.setColour (colLight.withAlpha (0.65f));
    g.fillRect (x0, y, width, 5.0f);
    g.setColour (colWhite);
    g.fillRect (x0, y + 1.0f, width, 3.0f);
    g.setColour (juce::Colours::white.withAlpha (0.85f));
    g.fillRect (x0, y + 1.0f, width, 1.0f);
}

// x is the middle of the handle and y the top of the track; the handle reaches 4 to 5 px beyond
// the 5 px track on either side.
void drawSliderHandle (juce::Graphics& g, float x, float y)
{
    g.setColour (colGlow.withAlpha (0.45f));
    g.fillRect (x - 2.0f, y - 5.0f, 4.0f, 15.0f);
    g.setColour (colWhite);
    g.fillRect (x - 1.0f, y - 4.0f, 2.0f, 13.0f);
    g.setColour (juce::Colours::white);
    g.fillRect (x - 0.5f, y - 4.0f, 1.0f, 3.0f);
}

void drawSliderTrack (juce::Graphics& g, float y)
{
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillRect (90.0f, y, 220.0f, 5.0f);
    g.setColour (colDark.withAlpha (0.55f));
    g.fillRect (90.0f, y + 5.0f, 220.0f, 1.0f);
}

// The frame and the label share one flag, so an unlit button loses its glow and its bright text
// together.
void drawEngineButton (juce::Graphics& g, juce::Rectangle<int> r, const juce::String& label, bool lit)
{
    if (lit)
        drawGlowFrame (g, r.toFloat(), 1.4f, 1.0f);
    else
    {
        g.setColour (colDark);
        g.drawRect (r.toFloat(), 0.6f);
    }
    g.setColour (lit ? colWhite : colDim);
    g.setFont (getThemeFontStyled (9.5f, 1));
    g.drawText (label, r, juce::Justification::centred, false);
}
} // namespace

void TextureNeonPanel::paintMasterSection (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const auto fh = (float) h;
    g.setColour (colDark.withAlpha (0.5f));
    g.drawLine (18.0f, fh - 96.0f, (float) w - 18.0f, fh - 96.0f, 0.5f);

    g.setColour (colText);
    g.setFont (getThemeFontStyled (7.5f, 1));
    g.drawText ("A / B COMPARE", 18, h - 88, 110, 10, juce::Justification::centredLeft, false);
    g.drawText ("MASTER MIX", 90, h - 88, 200, 10, juce::Justification::centredLeft, false);
    g.drawText ("MASTER TRIM", 90, h - 56, 200, 10, juce::Justification::centredLeft, false);
    g.drawText ("ENGINE", w - 138, h - 88, 100, 10, juce::Justification::centredLeft, false);
    g.drawText ("PRESET", w - 138, h - 56, 100, 10, juce::Justification::centredLeft, false);

    drawCompareButton (g, compareAButton, "A", activeSnapshot == 0, snapshotStored[0]);
    drawCompareButton (g, compareBButton, "B", activeSnapshot == 1, snapshotStored[1]);

    const auto readoutFont = getThemeFontStyled (11.0f, 3);
    const auto unitFont = getThemeFontStyled (8.0f, 0);

    drawSliderTrack (g, fh - 73.0f);
    // The value is cut to whole pixels: 0.5 gives 110 and puts the handle at x = 200. Below one
    // pixel neither fill nor handle is drawn.
    const int mixFill = (int) (220.0f * getNormalisedValue (ParamID::texMix));
    if (mixFill > 0)
    {
        drawSliderFill (g, 90.0f, (float) mixFill, fh - 73.0f);
        drawSliderHandle (g, (float) (90 + mixFill), fh - 73.0f);
    }
    g.setColour (colWhite);
    g.setFont (readoutFont);
    g.drawText (masterValueText (ParamID::texMix, getPlainValue (ParamID::texMix)), 318, h - 77, 40, 13, juce::Justification::centredLeft, false);
    g.setColour (colText);
    g.setFont (unitFont);
    g.drawText ("%", 358, h - 77, 16, 13, juce::Justification::centredLeft, false);

    drawSliderTrack (g, fh - 41.0f);
    // The trim fills from the centre of its track, x = 90 + 110 = 200, rather than from the left.
    // A normalised 0.75 puts the handle at 255 and fills 200 to 255; 0.25 puts it at 145 and fills
    // 145 to 200. The handle is drawn at every value, even when the fill is too thin to show.
    const int trimX = (int) (220.0f * getNormalisedValue (pedal_values::outputTrimId)) + 90;
    const int fillFrom = juce::jmin (trimX, 200), fillWidth = juce::jmax (trimX, 200) - fillFrom;
    if (fillWidth > 1)
        drawSliderFill (g, (float) fillFrom, (float) fillWidth, fh - 41.0f);
    g.setColour (colDim);
    g.fillRect (199.5f, fh - 44.0f, 1.0f, 11.0f);
    drawSliderHandle (g, (float) trimX, fh - 41.0f);
    g.setColour (colWhite);
    g.setFont (readoutFont);
    g.drawText (masterValueText (pedal_values::outputTrimId, getPlainValue (pedal_values::outputTrimId)), 318, h - 45, 50, 13,
                juce::Justification::centredLeft, false);
    g.setColour (colText);
    g.setFont (unitFont);
    g.drawText ("dB", 366, h - 45, 18, 13, juce::Justification::centredLeft, false);

    // Both buttons follow this one parameter, so exactly one of them is lit at any time.
    const bool bypassed = getPlainValue (ParamID::bypassTexture) > 0.5f;
    drawEngineButton (g, bypassButton, "BYPASS", bypassed);
    drawEngineButton (g, engageButton, "ENGAGE", ! bypassed);

    g.setColour (colDark);
    g.drawRect (presetPrevButton.toFloat(), 0.6f);
    g.drawRect (presetNextButton.toFloat(), 0.6f);
    g.setColour (colWhite);
    g.drawRect (presetNameBox.toFloat(), 1.0f);
    g.setColour (colDim);
    g.setFont (getThemeFontStyled (11.0f, 1));
    g.drawText ("<", presetPrevButton, juce::Justification::centred, false);
    g.drawText (">", presetNextButton, juce::Justification::centred, false);

    // Without a processor the name is empty and shows as DEFAULT, just like an unnamed preset.
    // Longer names are cut to eight characters to suit the 60 px box, so "Midnight Rain" appears
    // as MIDNIGHT.
    juce::String name = processor != nullptr ? processor->presetManager.currentName.get() : juce::String();
    name = name.isEmpty() ? juce::String ("DEFAULT") : name.toUpperCase().substring (0, 8);
    g.setColour (colWhite);
    g.setFont (getThemeFontStyled (7.0f, 1));
    g.drawText (name, presetNameBox, juce::Justification::centred, false);
}

// Both texts are shortened with an ellipsis if the page gets too narrow for them.
void TextureNeonPanel::drawFooter (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.setColour (colDark);
    g.setFont (getThemeFontStyled (6.5f, 0));
    g.drawText ("QUARNELLE TEXTURE ENGINE  V1.0  -  ALL RIGHTS RESERVED", 18, h - 14, w - 100, 10, juce::Justification::centredLeft, true);
    g.drawText ("SERIAL NO. 21025 (R)", w - 110, h - 14, 92, 10, juce::Justification::centredRight, true);
}

// Darkens every third row, adds a flickering dot pattern and shades the corners. It covers
// everything drawn so far, so it must follow the page content.
void TextureNeonPanel::drawScreenOverlay (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    if (w > 0)
    {
        g.setColour (juce::Colour (0x2e000000));
        for (int y = 0; y < h; y += 3)
            g.fillRect (0, y, w, 1);
    }

    // The dots appear on every second paint, starting with the second, so the flicker follows the
    // repaint rate. The unsigned counter may wrap without upsetting the alternation.
    if ((ditherFrame++ & 1u) != 0)
    {
        g.setColour (juce::Colour (0x0affffff));
        for (int y = 0; y < h; y += 4)
            for (int x = (y & 4) == 0 ? 2 : 0; x < w; x += 4)
                g.fillRect (x, y, 1, 1);
    }

    const float cx = (float) w / 2.0f, cy = (float) h / 2.0f;
    // The radius is the distance from the centre to a corner, so the darkest colour lands exactly
    // in the corners. On an 800 by 600 page that is 500 px, and the picture stays clear up to 0.6
    // of it, 300 px from the centre.
    juce::ColourGradient vignette (juce::Colours::transparentBlack, cx, cy, juce::Colour (0x8c000000), cx + std::hypot (cx, cy), cy, true);
    vignette.addColour (0.6, juce::Colours::transparentBlack);
    vignette.addColour (0.85, juce::Colour (0x33000000));
    g.setGradientFill (vignette);
    g.fillRect (getLocalBounds());
}

// Needs a valid slot index and the knob position set by placeGeometry; paint ensures both before
// calling.
void TextureNeonPanel::drawPedalTooltip (juce::Graphics& g, int slot)
{
    const auto lines = juce::StringArray::fromLines (getPedalTooltipText (slot));
    int longest = 0;
    for (const auto& line : lines)
        longest = juce::jmax (longest, line.length());
    // The width is estimated at 7 px per character plus 16 px of margin instead of being measured.
    // 20 characters give 156 px; from 32 upwards the limit of 240 applies and longer lines end in
    // an ellipsis. Three lines make a height of 54.
    const int bw = juce::jlimit (120, 240, 7 * longest + 16), bh = 14 * lines.size() + 12;
    const auto& s = slots[(size_t) slot];
    const int kx = (int) s.knobX, ky = (int) s.knobY;
    // The box sits 22 px right of the knob centre and flips to the left when it would come within
    // 8 px of the right edge.
    const int x = getWidth() - 8 < kx + bw + 22 ? kx - bw - 22 : kx + 22;
    // Prefers a place above the knob and drops below it when the top would be less than 8 px from
    // the page edge.
    int y = ky - bh - 10;
    if (y < 8)
        y = ky + 22;

    const juce::Rectangle<float> box ((float) x, (float) y, (float) bw, (float) bh);
    g.setColour (juce::Colour (0xeb000814));
    g.fillRoundedRectangle (box, 3.0f);
    g.setColour (colGlow);
    g.drawRoundedRectangle (box, 3.0f, 1.2f);
    g.setColour (colWhite);
    g.setFont (getThemeFontStyled (8.5f, 0));
    for (int k = 0; k < lines.size(); ++k)
        g.drawText (lines[k], x + 8, y + 8 + 14 * k, bw - 16, 14, juce::Justification::centredLeft, true);
}
