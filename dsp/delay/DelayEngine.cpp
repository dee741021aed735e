#include "dsp/delay/DelayEngine.h"

#include "dsp/common/FadeTimes.h"
#include "dsp/common/FastTanh.h"
#include "dsp/common/Float4Math.h"
#include "dsp/common/NoteDivisionTable.h"
#include "dsp/common/OnePole.h"
#include "dsp/common/ShapingCurves.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Below this the line cannot hold the four taps of the interpolator.
constexpr int minimumBufferLength = 8;

// The least saturation that drives the repeats; below it they pass untouched.
constexpr float leastDrive = 0.001f;

float modeFeedbackScale (int mode) noexcept
{
    return mode == DelayMode::tape ? 0.6f : (mode == DelayMode::analog ? 0.85f : 1.0f);
}

// A value written into the loop must be finite, or it would circulate for ever.
inline float loopSafe (float x) noexcept
{
    return x == x ? x : 0.0f;
}

template <typename T>
T finiteOr (T x, T fallback) noexcept
{
    return std::isfinite (x) ? x : fallback;
}

// NaN controls stand for their defaults, so that nothing the block derives from them is NaN.
DelayBlockParameters withFiniteControls (DelayBlockParameters p) noexcept
{
    static const DelayBlockParameters defaults;
    for (auto field : { &DelayBlockParameters::timeMs, &DelayBlockParameters::rawTimeMs,
                        &DelayBlockParameters::feedbackPercent, &DelayBlockParameters::mix,
                        &DelayBlockParameters::saturation, &DelayBlockParameters::ducking,
                        &DelayBlockParameters::driftPilot, &DelayBlockParameters::driftRange,
                        &DelayBlockParameters::driftRate, &DelayBlockParameters::driftGravity,
                        &DelayBlockParameters::driftStep1 })
        p.*field = finiteOr (p.*field, defaults.*field);
    p.bpm = finiteOr (p.bpm, defaults.bpm);
    p.ppqPosition = finiteOr (p.ppqPosition, defaults.ppqPosition);
    for (size_t i = 0; i < p.thermae.values.size(); ++i)
        p.thermae.values[i] = finiteOr (p.thermae.values[i], defaults.thermae.values[i]);
    return p;
}
} // namespace

int DelayEngine::bufferLengthFor (double rate) noexcept
{
    if (! (rate > 0.0))
        return 1;
    return 1 + (int) (2.5 * std::min (rate, 1.0e8));
}

void DelayEngine::prepare (double rate)
{
    sampleRate = rate;
    sr = (float) rate;
    bufferLength = bufferLengthFor (rate);
    bufferL.assign ((size_t) bufferLength, 0.0f);
    bufferR.assign ((size_t) bufferLength, 0.0f);

    character.prepare (rate);
    duckAttack = rate > 0.0 ? onePoleCoefficient (sr, 0.001f) : 1.0f;
    duckRelease = rate > 0.0 ? onePoleCoefficient (sr, 0.15f) : 1.0f;
    gainFollow = rate > 0.0 ? onePoleCoefficient (sr, 0.001f) : 1.0f;
    driftStep1.prepare (rate, FadeTime::driftStepGlide);
    jumpFade.prepare (rate, FadeTime::timeJump);
    shifterL.prepare();
    shifterR.prepare();
    choiceFades.prepare (rate);
    driveFade.prepare (rate, FadeTime::stageSwitch);
    resetState();
}

void DelayEngine::resetState() noexcept
{
    writeIndex = 0;
    recoverFromNaN();
}

void DelayEngine::recoverFromNaN() noexcept
{
    reverse.reset();
    previousTimeMs = 0.0f;
    character.reset();
    thermae.reset();
    duckEnvelope = 0.0f;
    walk.reset();
    walkOutput = 0.0f;
    smoothedBend = bendOfRatio = 0.0f;
    bendRatio = 1.0f;
    shifterL.reset();
    shifterR.reset();
    eq.reset();
    eqBandsUsable = false; // the emptied EQ takes its bands again, at once
    scopeSample = 0.0f;
    driftStep1Fresh = true;
    jumpFade.snap (true);
    wetGain = -1.0f;
    heardLanes = 2;
}

