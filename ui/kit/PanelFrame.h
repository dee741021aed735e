#pragma once

#include <optional>

#include <juce_graphics/juce_graphics.h>

class PixelsAhead;

// The framed "screen" every engine page sits in: accent tint, overlays, inner and outer glow, edge
// shading, a bezel re-coloured to the accent, a running rainbow light and a status lamp. The caller
// owns the decoded images and the tinted bezel and passes them on every paint, so each page decodes
// its copies once.
void drawPanelFrame (juce::Graphics& g, const juce::Rectangle<float>& frameBounds, juce::Colour accent, double time,
                     bool* imagesLoaded, juce::Image* overlayA, juce::Image* overlayB, juce::Image* bezel,
                     juce::Image* tintedBezel, float* tintedHue, bool drawBezel, bool tintBezel,
                     float overlayBOpacity, const juce::Rectangle<int>* keepClear, float lightPhase,
                     float centreGlow, float outerGlow, bool statusLamp, float overlayAOpacity);

// Where the running light of a frame with these bounds draws: a band along its border, reaching a
// pixel or two past the bounds. A frame whose light runs repaints this band each frame.
juce::RectangleList<int> runningLightBand (juce::Rectangle<float> frameBounds);

// A frame as drawPanelFrame will first paint it (no running light or lamp).
struct PanelFrameAhead
{
    juce::Rectangle<float> bounds;
    juce::Colour accent;
    bool drawBezel = true, tintBezel = true, dimBezel = false;
    float overlayAOpacity = 0.0f, overlayBOpacity = 0.0f, centreGlow = 1.0f, outerGlow = 0.0f;
    juce::Rectangle<int> keepClear;
    // The clip that paint is under, in the frame's coordinates, and its pixel scale.
    juce::Rectangle<int> clipBounds;
    float pixelScale = 1.0f;
    // At another scale, how far past a whole device pixel the paint's origin lies (as DevicePixels tells it);
    // none for a paint at a whole device pixel whose layer is shifted later.
    std::optional<juce::Point<float>> fraction;
};

// Lists with ahead what drawPanelFrame makes on the first paint of such a frame (the bezel's tint, the
// rescaled overlays and bezel, then the layer of its still parts drawn from them), in the order it wants
// them. Message thread; what needs a frame image not decoded yet is left out.
void addPanelFrameImagesAhead (PixelsAhead& ahead, const PanelFrameAhead& frame);
