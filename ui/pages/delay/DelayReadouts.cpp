/*
 * Paints the saturation, ducking and pitch bend panels of the delay page from parameter values,
 * published atomics and short histories. drawPitchBendStill supplies the bed and fixed captions
 * for a cached layer, and drawPitchBend puts the moving parts over it. Painting also changes
 * state: the smoothed scope traces, the bend veil, the skipped-paint counters, the cached bend
 * settings and the title sprites all carry over to the next paint. Labels and thresholds come from
 * delay_readouts, drawing primitives from delay_paint. Positions are design units times s, while
 * many line widths are plain pixels.
 */
#include "ui/pages/delay/DelayTerminalUI.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/EditorClock.h"
#include "ui/pages/delay/DelayPaintKit.h"
#include "ui/pages/delay/DelayReadoutText.h"

#include <cmath>

using namespace delay_paint;

namespace
{
// Takes a gain reduction: pure accent up to 0.1, halfway to white at 0.325, white from 0.55.
juce::Colour duckColour (float x) { return accent.interpolatedWith (white, juce::jlimit (0.0f, 1.0f, (x - 0.1f) / 0.45f)); }

// Blends a smoothstep with a late ramp by k. At k = 0 only the smoothstep counts; at k = 1 the
// curve stays at 0 up to x = 0.5 and reaches 1 at 0.55. For x = 0.75 and k = 0.5 the two parts are
// 0.844 and 0.909, which gives about 0.876.
float snapCurve (float x, float k)
{
    const float smooth = x * x * (3 - 2 * x);
    const float a = x < 0.5f ? 0.0f : juce::jmin (1.0f, (x - 0.5f) / ((1 - k) * 0.45f + 0.05f));
    return smooth * (1 - k) + k * a;
}

// The look of a lit or unlit switch: ON/OFF and the TIMING buttons.
void drawSwitchBody (juce::Graphics& g, juce::Rectangle<float> r, bool on)
{
    if (on)
    {
        g.setColour (accent.withAlpha (0.06f));
        g.fillRect (r.expanded (3));
        g.setColour (accent.withAlpha (0.22f));
        g.fillRect (r);
        g.setColour (white.withAlpha (0.09f));
        g.fillRect (r.withHeight (r.getHeight() * 0.42f));
        g.setColour (accent.withAlpha (0.6f));
        g.drawRect (r, 0.9f);
        g.setColour (white.withAlpha (0.12f));
        g.drawLine (r.getX() + 2, r.getY() + 0.5f, r.getRight() - 2, r.getY() + 0.5f, 0.5f);
    }
    else
    {
        g.setColour (white.withAlpha (0.048f));
        g.fillRect (r);
        g.setColour (white.withAlpha (0.16f));
        g.drawRect (r, 0.8f);
    }
}

// The label and value rows are fixed at y 580 and 593, so x is the one thing a caller places. The
// boxes are 76 units wide and the callers' centres lie 79 apart, which keeps neighbours from
// overlapping.
void drawLabelledValue (juce::Graphics& g, float x, const juce::String& label, const juce::String& value, float s)
{
    g.setFont (font (10.5f, s));
    g.setColour (white.withAlpha ((juce::uint8) 0xd9));
    text (g, label, scaled (x - 38, 580, 76, 13, s), juce::Justification::centred);
    g.setFont (font (14, s, true));
    g.setColour (accent.withAlpha ((juce::uint8) 0xf2));
    text (g, value, scaled (x - 38, 593, 76, 16, s), juce::Justification::centred);
}
} // namespace

