// The block frame: transport, gestures, one parameter snapshot, the smoother targets and the
// engines' block parts; then, a run of samples at a time, the five engines in the user's order, the
// guard's check of every sample, global mix, output gain, spike suppressor and clamp; the meters
// after the block.
#include "processor/QuarnelleAudioProcessor.h"
#include "processor/WholeSoundLanding.h"

#include "processor/EngineChoices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>
#include <utility>

namespace
{
using Raw = FrameParameters::Raw;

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
void QuarnelleAudioProcessor::publishMeters (const FrameBlockPeaks& peaks, const FrameBlockValues& block) noexcept
{
    decayMeter (outputLevelL, 0.85f, peaks.left);
    decayMeter (outputLevelR, 0.85f, peaks.right);
    // A tail ringing out unheard is not on the meters.
    const float enginePeaks[] = { engines.delay.getBlockPeak(), engines.diffusion.getBlockPeak(),
                                  engines.texture.getBlockPeak(), engines.harmonic.getBlockPeak(),
                                  engines.mood.getBlockPeak() };
    for (size_t e = 0; e < engineMeters.size(); ++e)
        decayMeter (engineMeters[e], 0.88f, block.engineRinging[e] ? 0.0f : enginePeaks[e]);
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
    processFrame (buffer, false);
}

void QuarnelleAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    processFrame (buffer, true);
}

