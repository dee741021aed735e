#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <tuple>

// Rescaled copies of images, made once per (image, size). Each entry keeps its source image alive, so
// the pixel block its key names can never be freed and handed to another image while the entry
// exists. Editors keep a ScaledImageCache::Holder: the cache and every image it holds go away with
// the last editor.
class ScaledImageCache
{
public:
    using Holder = juce::SharedResourcePointer<ScaledImageCache>;

    // Beyond this the cache is emptied whole; keeps memory flat while a window is resized continuously.
    static constexpr size_t maxEntries = 25;

    const juce::Image* find (const juce::Image& source, int width, int height) const;
    void insert (const juce::Image& source, const juce::Image& scaled, int width, int height);
    void remove (const juce::Image& source);
    void clear() { entries.clear(); }
    size_t size() const { return entries.size(); }

private:
    using Key = std::tuple<const juce::ImagePixelData*, int, int>;

    struct Entry
    {
        juce::Image source, scaled;
    };

    std::map<Key, Entry> entries;
};

// source resized to (width, height) in high quality, as the cache makes it; safe off the message thread.
// The same pixels as source.rescaled (width, height, highResamplingQuality) for an ARGB source.
juce::Image rescaledImage (const juce::Image& source, int width, int height);
// Message thread: the same, taken from the pictures made ahead (PixelsAhead) when one was made for it.
juce::Image rescaledAheadOrNow (const juce::Image& source, int width, int height);

// Draws source resized to (width, height) at (x, y), through the cache.
void drawImageScaledCached (juce::Graphics&, const juce::Image& source, float x, float y, float width, float height);
// Call before replacing or changing an image in place that was drawn through the cache.
void removeFromScaledImageCache (const juce::Image& source);
void clearScaledImageCache();