//==============================================================================
void DelayTerminalUI::drawSaturation (juce::Graphics& g, float s, float t)
{
    // Two readings of one parameter: sat01 drives colours and shapes as 0..1, while satPct is in
    // the parameter's own units and feeds the printed percentage and the thresholds near 100.
    const float sat01 = juce::jlimit (0.0f, 1.0f, getDisplayValue (bindings.saturation));
    const float satPct = getDisplayPlainValue (bindings.saturation);
    const bool hard = satPct >= 99.5f;
    const auto gc = accent.interpolatedWith (white, juce::jlimit (0.0f, 1.0f, (sat01 - 0.4f) / 0.6f));

    constexpr int n = 128, ring = EditorFields::scopeRingSize;
    std::array<float, n> v {};
    if (auto* p = bindings.processor)
    {
        // The double modulo brings a negative index into the ring as well. The loop then walks
        // backwards and fills v from its end, so the samples nearest the write position land on
        // the right. The step is ring / n, but at least 1, so that a ring shorter than n still
        // moves.
        int w = ((p->scopeWriteIndex.load() % ring) + ring) % ring;
        for (int i = n - 1; i >= 0; --i)
        {
            w -= juce::jmax (1, ring / n);
            if (w < 0)
                w += ring;
            v[(size_t) i] = p->scopeRing[(size_t) w].load();
        }
    }
    float peak = 0.0f;
    for (auto x : v)
        peak = juce::jmax (peak, std::isfinite (x) ? std::abs (x) : 0.0f);
    // 1 for silence, 0 once the peak reaches 0.03, and 0.5 at 0.015. It crossfades the invented
    // wave below with the real signal; without a processor v stays zero and only the invented wave
    // shows.
    const float quiet = juce::jlimit (0.0f, 1.0f, (0.03f - peak) / 0.03f);

    std::array<float, n> out {};
    for (int i = 0; i < n; ++i)
    {
        const float raw = v[(size_t) i];
        const float real = juce::jlimit (-1.0f, 1.0f, std::isfinite (raw) ? 4 * raw : 0.0f);
        const float x = (float) i / (float) (n - 1);
        const float synth = 0.3f * std::sin (3.6f * t + 44 * x) + std::sin (2.4f * t + 22 * x);
        // Near full saturation the invented wave is multiplied by ten and clipped, which makes it
        // almost square. Below that, tanh rounds it with a drive running from 1 at no saturation
        // towards 10. The real signal is not shaped here, just amplified by 4 and limited.
        const float shaped = satPct >= 99.0f ? (synth < 0 ? -1.0f : 1.0f) * juce::jmin (1.0f, 10 * std::abs (synth))
                                             : std::tanh (synth * (9 * sat01 + 1));
        out[(size_t) i] = 0.55f * shaped * quiet + (1 - quiet) * real;
    }
    if (! satScopePrimed)
    {
        // The first paint adopts the curve as it stands, as there is no earlier trace to ease
        // from.
        satScopeFast = satScopeMid = satScopeSlow = out;
        satScopePrimed = true;
    }
    else
        // Once more per paint that skipped the section, so the traces keep their pace.
        for (int step = 1 + juce::jmin (satPaintsSkipped, 30); --step >= 0;)
            for (size_t i = 0; i < (size_t) n; ++i)
            {
                // Three followers of one curve, closing 38, 24 and 14 percent of their distance
                // per step; their different lags spread the strokes apart when the signal moves.
                // After the most steps one paint can take, 31, even the slowest has under 1
                // percent of its distance left, so the cap hides nothing.
                satScopeFast[i] += (out[i] - satScopeFast[i]) * 0.38f;
                satScopeMid[i] += (out[i] - satScopeMid[i]) * 0.24f;
                satScopeSlow[i] += (out[i] - satScopeSlow[i]) * 0.14f;
            }
    satPaintsSkipped = 0;

    line (g, white.withAlpha (0.05f), 410, 395, 520, 395, s, 0.6f);
    // Values of 1 and -1 land on y 375 and 415, around a midline at 395. This path is used three
    // times: closed along the midline for the fill, wide for the glow and narrow for the core.
    const auto fast = tracePath (satScopeFast.data(), n, 410 * s, 110 * s, 395 * s, 20 * s);
    {
        auto area = fast;
        area.lineTo (520 * s, 395 * s);
        area.lineTo (410 * s, 395 * s);
        area.closeSubPath();
        g.setColour (gc.withAlpha (0.14f * sat01 + 0.1f));
        g.fillPath (area);
    }
    juce::RectangleList<float> dashes;
    for (float sign : { -1.0f, 1.0f })
    {
        // The two dashed lines close in as saturation rises: 20 units from the midline at 0, 9
        // units at 1.
        const float y = (395 + sign * (1 - 0.55f * sat01) * 20) * s;
        for (float x = 410; x < 520; x += 7)
            dashes.addWithoutMerging ({ x * s, y - 0.4f, juce::jmin (4.0f, 520 - x) * s, 0.8f });
    }
    g.setColour (white.withAlpha (0.2f * sat01 + 0.1f));
    g.fillRectList (dashes);
    const float p3 = pulse (3, t);
    // The wide glow goes first, then the slow and middle traces, and the narrow fast trace last,
    // so that the sharp line stays on top. At 99.5 and above the glow and the core pulse instead
    // of following the amount.
    g.setColour (gc.withAlpha (hard ? p3 * 0.1f + 0.12f : 0.1f * sat01 + 0.08f));
    g.strokePath (fast, juce::PathStrokeType (3.5f * sat01 + 3));
    g.setColour (gc.withAlpha (0.06f * sat01 + 0.14f));
    g.strokePath (tracePath (satScopeSlow.data(), n, 410 * s, 110 * s, 395 * s, 20 * s), juce::PathStrokeType (2));
    g.setColour (gc.withAlpha (0.1f * sat01 + 0.28f));
    g.strokePath (tracePath (satScopeMid.data(), n, 410 * s, 110 * s, 395 * s, 20 * s), juce::PathStrokeType (2));
    g.setColour (gc.withAlpha (juce::jlimit (0.0f, 1.0f, hard ? p3 * 0.28f + 0.7f : 0.35f * sat01 + 0.6f)));
    g.strokePath (fast, juce::PathStrokeType (1.2f * sat01 + 1.6f));

    g.setFont (font (14, s, true));
    g.setColour (gc.withAlpha (0.97f));
    text (g, juce::String ((int) satPct) + "%", scaled (408, 404, 114, 16, s), juce::Justification::centredRight);
}

