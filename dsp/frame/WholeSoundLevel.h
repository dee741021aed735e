#pragma once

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
        const double rate = sampleRate > 0.0 ? sampleRate : 44100.0;
        share = 1.0 - std::exp (-1.0 / (followSeconds * rate));
        inEnergy = outEnergy = 0.0;
    }

    // A run of the sound standing: its input and the engines' output, followed sample by sample so
    // that the time it takes is the same whatever the runs' lengths.
    void follow (const float* inL, const float* inR, const float* outL, const float* outR, int n) noexcept
    {
        for (int k = 0; k < n; ++k)
        {
            inEnergy += ((double) inL[k] * inL[k] + (double) inR[k] * inR[k] - inEnergy) * share;
            outEnergy += ((double) outL[k] * outL[k] + (double) outR[k] * outR[k] - outEnergy) * share;
        }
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
    double share = 0.0, inEnergy = 0.0, outEnergy = 0.0; // share: of each sample, over followSeconds
};
