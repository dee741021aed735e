/*
 * Mouse input becomes a normalised value from 0 to 1 that goes to the parameter through gesture,
 * and paint reads it back from there, so the control keeps no copy of the current value. A drag
 * spans mouseDown to mouseUp and works from the value and height stored at the press. The wheel
 * and the double-click are single writes that need no stored state.
 */
#include "ui/kit/HoloArcSlider.h"

#include "ui/kit/BypassGrey.h"
#include "ui/kit/ThemeFonts.h"

#include <cmath>

namespace
{
// Screen y points down, so angles grow clockwise: the arc starts at the lower left, passes the top
// and ends at 2.25 pi, the lower right, leaving its gap at the bottom.
constexpr float startAngle = 0.75f * juce::MathConstants<float>::pi;
constexpr float sweepAngle = 1.5f * juce::MathConstants<float>::pi;

juce::Path arcPolyline (float cx, float cy, float r, float sweep, int segments)
{
    juce::Path p;
    for (int i = 0; i <= segments; ++i)
    {
        const auto a = startAngle + (float) i / (float) segments * sweep;
        const juce::Point<float> point (cx + r * std::cos (a), cy + r * std::sin (a));
        if (i == 0)
            p.startNewSubPath (point);
        else
            p.lineTo (point);
    }
    return p;
}
} // namespace

juce::String HoloArcSlider::getValueText() const
{
    if (parameter == nullptr)
        return {};

    const auto v = juce::jlimit (0.0f, 1.0f, parameter->getValue());
    const auto& range = parameter->getNormalisableRange();
    // Snapped so that the text shows a value the range allows. The casts below drop the fraction,
    // so 12.7 ms reads "12 ms".
    const auto real = range.snapToLegalValue (range.convertFrom0to1 (v));
    if (unit == "ms")
        return juce::String ((int) real) + " ms";
    if (unit == "dB")
        return juce::String ((int) real) + " dB";
    // Any other unit shows the position within the range, not the real value.
    return juce::String ((int) (v * 100.0f)) + "%";
}

void HoloArcSlider::mouseDown (const juce::MouseEvent& e)
{
    if (parameter == nullptr)
        return;
    dragging = true;
    dragStartY = e.y;
    // Kept for the whole drag, so each move is measured from the press and snapping or rounding in
    // the parameter does not add up.
    dragStartValue = parameter->getValue();
}

void HoloArcSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (parameter == nullptr || ! dragging)
        return;
    const auto perPixel = e.mods.isShiftDown() ? fineDragPerPixel : dragPerPixel;
    // Moving up lowers e.y and raises the value: 50 px up from 0.5 gives 0.7, or 0.55 with Shift.
    gesture.write (*parameter, juce::jlimit (0.0f, 1.0f, dragStartValue + (float) (dragStartY - e.y) * perPixel));
    repaint();
}

void HoloArcSlider::mouseUp (const juce::MouseEvent&)
{
    // Also when the owner dropped the parameter mid-drag: the host must see the gesture end.
    dragging = false;
    gesture.end();
}

void HoloArcSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    if (parameter == nullptr)
        return;
    gesture.writeOnce (*parameter, parameter->getDefaultValue());
    repaint();
}

void HoloArcSlider::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (parameter == nullptr)
        return;
    gesture.writeOnce (*parameter, juce::jlimit (0.0f, 1.0f, parameter->getValue() + wheelStep * wheel.deltaY));
    repaint();
}

void HoloArcSlider::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto r = 0.38f * juce::jmin (w, h);
    const auto cx = w / 2.0f, cy = h / 2.0f - 4.0f;
    const auto v = parameter != nullptr ? parameter->getValue() : 0.0f;
    const auto a = greyWhenBypassed (accent);

    g.setColour (a.withAlpha ((juce::uint8) 20));
    g.strokePath (arcPolyline (cx, cy, r, sweepAngle, 60),
                  juce::PathStrokeType (5.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));

    // Near zero the lit arc is left out, since its rounded caps would show even with almost no
    // length.
    if (v > 0.002f)
    {
        // Segments grow with the value so that they stay about equally long, with at least 4 for a
        // short arc: 0.5 gives 30, while 0.05 is raised to 4.
        auto n = (int) (v * 60.0f);
        if (n < 5)
            n = 4;
        const auto p = std::sin (2.0f * animationTime) * 0.5f + 0.5f;
        g.setColour (a.withAlpha (0.8f + 0.2f * p));
        g.strokePath (arcPolyline (cx, cy, r, v * sweepAngle, n),
                      juce::PathStrokeType (5.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // The same mapping as the lit arc, so the thumb sits on its end: 0.5 gives 1.5 pi, the top.
    const auto thumbAngle = startAngle + v * sweepAngle;
    g.setColour (Theme::white);
    g.fillEllipse (cx + r * std::cos (thumbAngle) - 3.0f, cy + r * std::sin (thumbAngle) - 3.0f, 6.0f, 6.0f);

    // The text scales with the width between fixed limits: 60 px gives 10.8, and 100 px is held at
    // 13.
    const auto textSize = juce::jlimit (9.5f, 13.0f, 0.18f * w);
    g.setFont (getThemeFontPlain (textSize, true));
    g.setColour (Theme::white.withAlpha ((juce::uint8) 230));
    g.drawText (getValueText(), 2, (int) (cy - textSize / 2.0f), (int) w - 4, (int) (textSize + 2.0f),
                juce::Justification::centred, false);

    g.setFont (getThemeFontPlain (juce::jlimit (7.0f, 9.0f, 0.13f * w), true));
    g.setColour (a.withAlpha ((juce::uint8) 153));
    g.drawText (caption, 0, (int) h - 14, (int) w, 14, juce::Justification::centred, false);
}
