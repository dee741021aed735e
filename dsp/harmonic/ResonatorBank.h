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
    // The lowest note a voice may sound, C2 (C0 = 0).
    static constexpr int lowestNote = 24;

    // Sizes the combs so that the lowest note fits at the rate (a power of two, at least 1024) and
    // empties them. The only allocation; until it is called the combs hold 1024 samples.
    void prepare (double sampleRate);

    // Samples per comb, a power of two.
    int combSize = 1024;
    // A voice's left and right combs share one ring of interleaved L/R frames (both read at the
    // same delay), one frame longer than the comb: the extra frame mirrors frame 0, so the two
    // frames an interpolated read needs sit side by side without a wrap.
    int ringFloats = 2 * combSize + 4;

    struct Voice
    {
        int period = 2;              // samples, 2..combSize - 1
        float currentPeriod = 2.0f, targetPeriod = 2.0f;
        int rank = 0;                // index into the sorted periods
        int wanderCountdown = 0;
    };

    // True when key, scale or rate (compared as floats) differ from the last build, or after invalidate.
    bool needsRebuild (int key, int scale, double sampleRate) const noexcept;
    // Forces the next needsRebuild to say true.
    void invalidate() noexcept { builtKey = -1; }

    // Voices for octaves 2..5: only the root and fifth in octave 2, the root, thirds, fifth and
    // sevenths in octave 3, every scale step above; notes C2..C7 whose period fits a comb (all of
    // them, once prepared for the rate). Clears every comb.
    void rebuild (int key, int scale, const std::array<bool, 12>& toggles, double sampleRate) noexcept;

    // Whether the combs' damping and the voices' pitches are all finite numbers.
    bool isFinite() const noexcept;
    // The combs emptied and every voice back on its own pitch, as the last build left them.
    void silence() noexcept;

    float* ring (int voice) noexcept { return rings.get() + voice * ringFloats; }
    const float* ring (int voice) const noexcept { return rings.get() + voice * ringFloats; }

    int voiceCount = 0;
    std::unique_ptr<Voice[]> voices = std::make_unique<Voice[]> (maxVoices);
    std::array<float, maxVoices> sortedPeriods {};
    int sortedCount = 0;

    // The combs' state: every comb writes at the same frame; the one-pole damping per comb is
    // stored left, right, left, right... in voice order.
    int writeIndex = 0;
    std::array<float, 2 * maxVoices> damping {};
    // Counts the rebuilds, so that what a player derived from the voices can tell it is stale.
    unsigned builds = 0;

private:
    // About 300 kB at 48 kHz: on the heap so that the owner stays small.
    std::unique_ptr<float[]> rings = std::make_unique<float[]> ((size_t) (maxVoices * ringFloats));
    int builtKey = -1, builtScale = -1;
    double builtRate = 0.0;
};
