#pragma once

#include <cmath>

// One stored loop as the layer plays it: two planar channels (a mono loop repeats its channel) at
// the loop's own rate, and the loop's play position, which it keeps while other loops play. No
// frames means the loop is missing.
struct TextureLoopView
{
    const float* left = nullptr;
    const float* right = nullptr;
    int frames = 0;
    double sampleRate = 44100.0;
    double* position = nullptr;

    bool playable() const noexcept { return left != nullptr && right != nullptr && position != nullptr && frames >= 2; }
};

// The texture loop under the harmonic engine: plays the chosen loop at its own rate, evens out the
// loudness of the eight loops with a slow level follower, and darkens it with the "distance" control.
class TextureLayer
{
public:
    static constexpr int numLoops = 8;

    void prepare (double sampleRate) noexcept;
    void reset() noexcept;

    // texture: 1..8 picks a loop (any other value plays silence through the filters).
    void process (int texture, const TextureLoopView& loop, float volume, float distance,
                  float& outL, float& outR) noexcept;

    // Mean power of the raw loop, for the page.
    float getLevel() const noexcept { return level; }
    bool isFinite() const noexcept { return std::isfinite (lowL) && std::isfinite (lowR) && std::isfinite (level); }

private:
    double sr = 44100.0;
    float lowL = 0.0f, lowR = 0.0f;
    float level = 0.04f;
    float levelStep = 0.0008f; // the follower, tuned per sample at 48 kHz
    float lastDistance = -1.0f, lowPassCoefficient = 1.0f;
    double stepRate = -1.0, step = 0.0; // the loop's rate and its play step at ours
};
