#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An opaque component's own pixels, kept between paints in device pixels. A paint redraws only what the
// component (or a child) asked to repaint since the last one and copies the rest, so a parent's repaint
// over it (an overlay fading in over a page) costs a copy instead of painting the component again.
// The component must fill every pixel it owns: nothing clears the image first. Used only at whole-number
// scales, where the component lies on whole device pixels.
class OpaqueBackingImage final : public juce::CachedComponentImage
{
public:
    explicit OpaqueBackingImage (juce::Component& component) : owner (component) {}

    void paint (juce::Graphics&) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>&) override;
    void releaseResources() override;

    // What of the component the image holds as last painted (component coordinates).
    const juce::RectangleList<int>& getValidArea() const noexcept { return valid; }

private:
    juce::Component& owner;
    juce::Image image;
    juce::RectangleList<int> valid;
    float scale = 0.0f;
};
