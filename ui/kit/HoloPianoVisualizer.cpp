/*
 * Turns the voice meters into a small animated picture. Each timer tick pulls the meters into
 * decaying levels, lets louder keys release particles from a fixed pool, ages those particles,
 * advances the phase and asks for a repaint. Painting only reads that state, so extra paints do
 * not speed the animation up. Its layers go down from back to front: background, glows, bars,
 * particles, base line, border.
 */
#include "ui/kit/HoloPianoVisualizer.h"

#include "processor/EditorFields.h"
#include "ui/kit/BypassGrey.h"

#include <cmath>

namespace
{
const juce::Colour background { 0xff080616 }, pianoBorder { 0xff1e5b8f };

juce::Colour light (juce::Colour c)
{
    return c.brighter (0.5f);
}
} // namespace

// Keeps the pointer without owning it. Null is allowed: the ticks then change nothing.
HoloPianoVisualizer::HoloPianoVisualizer (const EditorFields* f) : fields (f)
{
    random.setSeedRandomly();
}

juce::Colour HoloPianoVisualizer::keyColour (int pitchClass)
{
    static const juce::uint32 palette[12] { 0xffff465a, 0xffc882ff, 0xff46ff82, 0xffffd246, 0xff4678ff, 0xffff46e6,
                                            0xff46ffff, 0xffff465a, 0xffc882ff, 0xff46ff82, 0xffffd246, 0xff4678ff };
    // The double modulo keeps the index within 0 to 11 for negative input too: -1 gives -1 + 12 =
    // 11.
    return greyWhenBypassed (juce::Colour (palette[((pitchClass % 12) + 12) % 12]));
}

bool HoloPianoVisualizer::isBlackKey (int pitchClass)
{
    switch (((pitchClass % 12) + 12) % 12)
    {
        case 1: case 3: case 6: case 8: case 10: return true;
        default: return false;
    }
}

void HoloPianoVisualizer::spawnParticle (int key)
{
    // Takes the first free slot. With all 64 in flight the loop runs out and the new spark is
    // dropped.
    for (auto& p : particles)
    {
        if (p.active)
            continue;

        // The draws in this order: x first, then the rise speed.
        p.active = true;
        p.y = 1.0f;
        // A fraction of the width: key 10 starts between 10.3 / 36 and 10.7 / 36, around the
        // middle of its column.
        p.x = (random.nextFloat() * 0.4f + (float) key + 0.3f) / (float) numKeys;
        p.life = 1.0f;
        p.pitchClass = key % 12;
        p.vy = -0.02f - random.nextFloat() * 0.03f;
        return;
    }
}

void HoloPianoVisualizer::timerCallback()
{
    // Returning this early freezes the picture as it stands: levels stop decaying and sparks hang
    // in place until focus returns.
    if (fields == nullptr || windowLacksFocus())
        return;

    for (int k = 0; k < numKeys; ++k)
    {
        const auto m = fields->harmonicVoiceMeters[(size_t) k].load (std::memory_order_relaxed);
        auto& level = levels[(size_t) k];
        // Jumps up at once but falls by a tenth per tick, so after a full level goes silent it
        // takes 22 ticks to drop below 0.1.
        level = m > level ? m : level * 0.9f;
    }

    for (int k = 0; k < numKeys; ++k)
    {
        const auto level = levels[(size_t) k];
        // The chance grows with the level: 1.0 gives 15 in 100 per tick, 0.5 gives 7 in 100.
        if (level > 0.1f && random.nextInt (100) < (int) (level * 15.0f))
            spawnParticle (k);
    }

    for (auto& p : particles)
    {
        if (! p.active)
            continue;
        // A life of 1 lasts at most 34 ticks; the fastest sparks leave through the top before
        // that.
        p.life -= 0.03f;
        p.y += p.vy;
        if (p.life <= 0.0f || p.y < 0.0f)
            p.active = false;
    }

    phase += 0.1f;
    repaint();
}

