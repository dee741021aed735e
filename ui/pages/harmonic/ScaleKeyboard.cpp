/*
 * Paints a one-octave keyboard from a frame's size, time and per-pitch state, keeping nothing
 * between calls. The three public passes each walk the same keys through forEachKey, so they agree
 * on bounds and order. A key's pitch picks its entries in inScale and activity, which set how
 * strongly it is coloured, while lightAt adds a slow shimmer from the frame's time. Both glow
 * passes share paintGlow, so a white and a black key's glow differ only by bounds, pitch and
 * activity.
 */
#include "ui/pages/harmonic/ScaleKeyboard.h"

#include "ui/pages/harmonic/HarmonicLayout.h"
#include "ui/pages/harmonic/HarmonicNames.h"
#include "ui/pages/harmonic/HarmonicPaint.h"

using namespace harmonic_paint;

namespace
{
// Pitches by key index, in the order the layout functions number the keys. Together the lists hold
// 0 to 11 once each, so a pitch can index inScale and activity directly.
constexpr int whitePitch[7] { 0, 2, 4, 5, 7, 9, 11 }, blackPitch[5] { 1, 3, 6, 8, 10 };

struct Key
{
    juce::Rectangle<float> bounds;
    int pitch;
    bool black;
};

template <typename Visit>
void forEachKey (const HarmonicBackdropFrame& f, Visit&& visit)
{
    // White keys go first, as black keys visited later must paint over them.
    for (int k = 0; k < 7; ++k)
        visit (Key { harmonic_layout::keyboardWhiteKey (k, f.w, f.h), whitePitch[k], false });
    for (int j = 0; j < 5; ++j)
        visit (Key { harmonic_layout::keyboardBlackKey (j, f.w, f.h), blackPitch[j], true });
}

// How much of the three lights sweeping along the keyboard falls at x.
float lightAt (const HarmonicBackdropFrame& f, float x)
{
    const double t = f.time;
    const float w = (float) f.w;
    // Each light wraps outside the keyboard: the first runs from -66 to w + 66, so with w = 868
    // and t = 10 it is at 0.4 * 1000 - 66 = 334. The second runs the other way.
    const float s1 = fract (t * 0.04) * (w + 132.0f) - 66.0f, s2 = (1.0f - fract (t * 0.025 + 0.5)) * (w + 132.0f) - 66.0f,
                s3 = fract (t * 0.06 + 0.3) * (w + 92.0f) - 46.0f;
    const float d1 = x - s1, d2 = x - s2, d3 = x - s3;
    // The two broad lights are joined by their maximum, so they don't add up where they cross.
    // Only the third adds, which keeps the sum within 0.36.
    return juce::jmin (1.0f, juce::jmax (0.25f * std::exp (-d1 * d1 / 9800.0f), 0.3f * std::exp (-d2 * d2 / 12800.0f))
                                 + 0.06f * std::exp (-d3 * d3 / 6050.0f));
}
void paintGlow (juce::Graphics& g, const Key& k, float activity)
{
    const auto c = harmonic_names::pagePitchColour (k.pitch);
    const juce::Point<float> glowAt (k.bounds.getCentreX(), k.bounds.getBottom() - 35.0f);
    // The gradient reaches zero alpha at 0.45 of the key's width, which is also the ellipse's
    // radius, so the disc shows no edge.
    juce::ColourGradient disc (at (c, 0.12f + 0.3f * activity), glowAt, at (c, 0.0f), glowAt.translated (k.bounds.getWidth() * 0.45f, 0.0f), true);
    g.setGradientFill (disc);
    g.fillEllipse (juce::Rectangle<float> (k.bounds.getWidth() * 0.9f, k.bounds.getWidth() * 0.9f).withCentre (glowAt));
}
} // namespace

namespace scale_keyboard
{
void paintKeys (juce::Graphics& g, const HarmonicBackdropFrame& f)
{
    forEachKey (f, [&] (const Key& k)
    {
        const auto key = k.bounds;
        const float z = lightAt (f, key.getCentreX());
        const bool member = f.inScale[(size_t) k.pitch];
        const float a = f.activity[(size_t) k.pitch];
        const float corner = k.black ? 3.0f : 4.0f;
        if (member)
        {
            const auto c = harmonic_names::pagePitchColour (k.pitch);
            fillAndOutline (g, key, corner, at (c, (k.black ? 0.3f : 0.2f) + 0.35f * a + 0.15f * z), at (c, 0.5f + 0.4f * a + 0.1f * z),
                            1.0f + 0.6f * a);
            g.setColour (at (lightened (c, 1.4f), 0.12f + 0.2f * z));
            g.fillRoundedRectangle (key.getX() + 3.0f, key.getY() + 2.0f, key.getWidth() - 6.0f, 3.0f, 1.5f);
            if (a > 0.005f)
            {
                // The rising fill covers 0.15 of the key's height plus 0.65 times the activity:
                // 0.28 at an activity of 0.2, 0.8 at 1. Its gradient ends at that same level, so
                // the top edge fades out.
                const float level = (0.65f * a + 0.15f) * key.getHeight();
                juce::ColourGradient rise (at (c, 0.45f * a), 0.0f, key.getBottom(), at (c, 0.0f), 0.0f, key.getBottom() - level, false);
                g.setGradientFill (rise);
                g.fillRoundedRectangle (key.withTop (key.getBottom() - level), corner);
            }
            if (! k.black)
                paintGlow (g, k, a);
        }
        else if (k.black)
            fillAndOutline (g, key, corner, at (10, 8, 28, 0.85f + 0.04f * z), at (80, 65, 165, 0.04f + 0.04f * z), 0.3f + 0.15f * z);
        else
            fillAndOutline (g, key, corner, at (22, 20, 55, 0.55f + 0.06f * z), at (90, 75, 175, 0.04f + 0.05f * z), 0.3f + 0.2f * z);
    });
}

void paintBlackGlows (juce::Graphics& g, const HarmonicBackdropFrame& f)
{
    forEachKey (f, [&] (const Key& k)
    {
        if (k.black && f.inScale[(size_t) k.pitch])
            paintGlow (g, k, f.activity[(size_t) k.pitch]);
    });
}

void paintNames (juce::Graphics& g, KeptTextLayouts& texts, const HarmonicBackdropFrame& f)
{
    forEachKey (f, [&] (const Key& k)
    {
        const bool member = f.inScale[(size_t) k.pitch];
        const float a = f.activity[(size_t) k.pitch], z = lightAt (f, k.bounds.getCentreX());
        g.setFont (font (k.black ? (member ? 14.0f : 12.0f) : (member ? 20.0f : 16.0f), false));
        // The sweeping light changes only the names of white keys outside the scale; names in the
        // scale follow activity instead.
        g.setColour (at (juce::Colours::white, member ? 0.7f + 0.3f * a : k.black ? 0.8f : 0.35f + 0.1f * z));
        const float h = (float) f.h;
        // Boxes are measured up from the frame's foot, so names stay on two common lines: black
        // from h - 70 to h - 52, white from h - 42 to h - 18.
        const auto box = k.black ? juce::Rectangle<float> (k.bounds.getX(), h - 70.0f, k.bounds.getWidth(), 18.0f)
                                 : juce::Rectangle<float> (k.bounds.getX(), h - 42.0f, k.bounds.getWidth(), 24.0f);
        texts.draw (g, harmonic_names::keyName (k.pitch), box, juce::Justification::centred);
    });
}
} // namespace scale_keyboard
