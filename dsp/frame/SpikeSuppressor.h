#pragma once

#include <algorithm>
#include <cmath>

// Removes isolated clicks from the final output: a sample that jumps away from the median of the
// last three by more than an adaptive threshold is replaced by that median. The threshold follows
// the recent level (0.12 when quiet, up to 2.5 once the envelope reaches 0.1), so loud material
// passes untouched.
class SpikeSuppressor
{
public:
    void reset() noexcept
    {
        envelope = 0.0f;
        previous[0] = previous[1] = secondPrevious[0] = secondPrevious[1] = 0.0f;
    }

    void process (float& left, float& right) noexcept
    {
        const float p = std::max (std::abs (previous[0]), std::abs (previous[1]));
        envelope = p > envelope ? p : envelope + (p - envelope) * 0.0015f;
        const float threshold = 0.12f + (std::clamp (envelope, 0.0f, 0.1f) / 0.1f) * (2.5f - 0.12f);

        left = processChannel (0, left, threshold);
        right = processChannel (1, right, threshold);
    }

    float getEnvelope() const noexcept { return envelope; }

private:
    static float median (float a, float b, float c) noexcept
    {
        return std::max (std::min (a, b), std::min (std::max (a, b), c));
    }

    float processChannel (int ch, float current, float threshold) noexcept
    {
        const float m = median (secondPrevious[ch], previous[ch], current);
        secondPrevious[ch] = previous[ch];
        previous[ch] = current;
        return std::abs (current - m) > threshold ? m : current;
    }

    float envelope = 0.0f;
    float previous[2] {}, secondPrevious[2] {};
};
