// Preparation for a sample rate: the only place the audio code allocates. Every engine restarts
// from silence; parameters, the stored state and the editor's meters are left alone.
#include "processor/QuarnelleAudioProcessor.h"

#include "presets/DocumentsFolder.h"

void QuarnelleAudioProcessor::prepareToPlay (double sampleRate, int)
{
    engines.sampleRate = sampleRate;
    harmPatternStep = 0;
    engines.parameters.bind (apvts, modulationSlots);

    engines.textureLibrary.loadAll (TextureLibrary::folderUnder (getUserDocumentsFolder()));

    // Also restarts the pitch bend's two shifters, the THERMAE and ducking state and the EQ filters.
    engines.delay.prepare (sampleRate);
    engines.diffusion.prepare (sampleRate);
    engines.diffusion.setFreezeLengthSource (engines.parameters.diffFreezeLen.value);
    engines.texture.prepare (sampleRate);
    engines.texture.setStageProbe (&blowUpRecord.probeStage, &blowUpRecord.probeValue);
    // The combs are sized for the lowest note at this rate; the first block rebuilds the bank.
    engines.resonators.prepare (sampleRate);
    engines.replacedResonators.prepare (sampleRate);
    resonatorKeySignature = -1;
    publishDiffusion(); // cleared meters and overview, the default freeze length
    engines.harmonic.prepare (sampleRate);
    engines.moodParameters.bind (apvts, modulationSlots);
    engines.mood.attachCaptureRing (moodCaptureRing[0].data(), moodCaptureRing[1].data(), moodCaptureRingSize);
    engines.mood.prepare (sampleRate);
    engines.keyDetector.prepare (sampleRate);

    engines.smoothers.reset (sampleRate);
    engines.guard.reset();
    engines.spikeSuppressor.reset();
    engines.switchFades.prepare (sampleRate);
    engines.rests.prepare (sampleRate);
    engines.wholeSound.prepare (sampleRate);
    engines.wholeSoundLevel.prepare (sampleRate);

    pitchBendDisplay = 0.0f;
    for (auto& v : scopeRing)
        v = 0.0f;
    scopeWriteIndex = 0;
    for (auto& v : delayScopeRing)
        v = 0.0f;
    delayScopeWriteIndex = 0;
    for (size_t i = 0; i < textureScopeRingL.size(); ++i)
        textureScopeRingL[i] = textureScopeRingR[i] = 0.0f;
    textureScopeWriteIndex = 0;
}

void QuarnelleAudioProcessor::releaseResources()
{
    // Blocks that still arrive before the next prepare pass through untouched (see processBlock).
    engines.delay.releaseBuffers();
}
