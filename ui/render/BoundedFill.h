#pragma once

#include <juce_graphics/juce_graphics.h>

// The software renderer makes a path's edge table over every row of the clip, however few the path
// crosses, and sizes its rows by the path's length: a jittered stroke or a grain in a tall clip costs
// its table many times over. Filled under the clip cut to the path's own bounds, it gives the same
// pixels for a fraction of the work: so on the software renderer at a whole-pixel offset, and as the
// Graphics call everywhere else.
namespace bounded_fill
{
// As g.fillPath (path, transform).
void fillPath (juce::Graphics& g, const juce::Path& path, const juce::AffineTransform& transform = {});
// As g.strokePath (path, type).
void strokePath (juce::Graphics& g, const juce::Path& path, const juce::PathStrokeType& type);
} // namespace bounded_fill
