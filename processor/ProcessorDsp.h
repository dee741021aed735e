#pragma once

#include "dsp/delay/DelayEngine.h"
#include "dsp/frame/EngineGuard.h"
#include "dsp/frame/FrameSmoothers.h"
#include "dsp/frame/PassThroughEngine.h"
#include "dsp/frame/SpikeSuppressor.h"
#include "processor/FrameParameters.h"

#include <array>

// The block frame's own values, read once per block.
struct FrameBlockValues
{
    std::array<bool, 5> engineBypassed {};
    std::array<int, 5> engineOrder {};
    float outputGain = 1.0f;
    float globalMix = 1.0f;
    bool gainProbe = false;
};

// Peaks of one block, for the meters.
struct FrameBlockPeaks
{
    float input = 0.0f, output = 0.0f, left = 0.0f, right = 0.0f;
};

// The audio state the processor owns: one object per engine, in engine-index order, and the pieces
// of the block frame. Engines that are not built yet pass their audio through.
struct ProcessorDsp
{
    double sampleRate = 0.0;
    FrameParameters parameters;

    DelayEngine delay;
    PassThroughEngine diffusion;
    PassThroughEngine texture;
    PassThroughEngine harmonic;
    PassThroughEngine mood;

    FrameSmoothers smoothers;
    EngineGuard guard;
    SpikeSuppressor spikeSuppressor;
};
