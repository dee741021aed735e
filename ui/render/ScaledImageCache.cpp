/*
 * Draws images at a requested size and stores the resized copies, so that resampling runs on a
 * miss and a repeat draw is a plain blit. drawImageScaledCached rounds the size to whole pixels,
 * looks the copy up, and on a miss takes it from PixelsAhead or resamples it, stores it and looks
 * it up again. The free functions share one cache through a Holder. The key is the pixel block's
 * address and the size, not the content, so an image changed in place must be removed first.
 */
#include "ui/render/ScaledImageCache.h"

#include "ui/render/PixelsAhead.h"

#include <cmath>

const juce::Image* ScaledImageCache::find (const juce::Image& source, int width, int height) const
{
    const auto it = entries.find ({ source.getPixelData(), width, height });
    return it != entries.end() ? &it->second.scaled : nullptr;
}

void ScaledImageCache::insert (const juce::Image& source, const juce::Image& scaled, int width, int height)
{
    // Emptied before the new entry goes in, so the entry just inserted survives. Pointers from an
    // earlier find dangle after this.
    if (entries.size() >= maxEntries)
        entries.clear();

    entries[{ source.getPixelData(), width, height }] = { source, scaled };
}

void ScaledImageCache::remove (const juce::Image& source)
{
    if (source.isNull())
        return;

    // One source may be stored at several sizes, so the whole map is walked; erase hands back the
    // next iterator, which keeps the loop valid.
    for (auto it = entries.begin(); it != entries.end();)
        it = std::get<0> (it->first) == source.getPixelData() ? entries.erase (it) : std::next (it);
}

juce::Image rescaledImage (const juce::Image& source, int width, int height)
{
    juce::Image scaled (juce::Image::ARGB, width, height, true);
    juce::Graphics g (scaled);

    if (! g.isClipEmpty())
    {
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImageTransformed (source,
                                juce::AffineTransform::scale ((float) width / (float) source.getWidth(),
                                                              (float) height / (float) source.getHeight()));
    }

    return scaled;
}

juce::Image rescaledAheadOrNow (const juce::Image& source, int width, int height)
{
    PixelsAhead::Holder ahead;
    if (auto made = ahead->scaled (source, width, height))
        return *made;
    return rescaledImage (source, width, height);
}

void drawImageScaledCached (juce::Graphics& g, const juce::Image& source, float x, float y, float width, float height)
{
    if (source.isNull() || width <= 0.5f || height <= 0.5f)
        return;

    // Half-way sizes round to even, so 0.6..1.5 all give one pixel.
    const auto w = juce::jmax (1, (int) std::nearbyint (width));
    const auto h = juce::jmax (1, (int) std::nearbyint (height));

    ScaledImageCache::Holder cache;
    auto* scaled = cache->find (source, w, h);

    if (scaled == nullptr)
    {
        cache->insert (source, rescaledAheadOrNow (source, w, h), w, h);
        // insert returns nothing, so the stored copy is looked up; the pointer holds until the
        // cache is next emptied or this entry removed.
        scaled = cache->find (source, w, h);
    }

    g.drawImageAt (*scaled, juce::roundToInt (x), juce::roundToInt (y));
}

void removeFromScaledImageCache (const juce::Image& source)
{
    ScaledImageCache::Holder cache;
    cache->remove (source);
}

void clearScaledImageCache()
{
    ScaledImageCache::Holder cache;
    cache->clear();
}
