#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

// Ready-made layers of one knob's picture, in device pixels, so an idle knob whose thumb breathes
// repaints a small box by blitting instead of stroking every arc and filling every gradient again.
// A layer is remade when anything it was drawn from changes.
class KnobLayerCache
{
public:
    enum Layer { under, over, numLayers };

    struct Key
    {
        float scale = 0.0f;
        int width = 0, height = 0;
        float cx = 0.0f, cy = 0.0f, radius = 0.0f, startAngle = 0.0f, endAngle = 0.0f, proportion = 0.0f;
        float pulse = 0.0f, activity = 0.0f;
        juce::uint32 colour = 0;

        bool operator== (const Key&) const;
        bool operator!= (const Key& other) const { return ! operator== (other); }
    };

    // Draws the layer made by `paintLayer` for `key`, making it first when the key differs from the one
    // the layers were made for. The layer keeps only `area` of the knob (in the knob's coordinates), where
    // its drawing lies. A layer that covers its area opaquely can be kept as RGB: it is then copied
    // onto the window rather than blended.
    void draw (juce::Graphics&, Layer, Key, juce::Rectangle<int> area,
               const std::function<void (juce::Graphics&)>& paintLayer,
               juce::Image::PixelFormat format = juce::Image::ARGB);

    void clear();
    bool isEmpty() const;

private:
    Key key;
    juce::Image layers[numLayers];
    juce::Rectangle<int> areas[numLayers];
};
