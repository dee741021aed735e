/*
 * Shows two parameters as a dot in a field and lets a mouse drag set both at once. A press or drag
 * goes through applyPosition(), which turns the pointer position into two values from 0 to 1 and
 * writes them through one gesture object per axis; releasing the mouse ends both gestures. The dot
 * is painted from the parameters' own values, not from the pointer, so it shows what they actually
 * hold.
 */
#include "ui/kit/HoloXYPad.h"

#include "ui/kit/BypassGrey.h"
#include "ui/kit/ThemeFonts.h"

#include <cmath>

void HoloXYPad::clearParameters()
{
    // A drag in progress must not leave the host waiting for the end of its gesture.
    xGesture.end();
    yGesture.end();
    // With both pointers null, a drag still under way writes nothing more and paint() puts the dot
    // in the middle.
    xParameter = nullptr;
    yParameter = nullptr;
}

void HoloXYPad::setAxisLabels (const juce::String& x, const juce::String& y)
{
    // Only stored: the new labels appear at the next repaint, which the caller has to see to.
    xLabel = x;
    yLabel = y;
}

// The strip lies left of the field and below it, so only x is shifted, and y is flipped to grow
// upwards. With a 16-pixel strip and a field of 200 by 100, the point (116, 25) gives 0.5 and
// 0.75. Positions outside the field are clamped to its edge.
juce::Point<float> HoloXYPad::valuesAt (juce::Point<float> position) const
{
    // A field too small to have a width or height maps everything to its lower-left corner.
    const auto fieldW = (float) juce::jmax (getWidth() - captionStrip, 0);
    const auto fieldH = (float) juce::jmax (getHeight() - captionStrip, 0);
    const auto x = fieldW > 0.0f ? (position.x - (float) captionStrip) / fieldW : 0.0f;
    const auto y = fieldH > 0.0f ? 1.0f - position.y / fieldH : 0.0f;
    return { juce::jlimit (0.0f, 1.0f, x), juce::jlimit (0.0f, 1.0f, y) };
}

void HoloXYPad::applyPosition (juce::Point<float> position)
{
    // Each axis stands alone: one without a parameter is skipped while the other still follows the
    // pointer.
    const auto values = valuesAt (position);
    if (xParameter != nullptr)
        xGesture.write (*xParameter, values.x);
    if (yParameter != nullptr)
        yGesture.write (*yParameter, values.y);
    repaint();
}

void HoloXYPad::mouseDown (const juce::MouseEvent& e)
{
    dragging = true;
    applyPosition (e.position);
}

void HoloXYPad::mouseDrag (const juce::MouseEvent& e)
{
    if (dragging)
        applyPosition (e.position);
}

void HoloXYPad::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
    xGesture.end();
    yGesture.end();
}

void HoloXYPad::paint (juce::Graphics& g)
{
    const auto fieldW = (float) juce::jmax (getWidth() - captionStrip, 0);
    const auto fieldH = (float) juce::jmax (getHeight() - captionStrip, 0);
    const auto a = greyWhenBypassed (accent);
    const auto vx = xParameter != nullptr ? xParameter->getValue() : 0.5f;
    const auto vy = yParameter != nullptr ? yParameter->getValue() : 0.5f;
    // The 16 here and in the painters below must equal captionStrip, which valuesAt() subtracts,
    // or the dot no longer lands under the pointer.
    const auto px = 16.0f + vx * fieldW, py = fieldH - vy * fieldH;
    const auto p = std::sin (2.0f * animationTime) * 0.5f + 0.5f;

    paintField (g, a, fieldW, fieldH);

    g.setColour (a.withAlpha ((juce::uint8) 38));
    if (fieldH > 0.0f)
        g.fillRect ((int) px, 0, 1, (int) fieldH);
    if (fieldW > 0.0f)
        g.fillRect (16, (int) py, (int) fieldW, 1);

    const auto dot = [&] (float radius, juce::Colour colour)
    {
        g.setColour (colour);
        g.fillEllipse (px - radius, py - radius, radius * 2.0f, radius * 2.0f);
    };
    // The discs go from largest to smallest, each over the one before, to build a glow around a
    // bright core. The jmin calls keep rounding from pushing an alpha above 1, the most withAlpha
    // accepts.
    dot (16.0f + 4.0f * p, a.withAlpha (0.06f + 0.06f * p));
    dot (10.0f, a.withAlpha (0.1f + 0.06f * p));
    dot (6.0f, a.withAlpha (juce::jmin (1.0f, 0.85f + 0.15f * p)));
    dot (2.5f, Theme::white.withAlpha (juce::jmin (1.0f, 0.8f + 0.2f * p)));

    paintCaptions (g, fieldW, fieldH, vx, vy);
}

