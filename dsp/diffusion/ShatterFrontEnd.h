#pragma once

#include "dsp/common/Float4.h"
#include "dsp/common/SmallRandom.h"

#include <array>
#include <cstddef>
#include <vector>

// SHATTER's front end: captures the input with feedback from its own output, replays it as a
// cloud of long, re-pitched, panned grains, swells it and now and then bit-crushes it.
class ShatterFrontEnd
{
public:
    static constexpr int numVoices = 8;

    void prepare (double sampleRate);
    void reset();

    // Entering the mode: the capture counts as empty and every grain stops.
    void restart() noexcept;
    void clearDcBlocker() noexcept;

    // Replaces the pair by the grain cloud; hold and release are 0..1.
    void process (float& l, float& r, float hold, float release) noexcept;


    bool isVoiceActive (int v) const noexcept
    {
        return ((activeVoices >> v) & 1u) != 0 && row < finishRow[(size_t) v];
    }
    int captureFill() const noexcept { return fill; }

    // Renders the grains one sample at a time, each read just after that sample's capture: the
    // order that rendering ahead has to match (for checks).
    void renderEachSampleAlone (bool alone) noexcept { longestRun = alone ? 1 : rows; }

private:
    // Grain rates are 0.5, 1, 2 or 4 and starts whole samples, so every read position is a whole
    // number of half samples: kept as an int, it steps exactly and needs no double arithmetic.
    // The grains reach back up to ten seconds, but the head writes on while they play: a reverse
    // grain reads its oldest audio last, by when it lies up to 627248 samples (at 48 kHz) behind the
    // head (twice the speed, 3.7 s long, started 9.4 s back), and its right read 1400 beyond. The
    // capture holds that much, so that no read ever meets audio the head has written over it.
    static constexpr int captureAt48k = 630000;
    int captureSize = captureAt48k, halfSamples = 2 * captureSize;
    // Voiced in samples at 48 kHz, like the grains' lengths and reaches below.
    struct Lengths
    {
        int maxSpan = 475904, longestRead = 352800, shortest = 44100, longest = 264600;
        int minAvail = 8192, headroom = 1024, minLength = 4096, guard = 2048, backMargin = 512;
        int minCountdown = 1024, minInterval = 2048;
        float offsetReach = 1400.0f, holdScale = 1.0f;
    } lengths;

    struct Voice
    {
        bool window = false;
        int position = 0, step = 2, rightOffset = 0; // in half samples; step is negative in reverse
        int length = 0, progress = 0;
        float gain = 0.0f, panL = 0.0f, panR = 0.0f;
    };

    void startVoice (Voice& v, float hold) noexcept;
    void startCrushSpell (float hold) noexcept;
    Float4 crush (Float4 out, float hold) noexcept;
    void quantise() noexcept;

    // The cloud does not depend on the input of the samples it is heard at: the grains read audio
    // captured earlier (a run stops short where one nears the write head). So it is worked out a run
    // of samples (rows) at a time, and the capture's tanh is applied just before a run reads it:
    // the reads, windows, sines and divisions then pipeline instead of lengthening each sample's
    // chain. Rows sit on a fixed grid of `rows` samples; the swell and the grain windows are filled
    // for the whole grid. Runs end before the next grain start, since its random draws come after
    // those of the crush in the samples before it.
    static constexpr int rows = 32;
    static constexpr int neverFinishes = rows + 1;
    void startGrid() noexcept;
    void fillGrainGains (int voice, int firstRow) noexcept;
    void retireFinishedVoices() noexcept;
    int safeRunLength() const noexcept;
    void renderRun() noexcept;
    // Adds a grain's rows first..end - 1 to the sums; returns its next read position.
    template <bool nearEnd>
    float readCapture (const float* ring, int halfPosition) const noexcept;
    bool withinRing (int a, int b) const noexcept;
    int wrapHalfSamples (int position) const noexcept;
    template <bool nearRingEnd>
    int addGrain (const Voice& voice, const float* gains, int p, int pr, int first, int end, float* sumL,
                  float* sumR) const noexcept;
    void flushCapture (int endRow) noexcept;

    float sampleRate = 44100.0f;
    float dcCoefficient = 0.0f;
    alignas (16) float dcX[4] {}, dcY[4] {}; // stereo lanes, zeros above

    std::vector<float> captureL, captureR;
    int writeIndex = 0, fill = 0;

    std::array<Voice, numVoices> voices {};
    unsigned activeVoices = 0; // bit v for voice v, cleared at the first run after it finishes
    std::array<int, numVoices> finishRow {}; // the row it stops before, or neverFinishes
    int grainCountdown = 0;

    double swellPhase = 0.0, swellIncrement = 0.0;
    int row = rows, runEnd = rows, longestRun = rows;
    alignas (16) float swellDrive[rows] {}, swellMakeup[rows] {}, swellDry[rows] {};
    alignas (16) float grainGains[numVoices][rows] {}; // window × gain
    alignas (16) float swelledL[rows] {}, swelledR[rows] {};
    // The capture's input for rows flushedRow.. (tanh pending), bound for flushSlot onwards.
    alignas (16) float pendingL[rows] {}, pendingR[rows] {};
    int flushedRow = rows, flushSlot = 0;

    int crushCountdown = 0, holdReload = 1, holdCounter = 0;
    float crushLevel = 0.0f, crushTarget = 0.0f, crushBits = 8.0f, crushStep = 1.0f / 128.0f, crushCoefficient = 0.0f;
    float latchedL = 0.0f, latchedR = 0.0f;
    alignas (16) float quantised[4] {}; // the latched pair in crush steps

    alignas (16) float shattered[4] {};
    XorShift32 random { 0x2468ACEu };
};
