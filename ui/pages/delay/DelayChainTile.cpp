/*
 * Paints one tile of the delay chain in two parts: a still body, and a trace that moves with the
 * page clock. The body, with its outline, texts and badges, goes through a kept layer for its
 * block and is painted directly when that layer declines. A sweep passing along the chain lights
 * each tile in turn, which changes the body's look and adds halos around it. Bypass dims
 * everything through one factor, m, while lock and solo add their own marks. The trace comes last,
 * so it lies on top of the body.
 */
#include "ui/pages/delay/DelayTerminalUI.h"

#include "ui/kit/ThemeFonts.h"
#include "ui/pages/delay/DelayPaintKit.h"

#include <cmath>

namespace
{
using delay_paint::white;
const juce::Colour lockAmber (0xffffcc44);

juce::Colour saturated (juce::Colour c, float factor)
{
    // Saturation is capped at 1 because the callers pass factors as high as 2.1.
    return c.withSaturation (juce::jmin (1.0f, c.getSaturation() * factor));
}

void drawDashedOutline (juce::Graphics& g, juce::Rectangle<float> r, float s)
{
    // Dashes of 4 s start every 8 s, and the last is cut at the edge: at scale 1 a side of 82.9
    // has its final dash at 80, only 2.9 long. The scale must be above zero, or the loops never
    // advance.
    for (float x = r.getX(); x < r.getRight(); x += 8 * s)
    {
        const float len = juce::jmin (4 * s, r.getRight() - x);
        g.fillRect (x, r.getY(), len, 1.0f);
        g.fillRect (x, r.getBottom() - 1.0f, len, 1.0f);
    }
    for (float y = r.getY(); y < r.getBottom(); y += 8 * s)
    {
        const float len = juce::jmin (4 * s, r.getBottom() - y);
        g.fillRect (r.getX(), y, 1.0f, len);
        g.fillRect (r.getRight() - 1.0f, y, 1.0f, len);
    }
}
} // namespace

// How brightly the sweep lights a tile now (0..1, less when bypassed).
float DelayTerminalUI::tileSweepGlow (int block, int sweep) const
{
    // Bypass caps the glow at a quarter, so a bypassed tile still responds faintly to the sweep.
    const float m = stageBypass[(size_t) juce::jlimit (0, 5, block)] ? 0.25f : 1.0f;
    // The tile's distance from the sweep, in cycles, is wrapped to the nearest half cycle either
    // way so the glow runs smoothly over the phase's restart. With phase 0.95 and sweep 0, 0.95
    // becomes -0.05, and the bell curve gives exp(-0.5), about 0.61.
    float st = tilePhase - (float) sweep / 11.0f;
    st -= std::floor (st + 0.5f);
    return std::exp (-200.0f * st * st) * m;
}

