/*
 * Turns presses and drags at the window's corners into an editor scale: the corner the press hits
 * sets the signs of the drag, so pulling outward enlarges.
 */
#include "ui/editor/CornerGrip.h"

#include <cmath>

namespace CornerGrip
{
int cornerAt (juce::Point<float> p)
{
    const bool top = p.y <= 15.0f, bottom = p.y >= 735.0f;
    const bool left = p.x < 16.0f, right = p.x >= 885.0f;

    if (! (top || bottom) || ! (left || right))
        return none;
    if (top)
        return left ? topLeft : topRight;
    return left ? bottomLeft : bottomRight;
}

float dragScale (int corner, float startScale, juce::Point<int> travel)
{
    const float sx = (corner == topRight || corner == bottomRight) ? 1.0f : -1.0f;
    const float sy = (corner == bottomLeft || corner == bottomRight) ? 1.0f : -1.0f;
    // Both axes count equally: from 1.0, 45 pixels outward each way give 90 * 0.5 / 900 * 2, so
    // 1.1.
    const auto scale = startScale + ((sx * (float) travel.x + sy * (float) travel.y) * 0.5f / 900.0f) * 2.0f;
    return juce::jlimit (minScale, maxScale, scale);
}

float releaseScale (float scale)
{
    return (float) std::round (scale * 100.0f) / 100.0f;
}
} // namespace CornerGrip