void HoloXYPad::paintField (juce::Graphics& g, juce::Colour a, float fieldW, float fieldH) const
{
    const juce::Rectangle<float> field (16.0f, 0.0f, fieldW, fieldH);

    g.setColour (Theme::black.withAlpha ((juce::uint8) 51));
    g.fillRoundedRectangle (17.5f, 2.0f, fieldW, fieldH, 6.0f);
    g.setGradientFill ({ juce::Colour (0xff100e0a), 16.0f, 0.0f, juce::Colour (0xff080604), 16.0f, fieldH, false });
    g.fillRoundedRectangle (field, 6.0f);

    g.setColour (Theme::white.withAlpha ((juce::uint8) 10));
    g.drawLine (22.0f, 0.5f, fieldW + 10.0f, 0.5f, 0.5f);
    g.drawLine (16.5f, 6.0f, 16.5f, fieldH - 6.0f, 0.5f);
    g.setColour (Theme::black.withAlpha ((juce::uint8) 20));
    g.drawLine (22.0f, fieldH - 0.5f, fieldW + 10.0f, fieldH - 0.5f, 0.5f);

    // A radial shade, clear in the centre and darker outwards. The minimum of 0.001 keeps its two
    // points apart when the field has no width.
    g.setGradientFill ({ Theme::black.withAlpha (0.0f), 16.0f + fieldW / 2.0f, fieldH / 2.0f,
                         Theme::black.withAlpha ((juce::uint8) 15), 16.0f + fieldW / 2.0f + juce::jmax (0.55f * fieldW, 0.001f),
                         fieldH / 2.0f, true });
    g.fillRoundedRectangle (field, 6.0f);

    g.setColour (a.withAlpha ((juce::uint8) 71));
    g.drawRoundedRectangle (16.5f, 0.5f, juce::jmax (fieldW - 1.0f, 0.0f), juce::jmax (fieldH - 1.0f, 0.0f), 6.0f, 0.8f);
    g.setColour (a.withAlpha ((juce::uint8) 10));
    g.drawRoundedRectangle (15.0f, -1.0f, juce::jmax (fieldW + 2.0f, 0.0f), juce::jmax (fieldH + 2.0f, 0.0f), 7.0f, 1.5f);

    // Draws one horizontal and one vertical line at i quarters of the field, 2 pixels short of
    // each border; the size checks keep the lengths positive.
    const auto gridLine = [&] (float i)
    {
        if (fieldW > 4.0f)
            g.fillRect (18, (int) (i * fieldH / 4.0f), (int) fieldW - 4, 1);
        if (fieldH > 4.0f)
            g.fillRect ((int) (16.0f + i * fieldW / 4.0f), 2, 1, (int) fieldH - 4);
    };
    g.setColour (a.withAlpha ((juce::uint8) 31));
    for (const auto i : { 1.0f, 2.0f, 3.0f })
        gridLine (i);
    g.setColour (a.withAlpha ((juce::uint8) 46));
    // The middle lines are drawn a second time over the first pass, which marks the centre: alphas
    // 31 and 46 add up to about 28%.
    gridLine (2.0f);
}

void HoloXYPad::paintCaptions (juce::Graphics& g, float fieldW, float fieldH, float vx, float vy) const
{
    g.setFont (getThemeFontPlain (10.0f, false));
    g.setColour (Theme::white.withAlpha ((juce::uint8) 191));
    g.drawText (xLabel, 16, (int) (fieldH + 2.0f), (int) (fieldW / 2.0f), 14, juce::Justification::centredLeft, false);
    // The percentage is cut off, not rounded, so 0.999 reads 99%.
    g.drawText (juce::String ((int) (vx * 100.0f)) + "%", (int) (16.0f + fieldW / 2.0f), (int) (fieldH + 2.0f),
                (int) (fieldW / 2.0f), 14, juce::Justification::centredRight, false);

    const juce::Graphics::ScopedSaveState save (g);
    // A quarter turn anticlockwise makes the text read upwards, so the left box becomes the lower
    // half. With fieldH = 100, the label's box at x -37..13 lands on y 50..100 and the value's on
    // y 0..50. The saved state removes the rotation on return.
    g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, 13.0f, fieldH / 2.0f));
    g.drawText (yLabel, (int) (13.0f - fieldH / 2.0f), (int) (fieldH / 2.0f - 7.0f), (int) (fieldH / 2.0f), 14,
                juce::Justification::centredLeft, false);
    g.drawText (juce::String ((int) (vy * 100.0f)) + "%", 13, (int) (fieldH / 2.0f - 7.0f), (int) (fieldH / 2.0f), 14,
                juce::Justification::centredRight, false);
}
