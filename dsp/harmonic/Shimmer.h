#pragma once

#include <array>

// Octave and fifth above the bank's output, fed back into the next sample's excitation. Two
// crossfaded read heads per interval sweep a 4096-sample window.
class Shimmer
{
public:
    static constexpr int ringSize = 8192;

    void prepare (double sampleRate) noexcept;
    void reset() noexcept;

    // Writes the pair and returns the feedback for the next sample in fbL/fbR.
    void process (float inL, float inR, float amount, float& fbL, float& fbR) noexcept;

    // The phases move in half samples, so a head sits on one of these many steps of the window.
    static constexpr int windowSteps = 8192;

private:

    // The two heads of one interval, read from both rings at once.
    void readHeads (float phase, float& outL, float& outR) const noexcept;

    std::array<float, ringSize> ringL {}, ringR {};
    int writeIndex = 0;
    float octavePhase = 0.0f, fifthPhase = 0.0f;
    float lowL = 0.0f, lowR = 0.0f;
    float lowPassCoefficient = 0.0f;
};
