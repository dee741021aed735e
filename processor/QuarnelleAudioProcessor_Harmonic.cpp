// The harmonic engine's per-block values (after the scale mask, bank and vowel motion are brought up
// to date) and what it publishes for the harmonic page.
#include "processor/QuarnelleAudioProcessor.h"

#include <algorithm>

void QuarnelleAudioProcessor::beginHarmonicBlock (bool bypassed, bool ringing) noexcept
{
    const auto& P = engines.parameters;
    const auto& S = P.slot;

    HarmonicBlockValues v;
    v.amount = getSlotValue (S.harmAmount) / 100.0f;
    v.mix = bypassed ? 0.0f : getSlotValue (S.harmMix) / 100.0f;
    const float texture = P.harmTexture.load();
    v.texture = texture > 0.0f && texture < 1.0e6f ? (int) texture : 0;
    if (v.texture >= 1 && v.texture <= TextureLibrary::numSlots)
    {
        auto& slot = engines.textureLibrary.slot (v.texture - 1);
        if (slot.loaded && slot.buffer.getNumChannels() >= 2)
        {
            v.loop.left = slot.buffer.getReadPointer (0);
            v.loop.right = slot.buffer.getReadPointer (1);
            v.loop.frames = slot.buffer.getNumSamples();
            v.loop.sampleRate = slot.sampleRate;
            v.loop.position = &slot.playPosition;
        }
    }
    v.vowelX = vowelX.load (std::memory_order_relaxed);
    v.vowelY = vowelY.load (std::memory_order_relaxed);
    v.vowelMix = getSlotValue (S.harmVowelMix) / 100.0f;
    v.unheard = ringing;
    engines.harmonic.beginBlock (v, engines.resonators);
}

void QuarnelleAudioProcessor::publishHarmonicMeters() noexcept
{
    // The engine's block peaks raise the voice meters; the page sees them decay block by block. A
    // switched-off engine ringing out unheard raises nothing.
    const auto& peaks = engines.harmonic.getVoicePeaks();
    const bool heard = ! engines.switchFades.engines[3].isSilent();
    for (size_t i = 0; i < harmonicVoiceMeters.size(); ++i)
    {
        const float v = std::max (harmonicVoiceMeters[i].load(), heard ? peaks[i] : 0.0f) * 0.92f;
        harmonicVoiceMeters[i] = v < 0.001f ? 0.0f : v;
    }
    textureLayerLevel = engines.harmonic.getTextureLevel();
}