void DelayEngine::releaseBuffers() noexcept
{
    bufferL.clear();
    bufferR.clear();
}

bool DelayEngine::isReady() const noexcept
{
    return bufferLength >= minimumBufferLength && (int) bufferL.size() == bufferLength
           && (int) bufferR.size() == bufferLength;
}

DelayBlockTargets DelayEngine::prepareBlock (const DelayBlockParameters& parameters) noexcept
{
    // What a NaN control left behind in the previous block goes; the line itself never takes one.
    if (! (std::isfinite (scopeSample) && std::isfinite (smoothedBend) && std::isfinite (previousTimeMs)
           && std::isfinite (duckEnvelope) && std::isfinite (wetGain) && std::isfinite (dryGain)))
        recoverFromNaN();
    const auto p = withFiniteControls (parameters);

    const bool fresh = driftStep1Fresh;
    startChoices (p);
    if (p.mode == DelayMode::tape && mode != DelayMode::tape)
        character.clearTapeDc();
    mode = p.mode;
    pingPong = p.pingPong;
    driftMode = p.driftMode;
    // Likewise the EQ's filters after a bypass.
    const bool eqOn = ! p.stageBypass[(size_t) DelayStage::feedbackEq];
    if (! eqActive && eqOn)
    {
        eq.reset();
        eqBandsUsable = false;
    }
    eqActive = eqOn;
    // Unheard while the shifters stand still or start afresh: there at once when they play.
    if (! bendActive || driftStep1Fresh)
    {
        driftStep1.jumpTo (p.driftStep1);
        driftStep1Fresh = false;
    }
    else
        driftStep1.setTarget (p.driftStep1);

    DelayBlockTargets targets;

    // Full feedback is a deliberate "infinite" setting: it escapes the mode scaling and the cap.
    const float f = p.feedbackPercent / 100.0f;
    targets.feedback = f * f;
    if (p.feedbackPercent < 99.9f)
        targets.feedback = std::min ((1.0f - p.saturation * 0.25f) * targets.feedback * modeFeedbackScale (mode), 0.97f);

    targets.timeMs = timeTargetMs (p);

    PitchBendWalk::Settings walkSettings;
    walkSettings.driftMode = p.driftMode;
    walkSettings.pilot = p.driftPilot;
    walkSettings.range = p.driftRange;
    walkSettings.rate = p.driftRate;
    walkSettings.gravity = p.driftGravity;
    walkSettings.bpm = p.bpm;
    walkSettings.hostPlaying = p.hostPlaying;
    walkSettings.ppqPosition = p.ppqPosition;
    const double blockSeconds = sampleRate > 0.0 ? p.numSamples / sampleRate : 0.0;
    walkOutput = walk.advance (walkSettings, blockSeconds);

    targets.pitchBendDisplay = walkOutput * 10.0f;
    targets.mix = p.bypassed ? 0.0f : p.mix;
    // The gains stand still while the engine is off; back on, they start from its mix as they always did.
    if (p.bypassed)
        wetGain = -1.0f;

    if (p.thermae.isRunning())
    {
        targets.feedback = ThermaeSection::feedback (p.thermae);
        targets.mix = p.thermae.values[1];
    }
    thermae.prepareBlock (p.thermae, sampleRate);

    targets.saturation = p.bypassed ? 0.0f : p.saturation;
    // Not at the bottom of a whole-sound change either: the saturation still glides, and the loop
    // records what the drive gives.
    if (fresh)
        driveFade.snap (targets.saturation > leastDrive);
    else
        driveFade.set (targets.saturation > leastDrive);
    targets.ducking = p.ducking;

    // Only saturation and ducking act inside the loop; keep them in the user's order.
    loopStageCount = 0;
    for (const int stage : p.chainOrder)
        if ((stage == DelayStage::saturation || stage == DelayStage::ducking) && ! p.stageBypass[(size_t) stage])
            loopStages[loopStageCount++] = stage;

    return targets;
}