void HoloPianoVisualizer::paintGlows (juce::Graphics& g, float kw, float h) const
{
    for (int k = 0; k < numKeys; ++k)
    {
        const auto e = levels[(size_t) k];
        if (e < 0.05f)
            continue;

        const auto c = keyColour (k);
        const auto cx = (float) k * kw + kw * 0.5f;
        const auto u = e * kw * 3.0f + 2.0f * kw;
        // Goes from wide and faint to narrow and stronger, so the overlap builds a soft core. At
        // level 1 the half-widths shrink from 7 to 2.5 key widths while alpha climbs from 0.03 to
        // 0.12.
        for (int j = 1; j <= 4; ++j)
        {
            const auto m = ((float) (4 - j) * 0.3f + 0.5f) * u;
            g.setColour (c.withAlpha ((float) j * e * 0.03f));
            g.fillEllipse (cx - m, h - 0.6f * m, 2.0f * m, 1.2f * m);
        }
    }
}

void HoloPianoVisualizer::paintBars (juce::Graphics& g, float kw, float h) const
{
    for (int k = 0; k < numKeys; ++k)
    {
        const auto x = (float) k * kw;
        const auto c = keyColour (k);
        const auto e = levels[(size_t) k];

        if (e <= 0.01f)
        {
            g.setColour (c.withAlpha (isBlackKey (k) ? 0.04f : 0.06f));
            g.fillRect (x + 0.5f, h - 2.0f, kw - 1.0f, 2.0f);
            continue;
        }

        // This is the bar's height, not a coordinate: at level 1 it covers 85% of the strip.
        const auto top = e * h * 0.85f;
        // Stays within 0 to 0.1. The k * 0.3 term shifts the sine from key to key, so the shimmer
        // runs along the strip.
        const auto pulse = (std::sin (phase * 2.5f + (float) k * 0.3f) * 0.5f + 0.5f) * 0.1f;
        juce::ColourGradient fill (c.withAlpha (0.7f * e + pulse), x + kw * 0.5f, h, c.withAlpha (0.0f), x + kw * 0.5f,
                                   h - top, false);
        fill.addColour (0.3, c.withAlpha (0.5f * e));
        fill.addColour (0.7, c.withAlpha (0.15f * e));
        g.setGradientFill (fill);
        g.fillRect (x + 0.5f, h - top, kw - 1.0f, top);

        g.setColour (c.withAlpha (0.4f * e + 0.5f + pulse));
        g.fillRect (x + 0.5f, h - 3.0f, kw - 1.0f, 3.0f);
        g.setColour (light (c).withAlpha (0.6f * e));
        g.fillRect (x + 1.0f, h - top, kw - 2.0f, 2.0f);
        g.setColour (c.withAlpha (0.06f * e));
        g.fillRect (x - 2.0f, h - top * 0.5f, kw + 4.0f, top * 0.5f);
    }
}

void HoloPianoVisualizer::paintParticles (juce::Graphics& g, float w, float h) const
{
    for (const auto& p : particles)
    {
        if (! p.active)
            continue;

        const auto c = keyColour (p.pitchClass);
        const auto a = p.life * 1.5f + 1.5f;
        const juce::Point<float> centre (w * p.x, h * p.y);
        g.setColour (c.withAlpha (0.15f * p.life));
        g.fillEllipse (juce::Rectangle<float> (4.0f * a, 4.0f * a).withCentre (centre));
        g.setColour (light (c).withAlpha (0.5f * p.life));
        g.fillEllipse (juce::Rectangle<float> (a, a).withCentre (centre));
    }
}

void HoloPianoVisualizer::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto kw = w / (float) numKeys;

    g.setColour (greyWhenBypassed (background).withAlpha ((juce::uint8) 0xd9));
    g.fillRect (0.0f, 0.0f, w, h);

    paintGlows (g, kw, h);
    paintBars (g, kw, h);
    paintParticles (g, w, h);

    for (int k = 0; k < numKeys; ++k)
    {
        g.setColour (keyColour (k).withAlpha (0.3f * levels[(size_t) k] + 0.08f));
        g.fillRect ((float) k * kw, h - 1.0f, kw, 1.0f);
    }

    g.setColour (greyWhenBypassed (pianoBorder).withAlpha ((juce::uint8) 0x1f));
    g.drawRect (0.0f, 0.0f, w, h, 0.5f);
}
