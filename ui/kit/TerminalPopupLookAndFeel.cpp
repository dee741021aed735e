/*
 * Draws popup menus as dark panels with faint lines, and keeps them moving. Painting a background
 * starts a timer when animated is set; its ticks repaint the small visible desktop windows and
 * their direct children until none is left, when it stops itself. The highlighted row's sheen
 * takes its place from the clock at each paint, so no animation state is stored and the timer only
 * has to ask for repaints.
 */
#include "ui/kit/TerminalPopupLookAndFeel.h"

#include "ui/kit/EditorClock.h"

#include <array>
#include <cmath>

namespace
{
const juce::Colour blue { 0xff4488ff };
const juce::Colour cyan { 0xff00d4ff };
const juce::Colour pale { 0xffb8f0ff };

// Popup menus are the only desktop windows this small.
bool looksLikeMenu (const juce::Component& window)
{
    return window.isVisible() && window.getWidth() < 300 && window.getHeight() < 300;
}

void drawCornerBrackets (juce::Graphics& g, float w, float h)
{
    // b is a quarter of the shorter side, and e and f lie one pixel in from the right and bottom
    // edges: 200 by 120 gives b 30, e 199 and f 119.
    const auto b = juce::jmin (w, h) / 4.0f, e = w - 1.0f, f = h - 1.0f;

    g.setColour (juce::Colour (0xb24488ff));
    // The first entry names its type so that the loop can deduce the list's element type.
    for (auto [x1, y1, x2, y2] : { std::array<float, 4> { 1, 1, b + 1, 1 }, { 1, 1, 1, b + 1 }, { e, 1, e - b, 1 },
                                   { e, 1, e, b + 1 }, { 1, f, b + 1, f }, { 1, f, 1, f - b }, { e, f, e - b, f },
                                   { e, f, e, f - b } })
        g.drawLine (x1, y1, x2, y2, 1.2f);

    g.setColour (juce::Colour (0x1f4488ff));
    for (auto [x1, y1, x2, y2] : { std::array<float, 4> { 0, 0, b + 3, 0 }, { 0, 0, 0, b + 3 }, { w, 0, w - 3 - b, 0 },
                                   { w, 0, w, b + 3 }, { 0, h, b + 3, h }, { 0, h, 0, h - 3 - b }, { w, h, w - 3 - b, h },
                                   { w, h, w, h - 3 - b } })
        g.drawLine (x1, y1, x2, y2, 3.0f);

    g.setColour (juce::Colour (0x1fb8f0ff));
    g.drawLine (b + 1.0f, 1.0f, w - 1.0f - b, 1.0f, 0.5f);
}
} // namespace

void TerminalPopupLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    // Ticks lead back here through their repaints; starting a running timer again would restart
    // its countdown each time.
    if (animated && ! isTimerRunning())
        startTimer (16);

    const auto w = (float) width, h = (float) height;

    g.setColour (juce::Colour (0x99000000));
    g.fillRoundedRectangle (2.0f, 3.0f, w, h, 3.0f);
    g.setColour (juce::Colour (0xd9020812));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 3.0f);
    g.setColour (juce::Colour (0x66040e1a));
    g.fillRoundedRectangle (1.0f, 1.0f, w - 2.0f, h - 2.0f, 3.0f);
    g.setColour (juce::Colour (0x40081628));
    g.fillRoundedRectangle (1.0f, 1.0f, w - 2.0f, h * 0.15f, 3.0f);

    g.setColour (juce::Colour (0x044488ff));
    // Placed by fractions of the width, so the spacing follows the menu: at 200 wide the lines
    // start at 29.5, 75.5, 121.5 and 167.5.
    for (int i = 0; i < 4; ++i)
        g.fillRect ((0.15f + 0.23f * (float) i) * w - 0.5f, 2.0f, 1.5f, h - 4.0f);

    g.setColour (juce::Colour (0x0a000000));
    for (int y = 0; y < height; y += 2)
        g.fillRect (0, y, width, 1);

    if (animated)
    {
        drawCornerBrackets (g, w, h);
    }
    else
    {
        g.setColour (juce::Colour (0x594488ff));
        g.drawRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 3.0f, 0.8f);
        g.setColour (juce::Colour (0x1400d4ff));
        g.drawLine (4.0f, 1.0f, w - 4.0f, 1.0f, 0.5f);
    }
}

void TerminalPopupLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                                  bool isActive, bool isHighlighted, bool isTicked, bool,
                                                  const juce::String& text, const juce::String&, const juce::Drawable*,
                                                  const juce::Colour*)
{
    const auto r = area.toFloat();
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();

    if (isSeparator)
    {
        // The cast picks the 8-bit withAlpha; a plain int would be ambiguous between that and the
        // float one.
        g.setColour (blue.withAlpha ((juce::uint8) 0x1a));
        g.fillRect (x + 6.0f, y + h * 0.5f, w - 12.0f, 0.5f);
        return;
    }

    g.setColour (blue.withAlpha ((juce::uint8) 0x14));
    g.fillRect (x + 4.0f, y + h - 0.5f, w - 8.0f, 0.5f);

    if (isHighlighted && isActive)
    {
        g.setGradientFill (juce::ColourGradient::horizontal (cyan.withAlpha ((juce::uint8) 0x2e), x,
                                                             juce::Colours::transparentBlack, x + w));
        g.fillRect (r);
        g.setColour (juce::Colour (0xcc00d4ff));
        g.fillRect (x + 1.0f, y + 2.0f, 2.0f, h - 4.0f);

        // One sweep of the sheen every 1.2 s.
        const auto t = std::fmod (juce::Time::getMillisecondCounterHiRes() * 0.001, 1.2);
        // c is the band's centre and k its half width. On a row 200 wide, 0.3 s into the sweep, c
        // is 50 past the left edge and k is 50, so the band covers the first 100 pixels.
        const auto c = x + (float) (t / 1.2) * w, k = w / 4.0f;
        juce::ColourGradient sheen (juce::Colours::transparentBlack, c - k, y, juce::Colours::transparentBlack, c + k, y,
                                    false);
        sheen.addColour (0.3, cyan.withAlpha ((juce::uint8) 0x0f));
        sheen.addColour (0.5, pale.withAlpha ((juce::uint8) 0x24));
        sheen.addColour (0.7, cyan.withAlpha ((juce::uint8) 0x0f));
        // Past its ends a gradient keeps its end colours, here transparent, so filling the whole
        // row tints only the band.
        g.setGradientFill (sheen);
        g.fillRect (r);
    }

    if (isTicked && ! isHighlighted)
    {
        g.setColour (juce::Colour (0xb200d4ff));
        // The dot and its halo share a centre 7 pixels in and end by 11, short of the text at 14.
        g.fillEllipse (x + 5.0f, y + h * 0.5f - 2.0f, 4.0f, 4.0f);
        g.setColour (juce::Colour (0x264488ff));
        g.fillEllipse (x + 3.0f, y + h * 0.5f - 4.0f, 8.0f, 8.0f);
    }

    g.setFont (getThemeFont (12.5f / 1.3f, true));
    g.setColour (isHighlighted ? pale
                               : (isTicked ? cyan.withAlpha ((juce::uint8) 0xf2) : blue.withAlpha (isActive ? 0.78f : 0.34f)));
    // Rows without a tick are indented too, so the captions line up.
    g.drawText (text, r.withTrimmedLeft (14.0f), juce::Justification::centredLeft, true);
}

void TerminalPopupLookAndFeel::timerCallback()
{
    // Returns without stopping the timer, so repaints resume by themselves once the clock is no
    // longer frozen.
    if (ownerComponent != nullptr && isEditorClockFrozen (ownerComponent))
        return;

    auto& desktop = juce::Desktop::getInstance();
    bool anyMenu = false;

    for (int i = desktop.getNumComponents(); --i >= 0;)
    {
        if (auto* window = desktop.getComponent (i); window != nullptr && looksLikeMenu (*window))
        {
            anyMenu = true;
            window->repaint();

            for (auto* child : window->getChildren())
                child->repaint();
        }
    }

    // The next background painted starts it again.
    if (! anyMenu)
        stopTimer();
}
