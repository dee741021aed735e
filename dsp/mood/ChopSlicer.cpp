/*
 * Plays the last recorded bar back in slices while the next one is being recorded. prepare
 * allocates the buffers and must come first; prepareBlock then derives tempo, decimation, pattern
 * and gate for the block. For each sample, process lets runClock move the beat: a new bar copies
 * the audio through captureBar and a new step freezes its decisions in startStep. The step is then
 * rendered by playSlice or playGrainCloud, shaped by gate, edges and sweep, and joined by the
 * tail. keepTime replaces process when nothing is heard, and shares the same clock.
 */
#include "dsp/mood/ChopSlicer.h"

#include "dsp/common/FadeTimes.h"
#include "dsp/common/FastMath.h"
#include "dsp/common/MathConstants.h"
#include "dsp/mood/XYCornerWeights.h"

#include <algorithm>
#include <cmath>

namespace
{
using maths::pi;
// The squares of these two gains add up to 1, so the slice and its grain cloud mix at about
// constant power.
constexpr float baseLayerGain = 0.587785252f; // cos (0.3 pi)
constexpr float grainLayerGain = 0.809016994f; // sin (0.3 pi)

float clamp01 (double x) noexcept { return (float) std::clamp (x, 0.0, 1.0); }

// Compares exactly the fields ChopPattern::build reads. A field that build starts to use must be
// added here too, or turning it would leave the old pattern in place.
bool samePatternControls (const ChopBlockParameters& a, const ChopBlockParameters& b) noexcept
{
    return a.grid == b.grid && a.seed == b.seed && a.shuffle == b.shuffle && a.flip == b.flip && a.repeat == b.repeat
           && a.density == b.density && a.size == b.size && a.grain == b.grain && a.grains == b.grains;
}

// clamp01 (x / 192), the 192-sample fade at a step's edges; most samples are past it.
float edgeRamp (double x) noexcept { return x >= 192.0 ? 1.0f : clamp01 (x / 192.0); }

// std::floor as an integer, without the library call where the value fits a double's integers.
int64_t floorToInt (double x) noexcept
{
    if (! (std::abs (x) < 4.0e15))
        return (int64_t) std::floor (x);
    // The cast truncates towards zero, so negative values need the correction: -0.25 becomes 0,
    // which is above it, and the result is -1. That keeps beats before the song's start in bar -1.
    const auto i = (int64_t) x;
    return (double) i > x ? i - 1 : i;
}
} // namespace

void ChopSlicer::prepare (double sampleRate)
{
    sr = sampleRate > 0.0 ? sampleRate : 44100.0;
    sliceBufferSize = CaptureRing::sizeFor (sr);
    sliceL.assign ((size_t) sliceBufferSize, 0.0f);
    sliceR.assign ((size_t) sliceBufferSize, 0.0f);
    slowL.assign ((size_t) sliceBufferSize, 0.0f);
    slowR.assign ((size_t) sliceBufferSize, 0.0f);
    tailL.assign ((size_t) tailSize, 0.0f);
    tailR.assign ((size_t) tailSize, 0.0f);

    params = {};
    pattern = {};
    patternBuilt = false;
    beat = 0.0;
    beatsPerSample = 0.0;
    catchUpStep = 0.0;
    currentBar = 0;
    hasBar = false;
    sliceValid = false;
    slicesIn.prepare (sr, FadeTime::stageSwitch);
    slicesIn.snap (false);
    sliceSamples = 0;
    sliceLength = 0.0;
    decimation = 1;
    slowWrite = slowCount = 0;
    antiAlias.reset();
    antiImage.reset();
    currentStep = -1;
    stepState = {};
    grainDraws = {};
    svfL1 = svfL2 = svfR1 = svfR2 = 0.0f;
    tailWrite = 0;
    tailLowL = tailLowR = 0.0f;
    // One-pole low-pass at 2600 Hz for what enters the tail; at 48 kHz the coefficient is about
    // 0.29.
    tailCoefficient = 1.0f - std::exp (-2.0f * pi * 2600.0f / (float) sr);
    capturedLength = 0;
    phaseT = 0.0;
    phaseLength = 1.0;
    stepBeats = 0.5;
    samplesPerBeat = wholeStepLength = 1.0e12;
    gateThreshold = 1.0;
    gate.prepare (sr, FadeTime::valueGlide);
    gateGain = 1.0f;
    gateSettling = false;
    stepSliceLength = 1.0;
    // 85 ms between the tail's echoes, 4080 samples at 48 kHz. It must stay below tailSize, since
    // the read index wraps within that buffer.
    tailDelay = std::clamp ((int) (sr * 0.085), 1, tailSize - 1);
}

