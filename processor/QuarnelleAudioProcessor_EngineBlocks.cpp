// The engines' block work: the parameter snapshots, the smoother targets, the delay's EQ, the
// harmonic scale mask, resonator bank and vowel motion, and what the diffusion engine publishes.
#include "processor/QuarnelleAudioProcessor.h"

#include "dsp/common/BarLength.h"
#include "dsp/harmonic/ScaleTable.h"
#include "processor/ParameterIds.h"

namespace
{
// Reads a choice parameter as an int, truncating toward zero. The range test comes before the cast
// because converting a float that does not fit an int is undefined; NaN and infinity fail it and
// give 0. Negative values pass through, so a caller that indexes an array with the result has to
// bound it.
int indexOf (const FrameParameters::Raw& v) noexcept
{
    const float x = v.load();
    return x > -1.0e6f && x < 1.0e6f ? (int) x : 0;
}
} // namespace

// Collects what the delay needs for one block into a plain struct, so that its block work runs on
// one set of values. Values fetched by getSlotValue follow a playing gesture, while those loaded
// from the parameters do not.
DelayBlockParameters QuarnelleAudioProcessor::snapshotDelay (int numSamples, double bpm, bool playing, double ppq,
                                                             bool bypassed) const noexcept
{
    const auto& P = engines.parameters;
    const auto& S = P.slot;
    DelayBlockParameters d;
    d.numSamples = numSamples;
    d.mode = indexOf (P.delayMode);
    d.syncMode = P.syncMode.isOn();
    d.noteDivision = indexOf (P.noteDivision);
    d.pingPong = P.pingPong.isOn();
    d.timeMs = getSlotValue (S.delayTime);
    d.rawTimeMs = getDelayTimeRawValue();
    d.timeGesturePlaying = isSlotOverridden (S.delayTime);
    // Feedback stays in percent, unlike the mix and the amounts below, which become fractions: a
    // mix of 35 is handed on as 0.35.
    d.feedbackPercent = getSlotValue (S.feedback);
    d.mix = getSlotValue (S.mix) / 100.0f;
    d.saturation = getSlotValue (S.saturation) / 100.0f;
    d.ducking = getSlotValue (S.ducking) / 100.0f;
    d.bypassed = bypassed;
    d.driftMode = indexOf (P.driftMode);
    d.driftPilot = P.driftPilot.load() / 100.0f;
    d.driftRange = getSlotValue (S.driftRange) / 100.0f;
    d.driftRate = getSlotValue (S.driftRate) / 100.0f;
    d.driftGravity = getSlotValue (S.driftGravity) / 100.0f;
    d.driftStep1 = getSlotValue (S.driftStep1) / 100.0f;
    d.bpm = bpm;
    d.hostPlaying = playing;
    d.ppqPosition = ppq;

    // The destination's size bounds this loop and the next, so the source arrays must hold at
    // least as many entries.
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

// Sets the targets of the smoothed rows for the block. The delay's arrive already worked out in
// DelayBlockTargets; the other engines' percentages are turned into fractions here.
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

    // Only an engine counted as bypassed has its mix sent to 0. One that is still ringing out is
    // not tested for here and keeps its usual target.
    sm.setTarget (Smooth::diffusionMix, block.engineBypassed[1] ? 0.0f : getSlotValue (S.diffMix) * 0.01f);

    // The row is found by adding i to texSwell, so the texture rows must stay consecutive in
    // Smooth and in the same order as S.texture.
    for (size_t i = 0; i < S.texture.size(); ++i)
        sm.setTarget (Smooth::texSwell + (int) i, getSlotValue (S.texture[i]) / 100.0f);
    sm.setTarget (Smooth::texFixed0, 1.0f);
    sm.setTarget (Smooth::texFixed1, 0.0f);
    sm.setTarget (Smooth::texFixed2, 0.0f);
    sm.setTarget (Smooth::texFixed3, 1.0f);
    sm.setTarget (Smooth::textureMix, block.engineBypassed[2] ? 0.0f : getSlotValue (S.texMix) / 100.0f);

    // Mood and chop share the engine; the wet time and amount belong to the active wet sub-mode,
    // through its gesture slot while a gesture drives it.
    const bool chopMode = block.moodChop;
    // Bounded because it indexes the parameter arrays, which hold one entry per wet sub-mode: 5
    // would read entry 2, and -1 entry 0.
    const int wetMode = std::clamp (block.moodWetMode, 0, 2);
    const int timeSlot = chopMode ? FrameParameters::chopWetTimeSlot : FrameParameters::moodWetTimeSlot;
    const int amountSlot = chopMode ? FrameParameters::chopWetAmountSlot : FrameParameters::moodWetAmountSlot;
    // With chop on, sub-mode 1 and no gesture on the slot, this loads chopTime[1]; a value of 40
    // becomes a target of 0.4 below.
    const float wetTime = isSlotOverridden (timeSlot) ? getSlotValue (timeSlot)
                                                      : (chopMode ? P.chopTime : P.moodTime)[(size_t) wetMode].load();
    const float wetAmount = isSlotOverridden (amountSlot) ? getSlotValue (amountSlot)
                                                          : (chopMode ? P.chopAmount : P.moodAmount)[(size_t) wetMode].load();
    sm.setTarget (Smooth::moodClock, getSlotValue (S.moodClock) / 100.0f);
    sm.setTarget (Smooth::moodModify, getSlotValue (S.moodModify) / 100.0f);
    sm.setTarget (Smooth::moodLength, getSlotValue (S.moodLength) / 100.0f);
    sm.setTarget (Smooth::moodWetMix, block.engineBypassed[4] ? 0.0f : getSlotValue (chopMode ? S.chopMix : S.moodMix) / 100.0f);
    sm.setTarget (Smooth::moodWetTime, wetTime / 100.0f);
    sm.setTarget (Smooth::moodWetAmount, wetAmount / 100.0f);
    sm.setTarget (Smooth::moodTone, getSlotValue (S.moodTone) / 100.0f);
    sm.setTarget (Smooth::moodFixed, 0.0f);
    for (int i = Smooth::spare2; i <= Smooth::spare4; ++i)
        sm.setTarget (i, 0.0f);

    sm.setTarget (Smooth::harmDensity, getSlotValue (S.harmDensity) / 100.0f);
    // Full volume reaches only 0.7, and 50 percent gives 0.35. The value comes straight from the
    // parameter, not through a slot.
    sm.setTarget (Smooth::harmTexVolume, P.harmTexVolume.load() / 100.0f * 0.7f);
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
        // The values are matched by position, so their order here must follow that of the band's
        // members.
        bands[i] = { b.frequency, b.gainDb, b.q, b.type, b.slope, b.spare, b.enabled };
    }
    engines.delay.updateEqCoefficients (bands);
}