void DelayTerminalUI::drawDucking (juce::Graphics& g, float s, float t)
{
    const float duckPct = getDisplayPlainValue (bindings.ducking);
    // Without a published gain the panel assumes 1, meaning no reduction.
    const float gain = bindings.duckGain != nullptr ? bindings.duckGain->load() : 1.0f;
    const float gr = delay_readouts::gainReduction (gain);

    line (g, white.withAlpha (0.04f), 536, 370, 650, 370, s, 0.6f);
    line (g, white.withAlpha (0.04f), 536, 393, 650, 393, s, 0.4f);
    line (g, white.withAlpha (0.04f), 536, 416, 650, 416, s, 0.6f);

    // More than two points are required, which also keeps n - 1 from being zero in the spacing
    // below.
    const int n = delay_readouts::duckingPointCount (duckingWrites);
    if (n > 2)
    {
        std::array<juce::Point<float>, 120> points;
        std::array<float, 120> values;
        juce::Path area;
        area.startNewSubPath (536 * s, 370 * s);
        for (int i = 0; i < n; ++i)
        {
            // Oldest first. After 130 writes n is 120, so reading starts at slot 10 and ends at
            // slot 9, the newest. n never exceeds the write count, so the index cannot go
            // negative.
            const float value = juce::jlimit (0.0f, 1.0f, duckingHistory[(size_t) ((duckingWrites - n + i) % 120)]);
            values[(size_t) i] = value;
            // A gain of 1 lies on the top line at 370 and a gain of 0 at 416, so the filled area
            // hangs down from the top as the ducking deepens.
            points[(size_t) i] = { (536 + 114 * (float) i / (float) (n - 1)) * s, (370 + 46 * (1 - value)) * s };
            area.lineTo (points[(size_t) i]);
        }
        area.lineTo (650 * s, 370 * s);
        area.closeSubPath();
        g.setColour (duckColour (gr).withAlpha (0.14f * gr + 0.05f));
        g.fillPath (area);

        for (int i = 1; i < n; ++i)
        {
            // Drawn piece by piece because colour and width follow the local reduction. Gains of
            // 0.8 and 0.6 average to a reduction of 0.3: a core 2 pixels wide over a halo of 3.8.
            const float a = 0.5f * ((1 - values[(size_t) i - 1]) + (1 - values[(size_t) i]));
            const auto c = duckColour (a);
            const juce::Line<float> segment (points[(size_t) i - 1], points[(size_t) i]);
            if (a > 0.03f)
            {
                g.setColour (c.withAlpha (0.25f * a + 0.1f));
                g.drawLine (segment, 6 * a + 2);
            }
            g.setColour (c.withAlpha (0.45f * a + 0.5f));
            g.drawLine (segment, 2 * a + 1.4f);
        }
        if (gr > 0.4f)
            fillRect (g, white.withAlpha (pulse (6, t) * (gr - 0.4f) / 0.3f * 0.05f + 0.02f), 536, 370, 114, 46, s);
        // The end dot uses the gain read at this paint, not the last history entry, so it can sit
        // slightly off the end of the line.
        disc (g, duckColour (gr).withAlpha (0.2f * gr + 0.15f), 650, 370 + 46 * gr, 10, s);
        disc (g, duckColour (gr).withAlpha (0.4f * gr + 0.5f), 650, 370 + 46 * gr, 4, s);
    }

    g.setFont (font (14, s, true));
    g.setColour (duckColour (gr).withAlpha (0.97f));
    text (g, juce::String ((int) duckPct) + "%", scaled (536, 404, 114, 16, s), juce::Justification::centredRight);
    const auto label = delay_readouts::gainReductionLabel (gain, duckPct);
    if (label.isNotEmpty())
    {
        g.setFont (font (8, s, true));
        g.setColour (duckColour (gr).withAlpha (0.4f * gr + 0.5f));
        text (g, label, scaled (537, 406, 61, 12, s), juce::Justification::centredLeft);
    }
}

