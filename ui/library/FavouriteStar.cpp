/*
 * Draws a small five-pointed star and returns a fixed box around it for hit testing.
 */
#include "ui/library/FavouriteStar.h"

namespace
{
juce::Colour withAlphaTimes (juce::Colour colour, float factor)
{
    // Scales the colour's own alpha, so a faded colour stays faded: 128 times 0.3 gives 38. The
    // cast picks the 0..255 overload, not the 0..1 float one.
    return colour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt ((float) colour.getAlpha() * factor)));
}
} // namespace

juce::Rectangle<int> drawFavouriteStar (juce::Graphics& g, int centreX, int centreY, juce::Colour colour, bool filled)
{
    juce::Path star;
    star.addStar ({ (float) centreX, (float) centreY }, 5, 3.1f, 6.4f, 0.0f);

    if (filled)
    {
        g.setColour (withAlphaTimes (colour, 0.95f));
        g.fillPath (star);
    }
    else
    {
        g.setColour (withAlphaTimes (colour, 0.3f));
        g.strokePath (star, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    return { centreX - 8, centreY - 8, 16, 16 };
}
