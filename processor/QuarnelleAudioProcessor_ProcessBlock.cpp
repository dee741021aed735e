// The block frame: transport, gestures, one parameter snapshot, the smoother targets and the
// engines' block parts, then per sample the five engines in the user's order (each checked by the
// guard), global mix, output gain, spike suppressor and clamp; the meters after the block.
#include "processor/QuarnelleAudioProcessor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>
#include <utility>

namespace
{
using Raw = FrameParameters::Raw;

bool flag (Raw v) noexcept { return v->load() > 0.5f; }

int indexOf (Raw v) noexcept
{
    const float x = v->load();
    return x > -1.0e6f && x < 1.0e6f ? (int) x : 0;
}

struct Transport
{
    double bpm = 120.0;
    bool playing = false;
    double ppq = 0.0;
};

Transport readTransport (juce::AudioPlayHead* playHead)
{
    Transport t;
    if (playHead == nullptr)
        return t;
    if (const auto position = playHead->getPosition())
    {
        if (const auto bpm = position->getBpm())
            t.bpm = *bpm;
        t.playing = position->getIsPlaying();
        if (const auto ppq = position->getPpqPosition())
            t.ppq = *ppq;
    }
    return t;
}

// Calls f for the slots 0 .. count-1; a compile-time count unrolls, so that every slot's lane
// indices are constants.
template <typename F, int... I>
inline void forEachSlotUnrolled (F& f, std::integer_sequence<int, I...>) noexcept
{
    (f (I), ...);
}

template <int N, typename F>
inline void forEachSlot (std::integral_constant<int, N>, F& f) noexcept
{
    forEachSlotUnrolled (f, std::make_integer_sequence<int, N> {});
}

template <typename F>
inline void forEachSlot (int count, F& f) noexcept
{
    for (int i = 0; i < count; ++i)
        f (i);
}

float gainFromDecibels (float dB) noexcept
{
    return dB <= -59.9f ? 0.0f : std::pow (10.0f, dB / 20.0f);
}

void decayMeter (std::atomic<float>& meter, float decay, float peak) noexcept
{
    meter = std::max (meter.load() * decay, peak);
}
} // namespace

//==============================================================================
DelayBlockParameters QuarnelleAudioProcessor::snapshotDelay (int numSamples, double bpm, bool playing, double ppq,
                                                             bool bypassed) const noexcept
{
    const auto& P = engines.parameters;
    const auto& S = P.slot;
    DelayBlockParameters d;
    d.numSamples = numSamples;
    d.mode = indexOf (P.delayMode);
    d.syncMode = flag (P.syncMode);
    d.noteDivision = indexOf (P.noteDivision);
    d.pingPong = flag (P.pingPong);
    d.timeMs = getSlotValue (S.delayTime);
    d.rawTimeMs = getDelayTimeRawValue();
    d.timeGesturePlaying = isSlotOverridden (S.delayTime);
    d.feedbackPercent = getSlotValue (S.feedback);
    d.mix = getSlotValue (S.mix) / 100.0f;
    d.saturation = getSlotValue (S.saturation) / 100.0f;
    d.ducking = getSlotValue (S.ducking) / 100.0f;
    d.bypassed = bypassed;
    d.driftMode = indexOf (P.driftMode);
    d.driftPilot = P.driftPilot->load() / 100.0f;
    d.driftRange = getSlotValue (S.driftRange) / 100.0f;
    d.driftRate = getSlotValue (S.driftRate) / 100.0f;
    d.driftGravity = getSlotValue (S.driftGravity) / 100.0f;
    d.driftStep1 = getSlotValue (S.driftStep1) / 100.0f;
    d.bpm = bpm;
    d.hostPlaying = playing;
    d.ppqPosition = ppq;

    for (size_t i = 0; i < d.thermae.values.size(); ++i)
        d.thermae.values[i] = thermae.floats[i].load();
    for (size_t i = 0; i < d.thermae.options.size(); ++i)
        d.thermae.options[i] = thermae.ints[i].load();
    d.thermae.runState = thermaeRunState.load();

    d.chainOrder = delayChainOrder.load();
    for (size_t i = 0; i < d.stageBypass.size(); ++i)
        d.stageBypass[i] = delayStageBypass[i].load();
    return d;
}

