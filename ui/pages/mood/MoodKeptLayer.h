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
        const auto scale = takeScale (g, accent);
        const auto fraction = TintedLayerCache::fractionOf (g);
        bool retinted = false;
        const auto layer = cache.get (area, scale, accent, paint, juce::Image::ARGB, &retinted, fraction);
        lay (g, layer, area, scale, fraction, retinted || layer != laid);
    }

    // As draw, for a layer whose text (told by textLook) moves more often than what lies under it: a new
    // text is drawn over a copy of the tinted picture kept under it, as TintedLayerCache draws text over
    // the picture it tints, rather than the picture being drawn and tinted again.
    void draw (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour accent, const TintedLayerCache::Painter& paint,
               const juce::String& textLook)
    {
        if (area.isEmpty())
            return;
        const auto scale = takeScale (g, accent);
        const auto fraction = TintedLayerCache::fractionOf (g);
        bool retinted = false;
        const auto under = cache.get (area, scale, accent, [&paint] (juce::Graphics& lg, juce::Colour tint, bool text)
        {
            if (! text)
                paint (lg, tint, false);
        }, juce::Image::ARGB, &retinted, fraction);
        const bool remade = retinted || ! withText.isValid() || textLook != withTextLook || under.getBounds() != withText.getBounds();
        if (remade)
        {
            withText = under.createCopy();
            paint (*TintedLayerCache::paintOn (withText, area, scale, {}, fraction), accent, true);
            withTextLook = textLook;
        }
        lay (g, withText, area, scale, fraction, remade || withText != laid);
    }

    // What the layer shows has changed: it is made again at the next draw.
    void clear()
    {
        cache.clear();
        shade.forget();
        laid = {};
        withText = {};
    }

private:
    float takeScale (juce::Graphics& g, juce::Colour accent)
    {
        // A new accent is written over the layer in place once nothing here holds its pixels.
        if (accent != laidAccent)
        {
            shade.forget();
            laid = {};
            withText = {};
            laidAccent = accent;
        }
        return juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
    }

    // At another size the widget's fraction of a device pixel is baked in: the layer is laid whole.
    void lay (juce::Graphics& g, const juce::Image& layer, juce::Rectangle<int> area, float scale, juce::Point<float> fraction, bool fresh)
    {
        // The table holds the pixels it was made from: a layer drawn again needs a fresh one. One drawn
        // again is blended as it stands, its table made only once it has stood a paint (under a drag
        // that re-tints it every paint, a table would be made for one laying).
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

    TintedLayerCache cache;
    ShadeOverlay shade;
    juce::Image laid, withText;
    juce::String withTextLook;
    juce::Colour laidAccent;
};
