#pragma once

#include "ui/render/WindowLayers.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>

// A part of the harmonic page that never moves (a vignette, the pad's base), kept in device pixels
// and laid with one blend instead of filling its gradients again every frame. Remade when the
// area, the pixel scale or the grey mode changes.
class StillLayer
{
public:
    void draw (juce::Graphics& g, juce::Rectangle<int> area, bool grey, const std::function<void (juce::Graphics&)>& paintLayer)
    {
        const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        if (! image.isValid() || area != madeFor || scale != madeAt || grey != madeGrey)
        {
            image = juce::Image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) area.getWidth() * scale)),
                                 juce::jmax (1, juce::roundToInt ((float) area.getHeight() * scale)), true);
            juce::Graphics lg (image);
            lg.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (scale));
            paintLayer (lg);
            madeFor = area;
            madeAt = scale;
            madeGrey = grey;
        }
        // The layer stands for painting with its own colours: it goes down whole, not at the opacity of
        // the colour last set (an image would). At a pixel scale of 1 it is blended four pixels at a time.
        g.setOpacity (1.0f);
        if (scale == 1.0f && ShadeOverlay::blendImageAtOpacity (g, image, image.getBounds(), area.getPosition()))
            return;
        g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / scale).translated ((float) area.getX(), (float) area.getY()));
    }

    // Takes other's picture while this has none: a layer is never drawn into once made, so two
    // holders can share it.
    void adoptIfEmpty (const StillLayer& other)
    {
        if (image.isValid() || ! other.image.isValid())
            return;
        image = other.image;
        madeFor = other.madeFor;
        madeAt = other.madeAt;
        madeGrey = other.madeGrey;
    }

private:
    juce::Image image;
    juce::Rectangle<int> madeFor;
    float madeAt = 0.0f;
    bool madeGrey = false;
};
