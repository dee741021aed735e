#pragma once

#include "dsp/common/Float4.h"

#include <algorithm>
#include <cmath>

// The bottom of a whole-sound change is the plug-in's input, which may be louder than the sound that
// stood (a fully wet engine, a low mix): that alone would burst. While the sound stands, this follows
// the level of what the engines give against what they hear; during a change the chain's output is
// scaled so that its bottom is the input at the level that stood, and it comes back to its own level
// as the new sound returns.
class WholeSoundLevel
{
public:
    void prepare (double sampleRate) noexcept
    {
        rate = sampleRate > 0.0 ? sampleRate : 44100.0;
        inEnergy = outEnergy = 0.0;
        shareRun = -1;
    }

    // A run of the sound standing: its input and the engines' output.
    void follow (const float* inL, const float* inR, const float* outL, const float* outR, int n) noexcept
    {
        // Four sums of each side in turn, so that no sum waits on the last one's addition: this runs
        // on every run of every block.
        double in[4] {}, out[4] {};
        int k = 0;
       #if QUARNELLE_FLOAT4_SSE2
        // A pair of samples of a side at once, the even one in the lane of sum 0 or 1 and the odd one
        // in that of sum 2 or 3: the very sums of the loop below, in half the instructions.
        const auto pair = [] (const float* x) { return _mm_cvtps_pd (_mm_castsi128_ps (_mm_loadl_epi64 ((const __m128i*) x))); };
        __m128d inLeft = _mm_setzero_pd(), inRight = inLeft, outLeft = inLeft, outRight = inLeft;
        for (; k + 1 < n; k += 2)
        {
            const __m128d a = pair (inL + k), b = pair (inR + k), c = pair (outL + k), d = pair (outR + k);
            inLeft = _mm_add_pd (inLeft, _mm_mul_pd (a, a));
            inRight = _mm_add_pd (inRight, _mm_mul_pd (b, b));
            outLeft = _mm_add_pd (outLeft, _mm_mul_pd (c, c));
            outRight = _mm_add_pd (outRight, _mm_mul_pd (d, d));
        }
        _mm_storel_pd (in, inLeft);
        _mm_storeh_pd (in + 2, inLeft);
        _mm_storel_pd (in + 1, inRight);
        _mm_storeh_pd (in + 3, inRight);
        _mm_storel_pd (out, outLeft);
        _mm_storeh_pd (out + 2, outLeft);
        _mm_storel_pd (out + 1, outRight);
        _mm_storeh_pd (out + 3, outRight);
       #else
        for (; k + 1 < n; k += 2)
        {
            in[0] += (double) inL[k] * inL[k];
            in[1] += (double) inR[k] * inR[k];
            in[2] += (double) inL[k + 1] * inL[k + 1];
            in[3] += (double) inR[k + 1] * inR[k + 1];
            out[0] += (double) outL[k] * outL[k];
            out[1] += (double) outR[k] * outR[k];
            out[2] += (double) outL[k + 1] * outL[k + 1];
            out[3] += (double) outR[k + 1] * outR[k + 1];
        }
       #endif
        if (k < n)
        {
            in[0] += (double) inL[k] * inL[k] + (double) inR[k] * inR[k];
            out[0] += (double) outL[k] * outL[k] + (double) outR[k] * outR[k];
        }
        if (n != shareRun)
        {
            shareRun = n;
            share = 1.0 - std::exp (-(double) n / (followSeconds * rate));
        }
        const double meanIn = (in[0] + in[1] + (in[2] + in[3])) / std::max (1, n);
        const double meanOut = (out[0] + out[1] + (out[2] + out[3])) / std::max (1, n);
        inEnergy += (meanIn - inEnergy) * share;
        outEnergy += (meanOut - outEnergy) * share;
        if (! std::isfinite (inEnergy) || ! std::isfinite (outEnergy))
            inEnergy = outEnergy = 0.0;
    }

    // The gain on the chain's output for a run of a change, from how much of the engines is heard.
    void scale (float* outL, float* outR, const float* heard, int n) const noexcept
    {
        const float bottom = bottomGain();
        if (bottom >= 1.0f)
            return;
        for (int k = 0; k < n; ++k)
        {
            const float g = bottom + (1.0f - bottom) * heard[k];
            outL[k] *= g;
            outR[k] *= g;
        }
    }

    // The standing sound's level over the input's, at most 1.
    float bottomGain() const noexcept
    {
        if (! (inEnergy > 1.0e-12) || outEnergy >= inEnergy)
            return 1.0f;
        return (float) std::sqrt (outEnergy / inEnergy);
    }

private:
    static constexpr double followSeconds = 0.1;
    double rate = 44100.0, inEnergy = 0.0, outEnergy = 0.0;
    // What a run of shareRun samples moves the energies by (the runs are nearly always full).
    double share = 0.0;
    int shareRun = -1;
};
