#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// Where an ARGB picture covers what lies beneath it whole, and where it leaves it as it is: drawing it
// there can be a copy, or nothing at all, with the very same pixels as a blend.

// The part of a picture made at `scale` device pixels per unit and placed at `visible` (whole units) whose
// every pixel is opaque, in whole units; empty when there is none. Partly covered rows and columns may
// border it. Only at whole scales: at others the page may sit between device pixels, and the picture is
// then resampled, its opaque pixels mixed with their neighbours.
juce::Rectangle<int> opaquePictureArea (const juce::Image& picture, juce::Rectangle<int> visible, float scale);

// The parts of a picture that hold any pixel that is not clear, as runs of 16-pixel tiles along each row
// of tiles, in its own pixels.
std::vector<juce::Rectangle<int>> visiblePieces (const juce::Image& picture);

// The smallest part of `area` of an ARGB picture that holds every pixel that is not clear; empty when
// all of it is clear.
juce::Rectangle<int> visibleBounds (const juce::Image& picture, juce::Rectangle<int> area);
