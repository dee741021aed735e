/*
 * Lays out the key and scale picker and finds what a press hits. geometryFor derives the measures
 * from the given rectangle, and hitTest uses that same geometry, so hits follow the layout.
 */
#include "ui/pages/harmonic/KeyScalePicker.h"

#include "dsp/harmonic/ScaleTable.h"

namespace key_picker
{
bool scaleMembership (int scale, int interval) noexcept
{
    // C++ keeps the sign in a remainder, so 12 is added before the second one: -3 becomes 9. The
    // mask is taken for key 0, which makes its index the interval itself.
    return scaleMaskFor (0, juce::jlimit (0, 4, scale))[(size_t) (((interval % 12) + 12) % 12)];
}

bool inScale (int pitchClass, int key, int scale) noexcept
{
    return scaleMembership (scale, pitchClass - key + 12);
}

juce::Rectangle<float> Geometry::whiteKey (int i) const
{
    return { left + (float) i * kw + 1.0f, top, kw - 2.0f, 75.0f };
}

juce::Rectangle<float> Geometry::blackKey (int j) const
{
    // Centred on the middle of white key q, not on the boundary before it.
    const int q = blackPosition[juce::jlimit (0, 4, j)];
    return { left + (float) q * kw + kw / 2.0f - bw / 2.0f, top, bw, 43.5f };
}

juce::Rectangle<int> Geometry::scaleRow (int r) const
{
    return { area.getX() + 10, area.getY() + 125 + 39 * r, area.getWidth() - 20, 36 };
}

Geometry geometryFor (juce::Rectangle<int> area)
{
    Geometry g;
    g.area = area;
    // Seven white keys share the width less 8 px on each side: 298 px gives about 40.3 each.
    g.kw = (float) (area.getWidth() - 16) / 7.0f;
    g.bw = 0.6f * g.kw;
    g.left = (float) area.getX() + 8.0f;
    g.top = (float) area.getY() + 22.0f;
    return g;
}

Hit hitTest (juce::Rectangle<int> area, int x, int y)
{
    const auto g = geometryFor (area);
    const int top = (int) g.top;
    for (int j = 0; j < 5; ++j)
    {
        const auto key = g.blackKey (j);
        if (x >= (int) key.getX() && x < (int) (key.getX() + g.bw) && y >= top && y < top + 43)
            return { Hit::key, blackPitch[j] };
    }
    for (int i = 0; i < 7; ++i)
    {
        const float x0 = g.left + (float) i * g.kw;
        if (x >= (int) (x0 + 1.0f) && x < (int) (x0 + g.kw - 1.0f) && y >= top && y < top + 75)
            return { Hit::key, whitePitch[i] };
    }
    // Rows are 36 px high and start 39 px apart, so a press in the 3 px between them hits nothing.
    for (int r = 0; r < 5; ++r)
        if (g.scaleRow (r).contains (x, y))
            return { Hit::scale, r };
    return {};
}
} // namespace key_picker
