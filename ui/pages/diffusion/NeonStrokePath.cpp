/*
 * Turns a list of points into a shaking, broken line. buildNeonStrokePath asks isNeonGap about
 * each point and adds neonJitter to those that stay; both depend only on their arguments, so
 * passes sharing a seed and time break at the same points.
 */
#include "ui/pages/diffusion/NeonStrokePath.h"

#include "ui/pages/diffusion/FieldNoise.h"

#include <cmath>

bool isNeonGap (int index, float seed, double t) noexcept
{
    // The floor holds for 0.2 s: t = 0.41 and t = 0.59 both give 2, so the gaps stay put between
    // those times.
    return hash1D (std::floor (5.0 * t) + 3.7 * index + seed) > 0.93;
}

juce::Point<float> neonJitter (int index, float seed, double t, float offset) noexcept
{
    const double i = index, s = seed;
    const auto jx = (valueNoise1D (0.9 * i + s + 1.6 * t) - 0.5) * 3.6 + (valueNoise1D (3.7 * i + s + 3.1 * t) - 0.5) * 1.8
                    + offset;
    const auto jy = (valueNoise1D (0.9 * i + s + 50.0 + 1.5 * t) - 0.5) * 3.6
                    + (valueNoise1D (3.7 * i + s + 80.0 + 2.9 * t) - 0.5) * 1.8 + 0.6 * offset;
    return { (float) (0.55 * jx), (float) (0.55 * jy) };
}

void buildNeonStrokePath (juce::Path& path, const juce::Point<float>* points, int count, float seed, double t,
                          float offset)
{
    path.clear();
    if (points == nullptr || count < 2)
        return;

    auto startRun = true;
    for (int i = 0; i < count; ++i)
    {
        if (isNeonGap (i, seed, t))
        {
            // A lone point between two gaps starts a sub-path but gets no line.
            startRun = true;
            continue;
        }
        const auto p = points[i] + neonJitter (i, seed, t, offset);
        if (startRun)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
        startRun = false;
    }
}
