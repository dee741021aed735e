#pragma once

#include <array>

// The stages after the formants: a slowly swept low-pass ("movement"), a two-tap chorus
// ("density") and a darkened, wavering echo that pushes the sound back ("distance").

class SweptFilter
{
public:
    void prepare (double sampleRate) noexcept;
    void reset() noexcept;
    void process (float& l, float& r, float movement) noexcept;

private:
    double sr = 44100.0, phase = 0.0;
    float lowL = 0.0f, bandL = 0.0f, lowR = 0.0f, bandR = 0.0f;
    // Set by prepare, and per movement: the same values the formulas give, without their divisions.
    float twiceRate = 88200.0f, highestCutoff = 7938.0f;
    float lastMovement = -1.0f;
    double phaseStep = 0.0;
};

// Two rings and a slow phase: what the chorus and the distance echo both keep.
struct ModulatedStereoRing
{
    // The longest read, the chorus's 740 samples at 48 kHz, at 192 kHz.
    static constexpr int ringSize = 4096;

    void prepare (double sampleRate) noexcept;
    void reset() noexcept;
    // Writes the pair; the reads that follow see it at delay 0.
    void write (float l, float r) noexcept;
    // Advances the phase by cycles and wraps it at wrap (the cycles after which the caller's
    // modulation repeats).
    void advancePhase (double cycles, double wrap) noexcept;
    float readLeft (float delay) const noexcept;
    float readRight (float delay) const noexcept;
    void advanceWrite() noexcept { writeIndex = (writeIndex + 1) & (ringSize - 1); }

    double sr = 44100.0, phase = 0.0;
    std::array<float, ringSize> ringL {}, ringR {};
    int writeIndex = 0;
};

class Thickening
{
public:
    void prepare (double sampleRate) noexcept;
    void reset() noexcept { rings.reset(); }
    void process (float& l, float& r, float density) noexcept;
    // While the stage is off its ring still takes the signal, so that turning it on reads no seam.
    void feed (float l, float r) noexcept
    {
        rings.write (l, r);
        rings.advanceWrite();
    }

private:
    ModulatedStereoRing rings;
    double phaseStep = 0.55 / 44100.0;
    // The taps' centres and sweep, in samples at the rate.
    float centreL = 420.0f, centreR = 480.0f, sweep = 260.0f;
};

class Distance
{
public:
    void prepare (double sampleRate) noexcept;
    void reset() noexcept;
    // distance 1 is close (the stage is then skipped by the caller), 0 far.
    void process (float& l, float& r, float distance) noexcept;
    // While the stage is skipped its filter and ring follow the signal, as they would wide open.
    void feed (float l, float r) noexcept
    {
        lowL = l;
        lowR = r;
        rings.write (l, r);
        rings.advanceWrite();
    }

private:
    ModulatedStereoRing rings;
    float lowL = 0.0f, lowR = 0.0f;
    float lastDistance = -1.0f, lowPassCoefficient = 1.0f;
    double phaseStep = 0.0; // follows the distance, as the coefficient does
    float echoDelay = 200.0f, echoWobble = 26.0f; // in samples at the rate
};
