/*
 * Shows the current scale in a pill and opens a menu of choices when pressed. The chosen id goes
 * through applyMenuResult() to onScalePicked. Nothing here changes currentScale, so the caption
 * and tick move only after the owner writes it.
 */
#include "ui/kit/HoloSizeMenu.h"

#include "ui/kit/ChoiceMenu.h"
#include "ui/kit/WidgetDrawing.h"

#include <cmath>

HoloSizeMenu::HoloSizeMenu()
{
    popupLookAndFeel.accentColour = juce::Colour (0xff5de0a0);
}

juce::PopupMenu HoloSizeMenu::createMenu() const
{
    juce::PopupMenu menu;
    // Ids start at 1 because JUCE reports 0 for a dismissed menu. The 0.02 tolerance is far below
    // the smallest step of 0.1, so at most one row is ticked: 1.01 ticks 100%, 1.05 ticks none.
    for (size_t i = 0; i < choices.size(); ++i)
        menu.addItem ((int) i + 1, choices[i].text, true, std::abs (currentScale - choices[i].scale) < 0.02f);
    return menu;
}

void HoloSizeMenu::applyMenuResult (int result)
{
    if (result >= 1 && result <= (int) choices.size() && onScalePicked)
        onScalePicked (choices[(size_t) result - 1].scale);
}

juce::String HoloSizeMenu::getCaption() const
{
    // Adding a half rounds to the nearest percent instead of cutting off: 1.256 shows 126%.
    return juce::String ((int) (currentScale * 100.0f + 0.5f)) + "%";
}

void HoloSizeMenu::mouseDown (const juce::MouseEvent&)
{
    showChoiceMenu (createMenu(), *this, popupLookAndFeel, [this] (int result) { applyMenuResult (result); });
}

void HoloSizeMenu::paint (juce::Graphics& g)
{
    const auto hover = isHovered();
    PillColours colours { juce::Colour (0xff5de0a0), juce::Colour (0xff7fe8b8) };
    const auto u = drawActionPill (g, getWidth(), getHeight(), colours, enabledAmount, hover, 0.0f);

    const auto d = (float) juce::jmax (getWidth() - 3, 0), c = (float) juce::jmax (getHeight() - 3, 0);
    // Sizes follow the pill's height: 27 pixels give c = 24, an icon centre at (14.7, 13.5) and
    // corners 5.28 away from it.
    const auto kx = 0.55f * c + 1.5f, ky = c / 2.0f + 1.5f, half = 0.22f * c, arm = 0.11f * c;

    // Four corner marks pointing outwards: the "resize" icon.
    juce::Path icon;
    // Each pair of signs picks one corner, and its two arms run from there back towards the
    // centre.
    for (const auto sx : { -1.0f, 1.0f })
        for (const auto sy : { -1.0f, 1.0f })
        {
            const auto x = kx + sx * half, y = ky + sy * half;
            icon.startNewSubPath (x - sx * arm, y);
            icon.lineTo (x, y);
            icon.lineTo (x, y - sy * arm);
        }
    g.setColour (colours.light.withAlpha ((hover ? 1.0f : 0.9f) * u));
    g.strokePath (icon, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    const auto textLeft = kx + half + 6.0f;
    g.setFont (pillCaptionFont (0.42f * c));
    g.setColour (juce::Colours::white.withAlpha ((hover ? 0.98f : 0.85f) * u));
    g.drawText (getCaption(), juce::roundToInt (textLeft), 2, juce::roundToInt (d + 1.5f - textLeft - 4.0f),
                juce::roundToInt (c), juce::Justification::centredLeft, true);
}