// Takes no lock, because the block frame calls it through wantedHarmonicChoices;
// setHarmonicScaleMask holds the state lock around it. It does not ask for a rebuild of the
// resonators either, which is left to the caller.
void QuarnelleAudioProcessor::deriveHarmonicScaleMask (int key, int scale) noexcept
{
    const auto mask = scaleMaskFor (key, scale);
    for (size_t pc = 0; pc < mask.size(); ++pc)
        harmScaleToggles[pc] = mask[pc];
    harmMaskKey = key;
    harmMaskScale = scale <= 4 ? ScaleTable::clampIndex (scale) : 0;
}

void QuarnelleAudioProcessor::setHarmonicScaleMask (int key, int scale)
{
    const juce::ScopedLock lock (stateLock);
    deriveHarmonicScaleMask (key, scale);
    // The same key and scale picked again after an edit: the bank sees no key change of its own.
    resonatorKeySignature = -1;
}

void QuarnelleAudioProcessor::toggleHarmonicScaleNote (int pitchClass)
{
    // A pitch class such as -1 or 12 returns before the signature is touched, so it causes no
    // rebuild.
    if (! juce::isPositiveAndBelow (pitchClass, (int) harmScaleToggles.size()))
        return;
    const juce::ScopedLock lock (stateLock);
    auto& toggle = harmScaleToggles[(size_t) pitchClass];
    toggle = ! toggle.load();
    // harmMaskKey and harmMaskScale are left alone, so the edit is not mistaken for a change of
    // key and derived over.
    resonatorKeySignature = -1;
}