float DelayEngine::timeTargetMs (const DelayBlockParameters& p) noexcept
{
    if (p.thermae.isRunning())
        return ThermaeSection::timeMs (p.thermae);
    float t = p.timeMs;
    if (p.syncMode)
    {
        t = noteDivisionToMs (p.noteDivision, p.bpm);
        // A gesture on the time knob scales the synced time by how far it moves from the knob.
        if (p.timeGesturePlaying && p.rawTimeMs > 1.0f)
            t *= std::clamp (p.timeMs / p.rawTimeMs, 0.25f, 4.0f);
    }
    return std::clamp (t, 1.0f, 2000.0f);
}

void DelayEngine::startChoices (const DelayBlockParameters& p) noexcept
{
    // Fresh from a prepare or a recovery (which marks the bend's blend to be taken at once), with
    // nothing in the shifters: the choices stand as they are, as while nothing is heard.
    const bool fresh = driftStep1Fresh;
    const bool atOnce = p.choicesAtOnce || fresh;
    // Unheard (at the bottom of a whole-sound change) a new mode still steps what the loop records
    // and brings back one delay time later: unless the engine is off, it crossfades as when heard.
    // A new time alone glides over in fadeTimeJump.
    const bool modeGoesRound = atOnce && ! fresh && ! p.bypassed && p.choicesLanded && p.mode != mode;
    if (atOnce && ! modeGoesRound)
        choiceFades.choice.snap (true);
    else if (p.choicesLanded)
    {
        choiceFades.startChoice (mode, previousTimeMs);
        // Reverse grains start with a window rising from nothing: entered while heard, they start
        // as if they had been running, one grain at its middle and the next setting out.
        if (p.mode == DelayMode::reverse && mode != DelayMode::reverse)
        {
            const int length = ReverseGrains::grainLength (sr, previousTimeMs, bufferLength);
            float unusedL, unusedR;
            reverse.reset();
            reverse.process (bufferL.data(), bufferR.data(), bufferLength, writeIndex, length,
                             std::max (1.0f, (float) (length / 2 - 1)), unusedL, unusedR);
            reverse.process (bufferL.data(), bufferR.data(), bufferLength, writeIndex, length, 1.0f, unusedL, unusedR);
        }
    }
    // Ping-pong routes the repeats through the two lines otherwise: what they hold from the other
    // routing is heard the old way until it has come round, at the time they are read at from now on
    // (a new time lands with the choice). Unheard at the bottom of a whole-sound change as well, the
    // new routing is written in over a crossfade: switched at once, it steps what the lines record.
    const bool routingGoesRound = atOnce && ! fresh && ! p.bypassed && p.choicesLanded && p.pingPong != pingPong;
    if (p.pingPong != pingPong || atOnce)
    {
        const float lag = (float) heardLagSamples (timeTargetMs (p) / 1000.0f * sr);
        choiceFades.route (p.pingPong, (int) std::min (lag, 1.0e8f), atOnce && ! routingGoesRound);
    }
    // The shifters stand still while drift is off, the stage is bypassed or the engine is off: what
    // they hold is old audio, not a frame ago. Started again, they are heard once they hold a frame.
    const bool bendOn = p.driftMode != 0 && ! p.stageBypass[(size_t) DelayStage::pitchBend] && ! p.bypassed;
    if (fresh)
    {
        shiftersRunning = bendOn;
        choiceFades.bend.snap (bendOn);
        choiceFades.bendCountdown = 0;
    }
    else if (bendOn && ! bendActive)
    {
        if (! shiftersRunning)
        {
            shifterL.reset();
            shifterR.reset();
            shiftersRunning = true;
            choiceFades.startBend (SpectralPitchShifter::latency);
        }
        else
            choiceFades.bend.set (true);
    }
    else if (! bendOn && bendActive)
        choiceFades.stopBend();
    if (! bendOn && atOnce)
    {
        choiceFades.bend.snap (false);
        shiftersRunning = false;
    }
    bendActive = bendOn;
}

