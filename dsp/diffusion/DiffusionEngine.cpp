/*
 * Reverberates a stereo signal in place, passing each sample through a front stage, the network
 * and a back stage. prepareBlock takes the controls and sets targets; the front stage moves the
 * glides one step toward them, and the later stages read the glided values. The back stage applies
 * the mode's own processing, colours the wet signal, feeds the freeze field and mixes.
 * processSample finishes one sample at a time, while processRun takes up to 64 samples through a
 * stage before the next. prepare has to come first, as it readies the stages and derives the
 * per-sample coefficients from the rate.
 */
#include "dsp/diffusion/DiffusionEngine.h"

#include "dsp/common/FastMath.h"
#include "dsp/common/FiniteOrZero.h"
#include "dsp/common/Float4.h"
#include "dsp/common/OnePole.h"
#include "dsp/common/ReferenceRate.h"

#include <algorithm>
#include <cmath>

void DiffusionEngine::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    // Held at 1 or more because the dark filter divides by it.
    sr = (float) std::max (1.0, newSampleRate);
    network.prepare (sampleRate);
    shatter.prepare (sampleRate);
    storm.prepare (sampleRate);
    field.prepare (sampleRate);

    auto coefficient = [this] (float seconds) { return onePoleCoefficient (sr, seconds); };
    frozenCoefficient = coefficient (0.05f);
    surgeRise = coefficient (0.004f);
    surgeFall = coefficient (0.11f);
    inputRise = coefficient (0.005f);
    inputFall = coefficient (0.12f);
    glideStep = referenceRate::step (0.02f, sr);
    meterFall = referenceRate::factor (0.999f, sr);
    driveMeterFall = referenceRate::factor (0.9986f, sr);
    reset();
}

