/*
 * Draws the helix from a few smoothed values that live between paints. Each paint first calls
 * advance(), which eases level, mix and speed towards their sources and moves the phase and the
 * scan position. It then draws in layers: backdrop, wide faint strands, rungs with their nodes,
 * thin bright strands, scan ring and frame. The strands and the rungs compute their positions
 * separately from the same phase, radius and margin, so these formulas must change together.
 */
#include "ui/kit/DNAHelixVisualizer.h"

#include "processor/EditorFields.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include "ui/kit/EditorClock.h"
#include "ui/kit/Theme.h"
#include "dsp/common/MathConstants.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace
{
using maths::pi;
constexpr float band = 8.0f; // the helix keeps this margin at top and bottom
constexpr int strandPoints = 51, numRungs = 16, numDust = 18;

const std::array<juce::Colour, 5> baseColours { juce::Colour (0xffff8833), juce::Colour (0xffbb55ff),
                                                juce::Colour (0xff5599ff), juce::Colour (0xff77ddff),
                                                juce::Colour (0xffff55bb) };

struct DustPoint
{
    float rx, ry;
};

// A fixed scatter, the same on every paint.
std::array<DustPoint, numDust> makeDust()
{
    std::array<DustPoint, numDust> dust {};
    auto s = (std::uint32_t) 0x84AFC77Eu;
    for (auto& d : dust)
    {
        const auto signedS = (std::int32_t) s;
        // The low 31 bits divided by 2^31 give a fraction of the width.
        d.rx = (float) (s & 0x7fffffffu) / 2147483648.0f;
        d.ry = (float) ((std::uint32_t) (signedS >> 8) & 0x7fffffffu) / 2147483648.0f;
        // Unsigned subtraction wraps around at zero, so the sequence is well defined and identical
        // on every run.
        s -= 0x5AAC023Du;
    }
    return dust;
}

float strength (float a)
{
    return juce::jlimit (0.0f, 1.0f, a);
}
} // namespace

DNAHelixVisualizer::DNAHelixVisualizer (const EditorFields* f, const juce::RangedAudioParameter* mixToFollow)
    : fields (f), mixParameter (mixToFollow)
{
    // A path point takes three floats, a marker and two coordinates: 51 points need 153, with 4 to
    // spare. This keeps paint() from growing the paths.
    for (auto& strand : strands)
        strand.preallocateSpace (strandPoints * 3 + 4);
}

// Blends from the first base colour into a cycle through the other four. The cycle shows first at
// t = 1 and spreads towards t = 0 as the mix rises.
juce::Colour DNAHelixVisualizer::helixColour (float t, float m)
{
    std::array<juce::Colour, 5> c;
    for (size_t i = 0; i < c.size(); ++i)
        c[i] = baseColours[i].withMultipliedBrightness (m * 0.12f + 0.88f);

    // With m = 0.8 and t = 0.5 this is (0.8 - 0.5) * 3 = 0.9, and squaring it gives a blend of
    // 0.81. At t = 0 it never exceeds 0, so that end keeps the first colour.
    const auto reveal = juce::jlimit (0.0f, 1.0f, (m - (1.0f - t)) * 3.0f);
    if (reveal * reveal < 0.01f)
        return c[0];

    // Position in the four-colour cycle: m = 0.8 and t = 0.5 give 1.85, so p = 0.85.
    const auto p = std::fmod (2.0f * m + 0.5f * t, 1.0f);
    const auto quarter = juce::jlimit (0, 3, (int) (p * 4.0f));
    // The last quarter leads back to colour 1, which closes the cycle without a jump. For p = 0.85
    // the quarter is 3 and the blend runs 0.4 of the way from colour 4 to colour 1.
    const auto from = c[(size_t) (quarter + 1)], to = c[(size_t) (quarter == 3 ? 1 : quarter + 2)];
    const auto cycle = from.interpolatedWith (to, 4.0f * (p - 0.25f * (float) quarter));
    return c[0].interpolatedWith (cycle, reveal * reveal);
}

// Steps are per paint and not per second, so the repaint rate sets the speed of the animation. A
// frozen clock holds mix, speed and phase, while level and scan position still move.
void DNAHelixVisualizer::advance()
{
    const auto frozen = isEditorClockFrozen (this);
    const auto meter = fields != nullptr ? fields->engineMeters[0].load (std::memory_order_relaxed) : 0.0f;
    // A NaN or infinite reading counts as silence; let into the smoother, it would stay there for
    // good.
    level += ((std::isfinite (meter) ? meter : 0.0f) - level) * 0.04f;

    if (! frozen)
    {
        mix += ((mixParameter != nullptr ? mixParameter->getValue() : 0.0f) - mix) * 0.05f;
    }

    // At mix 0 a full pass takes about 167 paints, at mix 1 it takes 100.
    scanPosition += mix * 0.004f + 0.006f;
    if (scanPosition > 1.0f)
        scanPosition -= 1.0f;

    if (! frozen)
    {
        // Eases towards 1.8 at mix 0 and 2.3 at mix 1, so a jump in the mix does not jerk the
        // rotation.
        speed += ((mix * 0.5f + 1.8f) - speed) * 0.02f;
        phase += speed * 0.016f;
        if (phase > 1000.0f)
            phase -= 1000.0f;
    }
}

