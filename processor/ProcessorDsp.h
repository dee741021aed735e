#pragma once

#include "dsp/analysis/KeyDetector.h"
#include "dsp/common/Crossfade.h"
#include "dsp/common/FadeTimes.h"
#include "dsp/delay/DelayEngine.h"
#include "dsp/diffusion/DiffusionEngine.h"
#include "dsp/frame/EngineGuard.h"
#include "dsp/frame/FrameSmoothers.h"
#include "dsp/frame/HeldChoices.h"
#include "dsp/frame/PassThroughEngine.h"
#include "dsp/frame/SpikeSuppressor.h"
#include "dsp/frame/WholeSoundLevel.h"
#include "dsp/frame/WholeSoundTransition.h"
#include "dsp/harmonic/HarmonicEngine.h"
#include "dsp/harmonic/ResonatorBank.h"
#include "dsp/harmonic/TextureLibrary.h"
#include "dsp/harmonic/VowelMotion.h"
#include "dsp/mood/MoodEngine.h"
#include "dsp/texture/TextureEngine.h"
#include "processor/EngineRests.h"
#include "processor/FrameParameters.h"
#include "processor/MoodFrameParameters.h"

#include <array>

// The block frame's own values, read once per block.
struct FrameBlockValues
{
    // Unheard (see EngineRests) and rung out: the engine does not run, and counts as bypassed for
    // its block work.
    std::array<bool, 5> engineBypassed {};
    // Unheard but still ringing out: it runs on silence, fully wet, and only its tail is measured.
    std::array<bool, 5> engineRinging {};
    std::array<int, 5> engineOrder {};
    float outputGain = 1.0f;
    float globalMix = 1.0f;
    bool gainProbe = false;
    // The mood engine's mode and wet sub-mode as they reach the sound (see HeldChoices).
    bool moodChop = false;
    int moodWetMode = 0;
};

// Peaks of one block, for the meters.
struct FrameBlockPeaks
{
    float input = 0.0f, output = 0.0f, left = 0.0f, right = 0.0f;
};

// The engines' power switches and the bypass of the whole output (the plug-in's and the host's). A
// switch fades between an engine's input and its output, or between the plug-in's input and its
// output; the first block after preparing starts where the switches stand, with no fade. An engine's
// dip fades its output to its input while one of its choices changes, unless it crossfades its own
// (see EngineChoices).
struct FrameSwitchFades
{
    std::array<Crossfade, 5> engines, dips;
    Crossfade output;
    bool snapPending = true;
    // The whole output was faded out: the next block heard takes every choice at once.
    bool unheard = false;

    std::array<HeldChoices, 5> choices; // by engine index

    void prepare (double sampleRate) noexcept
    {
        for (auto& f : engines)
            f.prepare (sampleRate, FadeTime::powerSwitch);
        for (auto& f : dips)
            f.prepare (sampleRate, FadeTime::choiceDip);
        output.prepare (sampleRate, FadeTime::powerSwitch);
        snapPending = true;
    }

    void set (bool outputOn, const std::array<bool, 5>& engineOn) noexcept
    {
        const auto turn = [this] (Crossfade& fade, bool on) { snapPending ? fade.snap (on) : fade.set (on); };
        for (size_t e = 0; e < engines.size(); ++e)
            turn (engines[e], engineOn[e]);
        turn (output, outputOn);
        snapPending = false;
    }
};

// The audio state the processor owns: one object per engine, in engine-index order, and the pieces
// of the block frame. Engines that are not built yet pass their audio through.
struct ProcessorDsp
{
    double sampleRate = 0.0;
    FrameParameters parameters;

    DelayEngine delay;
    DiffusionEngine diffusion;
    TextureEngine texture;
    HarmonicEngine harmonic;
    ResonatorBank resonators;   // rebuilt by the harmonic block work, rung by the harmonic engine
    ResonatorBank replacedResonators; // the bank a key change replaced, fading out (see FadingBank)
    VowelMotion vowelMotion;
    MoodEngine mood;
    MoodFrameParameters moodParameters;

    FrameSmoothers smoothers;
    EngineGuard guard;
    SpikeSuppressor spikeSuppressor;
    FrameSwitchFades switchFades;
    EngineRests rests;
    WholeSoundTransition<5> wholeSound;
    WholeSoundLevel wholeSoundLevel;
    KeyDetector keyDetector;
    TextureLibrary textureLibrary;
};