void QuarnelleAudioProcessor::followHarmonicKeyAndScale()
{
    const int key = indexOf (RawParameter::of (apvts, ParamID::harmKey));
    const int scale = indexOf (RawParameter::of (apvts, ParamID::harmScale));
    // With key 0 and scale 0 recorded and still selected, an edited mask survives; moving the key
    // to 2 replaces all twelve toggles.
    if (key != harmMaskKey || scale != harmMaskScale)
        setHarmonicScaleMask (key, scale);
}

void QuarnelleAudioProcessor::restoreHarmonicScaleToggles (const juce::String& toggles)
{
    if (toggles.isEmpty())
        return;

    // The mask is marked first: a block that runs meanwhile then sees no key change and leaves the
    // toggles being written alone.
    harmMaskKey = indexOf (RawParameter::of (apvts, ParamID::harmKey));
    harmMaskScale = indexOf (RawParameter::of (apvts, ParamID::harmScale));
    // "101" turns pitch classes 0 and 2 on and 1 off and leaves 3 to 11 as they were. Any
    // character but '1' means off, and text beyond twelve characters is ignored.
    for (int i = 0; i < juce::jmin (toggles.length(), 12); ++i)
        harmScaleToggles[(size_t) i] = toggles[i] == '1';
    // Asked for only after the toggles are written, so that the rebuild reads the new ones.
    resonatorKeySignature = -1;
}

void QuarnelleAudioProcessor::followHarmonicBank (int key, int scale, bool crossfade) noexcept
{
    // The editor, preset loads and preparation ask for a rebuild by setting the signature to -1.
    auto& bank = engines.resonators;
    // needsRebuild is given the key, scale and sample rate but not the toggles, so a change of
    // notes alone reaches the bank only through this request.
    if (resonatorKeySignature < 0)
        bank.invalidate();
    if (bank.needsRebuild (key, scale, engines.sampleRate))
    {
        std::array<bool, 12> toggles {};
        for (size_t pc = 0; pc < toggles.size(); ++pc)
            toggles[pc] = harmScaleToggles[pc];
        // Heard, the old bank rings on and fades out while the new one fills from empty; the swap
        // moves only pointers and the voices' small arrays.
        engines.harmonic.stopCrossfade();
        // An empty bank has nothing to fade, so the first build skips the crossfade. Any earlier
        // crossfade had to be stopped first: the bank it fades from is the very object swapped in
        // here and then rebuilt.
        if (crossfade && bank.voiceCount > 0)
        {
            std::swap (bank, engines.replacedResonators);
            engines.harmonic.crossfadeFrom (engines.replacedResonators);
        }
        bank.rebuild (key, scale, toggles, engines.sampleRate);
        // Replacing the -1 marks the request as served; otherwise the bank would be invalidated
        // again on the next call.
        resonatorKeySignature = key;
    }
}

// Gathers the diffusion engine's values for one block. Calling it has a side effect, since it
// consumes the pending request to clear the freeze, so it belongs once in a block.
DiffusionBlockValues QuarnelleAudioProcessor::snapshotDiffusion (double bpm) noexcept
{
    const auto& P = engines.parameters;
    const auto& S = P.slot;
    const auto percent = [this] (int slot) { return getSlotValue (slot) * 0.01f; };

    DiffusionBlockValues d;
    d.mode = indexOf (P.diffMode);
    d.freezeOn = P.diffFreeze.load() > 0.5f;
    d.freezeLengthIndex = indexOf (P.diffFreezeLen);
    d.shape = percent (S.diffShape);
    d.size = percent (S.diffSize);
    d.decay = percent (S.diffDecay);
    d.damp = percent (S.diffDamp);
    d.drive = percent (S.diffDrive);
    d.sense = percent (S.diffSense);
    d.dark = percent (S.diffDark);
    d.surge = percent (S.diffSurge);
    d.fieldMix = percent (S.diffFieldMix);
    d.rain = percent (S.diffRain);
    d.lofi = percent (S.diffLofi);
    const float preDelay = percent (S.diffPreDelay);
    // Squaring gives the short times more of the control's travel: 50 percent is 0.25 * 200 = 50
    // ms, and 100 percent is 200 ms.
    d.preDelayMs = preDelay * preDelay * 200.0f;
    d.hold = percent (S.diffHold);
    d.release = percent (S.diffRelease);
    d.samplesPerBar = samplesPerBar (engines.sampleRate, bpm);
    // The exchange reads and resets the request in one step, so each request clears the freeze
    // once and none is lost between a read and a write.
    d.clearFreeze = freezeClearRequest.exchange (false);
    return d;
}

