#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An opaque component's own pixels, kept between paints in device pixels. A paint redraws only what the
// component (or a child) asked to repaint since the last one and copies the rest, so a parent's repaint
// over it (an overlay fading in over a page) costs a copy instead of painting the component again.
// The component must fill every pixel it owns: nothing clears the image first. Used at whole-number
// scales, where the component lies on whole device pixels, and, where asked (keepAtAnyScale), at any
// scale while its origin lands on a whole device pixel (a window's full-size overlay).
class OpaqueBackingImage final : public juce::CachedComponentImage
{
public:
    explicit OpaqueBackingImage (juce::Component& component, bool keepAtAnyScale = false)
        : owner (component), anyScale (keepAtAnyScale) {}

    void paint (juce::Graphics&) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>&) override;
    void releaseResources() override;

    // What of the component the image holds as last painted (component coordinates).
    const juce::RectangleList<int>& getValidArea() const noexcept { return valid; }

    // Paints part of the component (component coordinates) into the image for a paint at pixel scale s,
    // as paint would, so that a component about to show can be painted ahead a part at a time. False,
    // painting nothing, at a fractional scale.
    bool paintAhead (float s, juce::Rectangle<int> part);
    // Takes area as what the image holds: after a repaint request that changed nothing the image shows
    // (a component shown again, its pixels painted ahead).
    void keepValid (const juce::RectangleList<int>& area) { valid = area; }

private:
    void sizeFor (float s);
    // Brings the image up to date with the component at pixel scale s.
    void refresh (float s);
    // Paints the component's due area (component coordinates) into the image at pixel scale s.
    void paintInto (float s, const juce::RectangleList<int>& due);

    juce::Component& owner;
    const bool anyScale;
    juce::Image image;
    juce::RectangleList<int> valid;
    float scale = 0.0f;
};
