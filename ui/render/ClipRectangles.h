#pragma once

#include <juce_graphics/juce_graphics.h>

// The rectangles a Graphics' clip is made of, in its own coordinates, where it is the software
// renderer drawing at a whole-pixel offset with a clip of whole rectangles (a window repainting the
// areas that changed); otherwise the clip's bounds, which hold all of it.
juce::RectangleList<int> clipRectangles (juce::Graphics&);
