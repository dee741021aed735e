#pragma once

#include "dsp/texture/TextureRing.h"

// The texture engine's widen stage: a pitch drop of up to seven semitones made by four windowed read
// heads sliding through a short ring, cleaned by a median and a level-dependent slew limit.
class TextureWiden
{
public:
    void prepare (double sampleRate);
    void reset() noexcept;

    // amount 0..1 (the drop in sevenths of an octave's fifth), wet 0..1. In place.
    void process (float& l, float& r, float amount, float wet) noexcept;

private:
    struct Channel
    {
        float previousRaw1 = 0.0f, previousRaw2 = 0.0f, previousLimited = 0.0f;
        float clean (float raw, float maxStep) noexcept;
        void clearHistory() noexcept { previousRaw1 = previousRaw2 = previousLimited = 0.0f; }
    };

    TextureRing ring;
    double heads[4] {};
    int span = 1;
    float level = 0.0f;
    float lastAmount = -1.0f;
    double headStep = 0.0;
    Channel channelL, channelR;
};
