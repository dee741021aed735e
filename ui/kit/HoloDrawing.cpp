#include "ui/kit/HoloDrawing.h"

#include <cmath>

float holoHash (float k)
{
    const auto v = std::sin (k) * 43758.547f;
    return v - std::floor (v);
}

namespace
{
juce::Path buildPath (const std::vector<juce::Point<float>>& points, float time, float seed, float gapThreshold,
                      float jitter, float shiftX)
{
    juce::Path path;
    bool penDown = false;
    const auto gapBase = std::floor (time * 8.0f);

    for (size_t i = 0; i < points.size(); ++i)
    {
        const auto index = (float) i;

        // A dropped point breaks the line, which is what makes it flicker.
        if (holoHash (gapBase + index * 17.3f) > gapThreshold)
        {
            penDown = false;
            continue;
        }

        const auto u = time * 2.2f + index * 3.1f + seed;
        const juce::Point<float> p { points[i].x + shiftX + (valueNoise1D (u) - 0.5f) * 2.0f * jitter,
                                     points[i].y + (valueNoise1D (u + 50.0f) - 0.5f) * 2.0f * jitter };

        if (penDown)
            path.lineTo (p);
        else
            path.startNewSubPath (p);

        penDown = true;
    }

    return path;
}

void strokeLine (juce::Graphics& g, const juce::Path& path, float width)
{
    g.strokePath (path, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace

float valueNoise1D (float x)
{
    const auto n = std::floor (x);
    const auto t = x - n;
    const auto s = t * t * (3.0f - 2.0f * t);
    return holoHash (n) * (1.0f - s) + holoHash (n + 1.0f) * s;
}

void drawHoloPolyline (juce::Graphics& g, const std::vector<juce::Point<float>>& points, float time, juce::Colour colour,
                       float intensity, float width, float seed, float ghostOffset, float gapThreshold, float jitter)
{
    if (points.size() < 2)
        return;

    intensity = juce::jlimit (0.0f, 1.0f, intensity);

    if (ghostOffset > 0.0f)
    {
        g.setColour (juce::Colour (30, 90, 220).withAlpha (0.42f * intensity));
        strokeLine (g, buildPath (points, time, seed, gapThreshold, jitter, ghostOffset), width + 0.9f);
    }

    g.setColour (colour.withAlpha (intensity));
    strokeLine (g, buildPath (points, time, seed, gapThreshold, jitter, 0.0f), width);
}

void drawSparkle (juce::Graphics& g, float x, float y, float time, float intensity, juce::Colour colour)
{
    const auto twinkle = 0.5f + 0.5f * holoHash (std::floor (13.0f * time));
    g.setColour (juce::Colour (0xffeaf6ff).withAlpha (juce::jlimit (0.0f, 1.0f, twinkle * intensity)));
    g.fillRect (x - 1.3f, y - 1.3f, 2.6f, 2.6f);

    g.setColour (colour.withAlpha (juce::jlimit (0.0f, 1.0f, 0.18f * intensity)));
    g.fillEllipse (x - 6.0f, y - 6.0f, 12.0f, 12.0f);
}
