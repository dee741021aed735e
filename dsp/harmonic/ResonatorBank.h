#pragma once

#include <array>
#include <memory>

// The harmonic engine's bank of up to 36 tuned stereo combs. This class holds the voices and the
// rule that builds them from key, scale, pitch-class toggles and sample rate; the harmonic engine
// rings them.
class ResonatorBank
{
public:
    static constexpr int maxVoices = 36;
    static constexpr int combSize = 1024;

    struct Comb
    {
        std::array<float, combSize> ring {};
        int writeIndex = 0;
        float damping = 0.0f;
        bool active = false;
    };

    struct Voice
    {
        int period = 2;              // samples, 2..1023
        Comb left, right;
        float currentPeriod = 2.0f, targetPeriod = 2.0f;
        int rank = 0;                // index into the sorted periods
        int wanderCountdown = 0;
    };

    // True when key, scale or rate (compared as floats) differ from the last build, or after invalidate.
    bool needsRebuild (int key, int scale, double sampleRate) const noexcept;
    // Forces the next needsRebuild to say true.
    void invalidate() noexcept { builtKey = -1; }

    // Voices for octaves 2..5: only the root and fifth in octave 2, the root, thirds, fifth and
    // sevenths in octave 3, every scale step above; notes C2..C7 whose period fits a comb.
    void rebuild (int key, int scale, const std::array<bool, 12>& toggles, double sampleRate) noexcept;

    int voiceCount = 0;
    // maxVoices voices; their comb rings (about 300 kB) live on the heap so that the owner stays small.
    std::unique_ptr<Voice[]> voices = std::make_unique<Voice[]> (maxVoices);
    std::array<float, maxVoices> sortedPeriods {};
    int sortedCount = 0;

private:
    int builtKey = -1, builtScale = -1;
    double builtRate = 0.0;
};
