#pragma once

#include "ui/render/detail/SoftwareClip.h"

// A plain colour laid through the renderer's own edge tables onto an RGB or ARGB image, with the very
// bytes its solid-colour filler gives: long runs several pixels at a time, where the filler goes a
// pixel at a time. Each call returns false, having drawn nothing, where it cannot: another image
// format, a fill that is not a colour, a region that is not an edge table.
namespace solid_runs
{
// As region->fillAllWithColour (state, colour, false).
bool fill (software_clip::State& state, software_clip::Regions::Base& region, juce::PixelARGB colour);
// As g.fillPath (path, transform) with the colour set, through the edge table the renderer makes.
bool fillPath (juce::Graphics& g, const juce::Path& path, const juce::AffineTransform& transform);
} // namespace solid_runs
