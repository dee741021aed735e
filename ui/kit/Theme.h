/*
 * Defines the shared interface colours as inline constants, so each source file that includes them
 * uses the same objects. Values are 0xAARRGGBB and opaque; painters derive translucent or grey
 * versions as copies.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The palette every painter shares. Nothing writes these at run time.
namespace Theme
{
inline const juce::Colour diffusionBackground { 0xff050008 };
inline const juce::Colour moodText { 0xffeaf6ff };
// Equal to moodText but separate, so changing one leaves the other alone.
inline const juce::Colour diffusionText { 0xffeaf6ff };
inline const juce::Colour iceText { 0xffe6f7ff };
inline const juce::Colour steelBlue { 0xff3a7aaa };
inline const juce::Colour panelNavy { 0xff050b18 };
inline const juce::Colour harmonicAccent { 0xff6666ff };
inline const juce::Colour delayAccent { 0xffff6633 };
inline const juce::Colour moodAccent { 0xff4488ff };
inline const juce::Colour gold { 0xffffcc66 };
inline const juce::Colour textureAccent { 0xffff2288 };
inline const juce::Colour cyan { 0xff4fc3ff };
inline const juce::Colour white { 0xffffffff };
inline const juce::Colour black { 0xff000000 };
inline const juce::Colour lightCyan { 0xff7ad7ff };
inline const juce::Colour moodPaleCyan { 0xffaef0ff };
// The array below copies the five accents, so they must stay defined above it, and its order must
// match the engine indices.
inline const juce::Colour diffusionAccent { 0xffcc44ff };

// By engine index: delay, diffusion, texture, harmonic, mood.
inline const std::array<juce::Colour, 5> engineAccents { delayAccent, diffusionAccent, textureAccent,
                                                         harmonicAccent, moodAccent };
} // namespace Theme
