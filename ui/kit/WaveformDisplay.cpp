/*
 * Draws an animated oscilloscope with ripples and particles that react to rising output level. The
 * timer copies and smooths the scope samples, follows the level at two speeds and spawns effects
 * when the faster one jumps. Painting also moves, ages and removes ripples and particles, so their
 * speed depends on how often paint runs, not on elapsed time. Both effects live in fixed-size
 * arrays whose live entries are packed at the front.
 */
#include "ui/kit/WaveformDisplay.h"

#include "processor/EditorFields.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include "ui/kit/BypassGrey.h"
#include "ui/kit/Theme.h"
#include "ui/kit/ThemeDrawing.h"
#include "ui/kit/ThemeFonts.h"

#include <cmath>
#include <cstdlib>

namespace
{
const juce::Colour burstColour { 0xff7ad7ff }, coreColour { 0xff9ee4ff }, deepBlue { 0xff081430 },
    borderColour { 0xff1e5b8f };
} // namespace

// Either pointer may be null: without fields the timer does nothing and the BPM reads 0, and
// without a feedback parameter the feedback counts as 0.
WaveformDisplay::WaveformDisplay (const EditorFields* f, const juce::RangedAudioParameter* feedbackParameter)
    : fields (f), feedback (feedbackParameter)
{
    // The trace path is rebuilt in place each paint; reserving once keeps paints allocation-free.
    trace.preallocateSpace (scopeSize * 3 + 8);
}

void WaveformDisplay::timerCallback()
{
    if (fields == nullptr || windowLacksFocus())
        return;

    // Runs before the bypass test, so the trace keeps following the ring while levels, pulse and
    // new effects stand still. Each sample closes a fifth of its gap per tick.
    for (int i = 0; i < scopeSize; ++i)
    {
        rawScope[(size_t) i] = fields->scopeRing[(size_t) i].load();
        smoothScope[(size_t) i] += (rawScope[(size_t) i] - smoothScope[(size_t) i]) * 0.2f;
    }

    if (! fields->globalBypassed.load (std::memory_order_relaxed))
    {
        animTime += 0.05f;
        const auto b = (fields->outputLevelL.load (std::memory_order_relaxed)
                        + fields->outputLevelR.load (std::memory_order_relaxed))
                       * 0.5f;
        // Must be saved before fastLevel moves, since d is the rise within this tick. As fastLevel
        // closes 30% of the gap, d above 0.02 needs an input about 0.067 higher than fastLevel.
        previousFastLevel = fastLevel;
        slowLevel += (b - slowLevel) * 0.08f;
        rippleCooldown -= 1.0f;
        fastLevel += (b - fastLevel) * 0.3f;
        const auto d = fastLevel - previousFastLevel;

        // The parameter's own value is divided by 100, so 50 gives 0.5.
        const auto fb = feedback != nullptr ? feedback->convertFrom0to1 (feedback->getValue()) / 100.0f : 0.0f;

        // With fastLevel 0.7 and fb 0.5, s is 0.85 and a second, weaker ripple of 0.255 is added.
        // The cooldown keeps the next main ripple at least four ticks away.
        if (d > 0.02f && rippleCooldown <= 0.0f && fastLevel > 0.05f)
        {
            const auto s = juce::jlimit (0.0f, 1.0f, fastLevel + fb * 0.3f);
            addRipple (s, 0);
            rippleCooldown = 4.0f;
            if (fb > 0.4f)
                addRipple (s * fb * 0.6f, 0);
        }

        // A main ripple has just set the cooldown to 4, so a burst can follow two ticks later at
        // the earliest. A burst does not reset the cooldown and may repeat on successive ticks
        // while the level climbs.
        if (d > 0.015f && fastLevel > 0.03f && rippleCooldown <= 2.0f)
            spawnBurst (juce::jmin (fastLevel, 1.0f));
    }

    repaint();
}

void WaveformDisplay::spawnBurst (float g)
{
    addRipple (0.7f * g, 1);

    // Gives 8 to 16 particles, for example 12 at g = 0.5. When the array is full the rest are
    // dropped, whereas ripples replace an old one.
    const auto n = (int) (8.0f * g + 8.0f);
    const auto cx = (float) getWidth() * 0.5f, cy = (float) getHeight() * 0.5f;
    for (int i = 0; i < n && particleCount < maxParticles; ++i)
    {
        const auto angle = (float) (std::rand() % 1000) / 1000.0f * 6.2831855f;
        const auto v = (float) (std::rand() % 50) * 0.1f * g + 3.0f;
        const auto size = (float) (std::rand() % 30) * 0.1f + 1.2f;
        // The vertical speed is scaled by 0.55, the same flattening the ripples have, so the spray
        // fits their ellipse.
        particles[(size_t) particleCount++] = { cx, cy, std::cos (angle) * v, std::sin (angle) * v * 0.55f, 1.0f, size };
    }
}

