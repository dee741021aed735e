#pragma once

#include <array>

// Estimates the key and mode of the input on request: 48 half-step band-passes from C2 to B5 folded
// into a chroma and correlated with the Krumhansl-Kessler key profiles. Listens to at least 2.5 s and
// at most 20 s of non-silent input; silence does not count. Audio thread only, no allocation.
class KeyDetector
{
public:
    static constexpr int numBands = 48;

    void prepare (double sampleRate) noexcept;
    void reset() noexcept;

    // A request being served; starting one restarts the analysis.
    bool isActive() const noexcept { return active; }
    void start() noexcept;
    void stop() noexcept { active = false; }

    // Feeds one block (channel 0, or the mean of channels 0 and 1). Does nothing while not active.
    void analyseBlock (const float* const* channels, int numChannels, int numSamples) noexcept;

    float progress() const noexcept;

    // True once finished; `found` then says whether key (0 = C), mode (0 major, 1 minor) and score
    // (0..1) hold a result.
    bool detect (int& key, int& mode, float& score, bool& found) noexcept;

private:
    struct Candidate
    {
        bool valid = false;
        int key = 0, mode = 0;
        float score = 0.0f;
    };

    Candidate correlate() const noexcept;
    void analyseChunk (const float* const* channels, int numChannels, int start, int length) noexcept;

    struct Band
    {
        double b0 = 0.0, a1 = 0.0, a2 = 0.0;
        double s1 = 0.0, s2 = 0.0;
        double energy = 0.0;
    };

    std::array<Band, numBands> bands {};
    double sampleRate = 44100.0;
    int analysed = 0;
    int minSamples = 0, maxSamples = 0;
    int nextCheck = 0;
    int lastKey = -1, lastMode = 0, streak = 0;
    bool active = false;
};
