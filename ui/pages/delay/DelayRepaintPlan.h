#pragma once

#include "ui/pages/delay/DelayPageCover.h"
#include "ui/pages/delay/DelayPaintKit.h"

#include <juce_graphics/juce_graphics.h>

// The page's animation is slow and ambient: a frame redraws one group of sections in turn, and the
// page around them (frames' gaps, scan beam) every frame; the glow ring's strips along the page's
// edge, a slow pulse, come with the right-hand group, the lightest. Reaches are what each group draws,
// in design units with the layout's y (the page shows y - 32), and never overlap.
namespace delay_repaint
{
constexpr int numGroups = 3;
enum Group { stage, rightTop, bottom };

// Chain stage and preset box; a glowing tile's halo and the stage's scan line reach further.
constexpr float stageReach[4] { 13, 45, 386, 343 };
// WET/DRY, DELAY TIME, MODE SELECT, SATURATION and DUCKING.
constexpr float rightTopReach[4] { 401, 45, 256, 383 };
// MODE SELECT's screen, inside rightTopReach: all that a mode button the pointer lights changes (its
// frame, icon and caption).
constexpr float modeSelectReach[4] { 404, 198, 250, 150 };
// The feedback EQ's live window and PITCH BEND.
constexpr float eqReach[4] { 38, 431, 336, 223 };
constexpr float bendReach[4] { 401, 429, 256, 260 };

inline juce::Rectangle<int> onPage (const float (&r)[4], float s)
{
    return juce::Rectangle<float> (r[0] * s, (r[1] - 32.0f) * s, r[2] * s, r[3] * s).getSmallestIntegerContainer();
}

inline juce::Rectangle<float> designRect (const float (&r)[4]) { return { r[0], r[1], r[2], r[3] }; }

// What group g covers on the page at scale s.
inline juce::RectangleList<int> groupArea (int g, float s)
{
    juce::RectangleList<int> area;
    if (g == stage)
        area.add (onPage (stageReach, s));
    else if (g == rightTop)
        area.add (onPage (rightTopReach, s));
    else
    {
        area.add (onPage (eqReach, s));
        area.add (onPage (bendReach, s));
    }
    return area;
}

// The ring's strips where no group reaches.
inline juce::RectangleList<int> ringArea (juce::Rectangle<int> page, float s)
{
    const int w = page.getWidth(), h = page.getHeight();
    auto area = delay_paint::glowRingStrips (w, h, s, delay_cover::screenInset (w) + delay_cover::screenCorner (h));
    for (int g = 0; g < numGroups; ++g)
        area.subtract (groupArea (g, s));
    return area;
}

// Whether g's clip holds a part of `reach` to draw. At another size the window rounds each rectangle
// it repaints out to whole device pixels, so a frame's clip takes in a pixel along the edges of the
// groups it leaves out; only a device pixel wholly inside the reach makes its group due.
bool isDue (juce::Graphics& g, juce::Rectangle<int> reach);

// The page less the groups not due on this frame.
inline juce::RectangleList<int> dirtyArea (juce::Rectangle<int> page, float s, int frame)
{
    juce::RectangleList<int> dirty (page);
    for (int g = 0; g < numGroups; ++g)
        if (g != frame % numGroups)
            dirty.subtract (groupArea (g, s));
    if (frame % numGroups != rightTop)
        dirty.subtract (ringArea (page, s));
    return dirty;
}
} // namespace delay_repaint
