#pragma once

#include <juce_graphics/juce_graphics.h>

// One line of text over a faint copy of itself, in the Graphics' current font.
void drawGlowText (juce::Graphics&, const juce::String& text, int x, int y, int width, int height,
                   juce::Justification, juce::Colour colour, float glow);

// The hue of hueSource at the saturation and brightness of another colour, opaque.
juce::Colour withHueOf (juce::Colour hueSource, juce::Colour saturationAndBrightness);

// Turns the image grey in place, with a slight blue cast; single-channel images stay as they are.
void desaturateImage (juce::Image&);