// The block values outlive a reset: the glides jump to fixed starting points and then move toward
// the targets of the last block.
void DiffusionEngine::reset()
{
    network.reset();
    shatter.reset();
    storm.reset();
    field.reset();
    // No valid mode equals -1, so the next sample that runs goes through changeMode. The -1 in
    // lastDark and gainsMix likewise forces their cached values to be worked out again.
    storedMode = -1;
    glide = { 0.5f, 0.71f, 0.38f, 0.22f, 0.68f, 0.0f, 0.0f, 0.5f, 0.0f, 0.75f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    setGlideTargets();
    frozenLevel = 0.0f;
    darkL = darkR = 0.0f;
    lastDark = -1.0f;
    surgeEnv = inputEnv = 0.0f;
    meters.fill (0.0f);
    blockPeak = 0.0f;
    gainsMix = -1.0f;
}

// Up to 0.5 ms counts as no pre-delay. Above that the result is cut to whole samples, at least 1
// and at most what the network's ring holds: 1 ms at 44.1 kHz gives 44.
int DiffusionEngine::preDelaySamplesFor (float ms) const noexcept
{
    if (ms <= 0.5f)
        return 0;
    return std::clamp ((int) (ms * 0.001f * sr), 1, network.maxPreDelaySamples());
}

namespace
{
// NaN controls stand for their defaults, so that nothing the engine derives from them is NaN.
DiffusionBlockValues withFiniteControls (DiffusionBlockValues v) noexcept
{
    static const DiffusionBlockValues defaults;
    // Only the float controls are listed. Infinities are replaced as well as NaN.
    for (auto field : { &DiffusionBlockValues::size, &DiffusionBlockValues::decay, &DiffusionBlockValues::damp,
                        &DiffusionBlockValues::shape, &DiffusionBlockValues::hold, &DiffusionBlockValues::release,
                        &DiffusionBlockValues::preDelayMs, &DiffusionBlockValues::drive, &DiffusionBlockValues::surge,
                        &DiffusionBlockValues::sense, &DiffusionBlockValues::dark, &DiffusionBlockValues::fieldMix,
                        &DiffusionBlockValues::rain, &DiffusionBlockValues::lofi })
        if (! std::isfinite (v.*field))
            v.*field = defaults.*field;
    return v;
}
} // namespace

bool DiffusionEngine::stateIsFinite() const noexcept
{
    // The glides carry every control into the network and stages; the meters see the wet signal
    // each sample, so a state that keeps giving NaN leaves them NaN.
    bool finite = std::isfinite (darkL) && std::isfinite (darkR) && std::isfinite (surgeEnv)
                  && std::isfinite (inputEnv) && std::isfinite (frozenLevel);
    for (float v : glide)
        finite = finite && std::isfinite (v);
    for (float v : meters)
        finite = finite && std::isfinite (v);
    return finite;
}

void DiffusionEngine::prepareBlock (const DiffusionBlockValues& values) noexcept
{
    // Checked before the new values are taken. The reset aims the glides at the old block, so the
    // targets have to be set again below.
    if (! stateIsFinite())
        reset();
    block = withFiniteControls (values);
    setGlideTargets();
    preDelaySamples = preDelaySamplesFor (block.preDelayMs);
    if (values.clearFreeze)
        field.clear();
}

// Diffusion and modulation have fixed targets, 0.72 and 0.18; the other lanes in use follow the
// block. The order must match the Lane enum.
void DiffusionEngine::setGlideTargets() noexcept
{
    const auto& b = block;
    glideTarget = { 0.72f, b.decay, b.damp, 0.18f, b.shape, b.drive, b.surge, b.sense, b.dark, b.fieldMix, b.rain,
                    b.lofi, 0.0f, 0.0f, 0.0f, 0.0f };
}

int DiffusionEngine::currentFreezeLengthIndex() const noexcept
{
    if (freezeLengthSource == nullptr)
        return block.freezeLengthIndex;
    // Relaxed order is enough, as no other data is read on the strength of this value. The clamp
    // keeps the index in 0..3.
    return std::clamp ((int) freezeLengthSource->load (std::memory_order_relaxed), 0, 3);
}

// Runs once per change, since storing the mode makes enterMode's comparison equal from then on.
void DiffusionEngine::changeMode (int newMode) noexcept
{
    shatter.clearDcBlocker();
    if (newMode == DiffusionBlockValues::shatter)
        shatter.restart();
    storedMode = newMode;
}

// Dark, drive and surge work in that order on the wet signal alone; the input only keys the surge.
// A stage whose control is at or below 0.0002 is skipped.
void DiffusionEngine::colour (float& wetL, float& wetR, float inL, float inR, const Glide& g) noexcept
{
    const float dark = g[Lane::dark];
    if (dark > 0.0002f)
    {
        if (dark != lastDark)
        {
            lastDark = dark;
            // The cutoff falls exponentially, from 18 kHz near dark 0 through about 4.5 kHz at 0.5
            // to 1116 Hz at 1. It is recomputed only when dark has moved, which spares the pow and
            // exp once the glide settles.
            const float fc = 18000.0f * std::pow (0.062f, dark);
            darkCoefficient = 1.0f - std::exp (-6.28318530718f * fc / sr);
        }
        darkL += (wetL - darkL) * darkCoefficient;
        darkR += (wetR - darkR) * darkCoefficient;
        wetL = darkL * dark + wetL * (1.0f - dark);
        wetR = darkR * dark + wetR * (1.0f - dark);
    }

    const float drive = g[Lane::drive];
    float driveActivity = 0.0f;
    if (drive > 0.0002f)
    {
        // At drive 0.5 the gain is 10 and the makeup 0.16, so their product is 1.6; at drive 1
        // they are 37 and about 0.059.
        const float gain = drive * drive * 36.0f + 1.0f;
        const float makeup = (drive * 1.2f + 1.0f) / gain;
        wetL = (1.0f - drive) * wetL + drive * tanhApprox (wetL * gain) * makeup;
        wetR = (1.0f - drive) * wetR + drive * tanhApprox (wetR * gain) * makeup;
        driveActivity = std::min (1.0f, std::max (std::abs (wetL), std::abs (wetR)) * (drive + 0.6f));
    }
    const float afterDrive = std::max (std::abs (wetL), std::abs (wetR));

    const float surge = g[Lane::surge];
    float surgeActivity = 0.0f, surgeGain = 1.0f;
    if (surge > 0.0002f)
    {
        // The dry input drives the envelope, so the wet tail is turned down once the playing
        // stops.
        const float x = std::max (std::abs (inL), std::abs (inR));
        surgeEnv += (x - surgeEnv) * (x > surgeEnv ? surgeRise : surgeFall);
        // Higher sense opens the surge at lower levels: the threshold is 0.1815 at sense 0 and
        // 0.0015 at 1. t reaches 1 at about twice the threshold.
        const float threshold = (1.0f - g[Lane::sense]) * 0.18f + 0.0015f;
        const float t = std::clamp ((surgeEnv - threshold) / (threshold + 0.00001f), 0.0f, 1.0f);
        surgeActivity = (3.0f - 2.0f * t) * t * t * surge;
        // The gain runs from 1 - surge when closed to 1 when fully open. With surge 0.8 and t 0.5,
        // the activity is 0.4 and the gain 0.6.
        surgeGain = 1.0f - surge + surgeActivity;
        wetL *= surgeGain;
        wetR *= surgeGain;
    }

    // Each meter jumps up to a new peak at once and then decays by its fall factor per sample.
    meters[0] = std::max (surgeActivity, meters[0] * meterFall);
    meters[1] = std::max (driveActivity * surgeGain, meters[1] * driveMeterFall);
    meters[2] = std::max (afterDrive, meters[2] * meterFall);
    meters[3] = std::max (std::max (std::abs (wetL), std::abs (wetR)), meters[3] * meterFall);
}

// The three stages of a sample. The network's stage goes between front and back; a run may do each
// stage for all its samples in turn, as the stages share no state.
forcedinline void DiffusionEngine::front (float l, float r, int mode, Front& f) noexcept
{
    // The wet path never sees a non-finite input, so its rings stay clean.
    f.inL = finiteOrZero (l);
    f.inR = finiteOrZero (r);
    // The network's input is a separate copy, so shatter can rewrite it while inL and inR keep the
    // input for the envelopes and the recording.
    f.netL = f.inL;
    f.netR = f.inR;
    if (mode == DiffusionBlockValues::shatter)
        shatter.process (f.netL, f.netR, block.hold, block.release);

    // Each step closes a fixed share of the remaining distance: at 0.02, about 36 percent is left
    // after 50 samples.
    for (int i = 0; i < glideLanes; i += 4)
    {
        const Float4 v = Float4::load (glide.data() + i);
        (v + (Float4::load (glideTarget.data() + i) - v) * glideStep).store (glide.data() + i);
    }
}

// Has to be called after front, so that the network gets this sample's glides. Size comes straight
// from the block.
DiffusionNetwork::Controls DiffusionEngine::networkControls() const noexcept
{
    return { block.size, glide[Lane::diffusion], glide[Lane::decay],
             glide[Lane::damp], glide[Lane::modulation], glide[Lane::shape] };
}

forcedinline void DiffusionEngine::back (float& l, float& r, float mix, int mode, const Front& f, float wetL, float wetR,
                                         const Glide& g) noexcept
{
    if (mode == DiffusionBlockValues::storm)
        storm.process (wetL, wetR, block.hold, block.release);
    else if (mode == DiffusionBlockValues::shatter)
    {
        // The front end's output of this sample.
        wetL = f.netL * 0.85f + wetL * 0.7f;
        wetR = f.netR * 0.85f + wetR * 0.7f;
    }

    const float inL = f.inL, inR = f.inR;
    colour (wetL, wetR, inL, inR, g);

    const float x = std::max (std::abs (inL), std::abs (inR));
    inputEnv += (x - inputEnv) * (x > inputEnv ? inputRise : inputFall);

    // The clamp keeps both square roots real. A mix of 0.36 gives a dry gain of 0.8 and a wet gain
    // of 0.6, whose squares add up to 1.
    const float m = std::clamp (mix, 0.0f, 1.0f);
    if (m != gainsMix) // the mix holds still most of the time: spare the square roots
    {
        gainsMix = m;
        dryGain = std::sqrt (1.0f - m);
        wetGain = std::sqrt (m);
    }

    // The field records the wet signal alone, except in shatter, where it records the dry and wet
    // mix.
    float recordL = wetL, recordR = wetR;
    if (mode == DiffusionBlockValues::shatter)
    {
        recordL = dryGain * inL + wetGain * wetL;
        recordR = dryGain * inR + wetGain * wetR;
    }
    const int length = field.lengthFor (block.samplesPerBar, currentFreezeLengthIndex());
    float fieldL, fieldR;
    field.process (recordL, recordR, block.freezeOn, length, frozenLevel, g[Lane::rain], g[Lane::lofi], fieldL, fieldR);

    // The frozen sound bypasses the dry/wet mix: it is heard at mix 0 too, and fades with the
    // frozen level.
    const float fieldGain = g[Lane::fieldMix] * frozenLevel;
    l = l * dryGain + wetL * wetGain + fieldL * fieldGain;
    r = r * dryGain + wetR * wetGain + fieldR * fieldGain;
    blockPeak = std::max (blockPeak, std::max (std::abs (l), std::abs (r)) * std::max (mix, frozenLevel));
}

int DiffusionEngine::enterMode() noexcept
{
    const int mode = std::clamp (block.mode, 0, 2);
    if (mode != storedMode)
        changeMode (mode);
    return mode;
}

// Eases toward 1 while the field reports frozen and toward 0 otherwise, so the frozen sound fades
// in and out without a click.
void DiffusionEngine::stepFrozenLevel() noexcept
{
    frozenLevel += ((field.state() == FreezeField::frozen ? 1.0f : 0.0f) - frozenLevel) * frozenCoefficient;
}

void DiffusionEngine::processSample (float& l, float& r, float mix) noexcept
{
    // A skipped sample leaves l and r as they are and stops everything else too: glides,
    // envelopes, meters and recording. The frozen level keeps the engine running until a released
    // freeze has faded out.
    if (! (mix > 0.001f || block.freezeOn || frozenLevel > 0.0015f))
        return;
    const int mode = enterMode();
    Front f;
    front (l, r, mode, f);
    stepFrozenLevel();
    float wetL, wetR;
    network.process (f.netL, f.netR, mode == DiffusionBlockValues::shatter ? 0 : preDelaySamples, networkControls(),
                     wetL, wetR);
    back (l, r, mix, mode, f, wetL, wetR, glide);
}

void DiffusionEngine::processRun (float* l, float* r, const float* mix, int n) noexcept
{
    // Whether a sample runs at all can hang on the frozen level, which only the back stage moves:
    // runs with a silent sample go sample by sample.
    bool everySample = true;
    // With the freeze on, each sample runs whatever its mix, so the mixes need no look.
    if (! block.freezeOn)
        for (int k = 0; k < n; ++k)
            everySample = everySample && mix[k] > 0.001f;
    if (! everySample)
    {
        for (int k = 0; k < n; ++k)
            processSample (l[k], r[k], mix[k]);
        return;
    }
    // Whole runs of 64 are handled by recursion and the rest below: 150 samples go as 64, 64 and
    // 22.
    for (; n > maxRun; n -= maxRun, l += maxRun, r += maxRun, mix += maxRun)
        processRun (l, r, mix, maxRun);

    // One mode serves the whole run, as the block values change only in prepareBlock.
    const int mode = enterMode();
    Front fronts[maxRun];
    DiffusionNetwork::Controls controls[maxRun];
    alignas (16) Glide glides[maxRun];
    alignas (16) float netL[maxRun], netR[maxRun], wetL[maxRun], wetR[maxRun];
    for (int k = 0; k < n; ++k)
    {
        // Filled in place: copying a front whole after its fields were written one by one would
        // stall on the store forwarding.
        front (l[k], r[k], mode, fronts[k]);
        controls[k] = networkControls();
        // By the time the back stage runs, glide has moved on to the run's last sample, so each
        // sample keeps its own copy.
        glides[k] = glide;
    }
    for (int k = 0; k < n; ++k)
    {
        netL[k] = fronts[k].netL;
        netR[k] = fronts[k].netR;
    }
    network.processRun (netL, netR, mode == DiffusionBlockValues::shatter ? 0 : preDelaySamples, controls, wetL, wetR, n);
    for (int k = 0; k < n; ++k)
    {
        // Must alternate with back sample by sample: it reads the field's state, and back is what
        // runs the field.
        stepFrozenLevel();
        back (l[k], r[k], mix[k], mode, fronts[k], wetL[k], wetR[k], glides[k]);
    }
}
