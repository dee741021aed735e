#pragma once

#include "dsp/mood/CaptureRing.h"
#include "dsp/common/Float4.h"
#include "dsp/common/Float8.h"

#include <array>
#include <atomic>
#include <cstdint>

// MOOD's grain cloud: up to eight pitched, panned, optionally reversed grains read from the recent
// past of the capture ring, spawned on a clock.
class MoodGrains
{
public:
    struct Settings
    {
        float clock = 1.0f, modify = 0.5f, length = 0.5f; // smoothed fractions
        float shape = 0.5f, spread = 0.0f, direction = 1.0f;
        bool clockSync = false;
        double bpm = 120.0;
    };

    static constexpr int numGrains = 8;
    // At 48 kHz: the longest grain, and how far behind the write head a grain's read span (length x
    // rate) must stay. Both keep their times at other rates, as the capture ring does.
    static constexpr int maxLengthAt48k = 96000;
    static constexpr double spanBudgetAt48k = 76800.0;

    void prepare (double sampleRate) noexcept;

    // One sample of the cloud; ring holds the sample just captured at writeIndex - 1.
    void process (const CaptureRing& ring, const Settings& s, float& wetL, float& wetR) noexcept;

    // Length and rate of a new grain. Where the ring cannot hold the span at the asked pitch (long
    // grains at high sample rates), the grain is shortened instead of detuned.
    static void fitGrain (int requestedLength, double pitchRatio, double rawRate, double spanBudget, int& length,
                          double& rate) noexcept;

    int activeCount() const noexcept;
    // Every playing grain stops (where nothing of them is heard any more).
    void silence() noexcept;
    double lastSpawnRate() const noexcept { return lastRate; }

    // Whether prepare may pick the eight-grain (AVX2) mix where the processor has it; both mixes
    // give the same bits, so this is only for tests of that.
    static void setEightAllowed (bool allowed) noexcept { eightAllowed.store (allowed); }
    bool usesEight() const noexcept { return useEight; }

private:
    // The grains side by side, so that the per-sample window and mix run four (or eight)
    // grains at a time.
    // Positions count whole samples (exact in float); a free slot is masked out of the mix.
    struct Cloud
    {
        alignas (16) std::array<float, numGrains> position {}, length {}, inverseLength {}, gainL {}, gainR {};
        alignas (16) std::array<int32_t, numGrains> active {}; // all bits set while the grain plays
        std::array<double, numGrains> read {}, step {};        // ring position and its change per sample
    };

    float nextNoise() noexcept
    {
        noise = noise * 1664525u + 1013904223u;
        return (float) (noise >> 16) / 65536.0f;
    }

    void spawn (const CaptureRing& ring, const Settings& s, float m) noexcept;
    // Samples from one spawn to the next.
    int clockInterval (const Settings& s) const noexcept;

    // One sample of every playing grain, windowed, panned and summed in grain order (left and
    // right in lanes 0 and 1); grains that reach their length are released.
    Float4 mixFours (const CaptureRing& ring) noexcept;
#if QUARNELLE_FLOAT8_AVX2
    QUARNELLE_AVX2_FLATTEN Float4 mixEight (const CaptureRing& ring) noexcept;
#endif

    void release (int slot) noexcept;

    double sr = 44100.0, inverseRate = 1.0 / 44100.0;
    // Voiced in samples at 48 kHz: the shortest grain (64), the margin kept from the write head and
    // the fade near it (512), the mix gain's glide per sample (0.002).
    int shortest = 64, margin = 512, maxLength = maxLengthAt48k;
    double spanBudget = spanBudgetAt48k;
    float nearHead = 512.0f, normStep = 0.002f;
    Cloud cloud;
    int playing = 0;
    int countdown = 0, nextSlot = 0;
    // The clock the countdown was set from: a faster clock (a turned knob, a preset) shortens it, so
    // that the next grain does not wait out the old, slower interval in silence.
    float countdownClock = -1.0f;
    bool countdownSync = false;
    double countdownBpm = 0.0;
    double scanPhase = 0.0;
    uint32_t noise = 54321u;
    float norm = 1.0f;
    double lastRate = 1.0;
    // The window's slopes below and above the shape point, kept while the shape holds.
    float windowShape = -1.0f, windowRise = 1.0f, windowFall = 1.0f;
    static inline std::atomic<bool> eightAllowed { true };
    bool useEight = false;
};