void ChopSlicer::prepareBlock (const ChopBlockParameters& p) noexcept
{
    params = p;
    if (! p.active)
    {
        // Forgetting the bar and the step makes a later start wait for a whole new bar and draw
        // its step afresh. The beat and the tail's buffer are kept.
        sliceValid = false;
        slicesIn.snap (false);
        hasBar = false;
        currentStep = -1;
        capturedLength = 0;
        return;
    }

    const double bpm = p.bpm > 1.0 && std::isfinite (p.bpm) ? p.bpm : 120.0;
    beatsPerSample = bpm / 60.0 / std::max (1.0, sr);
    catchUpStep = 0.0;
    if (p.hostPlaying && std::isfinite (p.hostPpq))
    {
        // More than half a beat away counts as a jump and is taken at once. A smaller gap is
        // spread out: at 120 bpm and 48 kHz a gap of 0.01 beats adds 8.3e-7 beats per sample,
        // while 0.1 beats would need 8.3e-6 and is held to the limit of 3.75e-6.
        const double difference = p.hostPpq - beat;
        if (std::abs (difference) > 0.5)
            beat = p.hostPpq;
        else
        {
            const double limit = beatsPerSample * catchUpMostShare;
            catchUpStep = std::clamp (difference / (catchUpSeconds * std::max (1.0, sr)), -limit, limit);
        }
    }

    // A bar longer than the slice buffer is stored at a fraction of the rate, so that every slice
    // still has audio for its whole step.
    const int previousDecimation = decimation;
    // Division rounded up: with a buffer of 192000, a bar of 384000 samples gives 2 and one sample
    // more gives 3. A bar that fits gives 1, which bypasses the slow buffers and both filters.
    decimation = std::max (1, (p.samplesPerBar + sliceBufferSize - 1) / sliceBufferSize);
    if (decimation > 1 && decimation != previousDecimation)
    {
        // The kept band's edge; its fold from above then lies past 1.6 times that, 70 dB down.
        const double corner = 0.38 / decimation;
        antiAlias.design (corner);
        antiImage.design (corner);
        antiAlias.reset();
        antiImage.reset();
    }
    // The pattern costs a hundred sines; it changes only with its controls.
    if (! patternBuilt || ! samePatternControls (p, patternControls))
    {
        pattern.build (p);
        patternControls = p;
        patternBuilt = true;
    }

    // A bar is four beats here, so 8 steps last half a beat each, or 12000 samples at 120 bpm and
    // 48 kHz.
    stepBeats = 4.0 / pattern.steps;
    samplesPerBeat = 1.0 / std::max (1.0e-12, beatsPerSample);
    wholeStepLength = std::max (1.0, samplesPerBeat * stepBeats);
    // The threshold is the share of the step that stays open: gate 0 gives 1, 50 gives 0.575 and
    // 100 gives 0.15. While the ramp moves, runClock sets it sample by sample instead.
    gate.setTarget (p.gate);
    if (gate.isRamping())
        gateSettling = true;
    else
        gateThreshold = 1.0 - p.gate / 100.0 * 0.85;
    // A changed grid alters the number of steps, so the bar already captured has to be divided
    // anew.
    updateStepSliceLength();
}

void ChopSlicer::recordDecimated (float inL, float inR) noexcept
{
    // The filter must hear every sample, including those dropped below, or it could not remove
    // what would fold down.
    antiAlias.process (inL, inR);
    if (++slowCount < decimation)
        return;
    slowL[(size_t) slowWrite] = inL;
    slowR[(size_t) slowWrite] = inR;
    // Wrapped by hand: the buffer's size is known only at prepare, and a division each sample costs.
    if (++slowWrite == sliceBufferSize)
        slowWrite = 0;
    slowCount = 0;
}