// Body first, trace second. The clock drives only the trace; whatever the body shows must come
// from values that also enter its key, or a kept image would go on showing an old state.
void DelayTerminalUI::drawChainTile (juce::Graphics& g, juce::Rectangle<float> tile, int block, const juce::String& title, int sweep)
{
    const float s = scale(), clock = pageClock;
    const float x = tile.getX(), y = tile.getY(), w = tile.getWidth(), h = tile.getHeight();
    const auto c = delay_chain::blockColour (block);
    const size_t b = (size_t) juce::jlimit (0, 5, block);
    const float m = stageBypass[b] ? 0.25f : 1.0f;
    const float u = tileSweepGlow (block, sweep);

    // The halos reach up to 30 s outside the tile, far beyond the kept layer's margin, so they are
    // painted straight to g each time. Wider ones are fainter and the three overlap, which makes
    // the light fall off outwards. The threshold skips the fills while the sweep is far away.
    if (u > 0.2f)
    {
        const float grow[] { 8, 18, 30 }, alpha[] { 0.18f, 0.09f, 0.04f };
        for (int i = 0; i < 3; ++i)
        {
            g.setColour (c.withAlpha (alpha[i] * u));
            g.fillRect (tile.expanded (grow[i] * s));
        }
    }

    // The casts drop the fraction, so 49.9 reads as 49%. Blocks 1 and 4 leave the text empty and
    // no value is drawn. For the bend, 0.2 reads 4TH, 0.5 reads 5TH and 0.66 already reads OCT.
    juce::String value;
    if (block == 0)
        value = juce::String ((int) getDisplayPlainValue (bindings.saturation)) + "%";
    else if (block == 2)
        value = "EQ";
    else if (block == 3)
        value = juce::String ((int) getDisplayPlainValue (bindings.ducking)) + "%";
    else if (block == 5)
        value = bendRange < 0.33f ? "4TH" : (bendRange < 0.66f ? "5TH" : "OCT");

    // All but the moving trace: its pixels share none with the rest but the body's glow, which lies
    // under it, so at another size the rest is one kept layer with the trace drawn over it.
    const auto still = [&] (juce::Graphics& lg)
    {
        // A radial gradient centred 0.6 h down, with its second point on the top edge, so the
        // radius is 0.6 h. The sweep lifts only the centre, from alpha 0.22 to 0.36 at full glow.
        lg.setGradientFill ({ c.withAlpha ((0.22f + 0.14f * u) * m), x + w / 2, y + 0.6f * h, c.withAlpha (0.03f * m), x + w / 2, y, true });
        lg.fillRoundedRectangle (tile, 6 * s);

        // Lock changes the outline's colour and bypass its style, so a tile that is both has a
        // dashed amber outline.
        const auto outline = (stageLock[b] ? lockAmber : c).withAlpha ((0.45f + 0.45f * u) * m);
        lg.setColour (outline);
        if (stageBypass[b])
            drawDashedOutline (lg, tile, s);
        else
            lg.drawRoundedRectangle (tile, 6 * s, (1.0f + 0.6f * u) * s);

        lg.setFont (getThemeFont (8.6f * s, true));
        lg.setColour (c.withAlpha (0.95f * m));
        lg.drawText (title, juce::Rectangle<float> (x, y + 6 * s, w, 12 * s).toNearestInt(), juce::Justification::centred, true);

        if (value.isNotEmpty())
        {
            lg.setFont (getThemeFont (16.0f * s, true));
            lg.setColour (white.withAlpha (0.96f * m));
            lg.drawText (value, juce::Rectangle<float> (x, y + h - 42 * s, w, 24 * s).toNearestInt(), juce::Justification::centred, true);
        }

        lg.setColour (c.withAlpha (0.5f * m));
        lg.fillEllipse (x + w / 2 - 3 * s, y + h - 12 * s, 2.2f * s, 2.2f * s);
        lg.fillEllipse (x + w / 2 + 3 * s, y + h - 12 * s, 2.2f * s, 2.2f * s);

        // The badge hangs over the top right corner. Its soft glow ends 6 s beyond the tile at the
        // top and the right, which the layer's margin has to cover.
        if (stageLock[b])
        {
            const float ax = x + w - 6 * s, ay = y - 4 * s;
            lg.setColour (juce::Colour (0x1fffcc44));
            lg.fillEllipse (ax - 4 * s, ay - 2 * s, 16 * s, 18 * s);
            lg.setColour (juce::Colour (0xd9ffcc44));
            lg.fillRoundedRectangle (ax, ay + 5 * s, 10 * s, 8 * s, 1.5f);
            lg.drawRoundedRectangle (ax + 2 * s, ay + 1 * s, 6 * s, 6 * s, 3 * s, 1.5f);
            lg.fillRect (ax + 1.5f * s, ay + 5 * s, 7 * s, 2 * s);
            lg.setColour (juce::Colour (0xff1a1400));
            lg.fillEllipse (ax + 3.5f * s, ay + 7.5f * s, 3 * s, 3 * s);
            lg.setColour (juce::Colour (0x80ffee88));
            lg.drawRoundedRectangle (ax + 0.5f, ay + 5.5f * s, 9 * s, 7 * s, 1.5f * s, 0.5f);
        }

        if (soloStage == block)
        {
            const float bx = x - 3 * s, by = y - 4 * s;
            lg.setColour (white.withAlpha ((juce::uint8) 0x26));
            lg.fillEllipse (bx - 2 * s, by - 1 * s, 14 * s, 14 * s);
            lg.setColour (c.withAlpha ((juce::uint8) 0xe6));
            lg.fillRoundedRectangle (bx, by, 10 * s, 10 * s, 2 * s);
            lg.setFont (getThemeFont (7.0f * s, true));
            lg.setColour (white.withAlpha ((juce::uint8) 0xf2));
            lg.drawText ("S", juce::Rectangle<float> (bx, by, 10 * s, 10 * s).toNearestInt(), juce::Justification::centred, true);
        }
    };
    // The glow's strength changes the body's alphas and the outline's width: a sweep far off leaves
    // them as they are, so the layer is kept until it comes near.
    const float lit = u < 1.0f / 512.0f ? 0.0f : u;
    // Bypass enters through m, and the texts through their hashes. Anything new that the body
    // reads has to be added here, or the old image stays after it changes.
    const auto key = DelayKeptLayer::keyOf ({ x, y, w, h, lit, m, (float) stageLock[b], (float) (soloStage == block),
                                              (float) value.hashCode(), (float) title.hashCode(), (float) block });
    // The margin of 8 s leaves room for the lock and solo badges that stick out of the tile. A
    // badge placed further out would be cut off in the kept image.
    const auto area = tile.expanded (8 * s).getSmallestIntegerContainer();
    // A false return means the layer drew nothing, as at scale 1, so the body is painted directly
    // here.
    if (! tileLayers[b].lay (g, area, key, [&] (juce::Graphics& lg) { still (lg); }))
        still (g);

    // The trace area is inset 7 s at the sides, starts 22 s down, below the title, and takes 0.4
    // of the height. That ends above the value text near the bottom.
    const float px = x + 7 * s, pw = w - 14 * s, py = y + 22 * s, ph = 0.4f * h, my = py + ph / 2;
    if (block == 2)
    {
        for (int i = 0; i < 11; ++i)
        {
            // Eleven bars stand on the bottom of the trace area under a bell centred at 0.45 of
            // the width. The bell scales both height and brightness: bar 5 sits at q = 0.5 and
            // gets nearly full height, bar 0 at most about 0.37 of it. The 0.9 i term offsets
            // neighbours so that the swing travels sideways, and the lower limit keeps a sliver
            // visible.
            const float q = ((float) i + 0.5f) / 11.0f;
            const float gq = std::exp (-(q - 0.45f) * (q - 0.45f) / 0.09f);
            const float bh = juce::jlimit (0.05f, 1.0f, (0.6f + 0.4f * std::sin (2 * clock + 0.9f * (float) i)) * (0.25f + 0.75f * gq)) * 0.9f * ph;
            const float bw = pw / 11.0f * 0.55f;
            const juce::Rectangle<float> bar (px + q * pw - bw / 2, py + ph - bh, bw, bh);
            g.setColour (saturated (c, 1.4f).withAlpha ((0.22f + 0.2f * gq) * m));
            g.fillRoundedRectangle (bar.expanded (1.6f * s), 2.2f);
            g.setColour (saturated (c, 1.3f).withAlpha ((0.6f + 0.4f * gq) * m));
            g.fillRoundedRectangle (bar, 1.0f);
        }
    }
    else
    {
        const float sat = getDisplayValue (bindings.saturation), duck = getDisplayValue (bindings.ducking);
        juce::Path wave;
        for (int i = 0; i <= 44; ++i)
        {
            const float fi = (float) i / 44.0f;
            float yy = my;
            // More saturation pushes the sine harder into tanh, with a gain of 1.6 at 0 and 6.6 at
            // 1, so the wave flattens towards a square. As tanh stays within -1 and 1, the height
            // never passes 0.45 ph from the middle.
            if (block == 0)
                yy = my - std::tanh (std::sin (1.4f * clock + 9.0f * fi) * (5.0f * sat + 1.6f)) * 0.45f * ph;
            else if (block == 3)
            {
                // Cubing the raised cosine narrows its peaks into separate pulses. They are added
                // to y, so they dip below the middle line, and deeper with more ducking.
                const float e = 0.5f + 0.5f * std::cos (juce::MathConstants<float>::twoPi * (0.6f * clock + 2.5f * fi));
                yy = my + e * e * e * (0.5f * duck + 0.4f) * 0.45f * ph;
            }
            else if (block == 5)
                yy = my - std::sin (4.0f * fi + clock) * 0.42f * ph;
            const float xx = px + pw * fi;
            if (i == 0)
                wave.startNewSubPath (xx, yy);
            else
                wave.lineTo (xx, yy);
        }
        const struct { float width, satFactor, alpha; } strokes[] {
            { 5.5f, 1.5f, 0.16f }, { 3.0f, 1.8f, 0.35f }, { 1.5f, 2.1f, block == 5 ? 0.78f : 0.8f } };
        // Widest and faintest first, so the brighter, narrower strokes stay on top and the trace
        // looks lit from within.
        for (const auto& stroke : strokes)
        {
            g.setColour (saturated (c, stroke.satFactor).withAlpha (stroke.alpha * m));
            g.strokePath (wave, juce::PathStrokeType (stroke.width * s, juce::PathStrokeType::curved));
        }
        g.setColour (white.withAlpha (0.55f * m));
        g.strokePath (wave, juce::PathStrokeType (0.8f * s, juce::PathStrokeType::curved));

        if (block == 5)
        {
            // The dot swings along the width, and its height repeats the curve formula above at
            // its own position v. The two formulas must change together, or the dot leaves the
            // line.
            const float v = 0.5f + 0.5f * std::sin (0.7f * clock);
            const float rx = px + v * pw, ry = my - std::sin (4.0f * v + clock) * 0.42f * ph;
            g.setColour (c.withAlpha (0.3f * m));
            g.fillEllipse (rx - 4 * s, ry - 4 * s, 8 * s, 8 * s);
            g.setColour (white.withAlpha (0.95f * m));
            g.fillEllipse (rx - 2 * s, ry - 2 * s, 4 * s, 4 * s);
        }
    }

}