void DelayEngine::updateEqCoefficients (const FeedbackEqBandSet& bands) noexcept
{
    // The bands rarely move; the same bands at the same rate give the same coefficients.
    if (eqBandsUsable && eqBandsRate == sampleRate && std::memcmp (&eqBands, &bands, sizeof (bands)) == 0)
        return;
    eq.setBands (bands, sampleRate);
    eqBands = bands;
    eqBandsRate = sampleRate;
    eqBandsUsable = true;
}

namespace
{
// The four-point cubic through pm1, p0, p1, p2 at f past p0, for one value or four lanes.
template <typename T>
T cubicAt (T pm1, T p0, T p1, T p2, T f) noexcept
{
    return p0 + 0.5f * f * (p1 - pm1) + f * f * (pm1 - 2.5f * p0 + 2.0f * p1 - 0.5f * p2)
           + f * f * f * (1.5f * (p0 - p1) + 0.5f * (p2 - pm1));
}
} // namespace

void DelayEngine::tapsAt (int i, int* tap) const noexcept
{
    // Taps i - 1 .. i + 2 samples behind the write position, wrapped into the line.
    for (int k = 0; k < 4; ++k)
    {
        int index = writeIndex - (i - 1 + k);
        if (index < 0)
            index += bufferLength;
        tap[k] = index;
    }
}

void DelayEngine::readDelayLine (float d, float& wetL, float& wetR) const noexcept
{
    const int i = (int) d;
    const float f = d - (float) i;
    // Away from the line's wrap the four taps lie side by side, the newest last: both sides in one
    // pass, each lane as the scalar cubic gives it.
    const int oldest = writeIndex - i - 2;
    if (oldest >= 0)
    {
        const Float4 a = Float4::load (bufferL.data() + oldest), b = Float4::load (bufferR.data() + oldest);
        const Float4 low = interleaveLow (a, b), high = interleaveHigh (a, b);
        const Float4 y = cubicAt (high.highHalf(), high, low.highHalf(), low, Float4::fill (f));
        wetL = y.first();
        wetR = y.second();
        return;
    }
    int tap[4];
    tapsAt (i, tap);
    const auto interpolate = [&] (const std::vector<float>& line)
    {
        return cubicAt (line[(size_t) tap[0]], line[(size_t) tap[1]], line[(size_t) tap[2]], line[(size_t) tap[3]], f);
    };
    wetL = interpolate (bufferL);
    wetR = interpolate (bufferR);
}

namespace
{
// Where the heard lanes read: a frame sooner than the loop, or as recent a sample as the line gives.
float aheadOf (float delaySamples) noexcept
{
    return std::max (2.0f, delaySamples - (float) SpectralPitchShifter::latency);
}
} // namespace

int DelayEngine::heardLagSamples (float delaySamples) const noexcept
{
    const float d = std::max (0.0f, std::min (delaySamples, 1.0e8f));
    if (! choiceFades.bend.isOn())
        return (int) d;
    // Reversed grains start from the newest sample and cannot be read sooner.
    if (mode == DelayMode::reverse)
        return (int) d + SpectralPitchShifter::latency;
    return (int) (aheadOf (d) + (float) SpectralPitchShifter::latency);
}