void QuarnelleAudioProcessor::setSmootherTargets (const DelayBlockTargets& delay, const FrameBlockValues& block) noexcept
{
    const auto& P = engines.parameters;
    const auto& S = P.slot;
    auto& sm = engines.smoothers;

    sm.setTarget (Smooth::delayTime, delay.timeMs);
    sm.setTarget (Smooth::feedback, delay.feedback);
    sm.setTarget (Smooth::delayMix, delay.mix);
    sm.setTarget (Smooth::saturation, delay.saturation);
    sm.setTarget (Smooth::ducking, delay.ducking);

    sm.setTarget (Smooth::diffusionMix, block.engineBypassed[1] ? 0.0f : getSlotValue (S.diffMix) * 0.01f);

    for (size_t i = 0; i < S.texture.size(); ++i)
        sm.setTarget (Smooth::texSwell + (int) i, getSlotValue (S.texture[i]) / 100.0f);
    sm.setTarget (Smooth::texFixed0, 1.0f);
    sm.setTarget (Smooth::texFixed1, 0.0f);
    sm.setTarget (Smooth::texFixed2, 0.0f);
    sm.setTarget (Smooth::texFixed3, 1.0f);
    sm.setTarget (Smooth::textureMix, block.engineBypassed[2] ? 0.0f : getSlotValue (S.texMix) / 100.0f);

    // Mood and chop share the engine; the wet time and amount belong to the active wet sub-mode,
    // through its gesture slot while a gesture drives it.
    const bool chopMode = flag (P.moodMode);
    const int wetMode = std::clamp (indexOf (chopMode ? P.chopWetMode : P.moodWetMode), 0, 2);
    const int timeSlot = chopMode ? FrameParameters::chopWetTimeSlot : FrameParameters::moodWetTimeSlot;
    const int amountSlot = chopMode ? FrameParameters::chopWetAmountSlot : FrameParameters::moodWetAmountSlot;
    const float wetTime = isSlotOverridden (timeSlot) ? getSlotValue (timeSlot)
                                                      : (chopMode ? P.chopTime : P.moodTime)[(size_t) wetMode]->load();
    const float wetAmount = isSlotOverridden (amountSlot) ? getSlotValue (amountSlot)
                                                          : (chopMode ? P.chopAmount : P.moodAmount)[(size_t) wetMode]->load();
    sm.setTarget (Smooth::moodClock, getSlotValue (S.moodClock) / 100.0f);
    sm.setTarget (Smooth::moodModify, getSlotValue (S.moodModify) / 100.0f);
    sm.setTarget (Smooth::moodLength, getSlotValue (S.moodLength) / 100.0f);
    sm.setTarget (Smooth::moodWetMix, block.engineBypassed[4] ? 0.0f : getSlotValue (chopMode ? S.chopMix : S.moodMix) / 100.0f);
    sm.setTarget (Smooth::moodWetTime, wetTime / 100.0f);
    sm.setTarget (Smooth::moodWetAmount, wetAmount / 100.0f);
    sm.setTarget (Smooth::moodTone, getSlotValue (S.moodTone) / 100.0f);
    sm.setTarget (Smooth::moodFixed, 0.0f);
    for (int i = Smooth::spare0; i <= Smooth::spare4; ++i)
        sm.setTarget (i, 0.0f);

    sm.setTarget (Smooth::harmDensity, getSlotValue (S.harmDensity) / 100.0f);
    sm.setTarget (Smooth::harmTexVolume, P.harmTexVolume->load() / 100.0f * 0.7f);
    sm.setTarget (Smooth::harmTexTone, getSlotValue (S.harmTexTone) / 100.0f);
    sm.setTarget (Smooth::harmMovement, getSlotValue (S.harmMovement) / 100.0f);
    sm.setTarget (Smooth::harmFixed0, 0.5f);
    sm.setTarget (Smooth::harmDecay, getSlotValue (S.harmDecay) / 100.0f);
    sm.setTarget (Smooth::harmFixed1, 0.6f);
    sm.setTarget (Smooth::harmFixed2, 0.0f);
    sm.setTarget (Smooth::harmShimmer, getSlotValue (S.harmShimmer) / 100.0f);
    sm.setTarget (Smooth::harmTone, getSlotValue (S.harmTone) / 100.0f);
    sm.setTarget (Smooth::harmFixed3, 0.3f);
}

