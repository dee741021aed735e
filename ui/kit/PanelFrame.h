#pragma once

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

// Lists with ahead the pictures drawPanelFrame makes on its first paint of a frame with these bounds,
// accent and overlay opacities (the bezel's tint and the rescaled overlays and bezel), in the order it
// wants them. Message thread; what needs a frame image not decoded yet is left out.
void addPanelFrameImagesAhead (PixelsAhead& ahead, juce::Rectangle<float> frameBounds, juce::Colour accent, bool tintBezel,
                               float overlayAOpacity, float overlayBOpacity);
