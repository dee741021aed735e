/*
 * Paints the fixed base and the animated backdrop of the vowel pad. padArea sets the rectangle
 * that both padShape and paintPadBackground build on, so outline and fill stay aligned.
 * paintPadBackground lays the dark base through padBaseLayer, then five pulsing glows, then 72
 * drifting particles, all worked out from f.time and an index with no state kept between frames.
 */
#include "ui/pages/harmonic/HarmonicBackdrop.h"
#include "ui/pages/harmonic/HarmonicLayout.h"
#include "ui/pages/harmonic/HarmonicPaint.h"

using namespace harmonic_paint;

juce::Rectangle<float> HarmonicBackdrop::padArea (int w, int h)
{
    return { 14.0f, (float) harmonic_layout::padTop (h), (float) w - 28.0f, 120.0f };
}

juce::Path HarmonicBackdrop::padShape (int w, int h)
{
    juce::Path shape;
    shape.addRoundedRectangle (padArea (w, h), 5.0f);
    return shape;
}

void HarmonicBackdrop::paintSectionBase (juce::Graphics& g, const HarmonicBackdropFrame& f)
{
    const float W = (float) f.w, H = (float) f.h;
    const float padTop = (float) harmonic_layout::padTop (f.h), O = H - 134.0f;
    g.setColour (at (18, 14, 46, 0.55f));
    g.fillRoundedRectangle (14.0f, padTop, W - 28.0f, 150.0f, 5.0f);
    {
        juce::Graphics::ScopedSaveState state (g);
        // The fill below starts 6 px above this clip, which cuts off its rounded top corners: the
        // strip gets a square top edge and a rounded bottom. The saved state ends the clip before
        // the divider at O is drawn.
        g.reduceClipRegion (juce::Rectangle<int> (14, (int) O, f.w - 28, 30));
        g.setColour (at (38, 30, 88, 0.55f));
        g.fillRoundedRectangle (14.0f, O - 6.0f, W - 28.0f, 36.0f, 5.0f);
    }
    g.setColour (at (150, 130, 255, 0.22f));
    g.drawLine (20.0f, O, W - 20.0f, O, 0.8f);
}

void HarmonicBackdrop::paintPadBackground (juce::Graphics& g, const HarmonicBackdropFrame& f)
{
    const auto pad = padArea (f.w, f.h);
    const float W = (float) f.w, t = f.time, padTop = pad.getY();
    padBaseLayer.draw (g, pad.getSmallestIntegerContainer(), f.grey, [pad, W, padTop] (juce::Graphics& lg)
    {
        lg.setColour (at (6, 4, 16, 0.92f));
        lg.fillRect (pad);
        const juce::Point<float> c (W / 2.0f, padTop + 50.4f);
        juce::ColourGradient glow (at (30, 22, 66, 0.5f), c, at (5, 3, 15, 0.0f), c.translated (0.55f * (W - 28.0f), 0.0f), true);
        lg.setGradientFill (glow);
        lg.fillRect (pad);
    });
    for (int k = 0; k < 5; ++k)
    {
        // Centres sit at 10, 30, 50, 70 and 90 % of the inner width: for w = 428 that is x = 54,
        // 134, 214, 294 and 374. The gradient fades to zero at 114 px, the ellipse's radius, so no
        // rim shows.
        const juce::Point<float> c ((0.2f * (float) k + 0.1f) * (W - 28.0f) + 14.0f, padTop + 120.0f);
        const auto colour = vowelColour (k);
        juce::ColourGradient glow (at (colour, 0.18f * (0.82f + 0.18f * std::sin (t * 0.03f + 1.2f * (float) k))), c, at (colour, 0.0f),
                                   c.translated (114.0f, 0.0f), true);
        g.setGradientFill (glow);
        g.fillEllipse (c.x - 114.0f, c.y - 114.0f, 228.0f, 228.0f);
    }
    auto hash = [] (double v) { return fract (std::sin (v) * 43758.547); };
    for (int n = 0; n < 72; ++n)
    {
        const float a = hash (12.9898 * n), b = hash (78.233 * n);
        const float s = fract (std::sin (2.1 * n) * 555.5) * 0.0012f + 0.0008f;
        // b - s * t turns negative as time grows, so a particle re-enters at the bottom only if
        // fract gives v - floor (v).
        const float x = (W - 28.0f) * fract (s * t * 0.35f + a) + 14.0f, y = fract (b - s * t) * 120.0f + padTop;
        const float r = fract (std::sin (3.17 * n) * 1234.5) * 1.3f + 0.4f;
        const bool coloured = fract (std::sin (9.13 * n) * 4567.8) < 0.22f;
        // The sine term runs from 0.05 to 0.95, so alpha stays between 0.025 and 0.475.
        const float alpha = juce::jlimit (0.0f, 1.0f, 0.5f * ((float) std::sin (t * 0.06 + juce::MathConstants<double>::twoPi * fract (std::sin (5.71 * n) * 9876.5)) * 0.45f + 0.5f));
        g.setColour (at (coloured ? vowelColour (n % 5) : juce::Colour (220, 225, 255), alpha));
        g.fillEllipse (x - r, y - r, 2 * r, 2 * r);
    }
}
