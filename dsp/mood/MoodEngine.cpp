#include "dsp/mood/MoodEngine.h"

#include "dsp/common/FadeTimes.h"
#include "dsp/common/FastMath.h"
#include "dsp/common/FiniteOrZero.h"
#include "dsp/common/Float4Math.h"
#include "dsp/common/ReferenceRate.h"

#include <algorithm>
#include <cmath>

void MoodEngine::prepare (double sampleRate)
{
    sr = sampleRate > 0.0 ? sampleRate : 44100.0;
    holdScale = (double) referenceRate::scale (sr);
    ring.prepare (sr);
    grains.prepare (sr);
    slicer.prepare (sr);
    reverb.prepare (sr);
    delay.prepare (sr);
    pitch.prepare (sr);
    for (auto* ramp : { &shape, &width, &damp })
        ramp->prepare (sr, FadeTime::valueGlide);
    toneFade.prepare (sr, FadeTime::stageSwitch);
    wakeFade.prepare (sr, FadeTime::powerSwitch);
    wakeFade.snap (true);
    tailRest.prepare (delay.length() + (int) (0.25 * sr));
    block = {};
    chopActive = false;
    restClockStages();
    blockPeak = 0.0f;
}

void MoodEngine::restClockStages() noexcept
{
    toneL = toneR = 0.0f;
    toneValue = -1.0f;
    toneState = toneUnknown;
    holdCounter = 0.0;
    holdClock = -1.0f;
    hold = 1.0;
    heldL = heldR = 0.0f;
}

void MoodEngine::prepareBlock (const MoodBlockParameters& parameters) noexcept
{
    // A NaN control that got into the wet path last block left its peak NaN (or the tail's
    // filters): the stages that would keep it start again from silence.
    if (! (std::isfinite (blockPeak) && reverb.isFinite() && std::isfinite (toneL) && std::isfinite (toneR)
           && std::isfinite (heldL) && std::isfinite (heldR) && std::isfinite (holdCounter)))
    {
        reverb.reset();
        restClockStages();
        blockPeak = 0.0f;
    }
    block = parameters;
    shape.setTarget (parameters.block.shape);
    width.setTarget (parameters.block.width);
    damp.setTarget (parameters.block.dampCoefficient);
    blockRamping = shape.isRamping() || width.isRamping() || damp.isRamping();
    chopActive = parameters.chop.active;
    slicer.prepareBlock (parameters.chop);
}

void MoodEngine::lowPassTone (float wetL, float wetR, float tone) noexcept
{
    if (tone != toneValue)
    {
        toneValue = tone;
        const double hz = (double) tone * tone * 19600.0 + 400.0;
        const auto at48k = (float) (1.0 - std::exp (-2.0 * 3.14159265358979 * hz / referenceRate::hz));
        toneCoefficient = referenceRate::lowPassStep (at48k, hz, sr);
    }
    toneL += (wetL - toneL) * toneCoefficient;
    toneR += (wetR - toneR) * toneCoefficient;
}

void MoodEngine::fadeTone (float& wetL, float& wetR, int wanted, float tone) noexcept
{
    // The low-pass stands aside near the top: it fades in from what passes, and out to it.
    const bool on = wanted == toneSettledOn;
    if (toneState == toneUnknown)
        toneFade.snap (on);
    else if (on != toneFade.isOn())
    {
        if (toneFade.isSilent())
        {
            toneL = wetL;
            toneR = wetR;
        }
        toneFade.set (on);
    }
    toneState = toneFading;
    if (toneFade.isSilent())
    {
        toneState = toneSettledOff;
        return;
    }
    lowPassTone (wetL, wetR, tone);
    float gain = 1.0f;
    if (toneFade.isSettled())
        toneState = toneSettledOn;
    else
        toneFade.fill (&gain, 1);
    wetL = gain == 1.0f ? toneL : wetL + (toneL - wetL) * gain;
    wetR = gain == 1.0f ? toneR : wetR + (toneR - wetR) * gain;
}