//==============================================================================
// The bend screen's bed and the captions that never change: drawn once into the still layer, over
// the frame's texture.
void DelayTerminalUI::drawPitchBendStill (juce::Graphics& g, float s)
{
    const auto body = scaled (408, 458, 242, 52, s);
    // Two larger, lower boxes act as the screen's shadow and must come before the body that covers
    // their middle.
    g.setColour (black.withAlpha (0.26f));
    g.fillRoundedRectangle (scaled (406, 465, 246, 52, s), 8 * s);
    g.setColour (black.withAlpha (0.44f));
    g.fillRoundedRectangle (scaled (407, 462, 244, 52, s), 6 * s);
    {
        // Centred on the body, with a radius of 0.62 x 242, about 150 units. The corners lie about
        // 124 units out, so the fill there has passed the middle stop without quite reaching the
        // last colour.
        juce::ColourGradient grad (juce::Colour (0xff1a1208), 529 * s, 484 * s, juce::Colour (0xff040302),
                                   (529 + 0.62f * 242) * s, 484 * s, true);
        grad.addColour (0.62, juce::Colour (0xff0a0705));
        g.setGradientFill (grad);
        g.fillRoundedRectangle (body, 6 * s);
    }
    // Follows the fill, which would otherwise hide the shades, and uses the body's own corner
    // radius so that they end at its rounded edge.
    innerShades (g, body, 6 * s, { 12 * s, 0.86f }, { 12 * s, 0.66f }, { 8 * s, 0.42f }, { 8 * s, 0.52f });
    line (g, white.withAlpha (0.06f), 414, 508.5f, 644, 508.5f, s, 1);
    g.setColour (accent.withAlpha (0.18f));
    g.drawRoundedRectangle (body, 6 * s, 1);
    g.setColour (white.withAlpha (0.16f));
    g.drawLine (414 * s, 458 * s + 0.8f, 644 * s, 458 * s + 0.8f, 1);
    g.setColour (white.withAlpha (0.06f));
    g.drawLine (408 * s + 0.8f, 464 * s, 408 * s + 0.8f, 504 * s, 1);

    g.setColour (white.withAlpha (0.1f));
    g.drawLine (410 * s, 609 * s, 648 * s, 609 * s, 0.5f);
    g.setFont (font (11.5f, s));
    g.setColour (accent.withAlpha (0.9f));
    text (g, "MIX", scaled (412, 620, 34, 13, s), juce::Justification::centredLeft);
    g.setFont (font (10.5f, s));
    g.setColour (white.withAlpha (0.85f));
    text (g, "TIMING", scaled (410, 642, 238, 13, s), juce::Justification::centred);
}