void DNAHelixVisualizer::paintBackdrop (juce::Graphics& g, float w, float h, float e) const
{
    const auto m = mix;
    const auto length = h - 2.0f * band;
    const juce::Point<float> centre (w * 0.5f, length * 0.5f + band);

    g.setColour (Theme::black.withAlpha ((juce::uint8) 51));
    g.fillRoundedRectangle (1.5f, 2.0f, w, h, 6.0f);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff0a0808), 0.0f, juce::Colour (0xff050404), h));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 6.0f);
    g.setColour (Theme::white.withAlpha ((juce::uint8) 8));
    g.drawLine (6.0f, 0.5f, w - 6.0f, 0.5f, 0.5f);

    const auto glow = helixColour (0.5f, m);
    const auto a = m * 0.04f + 0.03f + e * 0.04f;
    const std::pair<juce::Colour, float> glows[] { { glow.withAlpha (0.6f * a), 0.6f * w },
                                                  { glow.withAlpha (a), 0.4f * w },
                                                  { glow.brighter (0.2f).withAlpha (0.8f * a), 0.22f * w } };
    for (const auto& [colour, radius] : glows)
    {
        // Transparent beyond its radius, so only the square around it needs filling.
        g.setGradientFill (juce::ColourGradient (colour, centre, colour.withAlpha (0.0f), centre.translated (radius, 0.0f),
                                                 true));
        // The extra 2 leaves a margin of one unit on each side of the glow.
        const auto reach = juce::Rectangle<float> (2.0f * radius + 2.0f, 2.0f * radius + 2.0f).withCentre (centre);
        g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, w, h).getIntersection (reach));
    }

    // Built on the first paint and then shared by all instances.
    static const auto dust = makeDust();
    const auto reach = 0.4f * w;
    for (int i = 0; i < numDust; ++i)
    {
        const auto x = (std::sin (1.7f * (float) i) * 0.03f + dust[(size_t) i].rx) * w;
        const auto y = (std::cos (2.3f * (float) i) * 0.04f + dust[(size_t) i].ry) * length + band;
        const auto d = centre.getDistanceFrom ({ x, y });
        // Points past the reach would get a negative opacity below.
        if (d > reach)
            continue;

        const auto s = std::sin (3.14f * (float) i) * 0.5f + 0.5f;
        const auto q = (1.0f - d / reach) * (m * 0.06f + 0.08f) * s;
        if (q < 0.01f)
            continue;

        const auto r = s * 0.4f + 1.0f;
        g.setColour (glow.brighter (0.3f).withAlpha (q));
        g.fillEllipse (x - r, y - r, 2.0f * r, 2.0f * r);
    }
}

// Draws the cross bars from top to bottom, each with a node at both ends. The radius has to match
// the one in paint(), or the nodes leave the strands.
void DNAHelixVisualizer::paintRungs (juce::Graphics& g, float w, float length, float e) const
{
    const auto m = mix;
    const auto cx = w * 0.5f, radius = (m * 0.06f + 0.26f) * w;

    // Draws one node as halo, ring and core, from the outside in. z runs from -1 (far) to 1 (near)
    // and sets size and brightness: without energy or highlight, the core radius at mix 0 goes
    // from 0.4 to 2.4.
    auto node = [&g, m, e] (float x, float y, float z, float pulse, float hl, juce::Colour colour) {
        const auto c = (z + 1.4f) + ((z * 2.2f + 3.2f) - (z + 1.4f)) * m + e * 0.8f + hl * 1.5f;
        const auto b = juce::jlimit (0.1f, 1.0f, (z * 0.25f + 0.25f + m * 0.3f + e * 0.2f) * pulse + hl);
        auto circle = [&g, x, y] (float r) { g.fillEllipse (x - r, y - r, 2.0f * r, 2.0f * r); };

        g.setColour (colour.withAlpha ((m * 0.08f + 0.1f) * b));
        circle ((m * 0.5f + 2.2f) * c);
        g.setColour (colour.withAlpha ((m * 0.15f + 0.3f) * b));
        circle (1.4f * c);
        g.setColour (colour.withAlpha ((m * 0.15f + 0.75f) * b));
        circle (c);

        // Nodes no brighter than 0.25 get a white spot only through the scan highlight.
        const auto s = (m * 0.8f + 1.0f) * (b - 0.25f) + hl * 0.6f;
        if (s >= 0.0f && juce::jmin (s, 0.95f) > 0.04f)
        {
            g.setColour (Theme::white.withAlpha (juce::jmin (s, 0.95f)));
            circle (0.4f * c);
        }
    };

    for (int k = 0; k < numRungs; ++k)
    {
        const auto f = (float) k / (float) (numRungs - 1);
        const auto y = f * length + band;
        // Three times pi is one and a half turns over the height, as in the strands.
        const auto angle = f * 3.0f * pi + phase;
        const auto xa = std::sin (angle) * radius + cx, za = std::cos (angle);
        // Half a turn further on, so the two ends mirror each other around the centre and in
        // depth.
        const auto xb = std::sin (angle + pi) * radius + cx, zb = std::cos (angle + pi);
        const auto colour = helixColour (f, m);

        // Distance on a loop, so the highlight carries over from bottom to top: 0.95 and 0.05 are
        // 0.9 apart, which becomes 0.1.
        auto d = std::abs (f - scanPosition);
        if (d > 0.5f)
            d = 1.0f - d;
        // The highlight fades out at a distance of 1/6. A distance of 0.1 gives s = 0.4 and hl =
        // 0.35 * 0.16 = 0.056.
        const auto s = juce::jlimit (0.0f, 1.0f, 1.0f - 6.0f * d);
        const auto hl = 0.35f * s * s;
        const auto v = m * 0.12f + 0.08f + e * 0.15f + hl;

        g.setColour (colour.withAlpha (0.4f * v));
        g.drawLine (xa, y, xb, y, m * 0.8f + 2.5f);
        g.setColour (colour.withAlpha (v));
        g.drawLine (xa, y, xb, y, m * 0.3f + 0.8f);

        const auto pulse = std::sin (5.0f * f) * 0.2f + 0.8f;
        // The farther node goes first so that the nearer one covers it where they cross.
        if (za > zb)
        {
            node (xb, y, zb, pulse, hl, colour);
            node (xa, y, za, pulse, hl, colour);
        }
        else
        {
            node (xa, y, za, pulse, hl, colour);
            node (xb, y, zb, pulse, hl, colour);
        }
    }
}

