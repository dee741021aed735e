#pragma once

#include "dsp/common/RealFft.h"

// Single-channel phase-vocoder pitch shifter: 1024-sample frames, hop 256, periodic Hann window on
// analysis and synthesis. Fed one sample at a time; the shifted output runs exactly 1024 samples
// behind the input, and each call also hands back the input of 1024 samples ago so that the caller
// can blend shifted and unshifted signal in step. No sample rate: the ratio alone sets the shift.
class SpectralPitchShifter
{
public:
    static constexpr int frameSize = 1024;
    static constexpr int hopSize = 256;
    static constexpr int numBins = frameSize / 2 + 1;
    static constexpr int latency = frameSize;

    SpectralPitchShifter();

    // The tables are built by the constructor; preparing restarts from silence.
    void prepare() noexcept { reset(); }
    void reset() noexcept;

    // ratio is the frequency factor (2 = one octave up). dry receives the input of 1024 calls ago.
    float processSample (float x, float ratio, float& dry) noexcept
    {
        dry = inputRing[inputIndex];
        inputRing[inputIndex] = x;
        inputIndex = (inputIndex + 1) & (frameSize - 1);

        float out = 0.0f;
        if (fifoCount > 0)
        {
            out = outputFifo[fifoRead];
            fifoRead = (fifoRead + 1) & (frameSize - 1);
            --fifoCount;
        }

        if (++hopCounter == hopSize)
        {
            hopCounter = 0;
            processFrame (ratio);
        }

        return out;
    }

private:
    void processFrame (float ratio) noexcept;
    bool analyse() noexcept;
    void moveBins (float ratio) noexcept;
    void restartPhases() noexcept;
    void synthesise() noexcept;

    RealFft fft { 10 };

    float window[frameSize];
    float synthesisWindow[frameSize]; // window x 2/3 x 1/1024: 75 % overlap of two Hann windows sums to 1.5
    float inputRing[frameSize];
    float frame[frameSize];
    float overlapAdd[frameSize];
    float outputFifo[frameSize];

    float re[numBins], im[numBins];
    float magnitude[numBins], phase[numBins];
    float synthMagnitude[numBins], synthPhase[numBins];

    // Phase bookkeeping in double and without the bin's whole-number advance (k quarter turns per
    // hop): in float the high bins lose about 1e-4 rad a hop, which would drift into the output.
    double lastPhase[numBins];
    double deviation[numBins];        // analysis phase advance minus the bin's own, wrapped to +-pi
    double synthAdvance[numBins];     // synthesis phase advance per hop
    double phaseAccumulator[numBins]; // synthesis phase, wrapped to +-pi

    int inputIndex = 0, hopCounter = 0;
    int fifoRead = 0, fifoWrite = 0, fifoCount = 0;
};