void QuarnelleAudioProcessor::processFrame (juce::AudioBuffer<float>& buffer, bool hostBypassed) noexcept
{
    juce::ScopedNoDenormals noDenormals;
    const int numSamples = buffer.getNumSamples();
    for (int ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, numSamples);

    // Not prepared, or released and not yet prepared again: the audio passes untouched.
    if (! engines.delay.isReady() || ! engines.parameters.isBound() || buffer.getNumChannels() < 1)
        return;

    const auto& P = engines.parameters;
    const bool bypassed = P.bypass.isOn();
    // Fully dry where that leaves nothing of it heard, an engine is switched off as by its own
    // button, and so rings out and rests as it does behind either bypass.
    const bool outputOn = ! bypassed && ! hostBypassed;
    const auto dry = fullyDryEngines();
    std::array<bool, numEngines> engineOn {};
    for (size_t e = 0; e < engineOn.size(); ++e)
        engineOn[e] = ! P.bypassEngine[e].isOn() && ! dry[e];
    auto& fades = engines.switchFades;
    const bool firstBlock = fades.snapPending;
    fades.set (outputOn, engineOn);
    const bool outputSilent = fades.output.isSilent();
    // A new order or a landing from outside (see WholeSoundTransition): at once while nothing is heard.
    auto& whole = engines.wholeSound;
    // An engine library preset moves the sound out as it begins and lands once written whole.
    const int landings = wholeSoundLandings.load();
    const bool landingWritten = ! WholeSoundLanding::isOpen (landings);
    whole.ask (engineOrder.load(), feedbackEqVersion.load() + WholeSoundLanding::begunOf (landings), outputSilent);
    // Once faded out and every engine at rest, the host's bypass is JUCE's own: nothing runs and
    // nothing is published.
    if (hostBypassed && outputSilent && engines.rests.allAsleep())
    {
        fades.unheard = true;
        return;
    }

    const auto transport = readTransport (getPlayHead());
    hostBpm = (float) transport.bpm;
    hostIsPlaying = transport.playing;

    serveKeyDetection (buffer);

    remapWetModeSlots();
    advanceGestures (numSamples, engines.sampleRate);
    processedBlockCount.fetch_add (1);

    globalBypassed = bypassed;
    // Bypassed and faded out: the buffer passes untouched and the meters hold; the engines ring out
    // meanwhile.
    if (outputSilent && engines.rests.allAsleep())
    {
        fades.unheard = true;
        return;
    }
    const bool wasUnheard = std::exchange (fades.unheard, outputSilent);

    FrameBlockValues block;
    bool ringing = false;
    for (size_t e = 0; e < block.engineBypassed.size(); ++e)
    {
        auto& rest = engines.rests.engines[e];
        const bool unheard = outputSilent || fades.engines[e].isSilent();
        if (! unheard)
            rest.wake();
        block.engineRinging[e] = unheard && ! rest.isAsleep();
        block.engineBypassed[e] = unheard && rest.isAsleep();
        ringing = ringing || block.engineRinging[e];
    }
    block.outputGain = gainFromDecibels (getSlotValue (P.slot.outputGain));
    block.globalMix = std::clamp (P.globalMix.load() / 100.0f, 0.0f, 1.0f);
    block.engineOrder = whole.order();
    block.gainProbe = gainProbeActive.load();

    // An engine's choices land at once while nothing of it is heard (the whole output too, as a
    // bypass ends); otherwise once its dip has faded it out, or as the engine crossfades to them
    // itself. While a whole-sound change is on its way they wait for its bottom instead of dipping on
    // their own, as a dip fades what the engine hears.
    const bool wholeAtBottom = whole.isAtBottom(), choicesWaitForWhole = whole.isPending() && ! wholeAtBottom;
    bool choicesWait = false;
    const auto immediate = [&] (int e)
    {
        return firstBlock || wasUnheard || block.engineBypassed[(size_t) e] || block.engineRinging[(size_t) e]
               || wholeAtBottom;
    };
    auto& delay = engines.delay;
    auto delayParameters = snapshotDelay (numSamples, transport.bpm, transport.playing, transport.ppq,
                                          block.engineBypassed[0]);
    auto diffusionValues = snapshotDiffusion (transport.bpm);
    const std::array<EngineChoices::Values, numEngines> wanted { EngineChoices::ofDelay (delayParameters),
                                                                 EngineChoices::Values { diffusionValues.mode },
                                                                 EngineChoices::Values {},
                                                                 wantedHarmonicChoices(),
                                                                 EngineChoices::ofMood (engines.moodParameters.choices()) };
    std::array<bool, numEngines> ready {};
    for (int e = 0; e < numEngines; ++e)
    {
        const auto& declared = EngineChoices::declared[(size_t) e];
        auto& held = fades.choices[(size_t) e];
        const auto values = declared.counted (wanted[(size_t) e], held.applied);
        const bool changes = values != held.applied;
        choicesWait = choicesWait || (choicesWaitForWhole && changes);
        const auto& target = choicesWaitForWhole ? held.applied : values;
        ready[(size_t) e] = declared.isReady (engines);
        if (declared.crossfadedByEngine)
        {
            held.followWhen (target, immediate (e) || ready[(size_t) e]);
            continue;
        }
        held.follow (target, fades.dips[(size_t) e], immediate (e));
        // At the bottom of a whole-sound change, what lands with them lands at once, as under the dip.
        held.landed = held.landed || (wholeAtBottom && changes && ! firstBlock && ! block.engineBypassed[(size_t) e]);
    }

    // Each engine takes its choices as they stand, at the block's start or as they land between runs.
    struct Taking
    {
        QuarnelleAudioProcessor& p;
        FrameBlockValues& block;
        DelayBlockParameters& delay;
        DelayBlockTargets delayTargets;
        DiffusionBlockValues& diffusion;
        const Transport& transport;
        const HeldChoices* held;
        double ppq;
        bool immediate, ready;
    };
    using Take = void (*) (Taking&) noexcept;
    static constexpr std::array<Take, numEngines> takers {
        [] (Taking& t) noexcept
        {
            t.delay.choicesAtOnce = t.immediate;
            t.delay.choicesLanded = t.held->landed;
            EngineChoices::applyToDelay (t.held->applied, t.delay);
            t.delayTargets = t.p.engines.delay.prepareBlock (t.delay);
        },
        [] (Taking& t) noexcept
        {
            t.diffusion.mode = t.held->applied[0];
            t.p.engines.diffusion.prepareBlock (t.diffusion);
            t.diffusion.clearFreeze = false;
        },
        [] (Taking&) noexcept {},
        // Heard, a new bank crossfades in from the old; mid-crossfade the bank waits for it to end.
        [] (Taking& t) noexcept
        {
            if (t.immediate || t.ready)
                t.p.followHarmonicBank (t.held->applied[EngineChoices::harmonicKey],
                                        t.held->applied[EngineChoices::harmonicScale], ! t.immediate);
        },
        [] (Taking& t) noexcept
        {
            const auto mood = EngineChoices::toMood (t.held->applied);
            t.block.moodChop = MoodFrameParameters::chopModeOf (mood);
            t.block.moodWetMode = MoodFrameParameters::wetModeOf (mood);
            auto& dsp = t.p.engines;
            dsp.mood.prepareBlock (dsp.moodParameters.snapshot (t.p.modulationSlots, t.p, t.transport.bpm,
                                                                t.transport.playing, t.ppq, dsp.sampleRate,
                                                                t.block.engineBypassed[4], mood));
        },
    };
    Taking taking { *this, block, delayParameters, {}, diffusionValues, transport, nullptr, transport.ppq, false, false };
    const auto takeChoices = [&] (int e, double ppq)
    {
        taking.held = &fades.choices[(size_t) e];
        taking.ppq = ppq;
        taking.immediate = immediate (e);
        taking.ready = ready[(size_t) e];
        takers[(size_t) e] (taking);
    };
    auto& sm = engines.smoothers;
    const auto landWithChoices = [&] (int e)
    {
        const auto& declared = EngineChoices::declared[(size_t) e];
        for (int i = 0; i < declared.landingCount; ++i)
            sm.landOnTarget (declared.landing[(size_t) i]);
    };

    for (int e = 0; e < numEngines; ++e)
        takeChoices (e, transport.ppq);
    const auto& delayTargets = taking.delayTargets;
    currentDelayTimeMs = delayTargets.timeMs;
    pitchBendDisplay = delayTargets.pitchBendDisplay;
    setSmootherTargets (delayTargets, block);
    // The first block after a prepare starts where every control stands: glided in from the table's
    // start values, a fully wet mood engine let the input through for its first 30 ms and then fell
    // silent until its grains had something recorded to play.
    if (firstBlock)
        for (int i = 0; i < Smooth::count; ++i)
            sm.landOnTarget (i);
    // Unheard at the bottom of a whole-sound change, the grain clock is there at once: the first
    // grains of a faster one need not wait out the old, slower clock.
    if (wholeAtBottom)
        sm.landOnTarget (Smooth::moodClock);
    // What lands with an engine's choices is there at once, instead of gliding in from the old ones'.
    for (int e = 0; e < numEngines; ++e)
        if (fades.choices[(size_t) e].landed)
            landWithChoices (e);
    // New bands from outside the EQ's editor come with a whole-sound change and land at its bottom;
    // glided in at once, the old repeats would be heard through them on the way out.
    if (! whole.isPending())
        updateDelayEq();
    prepareHarmonicBlock (numSamples);
    // A choice that waits for its engine's dip lands between two runs, as soon as the dip is silent.
    const auto landHeldChoices = [&] (int start)
    {
        for (int e = 0; e < numEngines; ++e)
        {
            if (EngineChoices::declared[(size_t) e].crossfadedByEngine
                || ! fades.choices[(size_t) e].landNow (fades.dips[(size_t) e]))
                continue;
            takeChoices (e, transport.ppq + start * transport.bpm / 60.0 / engines.sampleRate);
            if (EngineChoices::declared[(size_t) e].landingCount > 0)
            {
                setSmootherTargets (delayTargets, block);
                landWithChoices (e);
            }
        }
    };
    // The whole plug-in's mix and output reach the sound through ramps, but the first block after a
    // prepare starts where they stand.
    if (firstBlock)
    {
        sm.jumpTo (Smooth::globalMix, block.globalMix);
        sm.jumpTo (Smooth::outputGain, block.outputGain);
    }
    sm.setTarget (Smooth::globalMix, block.globalMix);
    sm.setTarget (Smooth::outputGain, block.outputGain);
    sm.beginBlock();

    delay.beginBlock();
    engines.diffusion.beginBlock();
    engines.texture.beginBlock();
    beginHarmonicBlock (block.engineBypassed[3], block.engineRinging[3]);
    engines.mood.beginBlock();

    float* left = buffer.getWritePointer (0);
    float* right = buffer.getNumChannels() > 1 ? buffer.getWritePointer (1) : nullptr;
    const bool stereoIn = getTotalNumInputChannels() >= 2 && right != nullptr;
    FrameBlockPeaks peaks;
    if (numSamples > 0 && ! outputSilent)
        audioHeartbeat = 1.0f;

    // The slots of the block in order. The order is a permutation, so each engine has one slot and
    // its guard history can live in the block's lanes.
    struct Slot
    {
        int index, engine;
        bool on, fading;
    };
    std::array<Slot, EditorFields::numEngines> slots {};
    EngineGuard::Lanes guard;
    int numSlots = 0, textureSlot = -1;
    bool delayInSlots = false;
    const auto placeSlots = [&]
    {
        numSlots = 0;
        textureSlot = -1;
        delayInSlots = false;
        for (int i = 0; i < EditorFields::numEngines; ++i)
        {
            const int e = block.engineOrder[(size_t) i];
            if (e < 0 || e >= EditorFields::numEngines)
                continue;
            const bool heard = ! block.engineBypassed[(size_t) e] && ! block.engineRinging[(size_t) e];
            slots[(size_t) numSlots] = { i, e, heard, ! fades.engines[(size_t) e].isSettled() };
            guard.load (numSlots, engines.guard.track (e));
            if (e == 2 && heard)
                textureSlot = numSlots;
            delayInSlots = delayInSlots || e == 0;
            ++numSlots;
        }
    };
    placeSlots();
    const bool delayOn = ! block.engineBypassed[0];
    const bool gainProbe = block.gainProbe;
    const bool outputFading = ! fades.output.isSettled();

    // Each engine runs over a stretch of samples in turn, which keeps its state and code hot. The
    // guard then checks the stretch sample by sample in slot order, from what each slot gave (raw)
    // and passed on (kept): an engine's invalid output is replaced at once, as the next engine
    // needs it.
    constexpr int runLength = FrameSmoothers::runLength;
    alignas (16) float runL[runLength], runR[runLength], dryL[runLength], dryR[runLength];
    alignas (16) float fadedInL[runLength], fadedInR[runLength];
    alignas (16) float rawStore[numEngines][2][runLength], keptStore[numEngines][2][runLength];
    alignas (16) float fadeGain[runLength], dipGain[runLength], outputFadeGain[runLength];
    alignas (16) float wholeGain[runLength], heardGain[runLength];
    bool wholeMoving = false;
    // Each slot's raw and kept samples: its own copies, or its input where they are the same.
    const float* rawL[numEngines] {};
    const float* rawR[numEngines] {};
    const float* keptL[numEngines] {};
    const float* keptR[numEngines] {};
    TextureProbeRun textureProbe;

    // What carries from sample to sample lives in plain locals here, not behind the references.
    auto spike = engines.spikeSuppressor;
    float peakIn = 0.0f, peakOut = 0.0f, peakL = 0.0f, peakR = 0.0f;
    int scope = scopeWriteIndex.load (std::memory_order_relaxed);

    // The run's samples laid out as the guard's lanes, a row per sample; kept only where a slot
    // replaced some of its output.
    using GuardRow = float[EngineGuard::Lanes::count];
    alignas (16) GuardRow rawRows[runLength], keptRows[runLength];
    // With every slot taken (always, the order being a permutation) the slot loop unrolls.
    const auto checkRun = [&] (auto slotCount, int n)
    {
        EngineGuard::Lanes::toRows (rawL, rawR, (int) slotCount, n, rawRows);
        bool keptIsRaw = true;
        const auto same = [&] (int i) { keptIsRaw = keptIsRaw && keptL[i] == rawL[i] && keptR[i] == rawR[i]; };
        forEachSlot (slotCount, same);
        if (! keptIsRaw)
            EngineGuard::Lanes::toRows (keptL, keptR, (int) slotCount, n, keptRows);
        guard.passRun (rawRows, keptIsRaw ? rawRows : keptRows, n, [&] (int k)
        {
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
        });
    };

    // One engine over the stretch; its output is snapshotted for the guard, and any invalid
    // sample is replaced by the input at once, as the next engine needs it.
    const auto runSlot = [&] (int i, int engine, bool fading, bool dipping, const float* inL, const float* inR, int n)
    {
        // While its switch fades, or its dip for a choice, the engine hears its input faded too: what
        // it records then starts and ends without a step, and its echoes of that do as well. The slot
        // gives a blend of its input and the engine's output, and the guard judges that blend (a
        // non-finite output stays non-finite in it).
        if (fading)
            fades.engines[(size_t) engine].fill (fadeGain, n);
        if (dipping)
        {
            fades.dips[(size_t) engine].fill (dipGain, n);
            for (int k = 0; k < n; ++k)
                fadeGain[k] = fading ? fadeGain[k] * dipGain[k] : dipGain[k];
        }
        fading = fading || dipping;
        if (fading)
            for (int k = 0; k < n; ++k)
            {
                runL[k] *= fadeGain[k];
                runR[k] *= fadeGain[k];
            }
        // The delay's loop goes on through its switch (it rings out on silence behind it): only a
        // dip fades what its line gives back.
        const float* engineFade = engine == 0 ? (dipping ? dipGain : nullptr) : (fading ? fadeGain : nullptr);
        runEngine (engine, runL, runR, n, engineFade, textureProbe);
        // A whole-sound change passes on less of the engine, while the engine hears all of its input.
        const float* heard = fading ? fadeGain : nullptr;
        if (wholeMoving)
        {
            for (int k = 0; k < n; ++k)
                heardGain[k] = fading ? wholeGain[k] * fadeGain[k] : wholeGain[k];
            heard = heardGain;
        }
        if (heard != nullptr)
            for (int k = 0; k < n; ++k)
            {
                runL[k] = inL[k] + heard[k] * (runL[k] - inL[k]);
                runR[k] = inR[k] + heard[k] * (runR[k] - inR[k]);
            }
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
        if (start > 0)
            landHeldChoices (start);
        sm.advanceRun (n);
        if (whole.landsNow (choicesWait || ! landingWritten))
        {
            for (int i = 0; i < numSlots; ++i)
                guard.store (i, engines.guard.track (slots[(size_t) i].engine));
            block.engineOrder = whole.order();
            placeSlots();
            updateDelayEq();
        }
        wholeMoving = ! whole.isSettled();
        if (wholeMoving)
            whole.fill (wholeGain, n);
        for (int k = 0; k < n; ++k)
        {
            const float x = left[start + k];
            const float y = stereoIn ? right[start + k] : x;
            runL[k] = dryL[k] = x;
            runR[k] = dryR[k] = y;
            peakIn = std::max (peakIn, std::max (std::abs (x), std::abs (y)));
        }
        // While the whole output fades, the engines hear their input faded too, as behind an engine's
        // own switch: what they hold as the bypass begins then ends without a step, and comes back
        // without one once it is released.
        if (outputFading)
        {
            fades.output.fill (outputFadeGain, n);
            for (int k = 0; k < n; ++k)
            {
                runL[k] = fadedInL[k] = dryL[k] * outputFadeGain[k];
                runR[k] = fadedInR[k] = dryR[k] * outputFadeGain[k];
            }
        }
        const float* firstInL = outputFading ? fadedInL : dryL;
        const float* firstInR = outputFading ? fadedInR : dryR;
        // The probe holds -1 between events; the texture engine's run sets it per sample.
        textureProbe.rearmed = false;
        if (textureSlot < 0 && ! blowUpRecord.captured.load (std::memory_order_relaxed))
            blowUpRecord.probeStage.store (-1, std::memory_order_relaxed);

        for (int i = 0; i < numSlots; ++i)
        {
            const auto& slot = slots[(size_t) i];
            const float* inL = i == 0 ? firstInL : keptL[i - 1];
            const float* inR = i == 0 ? firstInR : keptR[i - 1];
            // A bypassed slot passes its input on, so the guard sees that input as its output.
            rawL[i] = keptL[i] = inL;
            rawR[i] = keptR[i] = inR;
            if (slot.on)
                runSlot (i, slot.engine, slot.fading, ! fades.dips[(size_t) slot.engine].isSettled(), inL, inR, n);
            if (gainProbe)
                for (int k = 0; k < n; ++k)
                    addGainProbe (slot.index, slot.engine, inL[k], inR[k], keptL[i][k], keptR[i][k]);
        }
        if (numSlots == numEngines)
            checkRun (std::integral_constant<int, numEngines> {}, n);
        else
            checkRun (numSlots, n);
        if (ringing)
            ringOut (block, n);
        if (outputSilent)
            continue;
        // A change's bottom is the input at the level of the sound that stood (see WholeSoundLevel).
        if (wholeMoving)
            engines.wholeSoundLevel.scale (runL, runR, wholeGain, n);
        else if (! outputFading)
            engines.wholeSoundLevel.follow (dryL, dryR, runL, runR, n);

        const float* wetGain = sm.row (Smooth::globalMix);
        const float* outputGain = sm.row (Smooth::outputGain);
        // A ramp is a straight line: its ends tell whether any of it is below fully wet.
        const bool mixDry = wetGain[0] < 0.9995f || wetGain[n - 1] < 0.9995f;
        for (int k = 0; k < n; ++k)
        {
            float L = runL[k], R = runR[k];
            if (mixDry)
            {
                L = L * wetGain[k] + dryL[k] * (1.0f - wetGain[k]);
                R = R * wetGain[k] + dryR[k] * (1.0f - wetGain[k]);
            }
            L *= outputGain[k];
            R *= outputGain[k];
            if (! std::isfinite (L))
                L = 0.0f;
            if (! std::isfinite (R))
                R = 0.0f;
            spike.process (L, R);
            L = std::clamp (L, -4.0f, 4.0f);
            R = std::clamp (R, -4.0f, 4.0f);
            if (outputFading)
            {
                L = dryL[k] + outputFadeGain[k] * (L - dryL[k]);
                R = dryR[k] + outputFadeGain[k] * (R - dryR[k]);
            }
            // A mono track gets both sides, each at half: what sounds in the middle (the dry signal,
            // anything both sides share) keeps its level exactly, and a repeat on one side alone
            // still sounds, 6 dB down, as half of the pair it was.
            if (right != nullptr)
            {
                left[start + k] = L;
                right[start + k] = R;
            }
            else
                left[start + k] = 0.5f * (L + R);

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

    // The delay engine moves its write position as it runs; otherwise it only needs to move on with time.
    if (! delayOn || ! delayInSlots)
        delay.advanceWriteIndex (numSamples);
    for (int i = 0; i < numSlots; ++i)
        guard.store (i, engines.guard.track (slots[(size_t) i].engine));

    // Behind the bypass what rings out is not published: the page and meters hold.
    if (outputSilent)
        return;
    publishMeters (peaks, block);
    MoodFrameParameters::publishPlayState (engines.mood, *this);
    publishDiffusion();
}