void QuarnelleAudioProcessor::updateDelayEq() noexcept
{
    FeedbackEqBandSet bands;
    for (size_t i = 0; i < bands.size(); ++i)
    {
        const auto& b = feedbackEq[i];
        bands[i] = { b.frequency, b.gainDb, b.q, b.type, b.slope, b.spare, b.enabled };
    }
    engines.delay.updateEqCoefficients (bands);
}

//==============================================================================
void QuarnelleAudioProcessor::runEngine (int engine, float* left, float* right, int n, TextureProbeRun& probe) noexcept
{
    auto& sm = engines.smoothers;
    switch (engine)
    {
        case 0:
        {
            auto& delay = engines.delay;
            int w = delayScopeWriteIndex.load (std::memory_order_relaxed);
            for (int k = 0; k < n; ++k)
            {
                delay.processSample (left[k], right[k], { sm.at (Smooth::delayTime, k), sm.at (Smooth::feedback, k),
                                                          sm.at (Smooth::delayMix, k), sm.at (Smooth::saturation, k),
                                                          sm.at (Smooth::ducking, k) });
                delayScopeRing[(size_t) w] = delay.getScopeSample();
                w = (w + 1) % delayScopeRingSize;
                delay.advanceWriteIndex();
            }
            delayScopeWriteIndex.store (w, std::memory_order_release);
            break;
        }
        case 1: engines.diffusion.processRun (left, right, sm.row (Smooth::diffusionMix), n); break;
        case 2:
        {
            const TextureRunValues rows { sm.row (Smooth::texWidenRate), sm.row (Smooth::texSwell),
                                          sm.row (Smooth::texCharacter), sm.row (Smooth::texDarkness),
                                          sm.row (Smooth::texWarp), sm.row (Smooth::texFlangManual),
                                          sm.row (Smooth::texFlangRate), sm.row (Smooth::texFlangDepth),
                                          sm.row (Smooth::texFlangRes), sm.row (Smooth::texBloomOpen),
                                          sm.row (Smooth::texBloomShimmer), sm.row (Smooth::textureMix),
                                          sm.row (Smooth::texFixed0), sm.row (Smooth::texFixed3) };
            // The probe is re-armed for every sample while no event is on record.
            probe.rearmed = ! blowUpRecord.captured.load (std::memory_order_relaxed);
            engines.texture.processRun (left, right, n, rows, probe.rearmed, probe.stage, probe.value);
            break;
        }
        case 3:
            for (int k = 0; k < n; ++k)
                engines.harmonic.processSample (left[k], right[k], sm);
            break;
        case 4:
            for (int k = 0; k < n; ++k)
                engines.mood.processSample (left[k], right[k], { sm.at (Smooth::moodClock, k), sm.at (Smooth::moodModify, k),
                                                                 sm.at (Smooth::moodLength, k), sm.at (Smooth::moodWetMix, k),
                                                                 sm.at (Smooth::moodWetTime, k), sm.at (Smooth::moodWetAmount, k),
                                                                 sm.at (Smooth::moodTone, k) });
            break;
        default: break;
    }
}

void QuarnelleAudioProcessor::recordBlowUp (int engine, float inL, float inR, const EngineGuard::Verdict& v,
                                            int probeStage) noexcept
{
    if (blowUpRecord.captured.load())
        return;
    auto& r = blowUpRecord;
    r.engine = engine;
    r.outputL = v.outputL;
    r.outputR = v.outputR;
    r.inputL = inL;
    r.inputR = inR;
    r.jumpL = v.jumpL;
    r.jumpR = v.jumpR;
    r.invalid = v.invalid;
    r.probeStageAtEvent = probeStage;
    r.captured = true;
}

// The texture run re-armed its probe for every sample, but an event captured at sample k ends that:
// from k on, the probe keeps the first stage it catches after k, as sample by sample it would.
void QuarnelleAudioProcessor::settleTextureProbe (const TextureProbeRun& probe, int k, int n) noexcept
{
    int stage = probe.stage[k];
    float value = probe.value[k];
    for (int j = k + 1; j < n; ++j)
        if (stage < 0 && probe.stage[j] >= 0)
        {
            stage = probe.stage[j];
            value = probe.value[j];
        }
    blowUpRecord.probeStage.store (stage, std::memory_order_relaxed);
    blowUpRecord.probeValue.store (value, std::memory_order_relaxed);
}

