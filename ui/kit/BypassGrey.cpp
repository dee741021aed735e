/*
 * Swaps colours for greys of equal weighted brightness while one global flag is set.
 */
#include "ui/kit/BypassGrey.h"

#include <cmath>

bool themeBypassGrey = false;

juce::Colour toPerceivedGrey (juce::Colour colour)
{
    const auto r = colour.getFloatRed(), g = colour.getFloatGreen(), b = colour.getFloatBlue();
    // The weights add up to 1, so white stays white.
    const auto l = std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);
    return juce::Colour::fromFloatRGBA (l, l, l, (float) colour.getAlpha() / 255.0f);
}

juce::Colour greyWhenBypassed (juce::Colour colour)
{
    return themeBypassGrey ? toPerceivedGrey (colour) : colour;
}