// Takes a snapshot of the bar that has just ended, so that recording can go on without touching
// what is being played.
void ChopSlicer::captureBar (const CaptureRing& ring) noexcept
{
    if (decimation <= 1)
    {
        sliceSamples = std::min (params.captureLength, sliceBufferSize);
        ring.copyLatest (sliceSamples, sliceL.data(), sliceR.data());
        sliceLength = sliceSamples;
        capturedLength = sliceSamples;
    }
    else
    {
        sliceSamples = std::min ((params.samplesPerBar + decimation - 1) / decimation, sliceBufferSize);
        int i = slowWrite - sliceSamples;
        // sliceSamples never exceeds the buffer, so adding its size once is enough to bring the
        // start into range.
        if (i < 0)
            i += sliceBufferSize;
        for (int k = 0; k < sliceSamples; ++k)
        {
            sliceL[(size_t) k] = slowL[(size_t) i];
            sliceR[(size_t) k] = slowR[(size_t) i];
            if (++i == sliceBufferSize)
                i = 0;
        }
        // Counted in samples at the full rate, as the step times are; readSlice divides by the
        // decimation when it looks up the stored ones.
        sliceLength = (double) sliceSamples * decimation;
        capturedLength = std::min (params.samplesPerBar, ring.size());
    }
    if (! sliceValid)
        antiImage.reset(); // it last heard slices from before CHOP stopped
    // readSlice interpolates between two neighbours and clamps to sliceSamples - 2, which would be
    // negative for a shorter bar.
    sliceValid = sliceSamples >= 2;
    slicesIn.set (sliceValid);
    updateStepSliceLength();
}

// Copies everything the step needs, so that a new pattern, depth, texture or blend is heard from
// the next step on and does not change a slice in mid-play.
void ChopSlicer::startStep (int step) noexcept
{
    const auto i = (size_t) step;
    const float z = (float) pattern.hashSeed, s = (float) step;
    auto& st = stepState;
    st.slice = pattern.map[i];
    st.flip = pattern.flip[i];
    st.repeat = pattern.repeat[i];
    st.play = pattern.play[i];
    st.rearrange = pattern.rearrange[i];
    st.grain = pattern.grain[i];
    st.grainUp = pattern.grainUp[i];
    st.sweep = params.sweeps[(size_t) std::clamp (step, 0, ChopBlockParameters::numSteps - 1)];
    st.depth = params.depth;
    st.jitter = 0.15f > chopHash (z * 7.7f + s * 57.3f);

    const auto corners = xyCornerWeights (params.texture, params.spray).weights;
    // A corner's effect is full from a weight of 0.4 and is then scaled by the blend: 0.2 with a
    // blend of 0.5 gives 0.25.
    for (size_t k = 0; k < corners.size(); ++k)
        st.weights[k] = std::min (corners[k] / 0.4f, 1.0f) * params.blend;
    // The weight acts as a probability against a hash of seed and step, so a step decides alike in
    // every bar until the seed or the weight changes.
    st.half = st.weights[0] > 0.001f && st.weights[0] > chopHash (z * 3.1f + s * 47.3f);
    st.stutter = st.weights[1] > 0.001f && st.weights[1] > chopHash (z * 5.7f + s * 67.1f);
    st.filterDirection = chopHash (s * 21.7f + z) < 0.5f ? 1.0f : -1.0f;
    st.effects = params.blend > 0.01f;

    // Grain indices start from 0 again in each step; without this, a new step would reuse the
    // draws of the one before.
    for (auto& d : grainDraws)
        d.index = -1;
}

