#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

// A picture whose only accent-coloured part is drawn at alphas that do not depend on the accent (a glow
// under accent-free shades, say). Drawn once in black and once in white per size and scale, it keeps the
// black picture and how much the white one added at each pixel; a picture in any accent is then one pass
// of adds, within a level or two of drawing it afresh.
class AccentTintMask
{
public:
    struct Key
    {
        int width = 0, height = 0;
        float scale = 0.0f;
        bool operator== (const Key& o) const noexcept { return width == o.width && height == o.height && scale == o.scale; }
        bool operator!= (const Key& o) const noexcept { return ! (*this == o); }
    };

    // Draws the picture into a clear ARGB image of the key's size with the accent given.
    using Drawer = std::function<void (juce::Image&, juce::Colour accent)>;

    // Draws black and white afresh when the key differs from the one kept (or nothing is kept yet).
    void update (Key, const Drawer&);

    // The kept picture in `accent`, written into `reuse` when it is the right size and no one else holds
    // it. Empty before the first update.
    juce::Image tinted (juce::Colour accent, juce::Image reuse) const;

    // The kept picture in `accent` written over `target` (ARGB, or RGB for a picture that is opaque) with its
    // top left at `at`; what falls outside the target is left out.
    void tintInto (juce::Colour accent, juce::Image& target, juce::Point<int> at = {}) const;

    const Key& key() const noexcept { return kept; }
    void reset() { *this = {}; }

private:
    Key kept;
    juce::Image black;
    std::vector<juce::uint8> added;
};
