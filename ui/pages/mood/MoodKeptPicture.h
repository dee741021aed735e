#pragma once

#include "ui/render/WindowLayers.h"

#include <juce_graphics/juce_graphics.h>

// A slowly moving picture kept in device pixels while what it shows stands (a step of its clock, its
// value, its accent) and blended whole over the paints between: the page under it repaints every frame,
// the picture itself moves a step a few times a second.
class MoodKeptPicture
{
public:
    struct Look
    {
        int step = 0;
        float value = 0.0f;
        juce::uint32 accent = 0;
        bool operator== (const Look& o) const { return step == o.step && value == o.value && accent == o.accent; }
    };

    template <typename Paint>
    void draw (juce::Graphics& g, juce::Rectangle<int> area, const Look& look, Paint&& paint)
    {
        if (area.isEmpty())
            return;
        const auto scale = juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
        const auto fraction = TintedLayerCache::fractionOf (g);
        if (! image.isValid() || ! (look == keptLook) || area != keptArea || scale != keptScale || fraction != keptFraction)
        {
            device_pictures::drawInto (image, area, scale, fraction, paint);
            keptLook = look;
            keptArea = area;
            keptScale = scale;
            keptFraction = fraction;
        }
        device_pictures::lay (g, image, area, scale, fraction);
    }

private:
    juce::Image image;
    Look keptLook;
    juce::Rectangle<int> keptArea;
    float keptScale = 0.0f;
    juce::Point<float> keptFraction;
};