// Adds a ripple of strength x, first evicting the one with the least life if the array is full.
// Kind 0 grows larger and thicker than kind 1 at equal strength. At strength 1, kind 0 starts at
// radius 5, grows 5 per paint and passes its limit of 140 on the 28th paint, before its life of
// about 40 paints runs out.
void WaveformDisplay::addRipple (float x, int kind)
{
    if (rippleCount == maxRipples)
    {
        int faintest = 0;
        for (int i = 1; i < rippleCount; ++i)
            if (ripples[(size_t) i].life < ripples[(size_t) faintest].life)
                faintest = i;
        removeRipple (faintest);
    }

    WaveformRipple r;
    r.radius = 5.0f;
    r.life = 1.0f;
    r.kind = kind;
    if (kind == 0)
    {
        r.maxRadius = 60.0f * x + 80.0f;
        r.speed = 2.5f * x + 2.5f;
        r.thickness = 2.0f * x + 1.5f;
    }
    else
    {
        r.maxRadius = 45.0f * x + 50.0f;
        r.speed = 2.0f * x + 3.5f;
        r.thickness = 1.5f * x + 1.0f;
    }
    ripples[(size_t) rippleCount++] = r;
}

// Fills the gap with the last entry, so order is not kept and removal needs no shifting. The slot
// must be below rippleCount.
void WaveformDisplay::removeRipple (int slot)
{
    ripples[(size_t) slot] = ripples[(size_t) (rippleCount - 1)];
    --rippleCount;
}

void WaveformDisplay::removeParticle (int slot)
{
    particles[(size_t) slot] = particles[(size_t) (particleCount - 1)];
    --particleCount;
}

void WaveformDisplay::paintRipples (juce::Graphics& g, juce::Point<float> c, float fade, bool bypassed)
{
    // Goes backwards because removal moves the last entry into slot i: that entry has already been
    // stepped, so none is skipped or stepped twice.
    for (int i = rippleCount - 1; i >= 0; --i)
    {
        auto& ripple = ripples[(size_t) i];
        ripple.radius += ripple.speed;
        ripple.life -= 0.025f;
        if (ripple.life <= 0.0f || ripple.radius > ripple.maxRadius)
        {
            // After this call the reference names a different ripple or a dead slot, hence the
            // immediate continue.
            removeRipple (i);
            continue;
        }

        const auto r = ripple.radius, ry = 0.55f * r, life = ripple.life;
        auto colour = ripple.kind == 0 ? Theme::cyan : burstColour;
        auto highlight = colour.brighter (0.3f);
        if (bypassed)
        {
            colour = toPerceivedGrey (colour);
            highlight = toPerceivedGrey (highlight);
        }

        // In bypass fade is 0, so ripples turn fully transparent but still age and free their
        // slots.
        g.setColour (colour.withAlpha (life * 0.12f * fade));
        g.drawEllipse (c.x - r - 4.0f, c.y - ry - 4.0f, 2.0f * r + 8.0f, 2.0f * ry + 8.0f, ripple.thickness + 6.0f);
        g.setColour (colour.withAlpha (life * 0.5f * fade));
        g.drawEllipse (c.x - r, c.y - ry, 2.0f * r, 2.0f * ry, ripple.thickness);
        g.setColour (highlight.withAlpha (life * 0.7f * fade));
        g.drawEllipse (c.x - r + 1.0f, c.y - ry + 1.0f, 2.0f * r - 2.0f, 2.0f * ry - 2.0f, ripple.thickness * 0.5f);
    }
}

