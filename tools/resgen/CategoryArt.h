#pragma once

#include <juce_graphics/juce_graphics.h>

namespace resgen
{
// The preset browser's category names, in the order of its artwork files.
const juce::StringArray& categoryArtNames();

// 1200 x 678 RGB picture for one category; invalid for an unknown name.
juce::Image drawCategoryArt (const juce::String& category);
} // namespace resgen
