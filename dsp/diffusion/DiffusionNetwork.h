#pragma once

#include <array>
#include <vector>

// The reverb core of the diffusion engine: pre-delay, a 40 Hz high-pass, four modulated all-pass
// diffusers per channel and an eight-line feedback delay network with Hadamard mixing.
class DiffusionNetwork
{
public:
    static constexpr int numDiffusers = 4;
    static constexpr int numLines = 8;
    static constexpr float maxPreDelayMs = 200.0f;

    // The smoothed controls the network reads each sample, all 0..1.
    struct Controls
    {
        float size = 0.5f, diffusion = 0.5f, decay = 0.71f, damp = 0.38f, modulation = 0.22f, shape = 0.68f;
    };

    // Allocates the rings; the pre-delay ring holds the longest pre-delay at this rate.
    void prepare (double sampleRate);
    void reset();

    // One stereo sample in, the wet pair out. preDelaySamples below 1 bypasses the pre-delay.
    void process (float inL, float inR, int preDelaySamples, const Controls& controls, float& wetL, float& wetR) noexcept;

    // Longest pre-delay the ring can give, in samples.
    int maxPreDelaySamples() const noexcept { return preDelayMask - 3; }

private:
    void updateDampingCoefficient (float damp) noexcept;

    float sampleRate = 44100.0f;

    std::vector<float> preDelayRing[2];
    int preDelayMask = 0, preDelayWrite = 0;

    float highPassCoefficient = 0.0f;
    float highPassX[2] {}, highPassY[2] {};

    static constexpr int diffuserSize = 2048;
    std::array<double, numDiffusers> diffuserPhase {}, diffuserIncrement {};
    std::vector<float> diffuserRing; // [stage][channel][diffuserSize]
    int diffuserWrite = 0;

    static constexpr int lineSize = 16384;
    static constexpr int allPassSize = 1024;
    // Per line and channel ("lane" = channel * numLines + line).
    std::vector<float> lineRing;     // [lane][lineSize]
    std::vector<float> allPassRing;  // [lane][allPassSize]
    int lineWrite = 0, allPassWrite = 0;
    std::array<double, numLines> linePhase {}, lineIncrement {};
    std::array<int, numLines> allPassDelay {};
    std::array<float, 2 * numLines> currentDelay {}, dampState {};
    float outputSmootherL = 0.0f, outputSmootherR = 0.0f;

    float lastDamp = -1.0f, dampCoefficient = 0.0f;
};