void MoodEngine::applyClockStages (float& wetL, float& wetR, const MoodSmoothedValues& s) noexcept
{
    const int toneOn = s.tone < 0.99f ? toneSettledOn : toneSettledOff;
    if (toneOn != toneState)
        fadeTone (wetL, wetR, toneOn, s.tone);
    else if (toneOn == toneSettledOn)
    {
        lowPassTone (wetL, wetR, s.tone);
        wetL = toneL;
        wetR = toneR;
    }

    if (s.clock < 0.99f)
    {
        // Sample-and-hold down to 1/1500 s (1/32 of 48 kHz), in powers of two.
        if (s.clock != holdClock)
        {
            holdClock = s.clock;
            hold = std::exp2 (std::lround (std::log2 ((1.0 - s.clock) * 31.0 + 1.0))) * holdScale;
        }
        holdCounter += 1.0;
        if (holdCounter >= hold)
        {
            heldL = wetL;
            heldR = wetR;
            // The counter counts whole samples, so it is nearly always below a second hold already.
            const double over = holdCounter - hold;
            holdCounter = over < hold ? over : std::fmod (over, hold);
        }
        wetL = heldL;
        wetR = heldR;
    }
}

void MoodEngine::glideBlockValues() noexcept
{
    block.block.shape = shape.next();
    block.block.width = width.next();
    block.block.dampCoefficient = damp.next();
    blockRamping = shape.isRamping() || width.isRamping() || damp.isRamping();
}

void MoodEngine::runWetSubMode (float& wetL, float& wetR, float inL, float inR, const MoodSmoothedValues& s) noexcept
{
    const auto& b = block.block;
    // While another wet mode plays, the pitch window records the engine's input at the cloud's level,
    // so that switched to it has sound at once: a sparse cloud (a slow synced clock) leaves little or
    // nothing of its own to record, and a fully wet pitch preset landing on that was silent until new
    // grains filled it.
    if (b.wetSubMode != 2)
        pitch.recordAtCloudLevel (inL, inR, wetL, wetR);
    switch (b.wetSubMode)
    {
        case 1: delay.process (wetL, wetR, s.time, s.amount, block.delaySync, block.bpm, b.dampCoefficient, b.width); break;
        case 2: pitch.process (wetL, wetR, inL, inR, s.time, s.amount, b.width); break;
        default: reverb.process (wetL, wetR, s.time, s.amount, b.dampCoefficient, b.width); break;
    }
}

void MoodEngine::processSample (float& left, float& right, const MoodSmoothedValues& s) noexcept
{
    if (block.bypassed || ! ring.isAttached())
        return;

    // A non-finite input must not settle in the rings and silence the engine for good.
    const float inL = finiteOrZero (left), inR = finiteOrZero (right);
    ring.write (inL, inR);
    // Fully dry the rest sleeps, but the recording and the chop clock go on: grains and bars that
    // wake later read the recent past, not a seam where the recording stopped, and the slices do not
    // lurch after the host.
    const bool dry = s.mix <= 0.001f;
    if (dry && wakeFade.isSilent())
    {
        if (chopActive)
            slicer.keepTime (inL, inR, ring);
        if (! tailRest.isAsleep())
        {
            // The tails ring out on silence, and the pitch window records it.
            float wetL = 0.0f, wetR = 0.0f;
            runWetSubMode (wetL, wetR, 0.0f, 0.0f, s);
            const float peak = std::max (std::abs (wetL), std::abs (wetR));
            if (tailRest.hear (peak, 1))
                restClockStages();
        }
        return;
    }
    tailRest.wake();
    const float fade = s.fade * wakeFade.next (! dry);
    // Faded out for the mix at 0, the grains stop: frozen, they would wake reading the past they
    // were playing, long after they would have ended.
    if (wakeFade.isSilent())
        grains.silence();
    if (blockRamping)
        glideBlockValues();

    float wetL, wetR;
    if (chopActive)
        slicer.process (inL, inR, ring, wetL, wetR, fade);
    else
    {
        const auto& b = block.block;
        grains.process (ring, { s.clock, s.modify, s.length, b.shape, b.spread, b.direction, block.clockSync, block.bpm },
                        wetL, wetR);
    }

    wetL *= fade;
    wetR *= fade;
    const Float4 saturated = tanhApprox (Float4::stereo (wetL, wetR));
    wetL = saturated.first();
    wetR = saturated.second();

    runWetSubMode (wetL, wetR, inL, inR, s);

    if (! chopActive)
        applyClockStages (wetL, wetR, s);

    left = left * (1.0f - s.mix) + wetL * s.mix;
    right = right * (1.0f - s.mix) + wetR * s.mix;
    // The new peak first: a NaN stays in blockPeak, which prepareBlock looks at.
    blockPeak = std::max (std::max (std::abs (wetL * s.mix), std::abs (wetR * s.mix)), blockPeak);
}
