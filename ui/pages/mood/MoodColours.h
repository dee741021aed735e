#pragma once

#include <juce_graphics/juce_graphics.h>

// The colours the mood page's widgets share beside their accent.
namespace mood_colours
{
inline const juce::Colour pale { 0xffeaf6ff };
inline const juce::Colour violet { 0xff9f7fff };

// Red, green and blue moved towards white: c becomes 255 - (255 - c) x keep, truncated.
inline juce::Colour lightened (juce::Colour c, float keep)
{
    auto channel = [keep] (juce::uint8 v) { return (juce::uint8) (int) (255.0f - (255.0f - (float) v) * keep); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}

// A text box whose corners are truncated to whole pixels.
inline juce::Rectangle<int> truncatedBox (float x, float y, float w, float h)
{
    return juce::Rectangle<int>::leftTopRightBottom ((int) x, (int) y, (int) (x + w), (int) (y + h));
}
} // namespace mood_colours
