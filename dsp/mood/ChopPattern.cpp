/*
 * Turns the chop controls into one bar's step pattern and evaluates the sweep curves. build
 * shuffles the slice map first, then draws each step's decisions by comparing percentages with
 * chopHash scaled to 0..100. The hash is fed the step index and the seed, so equal controls give
 * an equal pattern.
 */
#include "dsp/mood/ChopPattern.h"

#include <algorithm>

float sweepShapeValue (int type, float x) noexcept
{
    const auto triangle = [x] (float cycles)
    {
        const float u = cycles * x;
        return 1.0f - std::abs (2.0f * (u - std::floor (u)) - 1.0f);
    };
    switch (type)
    {
        case 0: return x;
        case 1: return 1.0f - x;
        case 2: return 1.0f - std::abs (2.0f * x - 1.0f);
        case 3: return std::abs (2.0f * x - 1.0f);
        case 4: return triangle (2.0f);
        case 5: return triangle (3.0f);
        case 6: return triangle (4.0f);
        case 7:
        {
            const float s = std::sin (3.14159265f * x);
            // The float pi lies just above pi, so at x = 1 the sine is slightly negative; without
            // the max the root would be NaN.
            return s * s * std::sqrt (std::max (0.0f, s));
        }
        default: return 1.0f;
    }
}

int ChopPattern::stepsForGrid (int grid) noexcept
{
    constexpr std::array<int, 4> table { 4, 8, 12, 16 };
    return table[(size_t) std::clamp (grid, 0, 3)];
}

void ChopPattern::build (const ChopBlockParameters& p) noexcept
{
    steps = stepsForGrid (p.grid);
    const int z = (p.seed & 15) + 1;
    hashSeed = z;
    const float zf = (float) z;

    for (int k = 0; k < steps; ++k)
        map[(size_t) k] = k;
    for (int k = steps - 1; k >= 1; --k)
    {
        const float kf = (float) k;
        if (chopHash (kf * 3.1f + zf * 13.7f) * 100.0f < p.shuffle)
        {
            // The hash can round up to 1, which would give k + 1, past the part still being
            // shuffled.
            const int j = std::clamp ((int) (chopHash (kf * 5.3f + zf * 7.9f) * (float) (k + 1)), 0, k);
            std::swap (map[(size_t) k], map[(size_t) j]);
        }
    }

    for (int s = 0; s < steps; ++s)
    {
        const float sf = (float) s;
        const auto i = (size_t) s;
        flip[i] = p.flip > chopHash (sf * 11.1f + zf * 7.3f) * 100.0f;
        repeat[i] = p.repeat > chopHash (sf * 17.3f + zf * 5.9f) * 100.0f;
        // With >= a density of 100 plays every step, while the strict comparisons around it let 0
        // switch their decision off.
        play[i] = p.density >= chopHash (sf * 29.7f + zf * 3.3f) * 100.0f;
        rearrange[i] = p.size > chopHash (sf * 23.9f + zf * 2.7f) * 100.0f;
        const bool g = p.grain > chopHash (sf * 31.3f + zf * 6.1f) * 100.0f;
        bool up = chopHash (sf * 41.9f + zf * 8.7f) < 0.5f;

        // A negative entry leaves the choice to the draw, and then just for rearranged steps; 0
        // forbids grains, 1 and 2 force them up or down.
        const int o = p.grains[(size_t) std::min (s, maxSteps - 1)];
        if (o == 0)
            grain[i] = false;
        else if (o < 0)
            grain[i] = rearrange[i] && g;
        else
        {
            grain[i] = true;
            if (o == 1)
                up = true;
            else if (o == 2)
                up = false;
        }
        grainUp[i] = up;
    }
}
