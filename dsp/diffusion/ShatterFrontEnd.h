#pragma once

#include "dsp/common/SmallRandom.h"

#include <array>
#include <cstddef>
#include <vector>

// SHATTER's front end: captures the input with feedback from its own output, replays it as a
// cloud of long, re-pitched, panned grains, swells it and now and then bit-crushes it.
class ShatterFrontEnd
{
public:
    static constexpr int captureSize = 480000;
    static constexpr int numVoices = 8;

    void prepare (double sampleRate);
    void reset();

    // Entering the mode: the capture counts as empty and every grain stops.
    void restart() noexcept;
    void clearDcBlocker() noexcept;

    // Replaces the pair by the grain cloud; hold and release are 0..1.
    void process (float& l, float& r, float hold, float release) noexcept;

    // The previous output, which the wet path and the capture feedback read.
    float previousL() const noexcept { return shatteredL; }
    float previousR() const noexcept { return shatteredR; }

    bool isVoiceActive (int v) const noexcept { return voices[(size_t) v].active; }
    int captureFill() const noexcept { return fill; }

private:
    struct Voice
    {
        bool active = false, reverse = false, window = false;
        double start = 0.0;
        int length = 0, progress = 0, rightOffset = 0;
        float rate = 1.0f, gain = 0.0f, panL = 0.0f, panR = 0.0f;
    };

    void startVoice (Voice& v, float hold) noexcept;
    float readCapture (const std::vector<float>& ring, double position) const noexcept;
    void startCrushSpell (float hold) noexcept;
    void crush (float& l, float& r, float hold) noexcept;
    void quantise() noexcept;

    // The swell's gains for one sample.
    struct Swell
    {
        float drive, makeup, dry;
    };
    void refillSwell() noexcept;

    float sampleRate = 44100.0f;
    float dcCoefficient = 0.0f;
    float dcX[2] {}, dcY[2] {};

    std::vector<float> captureL, captureR;
    int writeIndex = 0, fill = 0;

    std::array<Voice, numVoices> voices {};
    int grainCountdown = 0;
    double swellPhase = 0.0, swellIncrement = 0.0;
    static constexpr int swellRows = 16;
    std::array<Swell, swellRows> swellAhead {};
    int swellRow = swellRows;

    int crushCountdown = 0, holdReload = 1, holdCounter = 0;
    float crushLevel = 0.0f, crushTarget = 0.0f, crushBits = 8.0f, crushStep = 1.0f / 128.0f, crushCoefficient = 0.0f;
    float latchedL = 0.0f, latchedR = 0.0f;
    float quantisedL = 0.0f, quantisedR = 0.0f; // the latched pair in crush steps

    float shatteredL = 0.0f, shatteredR = 0.0f;
    XorShift32 random { 0x2468ACEu };
};
