#pragma once

#include "ui/render/KeptImages.h"
#include "ui/render/WindowLayers.h"

#include <juce_graphics/juce_graphics.h>

// A mood widget's kept layer: made and tinted as TintedLayerCache keeps it, laid through ShadeOverlay's
// kept table on a window at scale 1 (the pad under the page repaints every frame, and the widgets over
// it with it), else blitted as TintedLayerCache draws it.
class MoodKeptLayer
{
public:
    void draw (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour accent, const TintedLayerCache::Painter& paint)
    {
        if (area.isEmpty())
            return;
        const auto scale = juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
        // A new accent is written over the layer in place once nothing here holds its pixels.
        if (accent != laidAccent)
        {
            shade.forget();
            laid = {};
            laidAccent = accent;
        }
        // At another size the widget's fraction of a device pixel is baked in: the layer is laid whole.
        const auto fraction = TintedLayerCache::fractionOf (g);
        bool retinted = false;
        const auto layer = cache.get (area, scale, accent, paint, juce::Image::ARGB, &retinted, fraction);
        // The table holds the pixels it was made from: a layer drawn again needs a fresh one. One drawn
        // again is blended as it stands, its table made only once it has stood a paint (under a drag
        // that re-tints it every paint, a table would be made for one laying).
        const bool fresh = retinted || layer != laid;
        if (fresh)
        {
            shade.forget();
            laid = layer;
        }
        // Laid whole as lay lays it, whatever colour the widget's drawing left set: at another opacity the
        // fast paths would decline and the renderer blend the layer pixel by pixel.
        g.setOpacity (1.0f);
        if (scale == 1.0f && (fresh ? ShadeOverlay::blendImage (g, layer, layer.getBounds(), area.getPosition())
                                    : shade.drawKeptOver (g, layer, layer.getBounds(), area.getPosition())))
            return;
        TintedLayerCache::lay (g, layer, area, scale, fraction);
    }

    // What the layer shows has changed: it is made again at the next draw.
    void clear()
    {
        cache.clear();
        shade.forget();
        laid = {};
    }

private:
    TintedLayerCache cache;
    ShadeOverlay shade;
    juce::Image laid;
    juce::Colour laidAccent;
};
