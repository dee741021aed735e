#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A component's own pixels over transparency, kept between paints at a pixel scale of 1 while its owner
// asks for it (setKeeping). A paint then redraws into the image only what the component (or a child)
// asked to repaint since the last one and lays the image over what its parent drew, so a repaint
// from outside it (an overlay fading over a page) costs a blend instead of painting it again. The
// pixels are those of a direct paint where the component lays at most one translucent layer over its
// parent (opaque elsewhere). What an opaque sibling above covers is not painted, as JUCE leaves it for
// a clipped component; an unclipped one still paints itself past its bounds. Not keeping, at another
// scale, the component paints as if there were no image.
class LayerBackingImage final : public juce::CachedComponentImage
{
public:
    explicit LayerBackingImage (juce::Component& component) : owner (component) {}

    void setKeeping (bool shouldKeep);
    bool isKeeping() const noexcept { return keeping; }

    void paint (juce::Graphics&) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>&) override;
    void releaseResources() override;

    // What of the component the image holds as last painted (component coordinates).
    const juce::RectangleList<int>& getValidArea() const noexcept { return valid; }
    // The image the component's pixels are kept in (a paint may ask whether it draws into it).
    const juce::Image& getImage() const noexcept { return image; }

private:
    void sizeImage();
    void fill (const juce::RectangleList<int>& due);
    // Where opaque siblings above the component cover it (component coordinates).
    juce::RectangleList<int> coveredArea() const;

    juce::Component& owner;
    juce::Image image;
    juce::RectangleList<int> valid;
    bool keeping = false;
};