const ChopSlicer::GrainDraw& ChopSlicer::grainDraw (int k, int src, double sliceLen, double stepLength, double hop,
                                                    double g, float rate) noexcept
{
    // Four slots suffice because playGrainCloud asks for at most four consecutive indices, and
    // these never share a slot.
    auto& d = grainDraws[(size_t) (k & 3)];
    if (d.index == k)
        return d;

    const auto& st = stepState;
    const float kf = (float) k, sf = (float) currentStep, srcf = (float) src, z = (float) pattern.hashSeed;
    d.index = k;
    d.skip = false;
    if (st.sweep >= 0)
    {
        const float shape = sweepShapeValue (st.sweep, clamp01 (k * hop / stepLength));
        // The sweep thins the grains out as well: the chance to sound runs from 0.25, with shape 0
        // at full depth, up to 1.
        d.skip = ((shape * st.depth + (1.0f - st.depth)) * 0.75f + 0.25f) < chopHash (kf * 13.1f + sf * 77.7f);
    }
    // Scatters the start by up to 26.5 ms either way, which is 1272 samples at 48 kHz.
    const double j = (chopHash (kf * 3.3f + srcf * 91.7f) - 0.5) * 0.053 * sr;
    const double base = (st.jitter ? 0.12 * sliceLen : std::fmod (k * hop, sliceLen)) + j;
    // Leaves room for all the audio the grain covers at its rate. At 48 kHz a grain of 3360
    // samples at double speed needs 6722 with the margin, so in a slice of 12000 it starts at 5278
    // at the latest.
    d.base = (float) std::clamp (base, 0.0, std::max (0.0, sliceLen - rate * g - 2.0));
    d.backwards = chopHash (sf * 31.9f + kf * 11.7f + z) < 0.6f;
    // Odd grains lean right and even ones left, by 0.315 to 0.9. The far side is turned down and
    // the near side stays at 1.
    const float pan = (chopHash (kf * 7.9f + srcf * 3.7f) * 0.65f + 0.35f) * 0.9f * ((k & 1) != 0 ? 1.0f : -1.0f);
    d.gainL = 1.0f - std::max (0.0f, pan);
    d.gainR = 1.0f + std::min (0.0f, pan);
    return d;
}

void ChopSlicer::playGrainCloud (int src, double sliceLen, double t, double stepLength, float& l, float& r) noexcept
{
    // Grains last 70 ms and start every 38.5 ms, so no more than two overlap. They play an octave
    // up or down.
    const double g = 0.07 * sr, hop = 0.55 * g;
    const float rate = stepState.grainUp ? 2.0f : 0.5f;
    const double origin = src * sliceLen;

    readSlice (origin + std::min (sliceLen - 1.0, t), l, r);
    l *= baseLayerGain;
    r *= baseLayerGain;

    const int newest = (int) (t / hop);
    for (int k = newest; k >= std::max (0, newest - 3); --k)
    {
        const double age = t - k * hop;
        if (age < 0.0 || age >= g)
            continue;
        const auto& d = grainDraw (k, src, sliceLen, stepLength, hop, g, rate);
        if (d.skip)
            continue;
        float gl, gr;
        // A backwards grain starts at the far end of its stretch and runs down to base, so both
        // directions stay within the range grainDraw allowed for.
        readSlice (origin + d.base + rate * (d.backwards ? g - age : age), gl, gr);
        const float s = sin2Pi ((float) (age / g) * 0.5f);
        // Half a sine raised to the power 0.6, which is broader than the plain sine. Zero is kept
        // away from the logarithm.
        const float window = s > 0.0f ? fastExp2 (0.6f * fastLog2 (s)) * grainLayerGain : 0.0f;
        l += gl * window * d.gainL;
        r += gr * window * d.gainR;
    }
}

void ChopSlicer::sweepFilter (float& l, float& r, float e) noexcept
{
    const float w3 = stepState.weights[3];
    const float sweep = stepState.filterDirection > 0.0f ? e : 1.0f - e;
    // The cutoff climbs from 320 Hz by 1.2 to 4.8 octaves, for example 3 octaves to 2560 Hz at a
    // weight of 0.5, or falls the same way. Staying below 0.45 of the rate keeps the tangent below
    // finite and positive.
    const float fc = std::clamp (320.0f * std::exp2 ((w3 * 3.6f + 1.2f) * sweep), 180.0f,
                                 std::min (16000.0f, 0.45f * (float) sr));
    const float g = std::tan (pi * fc / (float) sr);
    // The damping falls as the weight grows, from 1 towards 1/9, so a stronger effect also
    // resonates more.
    const float k = 1.0f / (w3 * 8.0f + 1.0f);
    const float a1 = 1.0f / (1.0f + g * (g + k)), a2 = g * a1, a3 = g * a2;
    // One step of a state-variable low-pass. The coefficients are shared, while each channel
    // passes its own two states, which carry over from step to step.
    const auto run = [=] (float x, float& ic1, float& ic2)
    {
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        return v2;
    };
    l = run (l, svfL1, svfL2);
    r = run (r, svfR1, svfR2);
}

