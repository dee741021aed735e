#pragma once

#include "ui/render/KeptImages.h"

#include <array>
#include <functional>

// The diffusion page under everything that moves, kept opaque in device pixels. Only the accent and the
// mode cards' shadows change it: a new accent is one tint pass over the page, and the shadows, which
// follow the selected mode, lie in a band that is kept in black and white per mode and tinted over it.
class DiffusionStillLayer
{
public:
    static constexpr int numModes = 3;
    // Paints the whole page's still picture in its coordinates, in the accent and with mode's shadows: all
    // of it but the text in accent colours, or (text true) only that text, as TintedLayerCache's painters.
    using Painter = std::function<void (juce::Graphics&, juce::Colour accent, int mode, bool text)>;

    // The picture of `page` (page coordinates) at `scale`; `band` is where the shadows of every mode lie.
    // A page whose corner falls `fraction` of a device pixel past a whole one has it baked in, as
    // TintedLayerCache bakes it: the picture holds layerPixelsOf's pixels.
    juce::Image get (juce::Rectangle<int> page, juce::Rectangle<int> band, float scale, juce::Colour accent, int mode, const Painter&,
                     juce::Point<float> fraction = {});
    // Copies the picture at the context's scale, on the window's own pixels where it can.
    void draw (juce::Graphics&, juce::Rectangle<int> page, juce::Rectangle<int> band, juce::Colour accent, int mode, const Painter&);

    // Times the whole page and a mode's band were drawn in black and white.
    int getPageDraws() const noexcept { return pageLayer.getMaskDraws(); }
    int getBandDraws() const noexcept { return bandDraws; }

private:
    TintedLayerCache pageLayer;
    std::array<AccentTintMask, numModes> bands;
    juce::Rectangle<int> keptBand;
    float keptScale = 0.0f;
    juce::Point<float> keptFraction;
    int shownMode = -1, bandDraws = 0;
};
