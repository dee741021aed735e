#pragma once

#include "dsp/common/Crossfade.h"
#include "dsp/common/Ramp.h"
#include "dsp/common/TailRest.h"
#include "dsp/mood/CaptureRing.h"
#include "dsp/mood/ChopSlicer.h"
#include "dsp/mood/MoodGrains.h"
#include "dsp/mood/MoodParameters.h"
#include "dsp/mood/WetDelay.h"
#include "dsp/mood/WetPitch.h"
#include "dsp/mood/WetReverb.h"

// Engine 4: records its input and either sprays MOOD grains from it (with a sample-and-hold clock
// and a low-pass) or slices it in time with the host as CHOP. Both end in the shared wet sub-mode
// (reverb, delay or pitch window) and a linear mix with the input. The capture ring is the
// processor's published one, attached before prepare.
class MoodEngine
{
public:
    void attachCaptureRing (Relaxed<float>* left, Relaxed<float>* right, int cells) noexcept
    {
        ring.attach (left, right, cells);
    }

    void prepare (double sampleRate);
    void prepareBlock (const MoodBlockParameters& parameters) noexcept;

    void beginBlock() noexcept { blockPeak = 0.0f; }
    void processSample (float& left, float& right, const MoodSmoothedValues& smoothed) noexcept;
    float getBlockPeak() const noexcept { return blockPeak; }

    const ChopSlicer& getSlicer() const noexcept { return slicer; }
    const MoodGrains& getGrains() const noexcept { return grains; }

private:
    void applyClockStages (float& wetL, float& wetR, const MoodSmoothedValues& smoothed) noexcept;
    void restClockStages() noexcept;
    void lowPassTone (float wetL, float wetR, float tone) noexcept;
    void fadeTone (float& wetL, float& wetR, int wanted, float tone) noexcept;
    void glideBlockValues() noexcept;
    void runWetSubMode (float& wetL, float& wetR, float inL, float inR, const MoodSmoothedValues& smoothed) noexcept;

    double sr = 44100.0;
    CaptureRing ring;
    MoodBlockParameters block;
    bool chopActive = false;

    MoodGrains grains;
    ChopSlicer slicer;
    WetReverb reverb;
    WetDelay delay;
    WetPitch pitch;

    // These come once a block; the windows of playing grains and the tail must not step with them.
    // While they move, the block's copy holds where they stand.
    Ramp shape, width, damp;
    bool blockRamping = false;

    float toneL = 0.0f, toneR = 0.0f, toneValue = -1.0f, toneCoefficient = 1.0f;
    Crossfade toneFade;
    enum { toneSettledOff, toneSettledOn, toneFading, toneUnknown }; // toneUnknown: snaps, no fade
    int toneState = toneUnknown;
    double holdCounter = 0.0, hold = 1.0;
    double holdScale = 1.0; // the holds are voiced in samples at 48 kHz
    float holdClock = -1.0f;
    float heldL = 0.0f, heldR = 0.0f;
    float blockPeak = 0.0f;
    // Fully dry the grains and slices stop; what the tails record fades out before they stop and in
    // as they wake. The tails ring out on silence meanwhile and then rest, so that they wake holding
    // what they would hold had they run on.
    Crossfade wakeFade;
    TailRest tailRest;
};
