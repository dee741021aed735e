/*
 * Shows the chosen note division as a small button and lets the user pick another from a popup
 * menu. A press builds the menu from items and selectedIndex, and its result comes back through
 * applyMenuResult, which stores the choice, calls onChange and repaints. The active flag gates
 * both sides: when it is false, presses are ignored and the text is a dash placeholder.
 */
#include "ui/kit/NoteDivisionSelector.h"

#include "dsp/common/NoteDivisionTable.h"
#include "ui/kit/BypassGrey.h"
#include "ui/kit/ChoiceMenu.h"
#include "ui/kit/Theme.h"
#include "ui/kit/ThemeDrawing.h"

#include <cmath>

namespace
{
juce::StringArray noteDivisionNames()
{
    juce::StringArray names;
    // Names go in by table order, so an item's index is also its row in the table.
    for (const auto& row : NoteDivisionTable::rows)
        names.add (row.name);
    return names;
}
} // namespace

NoteDivisionSelector::NoteDivisionSelector() : items (noteDivisionNames()) {}

void NoteDivisionSelector::setSelectedIndex (int index)
{
    // Stored unchecked and without calling onChange; getShownText falls back to "1/4" for an index
    // outside the list.
    selectedIndex = index;
    repaint();
}

juce::PopupMenu NoteDivisionSelector::createMenu() const
{
    return makeChoiceMenu (items, selectedIndex);
}

void NoteDivisionSelector::applyMenuResult (int result)
{
    // Menu results count from 1, and JUCE gives 0 for a dismissed menu. Result 3 selects index 2.
    if (result < 1 || result > items.size())
        return;
    selectedIndex = result - 1;
    if (onChange)
        onChange (selectedIndex);
    repaint();
}

juce::String NoteDivisionSelector::getShownText() const
{
    if (! active)
        return "---";
    return juce::isPositiveAndBelow (selectedIndex, items.size()) ? items[selectedIndex] : juce::String ("1/4");
}

void NoteDivisionSelector::mouseDown (const juce::MouseEvent&)
{
    if (! active)
        return;
    showChoiceMenu (createMenu(), *this, popupLookAndFeel, [this] (int result) { applyMenuResult (result); });
}

void NoteDivisionSelector::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // A slow pulse between 0 and 1 that moves the text's alpha between 0.85 and 1; it is held at 0
    // while the theme is greyed.
    const auto f = themeBypassGrey ? 0.0f : std::sin (2.0f * animationTime) * 0.5f + 0.5f;
    const auto a = greyWhenBypassed (accent);

    g.setColour (Theme::black.withAlpha ((juce::uint8) 26));
    g.fillRoundedRectangle (1.0f, 1.5f, w, h, 3.0f);

    const auto base = active ? greyWhenBypassed (juce::Colour (0xff071420)).interpolatedWith (a, 0.03f)
                             : greyWhenBypassed (juce::Colour (0xff0a1f3c));
    // Moves a channel about 3 percent of the way to white, so the gradient starts slightly lighter
    // at the top: 20 becomes 27, and 255 stays 255.
    const auto lift = [] (juce::uint8 c) { return (juce::uint8) juce::roundToInt (255.0f - (255.0f - (float) c) * 0.9708738f); };
    const auto top = juce::Colour (lift (base.getRed()), lift (base.getGreen()), lift (base.getBlue()), base.getAlpha());
    g.setGradientFill ({ top, 0.0f, 0.0f, base, 0.0f, h, false });
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 3.0f);

    g.setColour (Theme::white.withAlpha ((juce::uint8) 8));
    g.drawLine (3.0f, 0.5f, w - 3.0f, 0.5f, 0.5f);
    g.setColour (a.withAlpha (active ? 0.22f : 0.1f));
    g.drawRoundedRectangle (0.0f, 0.0f, w, h, 3.0f, 0.8f);

    if (active)
    {
        g.setFont (getThemeFontPlain (12.0f, true));
        // The text is inset 6 pixels on each side; the clamp stops the width going negative on a
        // component narrower than 12.
        drawGlowText (g, getShownText(), 6, 0, juce::jmax (getWidth() - 12, 0), getHeight(), juce::Justification::centredLeft,
                      a.withAlpha (0.85f + 0.15f * f), themeBypassGrey ? 0.1f : 0.4f);
        juce::Path arrow;
        // Points down: 6 pixels wide and 5 high, with its right corner 11 pixels from the right
        // edge.
        arrow.addTriangle (w - 17.0f, h / 2.0f - 2.0f, w - 11.0f, h / 2.0f - 2.0f, w - 14.0f, h / 2.0f + 3.0f);
        g.setColour (a.withAlpha ((juce::uint8) 153));
        g.fillPath (arrow);
    }
    else
    {
        g.setFont (getThemeFontPlain (10.0f, false));
        drawGlowText (g, getShownText(), 0, 0, getWidth(), getHeight(), juce::Justification::centred,
                      greyWhenBypassed (Theme::steelBlue).withAlpha ((juce::uint8) 102), 0.15f);
    }
}
