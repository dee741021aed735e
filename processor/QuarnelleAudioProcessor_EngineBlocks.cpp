// The block work of the diffusion, texture and harmonic engines: their parameter snapshots, the
// harmonic scale mask, resonator bank and vowel motion, and what the diffusion engine publishes.
#include "processor/QuarnelleAudioProcessor.h"

#include "dsp/common/BarLength.h"
#include "dsp/harmonic/ScaleTable.h"

namespace
{
int indexOf (FrameParameters::Raw v) noexcept
{
    const float x = v->load();
    return x > -1.0e6f && x < 1.0e6f ? (int) x : 0;
}
} // namespace

void QuarnelleAudioProcessor::setHarmonicScaleMask (int key, int scale) noexcept
{
    const auto mask = scaleMaskFor (key, scale);
    for (size_t pc = 0; pc < mask.size(); ++pc)
        harmScaleToggles[pc] = mask[pc];
    harmMaskKey = key;
    harmMaskScale = scale <= 4 ? ScaleTable::clampIndex (scale) : 0;
}

DiffusionBlockValues QuarnelleAudioProcessor::snapshotDiffusion (double bpm) noexcept
{
    const auto& P = engines.parameters;
    const auto& S = P.slot;
    const auto percent = [this] (int slot) { return getSlotValue (slot) * 0.01f; };

    DiffusionBlockValues d;
    d.mode = indexOf (P.diffMode);
    d.freezeOn = P.diffFreeze->load() > 0.5f;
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
    d.preDelayMs = preDelay * preDelay * 200.0f;
    d.hold = percent (S.diffHold);
    d.release = percent (S.diffRelease);
    d.samplesPerBar = samplesPerBar (engines.sampleRate, bpm);
    d.clearFreeze = freezeClearRequest.exchange (false);
    return d;
}

void QuarnelleAudioProcessor::prepareHarmonicBlock (int numSamples) noexcept
{
    const auto& P = engines.parameters;
    const auto& S = P.slot;

    const int key = indexOf (P.harmKey), scale = indexOf (P.harmScale);
    if (key != harmMaskKey || scale != harmMaskScale)
        setHarmonicScaleMask (key, scale);

    // The editor, preset loads and preparation ask for a rebuild by setting the signature to -1.
    auto& bank = engines.resonators;
    if (resonatorKeySignature < 0)
        bank.invalidate();
    if (bank.needsRebuild (key, scale, engines.sampleRate))
    {
        std::array<bool, 12> toggles {};
        for (size_t pc = 0; pc < toggles.size(); ++pc)
            toggles[pc] = harmScaleToggles[pc];
        bank.rebuild (key, scale, toggles, engines.sampleRate);
        resonatorKeySignature = key;
    }

    VowelMotion::Controls c;
    c.mode = indexOf (P.harmVowelMotion);
    c.rate = getSlotValue (S.harmVowelMotionRate) / 100.0f;
    c.width = P.harmVowelMotionWidth->load() / 100.0f;
    c.height = P.harmVowelMotionHeight->load() / 100.0f;
    c.spin = getSlotValue (S.harmVowelMotionSpin) / 100.0f;
    c.angleDegrees = P.harmVowelMotionAngle->load();
    c.vowelPosition = getSlotValue (S.harmVowelPos) / 100.0f;
    c.vowelDepth = getSlotValue (S.harmVowelDepth) / 100.0f;
    c.reset = vowelMotionResetRequest.exchange (false);
    const auto position = engines.vowelMotion.advance (c, numSamples, engines.sampleRate);
    vowelX = position.x;
    vowelY = position.y;
    vowelMotionPhase = position.rotation;
    vowelMotionCycle = position.cycle;
}

void QuarnelleAudioProcessor::publishDiffusion() noexcept
{
    auto& d = engines.diffusion;
    d.finishBlock();
    for (int i = 0; i < DiffusionEngine::numMeters; ++i)
        diffusionMeters[(size_t) i].store (d.meter (i), std::memory_order_relaxed);
    diffusionInputEnvelope.store (d.inputEnvelope(), std::memory_order_relaxed);

    const auto& o = d.freezeOverview();
    for (size_t b = 0; b < o.bins.size(); ++b)
        freezeOverview[b].store (o.bins[b], std::memory_order_relaxed);
    freezeFill = o.fill;
    freezePosition = o.position;
    freezeLengthSeconds = o.lengthSeconds;
    diffusionEventCount = d.rainEventCount();
    freezeState = o.state;
}
