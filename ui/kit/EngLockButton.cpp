/*
 * A click flips the lock and reports it through onToggle, and painting then draws a padlock in one
 * of two looks. The locked look pulses with animationTime, which is only read here, so whoever
 * advances it must also ask for the repaints.
 */
#include "ui/kit/EngLockButton.h"

#include "ui/kit/Theme.h"

#include <cmath>

void EngLockButton::mouseDown (const juce::MouseEvent&)
{
    // Flipped before the callback, so a listener that reads locked sees the value it is passed.
    locked = ! locked;
    if (onToggle)
        onToggle (locked);
    repaint();
}

void EngLockButton::paint (juce::Graphics& g)
{
    const auto c = (float) juce::jmax (getWidth() - 2, 0), d = (float) juce::jmax (getHeight() - 2, 0);
    const auto hover = isHovered();
    const auto p = locked ? std::sin (3.0f * animationTime) * 0.5f + 0.5f : 0.0f;

    g.setColour (Theme::panelNavy.withAlpha ((juce::uint8) 153));
    g.fillRoundedRectangle (1.0f, 1.0f, c, d, 2.0f);

    const auto line = locked ? Theme::white : Theme::steelBlue;
    g.setColour (line.withAlpha (locked ? 0.5f + 0.2f * p : hover ? 0.3f : 0.15f));
    g.drawRoundedRectangle (1.0f, 1.0f, c, d, 2.0f, 0.8f);

    // The icon starts 4 left of and 3.2 above the panel's centre: a 22 by 22 button has c = d =
    // 20, so x0 is 7 and y0 is 7.8.
    const auto x0 = c / 2.0f + 1.0f - 4.0f, y0 = d / 2.0f + 1.0f - 3.2f;
    auto strength = hover ? 0.6f : 0.35f;
    if (locked)
    {
        g.setColour (Theme::white.withAlpha (0.08f + 0.06f * p));
        g.fillEllipse (x0 - 3.0f, y0 - 2.0f, 14.0f, 14.0f);
        strength = 1.0f;
    }

    g.setColour (line.withAlpha (0.8f * strength));
    g.fillRoundedRectangle (x0, y0 + 3.0f, 8.0f, 5.5f, 1.2f);
    g.setColour (line.withAlpha (strength));
    g.drawRoundedRectangle (x0 + 1.5f, y0, 5.0f, 5.0f, 1.5f, 1.0f);

    if (locked)
    {
        g.setColour (Theme::panelNavy.withAlpha ((juce::uint8) 204));
        g.fillEllipse (x0 + 2.8f, y0 + 5.0f, 2.4f, 2.4f);
    }
}
