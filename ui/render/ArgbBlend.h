#pragma once

#include <juce_graphics/juce_graphics.h>

// Lays part of a premultiplied ARGB image, its top left at origin (in g's coordinates), over g's
// clip with the pixels drawImageAt gives at full opacity, where g is the software renderer drawing
// into an ARGB image (a layer a card is drawn into) at a whole-pixel offset: fully covered runs are
// blended four pixels at a time, the clip's partly covered edge pixels as the renderer blends them.
// False, having drawn nothing, elsewhere (ShadeOverlay::blendImage does the same over RGB windows).
bool blendOverArgb (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin);

// The same at g's opacity, as drawImageAt gives at that opacity (a frame's layer laid dimmed into a
// host's window, whose pixels are ARGB on Linux).
bool blendOverArgbAtOpacity (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin);

// The same over an RGB image (a window) at g's opacity, as drawImageAt gives at that opacity (a card
// drawn through a layer and laid down faded).
bool blendOverRgb (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin);

// A row of premultiplied ARGB pixels blended over a row of a target's pixels, with the very results of
// PixelARGB::blend or PixelRGB::blend, four pixels at a time.
void blendRow (juce::PixelARGB* dest, const juce::PixelARGB* source, int width) noexcept;
void blendRow (juce::PixelRGB* dest, const juce::PixelARGB* source, int width) noexcept;
// As PixelRGB::blend (src, level) does each pixel, level taken as it is (0 to 256).
void blendRow (juce::PixelRGB* dest, const juce::PixelARGB* source, int width, juce::uint32 level) noexcept;

// A premultiplied ARGB image laid over black, as an RGB image: the very pixels of
// convertedToFormat (juce::Image::RGB), whose blend over black keeps each colour byte as it is.
juce::Image overBlack (const juce::Image& argb);