// t and stepLength are references because a repeat halves the step, and process must then apply
// its gate and edge fades to each half.
void ChopSlicer::playSlice (int src, double sliceLen, double& t, double& stepLength, float& l, float& r,
                            float& sendL, float& sendR) noexcept
{
    const auto& st = stepState;
    l = r = 0.0f;
    if (! st.rearrange)
    {
        if (t < sliceLen)
            readSlice (src * sliceLen + t, l, r);
        return;
    }

    if (st.repeat)
    {
        // A step of 12000 samples becomes two passes of 6000, both from the slice's start.
        stepLength *= 0.5;
        t = std::fmod (t, stepLength);
    }
    double segmentT = t, segmentLength = stepLength;
    const bool stutter = st.effects && st.stutter;
    if (stutter)
    {
        static constexpr double four[] { 0.0, 0.5, 0.75, 0.875, 1.0 };
        static constexpr double three[] { 0.0, 0.5, 0.75, 1.0 };
        const double* edges = st.weights[1] > 0.6f ? four : three;
        const int count = st.weights[1] > 0.6f ? 4 : 3;
        // Finds the segment holding t and restarts the slice there. With four segments and a step
        // of 12000, t = 9600 gives u = 0.8, so the third one starts at 9000: segmentT is 600 and
        // segmentLength 1500.
        const double u = t / stepLength;
        int s = 0;
        while (s < count - 1 && u >= edges[s + 1])
            ++s;
        segmentT = t - edges[s] * stepLength;
        segmentLength = std::max (1.0, (edges[s + 1] - edges[s]) * stepLength);
    }
    const double offset = st.effects && st.half ? 0.5 * segmentT : segmentT;
    if (offset < sliceLen)
        readSlice (st.flip ? (src + 1) * sliceLen - 1.0 - offset : src * sliceLen + offset, l, r);

    if (! st.effects)
        return;

    // Each restart would click, so every segment fades in and out over 3 ms.
    const double edge = 0.003 * sr;
    if (stutter)
    {
        const float g = clamp01 ((segmentLength - segmentT) / edge) * clamp01 (segmentT / edge);
        l *= g;
        r *= g;
    }
    const float e = clamp01 (t / stepLength);
    const float w2 = st.weights[2];
    if (w2 > 0.02f)
    {
        // The send is taken before the filter and the ducking, so the tail gets the slice without
        // either. It swells through the step and tapers at both ends.
        const float send = std::pow (e, 1.2f) * w2 * 0.95f * clamp01 ((stepLength - t) / 192.0) * clamp01 (t / 192.0);
        sendL = l * send;
        sendR = r * send;
    }
    if (st.weights[3] > 0.02f)
        sweepFilter (l, r, e);
    if (w2 > 0.02f)
    {
        // Makes room for the growing send: at full weight the slice itself sinks to 0.15 by the
        // step's end.
        const float duck = 1.0f - std::pow (e, 1.1f) * w2 * 0.85f;
        l *= duck;
        r *= duck;
    }
}

void ChopSlicer::keepTime (float inL, float inR, const CaptureRing& ring) noexcept
{
    runClock (inL, inR, ring);
    // Unheard while fully dry, the fade into the slices still runs its course.
    if (! slicesIn.isSettled())
    {
        float unused;
        slicesIn.fill (&unused, 1);
    }
}

void ChopSlicer::runClock (float inL, float inR, const CaptureRing& ring) noexcept
{
    if (decimation > 1)
        recordDecimated (inL, inR);
    // The ramp advances here rather than in process, so a gate change also runs its course during
    // keepTime.
    if (gateSettling && gate.isRamping())
        gateThreshold = 1.0 - gate.next() / 100.0 * 0.85;

    beat += beatsPerSample;
    if (catchUpStep != 0.0)
        beat += catchUpStep;
    const auto bar = floorToInt (beat * 0.25);
    if (! hasBar || bar != currentBar)
    {
        // Switching CHOP on starts mid-bar: the first whole bar is recorded before anything plays.
        if (hasBar)
            captureBar (ring);
        currentBar = bar;
        hasBar = true;
    }

    const int steps = pattern.steps;
    const double p = std::max (0.0, beat - 4.0 * (double) bar);
    // The clamp catches rounding at the bar's end, where the division could reach the number of
    // steps.
    const int step = std::clamp ((int) (p / stepBeats), 0, steps - 1);
    // With 8 steps at 120 bpm and 48 kHz, beat 1.3 of the bar lies in step 2, 0.3 beats or 7200
    // samples in.
    phaseT = std::max (0.0, (p - step * stepBeats) * samplesPerBeat);
    phaseLength = wholeStepLength;
    if (step != currentStep)
    {
        currentStep = step;
        startStep (step);
    }
}

