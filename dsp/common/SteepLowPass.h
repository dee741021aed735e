#pragma once

#include <array>
#include <cstddef>

// A stereo tenth-order Chebyshev type I low-pass (0.1 dB ripple, unity at DC) as five biquads in
// double precision, for guarding a change of sample rate: 1.65 times past its corner it is 70 dB
// down. Designing takes a few dozen transcendental calls and no allocation.
class SteepLowPass
{
public:
    // corner: the passband edge as a fraction of the sample rate, kept within 1e-6..0.49. Until the
    // first design the filter is silent.
    void design (double corner) noexcept;
    void reset() noexcept { state = {}; }

    void process (float& left, float& right) noexcept
    {
        // Both channels side by side, so that each step is one two-lane operation.
        double x[2] = { left, right };
        for (std::size_t i = 0; i < sections; ++i)
        {
            const auto& c = coefficients[i];
            auto& s = state[i];
            for (int ch = 0; ch < 2; ++ch)
            {
                // The numerator of each section is b0 (1 + 2/z + 1/z^2).
                const double y = c.b0[ch] * x[ch] + s.s1[ch];
                s.s1[ch] = c.b1[ch] * x[ch] - c.a1[ch] * y + s.s2[ch];
                s.s2[ch] = c.b0[ch] * x[ch] - c.a2[ch] * y;
                x[ch] = y;
            }
        }
        left = (float) x[0];
        right = (float) x[1];
    }

private:
    static constexpr int order = 10, sections = order / 2;

    // Each value twice, once per channel, so that no lane has to be filled from the other.
    struct Section
    {
        double b0[2] {}, b1[2] {}, a1[2] {}, a2[2] {};
    };
    struct SectionState
    {
        double s1[2] {}, s2[2] {};
    };

    std::array<Section, sections> coefficients {};
    std::array<SectionState, sections> state {};
};
