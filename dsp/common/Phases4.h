/*
 * Keeps four phases in double through repeated steps and hands them out as floats, in two SSE2
 * registers of two or in a plain array. Phases are loaded, advanced by a set of steps loaded the
 * same way, read through toFloat and stored back.
 */
#pragma once

#include "dsp/common/Float4.h"

// Four LFO phases in double, each stepped and wrapped as a scalar phase is: phase += step, then less
// 1 once it reaches 1.
struct Phases4
{
#if QUARNELLE_FLOAT4_SSE2
    __m128d low, high;

    static Phases4 load (const double* p) noexcept { return { _mm_loadu_pd (p), _mm_loadu_pd (p + 2) }; }
    void store (double* p) const noexcept
    {
        _mm_storeu_pd (p, low);
        _mm_storeu_pd (p + 2, high);
    }

    void advance (const Phases4& step) noexcept
    {
        const __m128d one = _mm_set1_pd (1.0);
        low = _mm_add_pd (low, step.low);
        high = _mm_add_pd (high, step.high);
        // The compare gives all ones or all zeros, so the AND leaves 1 or 0 to subtract: 0.9 +
        // 0.25 = 1.15 becomes 0.15. One turn at most comes off, so steps must stay below 1.
        low = _mm_sub_pd (low, _mm_and_pd (_mm_cmpge_pd (low, one), one));
        high = _mm_sub_pd (high, _mm_and_pd (_mm_cmpge_pd (high, one), one));
    }

    // Each conversion fills only its two lower lanes; movelh puts the second pair above the first.
    Float4 toFloat() const noexcept { return { _mm_movelh_ps (_mm_cvtpd_ps (low), _mm_cvtpd_ps (high)) }; }
#else
    double p[4];

    static Phases4 load (const double* from) noexcept { return { { from[0], from[1], from[2], from[3] } }; }
    void store (double* to) const noexcept
    {
        for (int i = 0; i < 4; ++i)
            to[i] = p[i];
    }

    void advance (const Phases4& step) noexcept
    {
        for (int i = 0; i < 4; ++i)
        {
            p[i] += step.p[i];
            if (p[i] >= 1.0)
                p[i] -= 1.0;
        }
    }

    Float4 toFloat() const noexcept { return Float4::set ((float) p[0], (float) p[1], (float) p[2], (float) p[3]); }
#endif
};
