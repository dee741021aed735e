#pragma once

#include <juce_graphics/juce_graphics.h>

// The pixel work behind an open page's backdrop, done in plain integer passes instead of through the
// renderer: the enlargement alone cost the renderer six times what these passes do.
namespace page_backdrop
{
// The small picture enlarged to w x h as drawImageTransformed draws it at high resampling quality
// onto a clear ARGB image (the same sample points and weights, so the same pixels), then darkened as
// fillAll does with black at dimAlpha. ARGB in and out.
juce::Image enlargeDimmed (const juce::Image& small, int w, int h, juce::uint8 dimAlpha);
} // namespace page_backdrop
