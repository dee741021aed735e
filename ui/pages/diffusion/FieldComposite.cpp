/*
 * Works out the fade, flicker, tear and placement values for showing the finished layer; apart
 * from the cross-fade, everything is computed afresh from the arguments.
 */
#include "ui/pages/diffusion/FieldComposite.h"

#include "ui/pages/diffusion/FieldNoise.h"

#include <cmath>

// A change gives 0.12, then 0.2256, and reaches 1 on the 42nd paint. A change during a fade starts
// again from 0, with the half-shown mode as previous.
void FieldCrossFade::advance (int mode) noexcept
{
    float base;
    if (current < 0)
    {
        current = previous = mode;
        base = 1.0f;
    }
    else if (mode != current)
    {
        previous = current;
        current = mode;
        base = 0.0f;
    }
    else
    {
        base = progress;
    }
    progress = base + (1.0f - base) * 0.12f;
    if (progress > 0.995f)
    {
        progress = 1.0f;
        previous = mode;
    }
}

FieldStrip fieldStripAt (int index, int layerHeight, double t, float pulse) noexcept
{
    FieldStrip s;
    s.row = index * fieldStripRows;
    // The last strip may be shorter: 10 rows give a fourth strip at row 9 with height 1.
    s.height = juce::jmax (0, juce::jmin (fieldStripRows, layerHeight - s.row));
    const auto o = (double) s.row;
    const auto h1 = (float) hash1D (std::floor (8.0 * t) + 1.31 * o);
    auto opacity = (h1 * 0.34f + 0.66f) * pulse;
    if (h1 > 0.965f)
        opacity *= 0.35f;
    s.opacity = juce::jlimit (0.0f, 1.0f, opacity);
    const auto h2 = hash1D (std::floor (5.0 * t) + 2.71 * o);
    // h1 sets the distance, -8 to 7 pixels after truncation.
    s.tear = h2 > 0.985 ? (int) ((h1 - 0.5f) * 16.0f) : 0;
    return s;
}

int fieldGlitchOffset (double t) noexcept
{
    const auto g = hash1D (std::floor (1.9 * t) * 3.3);
    return g > 0.92 ? (int) ((hash1D (91.0 * g) - 0.5) * 7.0) : 0;
}

juce::Rectangle<int> coverFit (juce::Rectangle<float> area, int pictureWidth, int pictureHeight) noexcept
{
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return {};
    // The larger ratio wins, so a 100 x 100 picture over 200 x 100 becomes 200 x 200, starting 50
    // above.
    const auto s = juce::jmax (area.getHeight() / (float) pictureHeight, area.getWidth() / (float) pictureWidth);
    const auto w = (float) pictureWidth * s, h = (float) pictureHeight * s;
    return { (int) (area.getX() + (area.getWidth() - w) / 2.0f), (int) (area.getY() + (area.getHeight() - h) / 2.0f), (int) w, (int) h };
}
