#pragma once

#include <juce_graphics/juce_graphics.h>

// The libraries' favourite star centred on (centreX, centreY): filled for a favourite, a faint outline
// otherwise. Returns its click box, 16 x 16 around the centre whatever the state.
juce::Rectangle<int> drawFavouriteStar (juce::Graphics&, int centreX, int centreY, juce::Colour, bool filled);
