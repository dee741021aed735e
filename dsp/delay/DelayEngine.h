#pragma once

#include "dsp/common/Ramp.h"
#include "dsp/delay/DelayCharacter.h"
#include "dsp/delay/DelayChoiceFades.h"
#include "dsp/delay/DelayParameters.h"
#include "dsp/delay/FeedbackEqCoeffs.h"
#include "dsp/delay/FeedbackEqFilter.h"
#include "dsp/delay/PitchBendWalk.h"
#include "dsp/delay/ReverseGrains.h"
#include "dsp/delay/SpectralPitchShifter.h"
#include "dsp/delay/ThermaeSection.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Engine 0: a stereo feedback delay with four characters (DIGITAL, ANALOG, TAPE, REVERSE), a user
// ordered chain inside the loop (saturation and ducking act there), an automatic pitch bend and a
// six-band EQ on the repeats, ping-pong routing and an equal-power mix. The THERMAE section can take
// over time, regeneration and mix. The frame runs prepareBlock once per block, processSample for
// each sample while the engine is on, and advanceWriteIndex for every sample in any case.
class DelayEngine
{
public:
    DelayEngine() = default;

    static int bufferLengthFor (double sampleRate) noexcept;

    // Sizes the delay line for the rate (the only allocation) and restarts everything from silence.
    void prepare (double sampleRate);
    // Empties the delay line; the engine is not ready again until the next prepare.
    void releaseBuffers() noexcept;
    // False before the first prepare, after releaseBuffers, and for rates too low for a delay line.
    bool isReady() const noexcept;

    int getBufferLength() const noexcept { return bufferLength; }
    double getSampleRate() const noexcept { return sampleRate; }

    // Block part: smoother targets, the pitch-bend walk, the THERMAE setup. Also copies the chain.
    DelayBlockTargets prepareBlock (const DelayBlockParameters& parameters) noexcept;
    void updateEqCoefficients (const FeedbackEqBandSet& bands) noexcept;

    // Sample part, in place on one stereo pair.
    void processSample (float& left, float& right, const DelaySmoothedValues& smoothed) noexcept;
    void advanceWriteIndex() noexcept
    {
        if (++writeIndex >= bufferLength)
            writeIndex = 0;
    }
    // The same for a whole block at once (count >= 0), while the engine is off.
    void advanceWriteIndex (int count) noexcept
    {
        if (bufferLength > 0)
            writeIndex = (int) (((int64_t) writeIndex + count) % bufferLength);
    }

    // Per-block results for the frame: the wet peak for the engine meter, the duck gain at the first
    // sample (when the ducking stage was reached), and the wet signal of the last sample for the
    // page's scope.
    void beginBlock() noexcept
    {
        blockPeak = 0.0f;
        firstSampleOfBlock = true;
        duckGainReported = false;
    }
    float getBlockPeak() const noexcept { return blockPeak; }
    // A choice is still crossfading in: the next one waits for it.
    bool isChangingChoices() const noexcept { return choiceFades.isChanging(); }
    bool hasDuckGainForBlock() const noexcept { return duckGainReported; }
    float getDuckGainAtBlockStart() const noexcept { return duckGainAtBlockStart; }
    float getScopeSample() const noexcept { return scopeSample; }

    // Tests: a reproducible pitch-bend walk.
    void seedPitchBendWalk (int64_t seed) noexcept { walk.setSeed (seed); }
    float getSmoothedBend() const noexcept { return smoothedBend; }
    const ReverseGrains& getReverseGrains() const noexcept { return reverse; }

private:
    void resetState() noexcept;
    // Everything but the line (which never takes a NaN) back to rest.
    void recoverFromNaN() noexcept;
    void readDelayLine (float delaySamples, float& wetL, float& wetR) const noexcept;
    void tapsAt (int wholeSamples, int* tap) const noexcept;
    // The lanes of wet: left and right as they go round the loop, then (while the shifters run) the
    // left and right that are heard, read a frame sooner.
    void readRepeats (int readMode, float timeMs, float speed, float* wet, int lanes) noexcept;
    // How far back the line is read for a time (not reversed).
    float tapDelay (float timeMs) const noexcept
    {
        return std::min ((float) (bufferLength - 3), std::max (1.0f, timeMs / 1000.0f * sr));
    }
    void colour (int colourMode, float* wet, int lanes) noexcept;
    // The delay time a block's values ask for (what the time smoother moves to).
    static float timeTargetMs (const DelayBlockParameters& p) noexcept;
    void startChoices (const DelayBlockParameters& p) noexcept;
    void runChain (float inL, float inR, float saturation, float ducking, float* wet, int lanes) noexcept;
    void writeFeedback (float inL, float inR, float feedback, float wetL, float wetR) noexcept;
    void applyPitchBend (const float* wet, int lanes, float& wetL, float& wetR) noexcept;
    void fadeTimeJump (float timeMs, float* wet, int lanes) noexcept;
    void readLanes (float delaySamples, float* wet, int lanes) const noexcept;
    // How many samples after it was written what the shifters' output holds is heard.
    int heardLagSamples (float delaySamples) const noexcept;
    void followMixGains() noexcept;

    double sampleRate = 0.0;
    float sr = 44100.0f;
    int bufferLength = 0;
    std::vector<float> bufferL, bufferR;
    int writeIndex = 0;

    // Block values.
    int mode = DelayMode::digital;
    bool pingPong = false;
    int driftMode = 1;
    bool bendActive = true, eqActive = true;
    bool shiftersRunning = false; // fed, while the bend is on or fading out
    DelayChoiceFades choiceFades;
    Crossfade driveFade; // the saturation's drive curve (1), or the repeats untouched
    // The bend's blend ramps to each block's value, as the frame's smoothers do: a step in it
    // would step between the shifted and the unshifted repeats. Fresh: the next value is taken at once.
    Ramp driftStep1;
    bool driftStep1Fresh = true;
    float walkOutput = 0.0f;
    int loopStages[DelayStage::count] {};
    int loopStageCount = 0;
    int heardLanes = 2; // 4 while the heard repeats are read ahead of the loop's

    float previousTimeMs = 0.0f;
    // A time that moves further in one sample than a glide does has landed at once: the read fades
    // from the old tap (previousDelay samples back, the line's read before) to the new.
    static constexpr float timeJumpMs = 20.0f;
    float previousDelay = 1.0f, jumpFromDelay = 1.0f;
    Crossfade jumpFade;
    ReverseGrains reverse;
    DelayCharacter character;
    ThermaeSection thermae;
    float duckEnvelope = 0.0f, duckAttack = 1.0f, duckRelease = 1.0f;
    PitchBendWalk walk;
    float smoothedBend = 0.0f;
    float bendOfRatio = 0.0f, bendRatio = 1.0f; // the shift ratio, recomputed only when the bend moves
    SpectralPitchShifter shifterL, shifterR;
    FeedbackEqBandSet eqBands {}; // what the EQ was last given, at eqBandsRate
    double eqBandsRate = 0.0;
    bool eqBandsUsable = false;
    FeedbackEqFilter eq;

    float mixOfGains = -1.0f, mixWetGain = 0.0f, mixDryGain = 1.0f; // the equal-power gains of one mix
    // The gains in force, following those of the mix (negative: take them at once).
    float wetGain = -1.0f, dryGain = 1.0f, gainFollow = 1.0f;

    float blockPeak = 0.0f;
    bool firstSampleOfBlock = true, duckGainReported = false;
    float duckGainAtBlockStart = 1.0f;
    float scopeSample = 0.0f;
};
