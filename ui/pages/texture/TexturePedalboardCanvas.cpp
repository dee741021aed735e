/*
 * Paints the board's backdrop, the patch cables and the two jacks, without taking part in mouse
 * handling. The owner supplies the jack positions and the cable end points, and paint() joins them
 * by index, output i to input i + 1. levelTarget feeds a smoothed level that thickens and
 * brightens the cables, while the timer's animPhase adds a slow pulse to cables and jacks.
 */
#include "ui/pages/texture/TexturePedalboardCanvas.h"

#include "ui/kit/EditorClock.h"
#include "ui/kit/Theme.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/kit/VisibilityTimerHooks.h"

#include <cmath>

TexturePedalboardCanvas::TexturePedalboardCanvas()
{
    setOpaque (false);
    // Clicks pass through to whatever lies behind, for this component and its children alike.
    setInterceptsMouseClicks (false, false);
}

void TexturePedalboardCanvas::setJackPositions (juce::Point<int> in, juce::Point<int> out)
{
    // A negative x marks a jack as absent: paint() then leaves out both the jack and its cable.
    inJack = in;
    outJack = out;
    repaint();
}

void TexturePedalboardCanvas::setCablePoints (std::vector<juce::Point<int>> inputs, std::vector<juce::Point<int>> outputs)
{
    // Both lists are replaced together. They must follow the same pedal order, since paint() pairs
    // them by index.
    inputPoints = std::move (inputs);
    outputPoints = std::move (outputs);
    // A hidden canvas runs no timer.
    if (isShowing() && ! isTimerRunning())
        startTimer (VisibilityTimer::intervalMs);
    repaint();
}

void TexturePedalboardCanvas::visibilityChanged()
{
    VisibilityTimer::followVisibleFlag (*this, *this);
}

void TexturePedalboardCanvas::parentHierarchyChanged()
{
    VisibilityTimer::followShowing (*this, *this);
}

void TexturePedalboardCanvas::timerCallback()
{
    // While this check fails the phase stands still and no repaint is requested, which also stalls
    // the fading level.
    if (! isEditorWindowFocused (this))
        return;
    animPhase += 0.018f;
    if (animPhase > 100.0f)
        animPhase = 0.0f;
    repaint();
}

void TexturePedalboardCanvas::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const auto accent = Theme::textureAccent;
    const auto a = [accent] (float alpha) { return accent.withAlpha (juce::jlimit (0.0f, 1.0f, alpha)); };
    const float p = 0.5f + 0.5f * std::sin (1.4f * animPhase);

    if (w > 50 && h > 50)
    {
        const juce::Point<float> c ((float) w / 2.0f, (float) h / 2.0f);
        juce::ColourGradient glow (juce::Colour (0x8c1a1325), c, juce::Colours::transparentBlack,
                                   c + juce::Point<float> (0.0f, (float) juce::jmax (w, h) * 0.7f), true);
        glow.addColour (0.6, juce::Colour (0x400a0810));
        g.setGradientFill (glow);
        g.fillRect (getLocalBounds());
    }

    // A rise shows at once, a fall fades.
    levelShown = levelTarget > levelShown ? levelTarget : levelShown + (levelTarget - levelShown) * 0.08f;
    const float e = std::sqrt (juce::jlimit (0.0f, 1.0f, levelShown));

    // The wide pass carries the level and pulse, the 1.4 px pass on top keeps a visible core. At
    // full level and pulse the sum is 1.0, so it is capped at 0.95.
    const auto stroke = [&] (const juce::Path& path, float outerWidth, float innerAlpha) {
        g.setColour (a (juce::jmin (0.95f, 0.1f + 0.05f * p + 0.85f * e)));
        g.strokePath (path, juce::PathStrokeType (outerWidth));
        g.setColour (a (innerAlpha));
        g.strokePath (path, juce::PathStrokeType (1.4f));
    };
    const auto drawCable = [&] (juce::Point<int> from, juce::Point<int> to, float sag) {
        juce::Path path;
        const auto f = from.toFloat(), t = to.toFloat();
        path.startNewSubPath (f);
        // The control point sits sag pixels below the midpoint and the curve reaches half of that,
        // so 14 gives a 7 px dip between level ends.
        path.quadraticTo ((f.x + t.x) / 2.0f, (f.y + t.y) / 2.0f + sag, t.x, t.y);
        stroke (path, 2.5f * e + 2.5f, 0.45f + 0.5f * e);
    };

    const auto& in = inputPoints;
    const auto& out = outputPoints;
    // Cables 0 to 1, 1 to 2 and 2 to 3. The size tests keep every index in range when fewer points
    // are supplied.
    if (in.size() >= 4 && out.size() >= 4)
        for (size_t i = 0; i < 3; ++i)
            drawCable (out[i], in[i + 1], 14.0f);
    // Drawn when both lists hold seven points; with five or six, links 4 to 5 and 5 to 6 are left
    // out.
    if (in.size() >= 7 && out.size() >= 7)
        for (size_t i = 4; i < 6; ++i)
            drawCable (out[i], in[i + 1], 14.0f);
    // The link from 3 to 4 has its own S-shaped curve: it leaves to the right and downwards, and
    // comes into the target from above left.
    if (in.size() >= 5 && out.size() >= 4)
    {
        juce::Path path;
        const auto f = out[3].toFloat(), t = in[4].toFloat();
        path.startNewSubPath (f);
        path.cubicTo (f + juce::Point<float> (60.0f, 30.0f), t + juce::Point<float> (-40.0f, -60.0f), t);
        stroke (path, 2.5f * e + 2.8f, 0.4f + 0.5f * e);
    }
    if (inJack.x >= 0 && ! in.empty())
        drawCable (inJack, in.front(), 8.0f);
    // Uses the last output whatever the list's length, so the chain's end reaches the jack.
    if (outJack.x >= 0 && ! out.empty())
        drawCable (out.back(), outJack, 8.0f);

    const auto drawJack = [&] (juce::Point<int> point, const char* label) {
        if (point.x < 0)
            return;
        const auto c = point.toFloat();
        const auto circle = [c] (float r) { return juce::Rectangle<float> (c.x - r, c.y - r, 2.0f * r, 2.0f * r); };
        g.setColour (a (0.4f));
        g.drawEllipse (circle (17.0f), 1.8f);
        g.setColour (a (0.25f + 0.1f * p));
        g.fillEllipse (circle (14.45f));
        g.setColour (a (0.6f));
        for (int i = 0; i < 6; ++i)
        {
            const float angle = juce::degreesToRadians (60.0f * (float) i);
            const juce::Point<float> dir (std::cos (angle), std::sin (angle));
            g.drawLine ({ c + dir * 16.0f, c + dir * 13.0f }, 0.7f);
        }
        // The black disc goes on after the ring fill and the six ticks, covering the ring's middle
        // so that it reads as a hole; the pin is then drawn on top.
        g.setColour (juce::Colours::black);
        g.fillEllipse (circle (11.0f));
        g.setColour (a (0.7f));
        g.drawEllipse (circle (11.0f), 0.7f);
        g.setColour (a (0.55f));
        g.fillEllipse (circle (4.5f));
        g.setColour (a (0.85f));
        g.setFont (getThemeFontStyled (10.5f, 1));
        g.drawText (label, point.x - 24, point.y - 38, 48, 12, juce::Justification::centred, false);
    };
    drawJack (inJack, "IN");
    drawJack (outJack, "OUT");
}
