#pragma once

#include <juce_graphics/juce_graphics.h>

// Whether two images of the same size hold the very same pixels.
inline bool sameImagePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
