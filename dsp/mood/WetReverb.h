#pragma once

#include <array>
#include <vector>

// The wet sub-mode "reverb": a damped pre-delay feeding three saturating all-pass stages whose
// output is fed back into the pre-delay.
class WetReverb
{
public:
    static constexpr int preDelaySize = 4096;
    static constexpr int allPassSize = 2048;
    static constexpr int numStages = 3;

    void prepare (double sampleRate);

    // time sets the sizes and pre-delay, amount the feedback, density and mix.
    void process (float& wetL, float& wetR, float time, float amount, float damp, float width) noexcept;

private:
    // Left and right side by side, so each step works on both channels at once.
    using Pair = std::array<float, 2>;

    void updateLowPass (float amount) noexcept;
    void updateDelays (float time) noexcept;

    float sr = 44100.0f;
    float highPassCoefficient = 1.0f;
    // Every ring in one block: the two pre-delays, then the all-passes stage by stage, L then R.
    std::vector<float> storage;
    std::array<float*, 2> preDelay {};
    std::array<std::array<float*, 2>, numStages> allPass {};
    Pair damped {}, highPassIn {}, highPassOut {};
    std::array<Pair, numStages> lowPass {};
    int preDelayWrite = 0, allPassWrite = 0;

    float lowPassAmount = -1.0f, delayTime = -1.0f;
    std::array<float, numStages> lowPassCoefficient {};
    int preDelaySamples = 1;
    std::array<std::array<int, 2>, numStages> allPassDelay {};
};
