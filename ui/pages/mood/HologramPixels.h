#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The trail's glitches, worked on premultiplied ARGB bytes row by row (by the images' line stride).
namespace hologram_pixels
{
// A band or two of rows laid back over themselves a few pixels sideways, at times chosen by t.
// rowBuffer holds a row's pixels (kept by the caller, so no frame allocates).
void tear (juce::Image::BitmapData&, float t, std::vector<juce::PixelARGB>& rowBuffer);
// 170 small squares darkened byte by byte.
void dropouts (juce::Image::BitmapData&, float t);
// target = source with each group of six rows moved a pixel left, right or not at all.
void wobbleRows (const juce::Image::BitmapData& source, juce::Image::BitmapData& target, int key);
// Adds under the floor row a squashed, fading mirror of what stands above it, saturating; nothing
// when the floor row is at or below the image's bottom.
void addReflection (const juce::Image::BitmapData& source, juce::Image::BitmapData& target, float floorY);
} // namespace hologram_pixels
