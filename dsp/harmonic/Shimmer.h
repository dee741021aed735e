#pragma once

#include <array>

// Octave and fifth above the bank's output, fed back into the next sample's excitation. Two
// crossfaded read heads per interval sweep a window of 4096 samples at 48 kHz (85 ms).
class Shimmer
{
public:
    // Holds the window at 192 kHz.
    static constexpr int ringSize = 32768;

    void prepare (double sampleRate) noexcept;
    void reset() noexcept;

    // Writes the pair and returns the feedback for the next sample in fbL/fbR.
    void process (float inL, float inR, float amount, float& fbL, float& fbR) noexcept;

    // The steps of the window gain's table. The phases move in half samples, so at 48 kHz a head
    // sits on one of these many steps of the window.
    static constexpr int windowSteps = 8192;

private:

    // The two heads of one interval, read from both rings at once.
    void readHeads (float phase, float& outL, float& outR) const noexcept;

    std::array<float, ringSize> ringL {}, ringR {};
    int writeIndex = 0;
    float octavePhase = 0.0f, fifthPhase = 0.0f;
    // The window in samples at the rate, and its steps of half a sample.
    float window = 4096.0f;
    int steps = windowSteps;
    float lowL = 0.0f, lowR = 0.0f;
    float lowPassCoefficient = 0.0f;
};