void DelayEngine::readLanes (float d, float* wet, int lanes) const noexcept
{
    if (lanes == 2)
    {
        readDelayLine (d, wet[0], wet[1]);
        return;
    }
    // Both reads in one pass, each lane as readDelayLine gives it.
    const float ahead = aheadOf (d);
    const int i = (int) d, j = (int) ahead;
    const float f = d - (float) i, g = ahead - (float) j;
    const Float4 at = Float4::set (f, f, g, g);
    // Away from the line's wrap each read's four taps lie side by side, the newest last: four wide
    // loads turned on their side give the same points.
    const int oldestLoop = writeIndex - i - 2, oldestHeard = writeIndex - j - 2;
    if (oldestLoop >= 0 && oldestHeard >= 0)
    {
        const Float4 a = Float4::load (bufferL.data() + oldestLoop), b = Float4::load (bufferR.data() + oldestLoop);
        const Float4 c = Float4::load (bufferL.data() + oldestHeard), e = Float4::load (bufferR.data() + oldestHeard);
        const Float4 lowAB = interleaveLow (a, b), lowCE = interleaveLow (c, e);
        const Float4 highAB = interleaveHigh (a, b), highCE = interleaveHigh (c, e);
        cubicAt (lowHalves (highAB.highHalf(), highCE.highHalf()), lowHalves (highAB, highCE),
                 lowHalves (lowAB.highHalf(), lowCE.highHalf()), lowHalves (lowAB, lowCE), at).store (wet);
        return;
    }
    int loop[4], heard[4];
    tapsAt (i, loop);
    tapsAt (j, heard);
    const auto point = [&] (int k)
    {
        return Float4::set (bufferL[(size_t) loop[k]], bufferR[(size_t) loop[k]], bufferL[(size_t) heard[k]],
                            bufferR[(size_t) heard[k]]);
    };
    cubicAt (point (0), point (1), point (2), point (3), at).store (wet);
}

void DelayEngine::readRepeats (int readMode, float timeMs, float speed, float* wet, int lanes) noexcept
{
    if (readMode == DelayMode::reverse)
    {
        const int length = ReverseGrains::grainLength (sr, timeMs, bufferLength);
        // Written so that NaN gives the low end: a NaN position would read outside the line.
        speed = std::min (6.0f, std::max (0.1f, speed));
        reverse.process (bufferL.data(), bufferR.data(), bufferLength, writeIndex, length, speed, wet[0], wet[1]);
        // A reversed grain starts from the newest sample, so it cannot be read any sooner.
        wet[2] = wet[0];
        wet[3] = wet[1];
        return;
    }
    readLanes (tapDelay (timeMs), wet, lanes);
}

void DelayEngine::colour (int colourMode, float* wet, int lanes) noexcept
{
    if (colourMode == DelayMode::analog)
        character.processAnalog (wet, lanes);
    else if (colourMode == DelayMode::tape)
    {
        character.processTape (wet, lanes);
        character.removeTapeDc (wet, lanes);
    }
}

void DelayEngine::runChain (float inL, float inR, float saturation, float ducking, float* wet, int lanes) noexcept
{
    for (int s = 0; s < loopStageCount; ++s)
    {
        if (loopStages[s] == DelayStage::saturation)
        {
            // As its amount goes to nothing the drive tends to a tanh, not to the untouched repeats:
            // it is faded out as the saturation leaves for 0, and in as it sets out from there.
            if (! driveFade.isSettled())
            {
                const float w = driveFade.next (driveFade.isOn());
                const Float4 x = Float4::load (wet);
                (x + (applyDrive (x, std::max (saturation, leastDrive)) - x) * w).store (wet);
            }
            else if (driveFade.isOn())
                applyDrive (Float4::load (wet), std::max (saturation, leastDrive)).store (wet);
            // All four lanes in one pass, which gives each the scalar curve's result.
            (fastTanh (Float4::load (wet) * Float4::fill (1.2f)) * Float4::fill (0.833f)).store (wet);
            continue;
        }

        float gain = 1.0f;
        if (ducking > 0.001f)
        {
            const float e = std::max (std::abs (inL), std::abs (inR));
            duckEnvelope += (e - duckEnvelope) * (e > duckEnvelope ? duckAttack : duckRelease);
            if (! std::isfinite (duckEnvelope))
                duckEnvelope = 0.0f;
            gain = std::clamp (1.0f - std::min (1.0f, duckEnvelope * 3.0f) * ducking, 0.05f, 1.0f);
            for (int k = 0; k < lanes; ++k)
                wet[k] *= gain;
        }
        if (firstSampleOfBlock)
        {
            duckGainAtBlockStart = gain;
            duckGainReported = true;
        }
    }
}