void QuarnelleAudioProcessor::addGainProbe (int slot, int engine, float inL, float inR, float left, float right) noexcept
{
    gainProbeInputEnergy[(size_t) engine] = gainProbeInputEnergy[(size_t) engine] + (double) inL * inL + (double) inR * inR;
    gainProbeOutputEnergy[(size_t) engine] = gainProbeOutputEnergy[(size_t) engine] + (double) left * left + (double) right * right;
    if (slot == 0)
        gainProbeSampleCount = gainProbeSampleCount + 1.0;
}

void QuarnelleAudioProcessor::publishMeters (const FrameBlockPeaks& peaks) noexcept
{
    decayMeter (outputLevelL, 0.85f, peaks.left);
    decayMeter (outputLevelR, 0.85f, peaks.right);
    decayMeter (engineMeters[0], 0.88f, engines.delay.getBlockPeak());
    decayMeter (engineMeters[1], 0.88f, engines.diffusion.getBlockPeak());
    decayMeter (engineMeters[2], 0.88f, engines.texture.getBlockPeak());
    decayMeter (engineMeters[3], 0.88f, engines.harmonic.getBlockPeak());
    decayMeter (engineMeters[4], 0.88f, engines.mood.getBlockPeak());
    decayMeter (inputPeak, 0.82f, peaks.input);
    decayMeter (outputPeak, 0.82f, peaks.output);
    if (peaks.input >= 1.0f)
        inputClip = true;
    if (peaks.output >= 1.0f)
        outputClip = true;

    publishHarmonicMeters();

    if (engines.delay.hasDuckGainForBlock())
        duckGain = engines.delay.getDuckGainAtBlockStart();
}

