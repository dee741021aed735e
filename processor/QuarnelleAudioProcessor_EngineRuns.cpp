// Each engine over a run of samples, and what the guard's check of a run records.
#include "processor/QuarnelleAudioProcessor.h"

// Runs one engine in place over n samples of left and right, and keeps the diagnostics gathered
// along the way. The smoothers must already be advanced to this run, since every control is read
// from their rows by sample index. The texture engine also fills a per-sample probe. When the
// guard later judges the run, recordBlowUp keeps the first event and settleTextureProbe picks the
// probe stage to go with it. Gain energies are summed separately, slot by slot.
void QuarnelleAudioProcessor::runEngine (int engine, float* left, float* right, int n, const float* fade,
                                         TextureProbeRun& probe) noexcept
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
                // A null fade means full gain. The scope sample is taken after the sample is
                // processed and before the write index moves on.
                delay.processSample (left[k], right[k], { sm.at (Smooth::delayTime, k), sm.at (Smooth::feedback, k),
                                                          sm.at (Smooth::delayMix, k), sm.at (Smooth::saturation, k),
                                                          sm.at (Smooth::ducking, k), fade != nullptr ? fade[k] : 1.0f });
                delayScopeRing[(size_t) w] = delay.getScopeSample();
                w = (w + 1) % delayScopeRingSize;
                delay.advanceWriteIndex();
            }
            // Stored once, after the whole run, with release order: a reader that acquires the
            // index finds the samples before it written.
            delayScopeWriteIndex.store (w, std::memory_order_release);
            break;
        }
        case 1: engines.diffusion.processRun (left, right, sm.row (Smooth::diffusionMix), n); break;
        case 2:
        {
            const auto rows = textureRows (sm.row (Smooth::textureMix));
            // The probe is re-armed for every sample while no event is on record.
            probe.rearmed = ! blowUpRecord.captured.load (std::memory_order_relaxed);
            // The flag is kept in the probe because the guard's check settles the stages only for
            // a run that was re-armed.
            engines.texture.processRun (left, right, n, rows, probe.rearmed, probe.stage, probe.value);
            int w = textureScopeWriteIndex.load (std::memory_order_relaxed);
            for (int k = 0; k < n; ++k)
            {
                textureScopeRingL[(size_t) w] = left[k];
                textureScopeRingR[(size_t) w] = right[k];
                w = (w + 1) % textureScopeRingSize;
            }
            textureScopeWriteIndex.store (w, std::memory_order_release);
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
                                                                 sm.at (Smooth::moodTone, k),
                                                                 fade != nullptr ? fade[k] : 1.0f });
            break;
        default: break;
    }
}

// The mix is passed in because ringOut needs a fully wet row in place of the smoothed one. The
// values are positional, so their order must match the struct's fields.
TextureRunValues QuarnelleAudioProcessor::textureRows (const float* mix) const noexcept
{
    const auto& sm = engines.smoothers;
    return { sm.row (Smooth::texWidenRate), sm.row (Smooth::texSwell), sm.row (Smooth::texCharacter),
             sm.row (Smooth::texDarkness), sm.row (Smooth::texWarp), sm.row (Smooth::texFlangManual),
             sm.row (Smooth::texFlangRate), sm.row (Smooth::texFlangDepth), sm.row (Smooth::texFlangRes),
             sm.row (Smooth::texBloomOpen), sm.row (Smooth::texBloomShimmer), mix,
             sm.row (Smooth::texFixed0), sm.row (Smooth::texFixed3) };
}

void QuarnelleAudioProcessor::recordBlowUp (int engine, float inL, float inR, const EngineGuard::Verdict& v,
                                            int probeStage) noexcept
{
    // The first event stays on record; later ones are dropped until the flag is cleared.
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
    // Set last, so that whoever sees the flag finds the fields filled in.
    r.captured = true;
}

// The texture run re-armed its probe for every sample, but an event captured at sample k ends that:
// from k on, the probe keeps the first stage it catches after k, as sample by sample it would.
void QuarnelleAudioProcessor::settleTextureProbe (const TextureProbeRun& probe, int k, int n) noexcept
{
    // With stages -1, -1, 2, 5 from k on, the result is 2 with its value; a stage already caught
    // at k is kept.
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
    // The cast makes the squares and sums double: inputs of 0.5 and 0.5 add 0.5.
    gainProbeInputEnergy[(size_t) engine] = gainProbeInputEnergy[(size_t) engine] + (double) inL * inL + (double) inR * inR;
    gainProbeOutputEnergy[(size_t) engine] = gainProbeOutputEnergy[(size_t) engine] + (double) left * left + (double) right * right;
    // Called once per slot and sample, so only the first slot counts: five slots over 32 samples
    // add 32, not 160.
    if (slot == 0)
        gainProbeSampleCount = gainProbeSampleCount + 1.0;
}