void WaveformDisplay::paintParticles (juce::Graphics& g, float fade, bool bypassed)
{
    const auto core = bypassed ? toPerceivedGrey (coreColour) : coreColour;
    const auto halo = bypassed ? toPerceivedGrey (Theme::cyan) : Theme::cyan;

    // Backwards for the same reason as the ripples. Life falls by 0.04 per paint, about 25 paints
    // in all, while vy grows so that particles arc downwards.
    for (int i = particleCount - 1; i >= 0; --i)
    {
        auto& p = particles[(size_t) i];
        p.x += p.vx;
        p.y += p.vy;
        p.vy += 0.08f;
        p.life -= 0.04f;
        if (p.life <= 0.0f)
        {
            removeParticle (i);
            continue;
        }

        // The core shrinks as life runs out, and the halo is kept at twice its radius.
        const auto r = p.life * p.size;
        g.setColour (core.withAlpha (p.life * 0.7f * fade));
        g.fillEllipse (p.x - r, p.y - r, 2.0f * r, 2.0f * r);
        g.setColour (halo.withAlpha (p.life * 0.2f * fade));
        g.fillEllipse (p.x - 2.0f * r, p.y - 2.0f * r, 4.0f * r, 4.0f * r);
    }
}

void WaveformDisplay::paintTrace (juce::Graphics& g, bool bypassed) const
{
    auto tone = [bypassed] (juce::Colour c) { return bypassed ? toPerceivedGrey (c) : c; };
    // A wide, faint stroke forms the glow beneath the thin line; from slowLevel 0 to 1 it widens
    // from 4 to 7 pixels.
    g.setColour (tone (Theme::cyan).withAlpha (slowLevel * 0.15f + 0.1f));
    g.strokePath (trace, juce::PathStrokeType (slowLevel * 3.0f + 4.0f));
    g.setColour (tone (burstColour).withAlpha (slowLevel * 0.3f + 0.5f));
    g.strokePath (trace, juce::PathStrokeType (1.5f));
}

void WaveformDisplay::paint (juce::Graphics& g)
{
    const auto bypassed = fields != nullptr && fields->globalBypassed.load (std::memory_order_relaxed);
    auto tone = [bypassed] (juce::Colour c) { return bypassed ? toPerceivedGrey (c) : c; };
    const auto fade = bypassed ? 0.0f : 1.0f;
    const auto w = (float) getWidth(), h = (float) getHeight();
    const juce::Point<float> centre (w * 0.5f, h * 0.5f);
    const auto pulse = std::sin (2.0f * animTime) * 0.5f + 0.5f;

    g.reduceClipRegion (getLocalBounds());

    // Radial, from the centre to the top edge, so the corners lie beyond its radius and take the
    // plain end colour.
    g.setGradientFill (juce::ColourGradient (deepBlue.withAlpha (slowLevel * 0.15f + 0.55f), centre,
                                             tone (Theme::panelNavy), { centre.x, 0.0f }, true));
    g.fillRect (0.0f, 0.0f, w, h);

    // Drawn before the trace, so effects stay behind it.
    paintRipples (g, centre, fade, bypassed);
    paintParticles (g, fade, bypassed);

    trace.clear();
    // A sample of 1.0 lies 35% of the height below the centre, as y grows downwards.
    for (int i = 0; i < scopeSize; ++i)
    {
        const juce::Point<float> point ((float) i * w / (float) scopeSize, centre.y + smoothScope[(size_t) i] * h * 0.35f);
        if (i == 0)
            trace.startNewSubPath (point);
        else
            trace.lineTo (point);
    }
    paintTrace (g, bypassed);

    const auto f = fastLevel;
    g.setColour (tone (coreColour).withAlpha (f * 0.06f + 0.04f));
    // Stays centred as it grows, from 60 by 40 at f = 0 to 100 by 60 at f = 1.
    g.fillEllipse (centre.x - 30.0f - 20.0f * f, centre.y - 20.0f - 10.0f * f, 40.0f * f + 60.0f, 20.0f * f + 40.0f);

    g.setColour (tone (borderColour).withAlpha (pulse * 0.05f * fade + 0.15f));
    g.drawRect (0.0f, 0.0f, w, h, 1.0f);

    auto bpm = fields != nullptr ? fields->hostBpm.load (std::memory_order_relaxed) : 0.0f;
    // Must come before the cast to int, which is undefined for NaN, infinity or values too large
    // for an int. The cast drops the fraction, so 120.7 shows as 120.
    if (! std::isfinite (bpm) || std::abs (bpm) > 100000.0f)
        bpm = 0.0f;
    g.setFont (getThemeFont (9.0f / 1.3f, true));
    drawGlowText (g, juce::String ((int) bpm) + " BPM", 4, 2, 60, 12, juce::Justification::centredLeft,
                  tone (Theme::iceText).withAlpha ((juce::uint8) 153), bypassed ? 0.1f : 0.3f);
}
