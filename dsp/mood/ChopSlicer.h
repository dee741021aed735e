#pragma once

#include "dsp/common/Crossfade.h"
#include "dsp/common/Ramp.h"
#include "dsp/common/SteepLowPass.h"
#include "dsp/mood/CaptureRing.h"
#include "dsp/mood/ChopPattern.h"
#include "dsp/mood/MoodParameters.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

// CHOP: records each bar of the engine's input and plays it back during the next bar as slices on
// a seeded step pattern, with grain clouds, step effects, a gate, volume sweeps and a short tail.
// The beat clock runs on its own and follows the host's position while the host plays.
class ChopSlicer
{
public:
    static constexpr int tailSize = 32768;

    void prepare (double sampleRate);
    void prepareBlock (const ChopBlockParameters& p) noexcept;

    // One sample: in is the engine input (already in the capture ring), the result is the wet pair.
    // sendGain scales what the slices send into their tail, which records it as the engine fades.
    void process (float inL, float inR, const CaptureRing& ring, float& wetL, float& wetR, float sendGain = 1.0f) noexcept;
    // One sample of process without the playing: the clock and the bars go on while the engine is
    // fully dry, so that the slices come back in step with the host and from the latest bar.
    void keepTime (float inL, float inR, const CaptureRing& ring) noexcept;

    // The play state the chop view shows.
    int getCapturedLength() const noexcept { return capturedLength; }
    int getCurrentStep() const noexcept { return currentStep; }
    float getStepPhase() const noexcept { return (float) (phaseT / phaseLength); }

    double getBeatPosition() const noexcept { return beat; }
    bool hasValidSlices() const noexcept { return sliceValid; }
    int getDecimation() const noexcept { return decimation; }
    // As long as the capture ring at the prepared rate: a longer bar is kept decimated.
    int getSliceBufferSize() const noexcept { return sliceBufferSize; }
    const ChopPattern& getPattern() const noexcept { return pattern; }

private:
    struct StepState
    {
        int slice = 0, sweep = -1;
        bool flip = false, repeat = false, play = true, rearrange = false, grain = false, grainUp = false;
        float depth = 1.0f;
        std::array<float, 4> weights {};
        bool half = false, stutter = false, jitter = false, effects = false;
        float filterDirection = 1.0f;
    };

    // A grain's decisions depend only on its index within the step, so they are drawn once.
    struct GrainDraw
    {
        int index = -1;
        bool skip = false, backwards = false;
        float base = 0.0f, gainL = 1.0f, gainR = 1.0f;
    };

    void runClock (float inL, float inR, const CaptureRing& ring) noexcept;
    void captureBar (const CaptureRing& ring) noexcept;
    void recordDecimated (float inL, float inR) noexcept;
    void startStep (int step) noexcept;
    void updateStepSliceLength() noexcept { stepSliceLength = std::max (1.0, sliceLength / pattern.steps); }

    void readSlice (double position, float& l, float& r) const noexcept
    {
        const double p = std::clamp (decimation == 1 ? position : position / decimation, 0.0,
                                     (double) (sliceSamples - 2));
        const int i = (int) p;
        const float f = (float) (p - i);
        const float* pl = sliceL.data() + i;
        const float* pr = sliceR.data() + i;
        l = pl[0] + (pl[1] - pl[0]) * f;
        r = pr[0] + (pr[1] - pr[0]) * f;
    }
    void playGrainCloud (int src, double sliceLength, double t, double stepLength, float& l, float& r) noexcept;
    void playSlice (int src, double sliceLength, double& t, double& stepLength, float& l, float& r, float& sendL,
                    float& sendR) noexcept;
    void sweepFilter (float& l, float& r, float e) noexcept;
    const GrainDraw& grainDraw (int k, int src, double sliceLength, double stepLength, double hop, double g,
                                float rate) noexcept;

    double sr = 44100.0;
    ChopBlockParameters params;
    ChopPattern pattern;
    ChopBlockParameters patternControls; // what the pattern was built from
    bool patternBuilt = false;

    double beat = 0.0, beatsPerSample = 0.0;
    // Catching up with the host, the clock runs a little fast or slow, so that the playback glides to
    // where the host is rather than skipping there: it closes the gap over about catchUpSeconds, at
    // most catchUpMostShare off the tempo (a semitone and a half), whatever the block size.
    static constexpr double catchUpSeconds = 0.25, catchUpMostShare = 0.09;
    double catchUpStep = 0.0; // beats per sample
    int64_t currentBar = 0;
    bool hasBar = false;

    std::vector<float> sliceL, sliceR;
    bool sliceValid = false;
    // The first captured bar takes over from the input that passed meanwhile across a short fade.
    Crossfade slicesIn;
    int sliceSamples = 0;       // stored samples
    double sliceLength = 0.0;   // length in samples of the audio they hold
    int sliceBufferSize = CaptureRing::samplesAt48k; // the capture ring's length at the prepared rate
    int decimation = 1;         // bars longer than the buffer are stored at 1/decimation of the rate

    // A decimated bar is band-limited on the way in, so that nothing folds down, and on the way
    // out, so that the read's images of the kept band are gone. Designed when the decimation changes.
    std::vector<float> slowL, slowR;
    int slowWrite = 0, slowCount = 0;
    SteepLowPass antiAlias, antiImage;

    int currentStep = -1;
    StepState stepState;
    std::array<GrainDraw, 4> grainDraws {};
    float svfL1 = 0.0f, svfL2 = 0.0f, svfR1 = 0.0f, svfR2 = 0.0f;

    std::vector<float> tailL, tailR;
    int tailWrite = 0;
    float tailLowL = 0.0f, tailLowR = 0.0f, tailCoefficient = 0.0f;

    int capturedLength = 0;
    double phaseT = 0.0, phaseLength = 1.0; // the step phase, divided only when it is read

    // Derived once per block (and per captured bar) from the values above.
    double stepBeats = 0.5, samplesPerBeat = 1.0e12, wholeStepLength = 1.0e12, gateThreshold = 1.0;
    double stepSliceLength = 1.0;
    int tailDelay = 1;
    // A gate turned mid-step would cut the slice at once; its threshold moves there instead, and
    // until the gain is back on its course it moves no faster than the gate's own edge.
    Ramp gate;
    float gateGain = 1.0f;
    bool gateSettling = false;
};
