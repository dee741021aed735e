#include "dsp/texture/TextureWiden.h"

#include "dsp/common/FastMath.h"

#include <algorithm>
#include <cmath>

void TextureWiden::prepare (double sampleRate)
{
    ring.setSize (16 + (int) (0.2 * sampleRate));
    span = std::max (1, (int) (0.07 * sampleRate));
    reset();
}

void TextureWiden::reset() noexcept
{
    ring.clear();
    for (int h = 0; h < 4; ++h)
        heads[h] = (0.125 + 0.25 * h) * span;
    level = 0.0f;
    lastAmount = -1.0f;
    headStep = 0.0;
    channelL.clearHistory();
    channelR.clearHistory();
}

float TextureWiden::Channel::clean (float raw, float maxStep) noexcept
{
    const float median = std::max (std::min (previousRaw1, previousRaw2),
                                   std::min (std::max (previousRaw1, previousRaw2), raw));
    previousRaw2 = previousRaw1;
    previousRaw1 = raw;
    previousLimited += std::clamp (median - previousLimited, -maxStep, maxStep);
    return previousLimited;
}

void TextureWiden::process (float& l, float& r, float amount, float wet) noexcept
{
    if (amount != lastAmount)
    {
        lastAmount = amount;
        // Rounded half away from zero; only drops (n <= 0) are used, at most seven semitones.
        const int n = std::max (-7, std::min (0, (int) std::round (amount * -7.0f)));
        headStep = 1.0 - std::exp2 (n / 12.0);
    }

    ring.write (Float4::stereo (l, r));
    const float x = std::max (std::abs (l), std::abs (r));
    level = x > level ? x : level + (x - level) * 0.0005f;

    Float4 sum = Float4::fill (0.0f);
    for (const double h : heads)
    {
        const float window = 0.5f - 0.5f * cos2Pi ((float) (h / span));
        sum = sum + Float4::fill (window) * ring.read ((float) h);
    }
    const float sumL = sum.first(), sumR = sum.second();

    float outL = 0.0f, outR = 0.0f;
    if (level < 0.0005f)
    {
        channelL.clearHistory();
        channelR.clearHistory();
    }
    else
    {
        const float maxStep = 0.06f + (std::clamp (level, 0.0f, 0.05f) / 0.05f) * (0.6f - 0.06f);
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
}
