#pragma once

#include "ui/kit/ThemeFonts.h"

#include <cmath>

// Small helpers the delay page's painters share: design units times the page scale s.
namespace delay_paint
{
inline const juce::Colour white { 0xffffffff }, black { 0xff000000 }, accent { 0xffff8c3a };

inline juce::Font font (float h, float s, bool bold = false) { return getThemeFont (h * s, bold); }

inline juce::Rectangle<float> scaled (float x, float y, float w, float h, float s) { return { x * s, y * s, w * s, h * s }; }

// 0..1, k radians per second of t.
inline float pulse (float k, float t) { return 0.5f * std::sin (k * t) + 0.5f; }
inline float wrap01 (float x) { return x - std::floor (x); }

inline void text (juce::Graphics& g, const juce::String& s, juce::Rectangle<float> r, juce::Justification j)
{
    g.drawText (s, r.toNearestInt(), j, true);
}

// A path through `count` values: point i at (x0 + width i / (count - 1), yBase - height value i).
inline juce::Path tracePath (const float* values, int count, float x0, float width, float yBase, float height)
{
    juce::Path p;
    p.preallocateSpace (3 * count + 3);
    for (int i = 0; i < count; ++i)
    {
        const juce::Point<float> q (x0 + width * (float) i / (float) (count - 1), yBase - height * values[i]);
        if (i == 0)
            p.startNewSubPath (q);
        else
            p.lineTo (q);
    }
    return p;
}
} // namespace delay_paint