void DelayTerminalUI::drawPitchBend (juce::Graphics& g, float s, float t)
{
    // These four members are refreshed when their parameter is bound; otherwise they keep the
    // value they held before this paint.
    if (bindings.driftRange != nullptr) bendRange = getDisplayValue (bindings.driftRange);
    if (bindings.driftRate != nullptr) bendRate = getDisplayValue (bindings.driftRate);
    if (bindings.driftGravity != nullptr) bendSnap = getDisplayValue (bindings.driftGravity);
    if (bindings.driftStep1 != nullptr) bendMix = getDisplayValue (bindings.driftStep1);
    const bool on = getBendMode() != 0;
    // Folded to one hour while still a double: a float holding a long running time would lose the
    // fine steps these animations need.
    const float T = (float) std::fmod (editorAnimationTime (this), 3600.0);
    const float bend = bindings.pitchBendDisplay != nullptr ? bindings.pitchBendDisplay->load() : 0.0f;
    const float delayMs = getDisplayPlainValue (bindings.delayTime);

    // Title: with the bend on it glows; the glow is drawn once per scale.
    {
        const float ps = g.getInternalContext().getPhysicalPixelScaleFactor();
        auto& sprite = bendTitleSprites[on ? 1 : 0];
        // The size in device pixels serves as the cache key: s = 1 on a display with factor 2
        // gives 340 x 60. The on and off titles have separate sprites, so switching does not force
        // a redraw.
        const int w = juce::jmax (1, juce::roundToInt (170 * s * ps)), h = juce::jmax (1, juce::roundToInt (30 * s * ps));
        if (sprite.getWidth() != w || sprite.getHeight() != h)
        {
            sprite = juce::Image (juce::Image::ARGB, w, h, true);
            // The shifted companion belongs to the sprite being replaced, so it is dropped along
            // with it.
            bendTitleShifted[on ? 1 : 0] = {};
            juce::Graphics sg (sprite);
            // The sprite's corner sits at (402, 431) rounded to device pixels.
            sg.addTransform (juce::AffineTransform::translation (402 * s - std::round (402 * s * ps) / ps,
                                                                 431 * s - std::round (431 * s * ps) / ps).scaled (ps));
            // The margin inside the sprite gives the glow room around the letters; on the page the
            // title starts at (412, 437).
            const juce::Point<float> origin (10 * s, 6 * s);
            if (on)
            {
                // A helper image whose letters give the shadows their shape; its white is not
                // seen. The text starts 2 units down in it, which the translation below takes back
                // so that glow and title line up. The wide, weak shadow goes under the tight,
                // strong one.
                juce::Image title (juce::Image::ARGB, juce::jmax (1, (int) (150 * s)), juce::jmax (1, (int) (22 * s)), true);
                {
                    juce::Graphics tg (title);
                    tg.setFont (font (13, s, true));
                    tg.setColour (white);
                    tg.drawText ("PITCH BEND", 0, (int) (2 * s), (int) (150 * s), (int) (18 * s), juce::Justification::centredLeft, true);
                }
                juce::Graphics::ScopedSaveState state (sg);
                sg.addTransform (juce::AffineTransform::translation (origin.x, origin.y - 2 * s));
                juce::DropShadow (accent.withAlpha (0.5f), 6, {}).drawForImage (sg, title);
                juce::DropShadow (accent.withAlpha (0.7f), 3, {}).drawForImage (sg, title);
            }
            sg.setFont (font (13, s, true));
            sg.setColour (on ? accent.brighter (0.35f) : juce::Colour (0xff7c8794));
            sg.drawText ("PITCH BEND", juce::Rectangle<float> (origin.x, origin.y, 150 * s, 18 * s), juce::Justification::centredLeft, true);
        }
        g.setOpacity (1.0f); // an image takes the alpha of the colour last set
        // Placed on whole device pixels, with the remainder already drawn into the sprite. If 402
        // x s is 502.5 at a pixel scale of 1, the sprite goes to 503 and its contents sit half a
        // pixel to the left.
        drawSprite (g, sprite, bendTitleShifted[on ? 1 : 0], { 0, -32 * s },
                    { std::round (402 * s * ps) / ps, std::round (431 * s * ps) / ps }, ps);
    }

    // ON/OFF switch.
    const auto toggle = scaled (600, 438, 48, 18, s);
    drawSwitchBody (g, toggle, on);
    g.setFont (font (10, s, true));
    g.setColour (white.withAlpha (on ? 0.96f : 0.45f));
    text (g, on ? "ON" : "OFF", toggle, juce::Justification::centred);

    const float span = delay_readouts::bendSpan (delayMs, bendRange);
    const auto bendY = [span] (float value) { return juce::jlimit (462.0f, 506.0f, 484 - value / span * 48 * 0.4f); };
    {
        juce::Graphics::ScopedSaveState state (g);
        juce::Path clip;
        clip.addRoundedRectangle (scaled (408, 458, 242, 52, s), 6 * s);
        g.reduceClipRegion (clip);
        const auto screen = scaled (408, 458, 242, 52, s);

        for (int j = 0; j < 3; ++j)
        {
            const float cx = 410 + 238 * (0.2f * (float) j + 0.3f) + 238 * 0.14f * std::sin ((float) j + 0.5f * T);
            const float cy = 484 + 48 * 0.3f * std::cos (0.4f * T + (float) j);
            const auto c = j == 1 ? juce::Colour (0xffff6e28) : accent;
            g.setGradientFill ({ c.withAlpha (0.13f), cx * s, cy * s, c.withAlpha (0.0f), (cx + 0.3f * 238) * s, cy * s, true });
            // Past its radius the glow is clear: only the square around it is filled.
            const float r = 0.3f * 238 * s + 1;
            g.fillRect (screen.getIntersection ({ cx * s - r, cy * s - r, 2 * r, 2 * r }));
        }

        // Rectangles of one colour go in one list: one fill instead of one per line.
        juce::RectangleList<float> grid, ticks;
        for (float x = 414; x < 650; x += 16)
            grid.addWithoutMerging ({ x * s - 0.5f, screen.getY(), 1.0f, screen.getHeight() });
        for (float y = 464; y < 510; y += 16)
            grid.addWithoutMerging ({ screen.getX(), y * s - 0.5f, screen.getWidth(), 1.0f });
        for (float x = 410; x < 648; x += 8)
            ticks.addWithoutMerging ({ x * s, 484 * s - 0.5f, 4 * s, 1.0f });
        g.setColour (white.withAlpha (0.035f));
        g.fillRectList (grid);
        g.setColour (white.withAlpha (0.13f));
        g.fillRectList (ticks);

        juce::Path history;
        history.preallocateSpace (3 * 80);
        for (int i = 0; i < 80; ++i)
        {
            // Slot bendWrites % 80 goes to the left end and the slot before it to the right.
            // Non-finite entries are drawn as 0, since one NaN would spoil the whole path.
            const float value = bendHistory[(size_t) ((bendWrites + i) % 80)];
            const juce::Point<float> q ((410 + 238 * (float) i / 79) * s, bendY (std::isfinite (value) ? value : 0.0f) * s);
            if (i == 0)
                history.startNewSubPath (q);
            else
                history.lineTo (q);
        }
        const float p25 = pulse (2.5f, t);
        g.setColour (accent.withMultipliedBrightness (1.4f).withAlpha (0.05f * p25 + 0.2f));
        g.strokePath (history, juce::PathStrokeType (7, juce::PathStrokeType::curved));
        g.setColour (accent.withMultipliedBrightness (2.0f).withAlpha (0.92f));
        g.strokePath (history, juce::PathStrokeType (2.4f, juce::PathStrokeType::curved));
        g.setColour (white.withAlpha (0.85f));
        g.strokePath (history, juce::PathStrokeType (1, juce::PathStrokeType::curved));

        const float my = bendY (std::isfinite (bend) ? bend : 0.0f);
        disc (g, accent.withMultipliedBrightness (1.5f).withAlpha (0.1f * p25 + 0.22f), 646, my, 18, s);
        disc (g, accent.withMultipliedBrightness (1.8f).withAlpha (0.72f), 646, my, 9, s);
        disc (g, white.withAlpha (0.95f), 646, my, 4, s);
        // The editor's clock seeds the sparkles, so a frozen clock (a snapshot) freezes them too.
        juce::Random random ((juce::int64) (editorAnimationTime (this) * 1000.0 * 0.05));
        // The seed is cut to a whole number that changes every 50 ms, so the five sparkles hold
        // still between changes even if more paints happen.
        for (int i = 0; i < 5; ++i)
        {
            const float angle = random.nextFloat() * 6.283f;
            const float r = random.nextFloat() * 7 + 2.5f;
            const float alpha = random.nextFloat() * 0.5f + 0.3f;
            disc (g, white.withAlpha (alpha), 646 + r * std::cos (angle), my + r * std::sin (angle), 1.8f, s);
        }
    }

    {
        const auto label = delay_readouts::bendLabel (bend);
        const auto labelFont = font (11, s, true);
        // The box is sized to its text and anchored on the right at 645 units, so longer labels
        // grow to the left.
        const float wl = labelFont.getStringWidthFloat (label) + 12 * s;
        const juce::Rectangle<float> box (648 * s - wl - 3 * s, 463 * s, wl, 18 * s);
        g.setColour (juce::Colour (0xff0a0704).withAlpha (0.85f));
        g.fillRoundedRectangle (box, 3 * s);
        g.setColour (accent.withAlpha (0.3f));
        g.drawRoundedRectangle (box, 3 * s, 0.8f);
        g.setFont (labelFont);
        g.setColour (accent.withAlpha (0.98f));
        text (g, label, box, juce::Justification::centred);
    }

    // RANGE.
    {
        // Half the distance between the brackets: 20 units at full range, and never below 0.8, so
        // they do not merge into one line.
        const float cx = 450, cy = 554, rf = juce::jmax (0.04f, bendRange) * 20;
        juce::RectangleList<float> dashes;
        for (float x = cx - 26; x < cx + 26; x += 6)
            dashes.addWithoutMerging ({ x * s, cy * s - 0.5f, 3 * s, 1.0f });
        g.setColour (white.withAlpha (0.15f));
        g.fillRectList (dashes);
        line (g, accent.withAlpha (0.18f), cx, cy - rf, cx, cy + rf, s, 1);
        for (float sign : { -1.0f, 1.0f })
        {
            const float y = cy + sign * rf;
            line (g, accent.withAlpha (0.85f), cx - 26, y, cx + 26, y, s, 2.6f);
            // Subtracting sign * 5 turns the feet of both brackets towards the centre.
            line (g, accent.withAlpha (0.85f), cx - 26, y, cx - 26, y - sign * 5, s, 2);
            line (g, accent.withAlpha (0.85f), cx + 26, y, cx + 26, y - sign * 5, s, 2);
        }
        // The bend as a share of the allowed range, with a divisor of at least 1 rather than
        // bendSpan's fallback of 100. For 500 ms, range 0.5 and a bend of -100 this is -0.5, which
        // puts the dot 5 units below the centre, halfway to the lower bracket.
        const float rs = juce::jlimit (-1.0f, 1.0f, (std::isfinite (bend) ? bend : 0.0f) / juce::jmax (1.0f, delayMs * bendRange * 0.8f));
        const float ym = cy - rs * rf;
        line (g, accent.withAlpha (0.45f), cx, cy, cx, ym, s, 2.4f);
        disc (g, accent.withAlpha (0.2f), cx, ym, 14, s);
        disc (g, accent, cx, ym, 8, s);
        disc (g, white.withAlpha (0.9f), cx, ym, 3, s);
        drawLabelledValue (g, cx, "RANGE", delay_readouts::rangeText (bendRange), s);
    }

    // RATE.
    {
        // Seconds per beat: 1.06 at rate 0 down to 0.16 at rate 1. The lower end stays above zero
        // because T is divided by it.
        const float cx = 529, cy = 554, period = (1 - bendRate) * 0.9f + 0.16f;
        for (int k = 0; k < 3; ++k)
        {
            // Three rings about a third of a beat apart grow from radius 5 to 29 while fading out.
            const float J = wrap01 (0.34f * (float) k + T / period), r = 5 + 24 * J;
            g.setColour (accent.withAlpha ((1 - J) * 0.5f));
            g.drawEllipse ((cx - r) * s, (cy - r) * s, 2 * r * s, 2 * r * s, 1.4f);
        }
        // The core jumps to radius 11 at each beat and eases back to 7, in step with the first
        // ring leaving the centre.
        const float h = wrap01 (T / period), R = (1 - h) * (1 - h) * 4 + 7;
        disc (g, accent.withAlpha (0.2f), cx, cy, 2 * (R + 4), s);
        disc (g, accent, cx, cy, 2 * R, s);
        disc (g, white.withAlpha (0.8f), cx, cy, 0.7f * R, s);
        drawLabelledValue (g, cx, "RATE", juce::String ((int) (100 * bendRate)), s);
    }

    // SNAP.
    {
        const float cx = 608, k = juce::jlimit (0.0f, 1.0f, bendSnap);
        juce::Path curve;
        for (int l = 0; l <= 48; ++l)
        {
            const float u = (float) l / 48;
            const juce::Point<float> q ((582 + 52 * u) * s, (574 - 40 * snapCurve (u, k)) * s);
            if (l == 0)
                curve.startNewSubPath (q);
            else
                curve.lineTo (q);
        }
        g.setColour (accent.withAlpha (0.4f));
        g.strokePath (curve, juce::PathStrokeType (2.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        disc (g, accent.withAlpha (0.5f), 582, 574, 5, s);
        const float e = wrap01 (T / 1.6f);
        const float dx = 582 + 52 * e, dy = 574 - 40 * snapCurve (e, k);
        // The curve a little further on gives the streak its direction and length, twice the
        // coming step but at most 14 units. At k = 1 and e = 0.5 the step is 24 units, so the cap
        // applies.
        const float ahead = 574 - 40 * snapCurve (juce::jmin (1.0f, e + 0.03f), k);
        const float length = juce::jmin (14.0f, 2 * std::abs (ahead - dy));
        line (g, accent.withAlpha (0.5f), dx, dy, dx, ahead > dy ? dy + length : dy - length, s, 3);
        // A ring shows while the dot passes the late rise, with e between 0.43 and 0.67, and only
        // at stronger snap settings. It is smallest and brightest at e = 0.55.
        if (std::abs (e - 0.55f) < 0.12f && k > 0.45f)
        {
            const float nn = (1 - std::abs (e - 0.55f) / 0.12f) * k;
            if (nn > 0.02f)
            {
                const float r = (1 - nn) * 14 + 4;
                g.setColour (accent.withAlpha (0.7f * nn));
                g.drawEllipse ((dx - r) * s, (dy - r) * s, 2 * r * s, 2 * r * s, 1.4f);
            }
        }
        disc (g, accent.withAlpha (0.2f), dx, dy, 14, s);
        disc (g, accent, dx, dy, 8, s);
        disc (g, white.withAlpha (0.9f), dx, dy, 3, s);
        drawLabelledValue (g, cx, "SNAP", juce::String ((int) (100 * k)), s);
    }

    // MIX bar.
    {
        std::array<juce::Rectangle<float>, 20> segments;
        for (size_t i = 0; i < segments.size(); ++i)
            segments[i] = { (448 + 8.4f * (float) i) * s + 0.5f, 623 * s, 8.4f * s - 1, 6 * s };
        // Rounds to the nearest segment, so a mix of 0.5 lights 10 of the 20.
        segmentBar (g, segments, (int) (20 * bendMix + 0.5f), wrap01 (0.6f * t), { 0.25f * bendMix, 0.35f, 0.3f, 0.08f, 0.14f, 0.02f });
        g.setColour (white.withAlpha (0.06f));
        g.drawRect (scaled (448, 623, 168, 6, s), 0.5f);
        g.setFont (font (9, s));
        g.setColour (white.withAlpha (0.65f));
        text (g, juce::String ((int) (100 * bendMix)) + "%", scaled (618, 620, 32, 13, s), juce::Justification::centredRight);
    }

    // TIMING.
    {
        const int selected = delay_readouts::timingButton (getBendTiming());
        const char* captions[] { "SYNC", "LOOSE", "FREE" };
        g.setFont (font (10, s, true));
        for (int k = 0; k < 3; ++k)
        {
            const auto r = scaled (410 + 80.67f * (float) k, 658, 76.67f, 22, s);
            drawSwitchBody (g, r, k == selected);
            g.setColour (accent.withAlpha (0.26f));
            // Outline copies one pixel off each way come first, so the caption itself lands on
            // top.
            for (auto o : { juce::Point<float> (-1, 0), { 1, 0 }, { 0, -1 }, { 0, 1 } })
                text (g, captions[k], r + o, juce::Justification::centred);
            g.setColour (white.withAlpha (k == selected ? 0.96f : 0.62f));
            text (g, captions[k], r, juce::Justification::centred);
        }
    }

    // The veil value closes 8 percent of its distance to on or off per paint, counting skipped
    // paints up to 30. Starting from 0 it needs 51 steps to pass 0.985, after which the dimming is
    // left out altogether.
    for (int step = 1 + juce::jmin (bendPaintsSkipped, 30); --step >= 0;)
        bendVeil += ((on ? 1.0f : 0.0f) - bendVeil) * 0.08f;
    bendPaintsSkipped = 0;
    if (bendVeil < 0.985f)
    {
        g.setColour (juce::Colour (0xff090c11).withAlpha ((1 - bendVeil) * 0.72f));
        // Drawn last so that it dims everything beneath it. The lighter second strip covers the
        // title but ends at x 592, before the switch at 600, which therefore keeps its full
        // brightness while the bend is off.
        g.fillRect (404 * s + 1, 460 * s, 250 * s - 2, 225 * s);
        g.setColour (juce::Colour (0xff090c11).withAlpha ((1 - bendVeil) * 0.34f));
        g.fillRect (404 * s + 1, 432 * s + 1, 188 * s, 27 * s);
    }
}

