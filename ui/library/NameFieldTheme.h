#pragma once

#include "ui/kit/Theme.h"

// The colours a library's name field takes for its background and both outlines: one shared
// colour, so the field sits flat in the name card, which draws the frame around it.
struct NameFieldThemeColours
{
    juce::Colour background, outline, focusedOutline;
};

inline NameFieldThemeColours nameFieldThemeColours()
{
    return { Theme::panelNavy, Theme::panelNavy, Theme::panelNavy };
}
