#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The parts of an engine-page frame that stand still between frames (tint, overlays, glows, shading
// and the bezel), kept as ready-made layers so a frame at 30 fps costs one blit plus its animated
// light and lamp. A few layers are kept, most recently used first; the images they were made from
// are held so their pixel blocks cannot be reused by other images while a layer names them.
class PanelFrameLayerCache : private juce::DeletedAtShutdown
{
public:
    static constexpr size_t maxLayers = 3;

    struct Key
    {
        juce::Rectangle<float> frame;
        juce::Rectangle<int> area; // the layer's extent, in the caller's coordinates
        juce::Rectangle<int> keepClear;
        float scale = 1.0f;
        // How far past a whole device pixel the frame's origin lies, baked into the layer.
        juce::Point<float> fraction;
        juce::uint32 accent = 0;
        bool drawBezel = false, dimBezel = false;
        float overlayAOpacity = 0.0f, overlayBOpacity = 0.0f, centreGlow = 0.0f, outerGlow = 0.0f;
        juce::Image overlayA, overlayB, bezel;

        bool operator== (const Key&) const;
    };

    ~PanelFrameLayerCache() override;

    const juce::Image* find (const Key&);
    const juce::Image& insert (Key, juce::Image layer);

    // One more layer, outside the few kept: a look part way between two kept ones (a glow fading in),
    // redrawn in place from frame to frame so that neither the kept ends nor fresh memory pay for it.
    const juce::Image* findBetween (const Key&) const;
    juce::Image& between (Key, juce::Point<int> pixels);

    void clear()
    {
        layers.clear();
        betweenLayer = {};
    }
    size_t size() const { return layers.size(); }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (PanelFrameLayerCache)

private:
    struct Layer
    {
        Key key;
        juce::Image image;
    };

    std::vector<Layer> layers;
    Layer betweenLayer;
};
