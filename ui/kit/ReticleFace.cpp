/*
 * Draws a dial as polylines: two pale arcs, the coloured value arc, up to four ticks and a needle,
 * all through one helper that adds the shared time and line settings. The sparkles come last, so
 * they lie over the needle's tip and the centre.
 */
#include "ui/kit/ReticleFace.h"

#include "ui/kit/HoloDrawing.h"

#include <cmath>
#include <vector>

namespace
{
std::vector<juce::Point<float>> arcPoints (const ReticleLook& look, float radius, float fromAngle, float toAngle, float step)
{
    // The end angle is reached only when the span is a whole number of steps: 0.3 to 2.6 by 0.16
    // stops at 2.54. The step must be positive, and an end before the start gives no points.
    std::vector<juce::Point<float>> points;
    for (auto angle = fromAngle; angle <= toAngle; angle += step)
        points.push_back ({ look.cx + std::cos (angle) * radius, look.cy + std::sin (angle) * radius });
    return points;
}

std::vector<juce::Point<float>> spoke (const ReticleLook& look, float angle, float from, float to)
{
    return { { look.cx + std::cos (angle) * from, look.cy + std::sin (angle) * from },
             { look.cx + std::cos (angle) * to, look.cy + std::sin (angle) * to } };
}
} // namespace

void drawReticleFace (juce::Graphics& g, const ReticleLook& look, double time)
{
    // At 0.3 of the clock's rate, floor (5 t) below changes about every 0.67 of the clock's units.
    const auto t = (float) (time * 0.3);
    const auto flicker = 0.93f + 0.05f * valueNoise1D (3.0f * t);
    const auto q = 0.86f * look.radius;
    const juce::Colour hue (look.hue), ice (0xffeaf6ff);
    const auto a1 = look.to;
    const auto line = [&] (const std::vector<juce::Point<float>>& points, juce::Colour colour, float intensity,
                           float width, float seed, float ghost)
    { drawHoloPolyline (g, points, t, colour, intensity, width, seed, ghost, 0.88f, 1.8f); };

    line (arcPoints (look, q, 0.3f, 2.6f, 0.16f), ice, 0.55f * flicker, 1.3f, 3.0f, 1.6f);
    line (arcPoints (look, q, 3.3f, 5.9f, 0.16f), ice, 0.55f * flicker, 1.3f, 4.0f, 1.6f);
    line (arcPoints (look, q, look.from, a1, 0.12f), hue, 0.95f * flicker, 2.4f, 9.0f, 1.6f);

    for (int i = 0; i < 4; ++i)
    {
        // Ticks drop out for a moment now and then, re-decided five times per unit of time.
        if (holoHash (7.7f * (float) i + std::floor (5.0f * t)) > 0.92f)
            continue;

        // Adding i to the noise's input gives each tick its own sway about its quarter turn;
        // otherwise all would sway together.
        const auto angle = (float) i * juce::MathConstants<float>::halfPi + (valueNoise1D ((float) i + 3.0f * t) - 0.5f) * 0.12f;
        line (spoke (look, angle, 1.16f * q, 1.3f * q), hue, 0.5f * flicker, 1.2f, 5.0f * (float) i, 0.0f);
    }

    line (spoke (look, a1, 0.42f * q, q), ice, 0.7f * flicker, 1.4f, 11.0f, 1.6f);

    drawSparkle (g, look.cx + std::cos (a1) * q, look.cy + std::sin (a1) * q, t, flicker, hue);
    drawSparkle (g, look.cx, look.cy, t, 0.45f * flicker, hue);
}