void DelayEngine::writeFeedback (float inL, float inR, float fb, float wetL, float wetR) noexcept
{
    auto& routing = choiceFades.routing;
    float l, r;
    if (! routing.isSettled())
    {
        const float g = routing.next (routing.isOn());
        const float crossL = 0.5f * (inL + inR) + fb * wetR, crossR = fb * wetL;
        const float straightL = inL + fb * wetL, straightR = inR + fb * wetR;
        l = straightL + g * (crossL - straightL);
        r = straightR + g * (crossR - straightR);
    }
    else if (routing.isOn())
    {
        l = 0.5f * (inL + inR) + fb * wetR;
        r = fb * wetL;
    }
    else
    {
        l = inL + fb * wetL;
        r = inR + fb * wetR;
    }
    // Both sides through one pass of the curve, each as its scalar form gives it.
    fastTanhPair (l, r);
    bufferL[(size_t) writeIndex] = loopSafe (l);
    bufferR[(size_t) writeIndex] = loopSafe (r);
}

void DelayEngine::applyPitchBend (const float* wet, int lanes, float& wetL, float& wetR) noexcept
{
    smoothedBend += (walkOutput - smoothedBend) * 0.006f;
    wetL = wet[0];
    wetR = wet[1];
    if (! shiftersRunning)
        return;

    // The shifters delay their output by one frame; blending with their delayed input keeps the
    // unshifted part in step with it.
    if (smoothedBend != bendOfRatio)
    {
        bendOfRatio = smoothedBend;
        bendRatio = std::exp2 (smoothedBend / 12.0f);
    }
    const float step1 = driftStep1.next();
    float dryL, dryR;
    const float shiftedL = shifterL.processSample (wet[lanes - 2], bendRatio, dryL);
    const float shiftedR = shifterR.processSample (wet[lanes - 1], bendRatio, dryR);
    const float bentL = shiftedL * step1 + (1.0f - step1) * dryL;
    const float bentR = shiftedR * step1 + (1.0f - step1) * dryR;
    if (choiceFades.bend.isSettled() && choiceFades.bendCountdown == 0)
    {
        if (! choiceFades.bend.isOn())
        {
            shiftersRunning = false;
            return;
        }
        wetL = bentL;
        wetR = bentR;
        return;
    }
    const float g = choiceFades.nextBend();
    wetL += g * (bentL - wetL);
    wetR += g * (bentR - wetR);
}

// A time that lands at once (with a whole-sound change, or a choice while unheard) would step what is
// heard and what goes round the loop: the read fades over from the old tap instead.
void DelayEngine::fadeTimeJump (float timeMs, float* wet, int lanes) noexcept
{
    if (previousTimeMs > 0.0f && std::abs (timeMs - previousTimeMs) > timeJumpMs)
    {
        jumpFromDelay = previousDelay;
        jumpFade.snap (false);
        jumpFade.set (true);
    }
    if (jumpFade.isSettled())
        return;
    float old[4];
    readLanes (jumpFromDelay, old, lanes);
    const float gain = jumpFade.next (true);
    for (int k = 0; k < lanes; ++k)
        wet[k] = old[k] + gain * (wet[k] - old[k]);
}

void DelayEngine::followMixGains() noexcept
{
    // The equal-power law is infinitely steep at either end, so a ramped mix that reaches 0 or 1
    // would bend the waveform there: the gains follow the law's over about a millisecond instead.
    if (wetGain < 0.0f)
    {
        wetGain = mixWetGain;
        dryGain = mixDryGain;
        return;
    }
    constexpr float close = 1.0e-5f;
    wetGain += (mixWetGain - wetGain) * gainFollow;
    dryGain += (mixDryGain - dryGain) * gainFollow;
    if (std::abs (mixWetGain - wetGain) < close && std::abs (mixDryGain - dryGain) < close)
    {
        wetGain = mixWetGain;
        dryGain = mixDryGain;
    }
}

