/*
 * Hit test and pointer-to-offset arithmetic for a painted scroll track.
 */
#include "ui/library/LibraryScrollBar.h"

#include <cmath>

bool LibraryScrollBar::contains (float px, float py) const noexcept
{
    return maxOffset > 0 && px >= x && px < x + w && py >= y && py < y + h;
}

int LibraryScrollBar::offsetForY (float py) const noexcept
{
    // At least 1, so a thumb as tall as the track never divides by zero.
    const auto travel = std::max (h - thumbHeight, 1.0f);
    const auto t = juce::jlimit (0.0f, 1.0f, (py - y - thumbHeight * 0.5f) / travel);
    // Halves to even.
    return (int) std::nearbyint (t * (float) maxOffset);
}
