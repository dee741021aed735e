/*
 * Paint helpers that keep no state of their own: corner brackets and a frame to hold them, the
 * body of an action button, its caption font and a radial fade. What must last between paints
 * belongs to the caller, so drawActionPill changes the bypass amount and the colours through
 * references. It returns a strength for the layers drawn after it.
 */
#include "ui/kit/WidgetDrawing.h"

#include "ui/kit/BypassGrey.h"
#include "ui/kit/ThemeFonts.h"

void drawCornerBrackets (juce::Graphics& g, float x0, float y0, float x1, float y1, float arm, float lineWidth,
                         float outset, float reach)
{
    const auto a = arm + reach;
    const float left = x0 - outset, top = y0 - outset, right = x1 + outset, bottom = y1 + outset;

    juce::Path p;
    p.startNewSubPath (left, top + a);
    p.lineTo (left, top);
    p.lineTo (left + a, top);
    p.startNewSubPath (right - a, top);
    p.lineTo (right, top);
    p.lineTo (right, top + a);
    p.startNewSubPath (right, bottom - a);
    p.lineTo (right, bottom);
    p.lineTo (right - a, bottom);
    p.startNewSubPath (left + a, bottom);
    p.lineTo (left, bottom);
    p.lineTo (left, bottom - a);
    g.strokePath (p, juce::PathStrokeType (lineWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::square));
}

juce::Rectangle<float> breathingBracketFrame (juce::Rectangle<float> bounds, float swing, float amplitude,
                                              float glowOutset, float glowWidth)
{
    // At full swing the glow's outer edge just touches the bounds: 100 wide with amplitude 2,
    // outset 1 and glow width 4 gives inset 5, so 94 wide at swing 2, plus 3 of glow on each side.
    const auto inset = amplitude + glowOutset + 0.5f * glowWidth;
    const auto centre = bounds.getCentre();
    const auto w = juce::jmax (0.0f, bounds.getWidth() - 2.0f * inset + 2.0f * swing);
    const auto h = juce::jmax (0.0f, bounds.getHeight() - 2.0f * inset + 2.0f * swing);
    return juce::Rectangle<float> (w, h).withCentre (centre);
}

float drawActionPill (juce::Graphics& g, int width, int height, PillColours& colours, float& enabledAmount, bool hover,
                      float flash)
{
    const auto d = (float) juce::jmax (width - 3, 0), c = (float) juce::jmax (height - 3, 0);
    const juce::Rectangle<float> pill (1.5f, 1.5f, d, c);

    // Moves 16% of the remaining way per call, so the pace of the fade follows the paint rate:
    // under bypass 1 becomes 0.84, then about 0.71.
    enabledAmount += ((themeBypassGrey ? 0.0f : 1.0f) - enabledAmount) * 0.16f;
    const auto e = juce::jlimit (0.0f, 1.0f, enabledAmount);
    if (1.0f - e > 0.001f)
    {
        // Greyed in place, so the caller must pass fresh colours each paint; passing these back in
        // would compound the grey.
        colours.main = colours.main.interpolatedWith (juce::Colour (0xff3a3f4e), 1.0f - e);
        colours.light = colours.light.interpolatedWith (juce::Colour (0xff676b76), 1.0f - e);
    }
    const auto u = 0.4f + 0.6f * e;

    g.setColour (juce::Colour (0xd90c1018));
    g.fillRoundedRectangle (pill, c * 0.5f);
    if (flash > 0.01f)
    {
        g.setColour (juce::Colours::white.withAlpha (0.22f * flash));
        g.fillRoundedRectangle (pill, c * 0.5f);
    }

    g.setColour (colours.main.withAlpha ((0.12f * flash + (hover ? 0.1f : 0.05f)) * u));
    g.fillRoundedRectangle (0.0f, 0.0f, juce::jmax (d + 3.0f, 0.0f), juce::jmax (c + 3.0f, 0.0f), c * 0.5f + 1.5f);

    g.setColour (colours.main.withAlpha (juce::jmin (1.0f, (0.35f * flash + (hover ? 0.6f : 0.42f)) * u)));
    g.drawRoundedRectangle (pill, c * 0.5f, 1.2f);
    return u;
}

juce::Font pillCaptionFont (float height)
{
    // getThemeFont makes its height 1.3 x the size asked for.
    return getThemeFont (height / 1.3f, false);
}

juce::ColourGradient radialFade (juce::Colour centreColour, float cx, float cy, float radius)
{
    // The minimum keeps the gradient's two points apart when radius is zero or negative.
    return { centreColour, cx, cy, centreColour.withAlpha (0.0f), cx + juce::jmax (radius, 0.001f), cy, true };
}