void DelayEngine::processSample (float& left, float& right, const DelaySmoothedValues& v) noexcept
{
    const float inL = left, inR = right;

    const float t = thermae.modulateTime (v.timeMs);
    auto& fades = choiceFades;
    const bool changing = ! fades.choice.isSettled();
    // While the shifters run, what they take is read a frame sooner than what goes round the loop,
    // so that the repeats are heard on time and in step with the unshifted ones.
    const int lanes = shiftersRunning && (mode != DelayMode::reverse || (changing && fades.fromMode != DelayMode::reverse)) ? 4 : 2;
    if (lanes != heardLanes)
    {
        heardLanes = lanes;
        if (lanes == 4)
        {
            thermae.matchHeardLanes();
            character.matchHeardLanes();
        }
    }
    float wet[4] {};
    // Only the reversed grains move with the time's speed.
    const float tap = tapDelay (t);
    if (mode == DelayMode::reverse)
        readRepeats (mode, t, 1.0f - (t - previousTimeMs) / 1000.0f * sr, wet, lanes);
    else
        readLanes (tap, wet, lanes);
    // A choice crossfades from the repeats read the old way; the grains of two reverse reads would
    // be one and the same, so those glide as their time does.
    const float g = changing ? fades.choice.next (true) : 1.0f;
    if (changing && ! (fades.fromMode == DelayMode::reverse && mode == DelayMode::reverse))
    {
        float old[4] {};
        readRepeats (fades.fromMode, fades.fromTimeMs, 1.0f, old, lanes);
        for (int k = 0; k < lanes; ++k)
            wet[k] = old[k] + g * (wet[k] - old[k]);
        jumpFade.snap (true);
    }
    else if (mode != DelayMode::reverse && (! jumpFade.isSettled() || std::abs (t - previousTimeMs) > timeJumpMs))
        fadeTimeJump (t, wet, lanes);
    if (mode != DelayMode::reverse)
        previousDelay = tap;
    previousTimeMs = t;
    for (int k = 0; k < lanes; ++k)
        wet[k] *= v.fade;

    thermae.shape (wet, lanes);
    if (changing && fades.fromMode != mode)
    {
        float old[4];
        std::copy (wet, wet + 4, old);
        colour (fades.fromMode, old, lanes);
        colour (mode, wet, lanes);
        for (int k = 0; k < lanes; ++k)
            wet[k] = old[k] + g * (wet[k] - old[k]);
    }
    else
        colour (mode, wet, lanes);

    runChain (inL, inR, v.saturation, v.ducking, wet, lanes);
    writeFeedback (inL, inR, v.feedback, wet[0], wet[1]);
    float wetL, wetR;
    applyPitchBend (wet, lanes, wetL, wetR);

    scopeSample = (wetL + wetR) * 0.5f;
    if (eqActive)
        eq.processSample (wetL, wetR);

    // The mix holds still far more often than it moves: two square roots only when it does.
    const float m = std::clamp (v.mix, 0.0f, 1.0f);
    if (! (m == mixOfGains))
    {
        mixOfGains = m;
        mixWetGain = std::sqrt (m);
        mixDryGain = std::sqrt (1.0f - m);
    }
    if (wetGain != mixWetGain || dryGain != mixDryGain)
        followMixGains();
    wetL *= wetGain;
    wetR *= wetGain;
    auto& heard = choiceFades.heard;
    if (! heard.isSettled() || choiceFades.heardCountdown > 0)
    {
        const float h = choiceFades.nextHeard();
        const float q = std::clamp (v.feedback, 0.18f, 0.999f);
        wetL *= 1.0f + h * ((q + 1.0f) * 0.5f - 1.0f);
        wetR *= 1.0f + h * (std::min (4.0f, (q + 1.0f) * 0.5f / q) - 1.0f);
    }
    else if (heard.isOn())
    {
        // Ping-pong spreads one repeat over two passes: lift it back to the straight level.
        const float q = std::clamp (v.feedback, 0.18f, 0.999f);
        wetL *= (q + 1.0f) * 0.5f;
        wetR *= std::min (4.0f, (q + 1.0f) * 0.5f / q);
    }

    blockPeak = std::max (blockPeak, std::max (std::abs (wetL), std::abs (wetR)));
    left = inL * dryGain + wetL;
    right = inR * dryGain + wetR;
    firstSampleOfBlock = false;
}
