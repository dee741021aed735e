// Preparation for a sample rate: the only place the audio code allocates. Every engine restarts
// from silence; parameters, the stored state and the editor's meters are left alone.
#include "processor/QuarnelleAudioProcessor.h"

void QuarnelleAudioProcessor::prepareToPlay (double sampleRate, int)
{
    engines.sampleRate = sampleRate;
    engines.parameters.bind (apvts, modulationSlots);

    // The texture loops are reloaded here once the harmonic engine's library exists.

    // Also restarts the pitch bend's two shifters, the THERMAE and ducking state and the EQ filters.
    engines.delay.prepare (sampleRate);
    engines.diffusion.prepare (sampleRate);
    engines.texture.prepare (sampleRate);
    engines.harmonic.prepare (sampleRate);
    engines.mood.prepare (sampleRate);

    engines.smoothers.reset (sampleRate);
    engines.guard.reset();
    engines.spikeSuppressor.reset();

    pitchBendDisplay = 0.0f;
    for (auto& v : scopeRing)
        v = 0.0f;
    scopeWriteIndex = 0;
    for (auto& v : delayScopeRing)
        v = 0.0f;
    delayScopeWriteIndex = 0;
}

void QuarnelleAudioProcessor::releaseResources()
{
    // Blocks that still arrive before the next prepare pass through untouched (see processBlock).
    engines.delay.releaseBuffers();
}
