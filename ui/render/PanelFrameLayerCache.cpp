/*
 * Keeps finished layers in a short list ordered by last use, and one separate layer that is
 * redrawn in place. A caller tries find and, on a miss, draws the layer and gives it to insert.
 * Both return a place in the list, not a copy, so the next find or insert may put another layer
 * there.
 */
#include "ui/render/PanelFrameLayerCache.h"

JUCE_IMPLEMENT_SINGLETON (PanelFrameLayerCache)

PanelFrameLayerCache::~PanelFrameLayerCache()
{
    clearSingletonInstance();
}

bool PanelFrameLayerCache::Key::operator== (const Key& other) const
{
    // Images match by pixel block, not by content, and floats must be exactly equal.
    return frame == other.frame && area == other.area && keepClear == other.keepClear && scale == other.scale && fraction == other.fraction
           && accent == other.accent && drawBezel == other.drawBezel && dimBezel == other.dimBezel
           && overlayAOpacity == other.overlayAOpacity && overlayBOpacity == other.overlayBOpacity
           && centreGlow == other.centreGlow && outerGlow == other.outerGlow
           && overlayA.getPixelData() == other.overlayA.getPixelData()
           && overlayB.getPixelData() == other.overlayB.getPixelData() && bezel.getPixelData() == other.bezel.getPixelData();
}

const juce::Image* PanelFrameLayerCache::find (const Key& key)
{
    for (auto it = layers.begin(); it != layers.end(); ++it)
    {
        if (it->key == key)
        {
            // With A, B, C kept, finding C leaves C, A, B, so the last is always the longest
            // unused.
            std::rotate (layers.begin(), it, std::next (it));
            return &layers.front().image;
        }
    }
    return nullptr;
}

const juce::Image& PanelFrameLayerCache::insert (Key key, juce::Image layer)
{
    if (layers.size() >= maxLayers)
        layers.pop_back();
    layers.insert (layers.begin(), { std::move (key), std::move (layer) });
    return layers.front().image;
}

const juce::Image* PanelFrameLayerCache::findBetween (const Key& key) const
{
    return betweenLayer.image.isValid() && betweenLayer.key == key ? &betweenLayer.image : nullptr;
}

juce::Image& PanelFrameLayerCache::between (Key key, juce::Point<int> pixels)
{
    // The pixels are either uncleared or the previous look's, so the caller must overwrite them
    // all.
    auto& image = betweenLayer.image;
    // Written over only while nothing else holds its pixels.
    if (image.getWidth() != pixels.x || image.getHeight() != pixels.y || image.getReferenceCount() > 1)
        image = juce::Image (juce::Image::ARGB, pixels.x, pixels.y, false);
    betweenLayer.key = std::move (key);
    return image;
}
