#pragma once

// REVERSE mode: two overlapping grains, each playing one delay-time-long stretch of the delay line
// backwards under a Hann window. A new grain starts when the other is halfway through.
class ReverseGrains
{
public:
    struct Grain
    {
        bool active = false;
        int start = 0, length = 0;
        float position = 0.0f;
    };

    // Grain length in samples for a delay time: at least 1024, at most half the delay line.
    static int grainLength (float sampleRate, float timeMs, int bufferLength) noexcept;

    void reset() noexcept { a = {}; b = {}; }

    // Reads both grains from the delay line (written up to writeIndex - 1) and returns their sum.
    // speed: playback rate, which follows changes of the delay time.
    void process (const float* left, const float* right, int bufferLength, int writeIndex, int length,
                  float speed, float& outL, float& outR) noexcept;

    const Grain& grainA() const noexcept { return a; }
    const Grain& grainB() const noexcept { return b; }

private:
    static void step (Grain& grain, const Grain& other, const float* left, const float* right, int bufferLength,
                      int writeIndex, int length, float speed, float& outL, float& outR) noexcept;

    Grain a, b;
};
