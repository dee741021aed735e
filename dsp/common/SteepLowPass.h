#pragma once

#include <array>
#include <cstddef>

// A stereo tenth-order Chebyshev type I low-pass (0.1 dB ripple, unity at DC) as five biquads in
// double precision, for guarding a change of sample rate: 1.65 times past its corner it is 70 dB
// down. Designing takes a few dozen transcendental calls and no allocation.
class SteepLowPass
{
public:
    // corner: the passband edge as a fraction of the sample rate, kept within 1e-6..0.49.
    void design (double corner) noexcept;
    void reset() noexcept { state = {}; }

    void process (float& left, float& right) noexcept
    {
        double l = left, r = right;
        for (int i = 0; i < sections; ++i)
        {
            const auto& c = coefficients[(std::size_t) i];
            auto& s = state[(std::size_t) i];
            // The numerator of each section is b0 (1 + 2 z^-1 + z^-2).
            const double yl = c.b0 * l + s.l1;
            const double yr = c.b0 * r + s.r1;
            s.l1 = 2.0 * c.b0 * l - c.a1 * yl + s.l2;
            s.r1 = 2.0 * c.b0 * r - c.a1 * yr + s.r2;
            s.l2 = c.b0 * l - c.a2 * yl;
            s.r2 = c.b0 * r - c.a2 * yr;
            l = yl;
            r = yr;
        }
        left = (float) l;
        right = (float) r;
    }

private:
    static constexpr int order = 10, sections = order / 2;

    struct Section
    {
        double b0 = 1.0, a1 = 0.0, a2 = 0.0;
    };
    struct SectionState
    {
        double l1 = 0.0, l2 = 0.0, r1 = 0.0, r2 = 0.0;
    };

    std::array<Section, sections> coefficients {};
    std::array<SectionState, sections> state {};
};
