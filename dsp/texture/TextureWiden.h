#pragma once

#include "dsp/common/Float4Math.h"
#include "dsp/texture/TextureRing.h"

#include <algorithm>
#include <cmath>

// The texture engine's widen stage: a pitch drop of up to seven semitones made by four windowed read
// heads sliding through a short ring, cleaned by a median and a level-dependent slew limit.
class TextureWiden
{
public:
    void prepare (double sampleRate);
    void reset() noexcept;

    // amount 0..1 (the drop in sevenths of an octave's fifth), wet 0..1. In place, on lanes 0 (left)
    // and 1 (right) of x.
    void process (Float4& x, float amount, float wet) noexcept
    {
        if (amount != lastAmount)
            setAmount (amount);

        ring.write (x);
        float l = x.first(), r = x.second();
        const float peak = std::max (std::abs (l), std::abs (r));
        level = peak > level ? peak : level + (peak - level) * levelRelease;

        // The four heads at once: their windows, then their reads of each channel, summed in order.
        const Float4 positions = Float4::set ((float) heads[0], (float) heads[1], (float) heads[2], (float) heads[3]);
        const Float4 phases = Float4::set ((float) (heads[0] / span), (float) (heads[1] / span),
                                           (float) (heads[2] / span), (float) (heads[3] / span));
        const Float4 windows = Float4::fill (0.5f) - Float4::fill (0.5f) * cos2Pi (phases);
        Float4 readL, readR;
        ring.read (positions, positions, readL, readR);
        const Float4 sum = sumLanesStereo (windows * readL, windows * readR);
        const float sumL = sum.first(), sumR = sum.second();

        float outL = 0.0f, outR = 0.0f;
        if (level < 0.0005f)
        {
            channelL.clearHistory();
            channelR.clearHistory();
        }
        else
        {
            const float maxStep = (0.06f + (std::clamp (level, 0.0f, 0.05f) / 0.05f) * (0.6f - 0.06f)) * slewScale;
            outL = channelL.clean (sumL * 0.5f, maxStep);
            outR = channelR.clean (sumR * 0.5f, maxStep);
        }

        for (double& h : heads)
        {
            h += headStep;
            if (h >= span)
                h -= span;
        }
        ring.advance();

        l = wet * outL + (1.0f - wet) * l;
        r = wet * outR + (1.0f - wet) * r;
        x = Float4::stereo (l, r);
    }

    // While the stage is off its ring still takes the signal, so that its heads read the sound of
    // now, not a seam with the last time it ran, when it comes back.
    void listen (const Float4* x, int n) noexcept
    {
        for (int k = 0; k < n; ++k)
        {
            ring.write (x[k]);
            ring.advance();
        }
    }

private:
    struct Channel
    {
        float previousRaw1 = 0.0f, previousRaw2 = 0.0f, previousLimited = 0.0f;

        float clean (float raw, float maxStep) noexcept
        {
            const float median = std::max (std::min (previousRaw1, previousRaw2),
                                           std::min (std::max (previousRaw1, previousRaw2), raw));
            previousRaw2 = previousRaw1;
            previousRaw1 = raw;
            previousLimited += std::clamp (median - previousLimited, -maxStep, maxStep);
            return previousLimited;
        }

        void clearHistory() noexcept { previousRaw1 = previousRaw2 = previousLimited = 0.0f; }
    };

    void setAmount (float amount) noexcept;

    TextureRing ring;
    double heads[4] {};
    int span = 1;
    float level = 0.0f;
    // The follower's release and the slew limit, tuned per sample at 48 kHz.
    float levelRelease = 0.0005f, slewScale = 1.0f;
    float lastAmount = -1.0f;
    double headStep = 0.0;
    Channel channelL, channelR;
};