//==============================================================================
void QuarnelleAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    const int numSamples = buffer.getNumSamples();
    for (int ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, numSamples);

    // Not prepared, or released and not yet prepared again: the audio passes untouched.
    if (! engines.delay.isReady() || ! engines.parameters.isBound() || buffer.getNumChannels() < 1)
        return;

    const auto transport = readTransport (getPlayHead());
    hostBpm = (float) transport.bpm;
    hostIsPlaying = transport.playing;

    serveKeyDetection (buffer);

    remapWetModeSlots();
    advanceGestures (numSamples, engines.sampleRate);
    processedBlockCount.fetch_add (1);

    const auto& P = engines.parameters;
    const bool bypassed = flag (P.bypass);
    globalBypassed = bypassed;
    if (bypassed)
        return;

    FrameBlockValues block;
    for (size_t e = 0; e < block.engineBypassed.size(); ++e)
        block.engineBypassed[e] = flag (P.bypassEngine[e]);
    block.outputGain = gainFromDecibels (getSlotValue (P.slot.outputGain));
    block.globalMix = std::clamp (P.globalMix->load() / 100.0f, 0.0f, 1.0f);
    block.engineOrder = engineOrder.load();
    block.gainProbe = gainProbeActive.load();

    auto& delay = engines.delay;
    const auto delayTargets = delay.prepareBlock (snapshotDelay (numSamples, transport.bpm, transport.playing,
                                                                 transport.ppq, block.engineBypassed[0]));
    currentDelayTimeMs = delayTargets.timeMs;
    pitchBendDisplay = delayTargets.pitchBendDisplay;
    setSmootherTargets (delayTargets, block);
    engines.diffusion.prepareBlock (snapshotDiffusion (transport.bpm));
    // The mood/chop and harmonic block work joins here when those engines are built.
    engines.mood.prepareBlock (engines.moodParameters.snapshot (modulationSlots, *this, transport.bpm, transport.playing,
                                                                transport.ppq, engines.sampleRate,
                                                                block.engineBypassed[4]));
    updateDelayEq();
    prepareHarmonicBlock (numSamples);
    engines.smoothers.beginBlock();

    delay.beginBlock();
    engines.diffusion.beginBlock();
    engines.texture.beginBlock();
    beginHarmonicBlock (block.engineBypassed[3]);
    engines.mood.beginBlock();

    float* left = buffer.getWritePointer (0);
    float* right = buffer.getNumChannels() > 1 ? buffer.getWritePointer (1) : nullptr;
    const bool stereoIn = getTotalNumInputChannels() >= 2 && right != nullptr;
    FrameBlockPeaks peaks;
    int scopeIndex = scopeWriteIndex.load (std::memory_order_relaxed);
    if (numSamples > 0)
        audioHeartbeat = 1.0f;

    // The slots of the block in order. The order is a permutation, so each engine has one slot and
    // its guard history can live in the block's lanes.
    struct Slot
    {
        int index, engine;
        bool on;
    };
    std::array<Slot, EditorFields::numEngines> slots {};
    EngineGuard::Lanes guard;
    int numSlots = 0, textureSlot = -1;
    bool delayInSlots = false;
    for (int i = 0; i < EditorFields::numEngines; ++i)
    {
        const int e = block.engineOrder[(size_t) i];
        if (e < 0 || e >= EditorFields::numEngines)
            continue;
        slots[(size_t) numSlots] = { i, e, ! block.engineBypassed[(size_t) e] };
        guard.load (numSlots, engines.guard.track (e));
        if (e == 2 && ! block.engineBypassed[2])
            textureSlot = numSlots;
        delayInSlots = delayInSlots || e == 0;
        ++numSlots;
    }
    const bool delayOn = ! block.engineBypassed[0];
    const bool gainProbe = block.gainProbe;
    const bool mixDry = block.globalMix < 0.9995f;
    const float wetGain = block.globalMix, dryGain = 1.0f - block.globalMix, outputGain = block.outputGain;

    // Each engine runs over a stretch of samples in turn, which keeps its state and code hot. The
    // guard then checks the stretch sample by sample in slot order, from what each slot gave (raw)
    // and passed on (kept): an engine's invalid output is replaced at once, as the next engine
    // needs it.
    constexpr int runLength = FrameSmoothers::runLength;
    alignas (16) float runL[runLength], runR[runLength], dryL[runLength], dryR[runLength];
    alignas (16) float rawStore[numEngines][2][runLength], keptStore[numEngines][2][runLength];
    // Each slot's raw and kept samples: its own copies, or its input where they are the same.
    const float* rawL[numEngines] {};
    const float* rawR[numEngines] {};
    const float* keptL[numEngines] {};
    const float* keptR[numEngines] {};
    TextureProbeRun textureProbe;

    // What carries from sample to sample lives in plain locals here, not behind the references.
    auto spike = engines.spikeSuppressor;
    float peakIn = 0.0f, peakOut = 0.0f, peakL = 0.0f, peakR = 0.0f;
    int scope = scopeIndex;

    // With every slot taken (always, the order being a permutation) the slot loop unrolls.
    const auto checkRun = [&] (auto slotCount, int n)
    {
        for (int k = 0; k < n; ++k)
        {
            const auto fill = [&] (int i)
            {
                guard.raw[2 * i] = rawL[i][k];
                guard.raw[2 * i + 1] = rawR[i][k];
                guard.kept[2 * i] = keptL[i][k];
                guard.kept[2 * i + 1] = keptR[i][k];
            };
            forEachSlot (slotCount, fill);
            if (! guard.pass())
                continue;

            // The record takes the first event in slot order, with the texture probe's stage as it
            // stood right after that slot (only the texture engine moves it).
            for (int i = 0; i < (int) slotCount; ++i)
            {
                const auto v = guard.verdict (i);
                if (! v.event)
                    continue;
                const float inL = i == 0 ? dryL[k] : keptL[i - 1][k];
                const float inR = i == 0 ? dryR[k] : keptR[i - 1][k];
                const int probe = textureSlot >= 0 && i >= textureSlot ? textureProbe.stage[k] : -1;
                recordBlowUp (slots[(size_t) i].engine, inL, inR, v, probe);
            }
            if (textureProbe.rearmed && blowUpRecord.captured.load (std::memory_order_relaxed))
            {
                settleTextureProbe (textureProbe, k, n);
                textureProbe.rearmed = false;
            }
        }
    };

    // One engine over the stretch; its output is snapshotted for the guard, and any invalid
    // sample is replaced by the input at once, as the next engine needs it.
    const auto runSlot = [&] (int i, int engine, const float* inL, const float* inR, int n)
    {
        runEngine (engine, runL, runR, n, textureProbe);
        std::copy (runL, runL + n, rawStore[i][0]);
        std::copy (runR, runR + n, rawStore[i][1]);
        rawL[i] = keptL[i] = rawStore[i][0];
        rawR[i] = keptR[i] = rawStore[i][1];
        bool replaced = false;
        for (int k = 0; k < n; ++k)
            if (EngineGuard::Lanes::invalid (runL[k], runR[k]))
            {
                runL[k] = inL[k];
                runR[k] = inR[k];
                replaced = true;
            }
        if (replaced)
        {
            std::copy (runL, runL + n, keptStore[i][0]);
            std::copy (runR, runR + n, keptStore[i][1]);
            keptL[i] = keptStore[i][0];
            keptR[i] = keptStore[i][1];
        }
    };

    for (int start = 0; start < numSamples; start += runLength)
    {
        const int n = std::min (runLength, numSamples - start);
        engines.smoothers.advanceRun (n);
        for (int k = 0; k < n; ++k)
        {
            const float x = left[start + k];
            const float y = stereoIn ? right[start + k] : x;
            runL[k] = dryL[k] = x;
            runR[k] = dryR[k] = y;
            peakIn = std::max (peakIn, std::max (std::abs (x), std::abs (y)));
        }
        // The probe holds -1 between events; the texture engine's run sets it per sample.
        textureProbe.rearmed = false;
        if (textureSlot < 0 && ! blowUpRecord.captured.load (std::memory_order_relaxed))
            blowUpRecord.probeStage.store (-1, std::memory_order_relaxed);

        for (int i = 0; i < numSlots; ++i)
        {
            const auto& slot = slots[(size_t) i];
            const float* inL = i == 0 ? dryL : keptL[i - 1];
            const float* inR = i == 0 ? dryR : keptR[i - 1];
            // A bypassed slot passes its input on, so the guard sees that input as its output.
            rawL[i] = keptL[i] = inL;
            rawR[i] = keptR[i] = inR;
            if (slot.on)
                runSlot (i, slot.engine, inL, inR, n);
            if (gainProbe)
                for (int k = 0; k < n; ++k)
                    addGainProbe (slot.index, slot.engine, inL[k], inR[k], keptL[i][k], keptR[i][k]);
        }
        // Only the engine moves the delay's write position while it runs. The order is always a
        // permutation, so the delay has a slot; this keeps time moving should it ever lack one.
        if (delayOn && ! delayInSlots)
            delay.advanceWriteIndex (n);

        if (numSlots == numEngines)
            checkRun (std::integral_constant<int, numEngines> {}, n);
        else
            checkRun (numSlots, n);

        for (int k = 0; k < n; ++k)
        {
            float L = runL[k], R = runR[k];
            if (mixDry)
            {
                L = L * wetGain + dryL[k] * dryGain;
                R = R * wetGain + dryR[k] * dryGain;
            }
            L *= outputGain;
            R *= outputGain;
            if (! std::isfinite (L))
                L = 0.0f;
            if (! std::isfinite (R))
                R = 0.0f;
            spike.process (L, R);
            L = std::clamp (L, -4.0f, 4.0f);
            R = std::clamp (R, -4.0f, 4.0f);
            left[start + k] = L;
            if (right != nullptr)
                right[start + k] = R;

            peakOut = std::max (peakOut, std::max (std::abs (L), std::abs (R)));
            peakL = std::max (peakL, std::abs (L));
            peakR = std::max (peakR, std::abs (R));

            if (((start + k) & 3) == 0)
            {
                scopeRing[(size_t) scope] = (L + R) * 0.5f;
                scope = (scope + 1) % scopeRingSize;
                scopeWriteIndex.store (scope, std::memory_order_release);
            }
        }
    }
    engines.spikeSuppressor = spike;
    peaks.input = peakIn;
    peaks.output = peakOut;
    peaks.left = peakL;
    peaks.right = peakR;

    // A bypassed delay only needs its write position to move on with time.
    if (! delayOn)
        delay.advanceWriteIndex (numSamples);
    for (int i = 0; i < numSlots; ++i)
        guard.store (i, engines.guard.track (slots[(size_t) i].engine));

    publishMeters (peaks);
    MoodFrameParameters::publishPlayState (engines.mood, *this);
    publishDiffusion();
}
