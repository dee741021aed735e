#pragma once

#include "ui/render/WindowLayers.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <functional>

// A part of the harmonic page that never moves (a vignette, the pad's base), kept in device pixels
// and laid with one blend instead of filling its gradients again every frame. Made again when the
// area, the pixel scale or the grey mode changes; the last two kinds are kept, as a window at another
// size paints the page at its own scale and at 1 (the switched-off page's snapshot) by turns.
class StillLayer
{
public:
    void draw (juce::Graphics& g, juce::Rectangle<int> area, bool grey, const std::function<void (juce::Graphics&)>& paintLayer)
    {
        const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        const auto& image = layerFor (area, scale, grey, paintLayer);
        // The layer stands for painting with its own colours: it goes down whole, not at the opacity of
        // the colour last set (an image would). At a pixel scale of 1 it is blended four pixels at a time.
        g.setOpacity (1.0f);
        if (scale == 1.0f && ShadeOverlay::blendImageAtOpacity (g, image, image.getBounds(), area.getPosition()))
            return;
        g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / scale).translated ((float) area.getX(), (float) area.getY()));
    }

    // Takes those of other's layers this has not: a layer is never drawn into once made, so two holders
    // can share it.
    void adoptMissing (const StillLayer& other)
    {
        for (auto it = other.kept.rbegin(); it != other.kept.rend(); ++it)
            if (it->image.isValid() && find (it->area, it->scale, it->grey) == nullptr)
                keepFirst (*it);
    }

private:
    struct Made
    {
        juce::Image image;
        juce::Rectangle<int> area;
        float scale = 0.0f;
        bool grey = false;
    };

    static bool isFor (const Made& m, juce::Rectangle<int> area, float scale, bool grey)
    {
        return m.image.isValid() && m.area == area && m.scale == scale && m.grey == grey;
    }

    const Made* find (juce::Rectangle<int> area, float scale, bool grey) const
    {
        for (const auto& m : kept)
            if (isFor (m, area, scale, grey))
                return &m;
        return nullptr;
    }

    // The latest first; the older goes.
    void keepFirst (Made made)
    {
        kept[1] = std::move (kept[0]);
        kept[0] = std::move (made);
    }

    const juce::Image& layerFor (juce::Rectangle<int> area, float scale, bool grey, const std::function<void (juce::Graphics&)>& paintLayer)
    {
        if (isFor (kept[1], area, scale, grey))
            std::swap (kept[0], kept[1]);
        if (! isFor (kept[0], area, scale, grey))
        {
            juce::Image image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) area.getWidth() * scale)),
                               juce::jmax (1, juce::roundToInt ((float) area.getHeight() * scale)), true);
            {
                juce::Graphics lg (image);
                lg.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (scale));
                paintLayer (lg);
            }
            keepFirst ({ image, area, scale, grey });
        }
        return kept[0].image;
    }

    std::array<Made, 2> kept;
};