ChoiceDeclaration::Values QuarnelleAudioProcessor::wantedHarmonicChoices() noexcept
{
    const auto& P = engines.parameters;
    const int wantedKey = indexOf (P.harmKey), wantedScale = indexOf (P.harmScale);
    // Done before the notes are collected, so that the returned notes belong to the returned key
    // and scale. While both match the recorded pair, edited toggles stand.
    if (wantedKey != harmMaskKey || wantedScale != harmMaskScale)
        deriveHarmonicScaleMask (wantedKey, wantedScale);

    int notes = 0;
    // One bit per pitch class: 0, 4 and 7 on give 1 + 16 + 128 = 145. An edited note therefore
    // changes the returned values even when key and scale stay put.
    for (size_t pc = 0; pc < harmScaleToggles.size(); ++pc)
        notes |= harmScaleToggles[pc] ? 1 << pc : 0;
    return { wantedKey, wantedScale, notes };
}

// Moves the vowel motion on by one block and copies its position out. The time passed is taken
// from numSamples, so a second call in the same block would make the motion run too fast.
void QuarnelleAudioProcessor::prepareHarmonicBlock (int numSamples) noexcept
{
    const auto& P = engines.parameters;
    const auto& S = P.slot;

    VowelMotion::Controls c;
    c.mode = indexOf (P.harmVowelMotion);
    c.rate = getSlotValue (S.harmVowelMotionRate) / 100.0f;
    c.width = P.harmVowelMotionWidth.load() / 100.0f;
    c.height = P.harmVowelMotionHeight.load() / 100.0f;
    c.spin = getSlotValue (S.harmVowelMotionSpin) / 100.0f;
    c.angleDegrees = P.harmVowelMotionAngle.load();
    c.vowelPosition = getSlotValue (S.harmVowelPos) / 100.0f;
    c.vowelDepth = getSlotValue (S.harmVowelDepth) / 100.0f;
    // Taken and reset in one step, so one request restarts the motion only once.
    c.reset = vowelMotionResetRequest.exchange (false);
    const auto position = engines.vowelMotion.advance (c, numSamples, engines.sampleRate);
    vowelX = position.x;
    vowelY = position.y;
    vowelMotionPhase = position.rotation;
    vowelMotionCycle = position.cycle;
}

// Copies the diffusion engine's results into the shared fields after its audio for the block is
// done; finishBlock has to come before the meters and the envelope are read.
void QuarnelleAudioProcessor::publishDiffusion() noexcept
{
    auto& d = engines.diffusion;
    d.finishBlock();
    for (int i = 0; i < DiffusionEngine::numMeters; ++i)
        diffusionMeters[(size_t) i].store (d.meter (i), std::memory_order_relaxed);
    diffusionInputEnvelope.store (d.inputEnvelope(), std::memory_order_relaxed);

    const auto& o = d.freezeOverview();
    // Relaxed stores make each bin whole but set no order among them, so a reader may meet bins
    // from two neighbouring blocks; that is enough for a display, not for logic that needs a
    // consistent set.
    for (size_t b = 0; b < o.bins.size(); ++b)
        freezeOverview[b].store (o.bins[b], std::memory_order_relaxed);
    freezeFill = o.fill;
    freezePosition = o.position;
    freezeLengthSeconds = o.lengthSeconds;
    diffusionEventCount = d.rainEventCount();
    freezeState = o.state;
}
