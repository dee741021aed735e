/*
 * Turns the page's size into positions, and pointer positions back into rows, values and pitch
 * classes. Nothing is stored: the width and height come in with the call, so a shape and its hit
 * test agree only when both get the same size. The slider rows hang from the top at a pitch set by
 * rowHeight, while the pad and keyboard are measured up from the bottom edge.
 */
#include "ui/pages/harmonic/HarmonicLayout.h"

#include <cmath>

namespace harmonic_layout
{
// Integer division drops the remainder: a height of 500 gives 200 / 7 = 28, and from 552 up the
// rows stay at 36.
int rowHeight (int h) noexcept
{
    return juce::jlimit (26, 36, (h - 300) / 7);
}

int rowBarY (int row, int h) noexcept
{
    return 92 + row * rowHeight (h);
}

// Neighbouring rows share 4 px, and the upper one wins because the loop runs from the top: with 28
// px rows, y = 99 lies in rows 0 and 1 and gives 0.
int sliderRowAt (int x, int y, int h) noexcept
{
    if (! (x > 13 && x < 190))
        return -1;
    const int c = rowHeight (h);
    for (int i = 0; i < 8; ++i)
        if (y >= 70 + i * c && y < 74 + (i + 1) * c)
            return i;
    return -1;
}

int sliderRowPressAt (int x, int y, int h) noexcept
{
    if (x >= 186)
        return -1;
    const int c = rowHeight (h);
    for (int i = 0; i < 8; ++i)
        if (y > 70 + i * c && y < 74 + (i + 1) * c)
            return i;
    return -1;
}

juce::Rectangle<int> sliderRowBounds (int row, int h) noexcept
{
    const int c = rowHeight (h);
    return { 14, 70 + row * c, 176, c + 4 };
}

// Truncation means 0.5 lights 16 segments, and the last one needs a full 1.0.
int litSegments (float value) noexcept
{
    return juce::jlimit (0, 33, (int) (value * 33.0f));
}

juce::String percentText (float value)
{
    return juce::String ((int) (value * 100.0f)) + "%";
}

float rowValueAt (int x) noexcept
{
    return juce::jlimit (0.0f, 1.0f, (float) (x - 12) / 165.0f);
}

juce::Rectangle<float> visualiser (int w, int h) noexcept
{
    return { 196.0f, 54.0f, (float) (w - 212), (float) (h - 316) };
}

// Screen y grows downwards and depth upwards, hence 1 - v. The jmax keeps a width of 32 or less
// from dividing by zero.
juce::Point<float> padValueAt (int x, int y, int w, int h) noexcept
{
    const float u = juce::jlimit (0.0f, 1.0f, (float) (x - 16) / (float) juce::jmax (1, w - 32));
    const float v = juce::jlimit (0.0f, 1.0f, (float) (y - padTop (h) - 2) / 116.0f);
    return { u, 1.0f - v };
}

juce::Point<float> padPointOf (float x, float y, int w, int h) noexcept
{
    return { (float) (w - 32) * x + 16.0f, (float) padTop (h) + 2.0f + (1.0f - y) * 116.0f };
}

Handles handlePositions (const MotionView& m, int w, int h) noexcept
{
    const float r = m.rotation, c = std::cos (r), s = std::sin (r);
    const float a = m.halfWidth, b = m.shape == 2 ? 0.0f : m.halfHeight;
    // A is 16 px as a fraction of the pad's width, so an unrotated width handle keeps that
    // distance from the centre even when the shape is narrower, unless the pad's edge clamps it.
    const float A = 16.0f / (float) juce::jmax (1, w - 32);
    auto map = [&] (float u, float t)
    {
        const float px = juce::jlimit (0.0f, 1.0f, m.position + u * c - t * s);
        const float py = juce::jlimit (0.0f, 1.0f, m.depth + u * s + t * c);
        return juce::Point<float> (16.0f + (float) (w - 32) * px, (float) padTop (h) + 2.0f + 116.0f * (1.0f - py));
    };
    Handles out;
    out.width = map (juce::jmax (A, a), 0.0f);
    out.height = map (0.0f, juce::jmax (A, b));
    const float B = 0.62f * juce::jmax (A, a), C = juce::jmax (0.18965517f, 0.62f * juce::jmax (A, b));
    out.rotation = map (B, C);
    // The handle's angle before rotation, in pad units rather than pixels.
    out.rotationBase = std::atan2 (C, B);
    out.hasHeight = m.shape != 2;
    return out;
}

juce::Point<float> motionShapePoint (int shape, float t, float halfWidth, float halfHeight, float rotation) noexcept
{
    float x = 0.0f, y = 0.0f;
    switch (shape)
    {
        case 1: x = std::cos (t) * halfWidth; y = std::sin (t) * halfHeight; break;
        case 2: x = std::sin (t) * halfWidth; break;
        case 3: x = std::sin (t) * halfWidth; y = std::sin (2.0f * t) * halfHeight; break;
        // The weights of each sum add up to 1, so the path stays within the half sizes; its uneven
        // frequencies keep it from closing after one turn of t.
        case 4:
            x = (0.4f * std::sin (1.66f * t + 1.3f) + 0.6f * std::sin (t)) * halfWidth;
            y = (0.6f * std::sin (0.82f * t + 0.7f) + 0.4f * std::sin (1.34f * t + 2.1f)) * halfHeight;
            break;
        default: break;
    }
    const float c = std::cos (rotation), s = std::sin (rotation);
    return { c * x - s * y, c * y + s * x };
}

juce::Rectangle<float> keyboardWhiteKey (int k, int w, int h) noexcept
{
    const float W = (float) (w - 28) / 7.0f;
    return { (float) k * W + 15.0f, (float) (h - 99), W - 2.0f, 85.0f };
}

juce::Rectangle<float> keyboardBlackKey (int j, int w, int h) noexcept
{
    static constexpr int positions[5] { 1, 2, 4, 5, 6 };
    const float W = (float) (w - 28) / 7.0f;
    return { (float) positions[juce::jlimit (0, 4, j)] * W + 14.0f + 0.2f * W, (float) (h - 99), 0.6f * W, 49.3f };
}

// Black keys lie over white ones, so they are tried first. At 448 by 500 a white key's pitch is 60
// px: x = 100 gives 1 at y = 420, but 2 at y = 460, below the black keys.
int keyboardKeyAt (int x, int y, int w, int h) noexcept
{
    if (y < h - 99 || y >= h - 14)
        return -1;
    static constexpr int blackPositions[5] { 1, 2, 4, 5, 6 };
    static constexpr int blackPitches[5] { 1, 3, 6, 8, 10 };
    static constexpr int whitePitches[7] { 0, 2, 4, 5, 7, 9, 11 };
    const float W = (float) (w - 28) / 7.0f;
    for (int j = 0; j < 5; ++j)
    {
        const float p = (float) blackPositions[j];
        if (x >= (int) (p * W + 14.0f + 0.2f * W) && x < (int) (p * W + 14.0f + 0.2f * W + 0.6f * W) && y < h - 50)
            return blackPitches[j];
    }
    for (int k = 0; k < 7; ++k)
        if (x >= (int) ((float) k * W + 15.0f) && x < (int) ((float) k * W + 13.0f + W))
            return whitePitches[k];
    return -1;
}
} // namespace harmonic_layout