void DNAHelixVisualizer::paint (juce::Graphics& g)
{
    advance();

    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto length = h - 2.0f * band;
    const auto cx = w * 0.5f;
    const auto m = mix;
    // A smoothed level of 0.5 already gives full energy.
    const auto e = strength (2.0f * level);
    const auto radius = (m * 0.06f + 0.26f) * w;

    paintBackdrop (g, w, h, e);

    for (int j = 0; j < 2; ++j)
    {
        auto& strand = strands[j];
        strand.clear();
        for (int n = 0; n < strandPoints; ++n)
        {
            const auto f = (float) n / (float) (strandPoints - 1);
            // The second strand runs half a turn ahead of the first, matching the two ends of a
            // rung.
            const juce::Point<float> point (std::sin (f * 3.0f * pi + phase + (float) j * pi) * radius + cx,
                                            f * length + band);
            if (n == 0)
                strand.startNewSubPath (point);
            else
                strand.lineTo (point);
        }
    }

    const juce::Colour strandColours[2] { helixColour (0.3f, m), helixColour (0.7f, m) };
    // Wide, faint strokes go under the rungs as a glow; the thin ones follow after the rungs so
    // they lie on top.
    for (int j = 0; j < 2; ++j)
    {
        g.setColour (strandColours[j].withAlpha (m * 0.06f + 0.06f + e * 0.06f));
        g.strokePath (strands[j], juce::PathStrokeType (2.0f * m + 7.0f));
        g.setColour (strandColours[j].withAlpha (m * 0.1f + 0.1f + e * 0.1f));
        g.strokePath (strands[j], juce::PathStrokeType (m + 3.5f));
    }

    paintRungs (g, w, length, e);

    for (int j = 0; j < 2; ++j)
    {
        g.setColour (strandColours[j].withAlpha (m * 0.25f + 0.35f + e * 0.25f));
        g.strokePath (strands[j], juce::PathStrokeType (m * 0.4f + 1.2f));
        g.setColour (Theme::white.withAlpha (m * 0.1f + 0.06f + e * 0.1f));
        g.strokePath (strands[j], juce::PathStrokeType (m * 0.2f + 0.5f));
    }

    const auto ys = scanPosition * length + band;
    const auto ringWidth = (m * 0.15f + 0.6f) * w;
    const auto ring = helixColour (scanPosition, m).brighter (m * 0.3f + 0.3f);
    g.setColour (ring.withAlpha (m * 0.06f + 0.05f + e * 0.04f));
    g.fillEllipse (cx - ringWidth * 0.5f, ys - 6.0f, ringWidth, 12.0f);
    g.setColour (ring.withAlpha (m * 0.1f + 0.08f + e * 0.06f));
    g.fillRect (cx - 0.35f * ringWidth, ys - 0.5f, 0.7f * ringWidth, 1.0f);

    const auto frame = helixColour (0.5f, m);
    const auto a2 = m * 0.06f + 0.05f + e * 0.04f;
    g.setColour (frame.withAlpha (a2));
    // The limits keep the size from going negative when the component is smaller than 2 pixels.
    g.drawRoundedRectangle (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f), 6.0f, 1.0f);
    g.setColour (frame.withAlpha (0.4f * a2));
    g.drawRoundedRectangle (-1.0f, -1.0f, juce::jmax (w + 2.0f, 0.0f), juce::jmax (h + 2.0f, 0.0f), 7.0f, 2.0f);
}