void ChopSlicer::process (float inL, float inR, const CaptureRing& ring, float& wetL, float& wetR, float sendGain) noexcept
{
    runClock (inL, inR, ring);
    const int step = currentStep;
    const double wholeT = phaseT, wholeLength = phaseLength;

    float outL = 0.0f, outR = 0.0f, sendL = 0.0f, sendR = 0.0f;
    if (sliceValid && stepState.play)
    {
        const auto& st = stepState;
        // A step that is not rearranged plays the slice at its own place, even when grains were
        // forced on it.
        const int src = st.rearrange ? st.slice : step;
        double t = wholeT, length = wholeLength;
        if (st.grain)
            playGrainCloud (src, stepSliceLength, t, length, outL, outR);
        else
            playSlice (src, stepSliceLength, t, length, outL, outR, sendL, sendR);

        // t / length cannot pass a threshold of 1 while t stays within the step.
        const bool gated = gateThreshold < 1.0 || t > length;
        const double u = gated ? t / length : 0.0;
        // Past the threshold the gain falls to zero within 2% of the step, which is 240 of 12000
        // samples.
        float gain = gated && u > gateThreshold ? (float) std::max (0.0, 1.0 - (u - gateThreshold) / 0.02) : 1.0f;
        if (gateSettling)
        {
            // No faster than the gate's own edge, however far the threshold went.
            const auto edge = (float) (1.0 / (0.02 * length));
            const float limited = std::clamp (gain, gateGain - edge, gateGain + edge);
            // Settling ends once the ramp stands still and the limit no longer alters the gain.
            gateSettling = gate.isRamping() || limited != gain;
            gain = limited;
        }
        gateGain = gain;
        // After a repeat t and length describe the half step, so each pass gets its own 192-sample
        // fades.
        gain *= edgeRamp (t) * edgeRamp (length - t);
        // The sweep uses the undivided step instead, so it spans both passes. Shape 0.5 at depth
        // 0.6 gives a gain of 0.7.
        if (st.sweep >= 0)
            gain *= 1.0f - (1.0f - sweepShapeValue (st.sweep, clamp01 (wholeT / wholeLength))) * st.depth;
        outL *= gain;
        outR *= gain;
    }

    sendL *= sendGain;
    sendR *= sendGain;
    // The mask wraps the index because tailSize is a power of two; adding tailSize first keeps the
    // sum positive.
    const int read = (tailWrite - tailDelay + tailSize) & (tailSize - 1);
    const float rL = tailL[(size_t) read], rR = tailR[(size_t) read];
    tailLowL += (sendL - tailLowL) * tailCoefficient;
    tailLowR += (sendR - tailLowR) * tailCoefficient;
    // Each echo returns at 0.45 of the one before. This runs on silent steps too, so the tail
    // rings out.
    tailL[(size_t) tailWrite] = 0.45f * rL + tailLowL;
    tailR[(size_t) tailWrite] = 0.45f * rR + tailLowR;
    tailWrite = (tailWrite + 1) & (tailSize - 1);

    const float tailOutL = 0.85f * (rL + tailLowL), tailOutR = 0.85f * (rR + tailLowR);
    if (slicesIn.isSilent())
    {
        // Before the first whole bar the input passes, as it is.
        wetL = inL + tailOutL;
        wetR = inR + tailOutR;
        return;
    }
    wetL = outL + tailOutL;
    wetR = outR + tailOutR;
    if (decimation > 1)
        antiImage.process (wetL, wetR);
    if (! slicesIn.isSettled())
    {
        float gain;
        slicesIn.fill (&gain, 1);
        // The tail is in both ends of this blend: a gain of 0 gives input plus tail, and 1 gives
        // the wet signal.
        wetL = inL + tailOutL + (wetL - inL - tailOutL) * gain;
        wetR = inR + tailOutR + (wetR - inR - tailOutR) * gain;
    }
}
