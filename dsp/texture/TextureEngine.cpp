#include "dsp/texture/TextureEngine.h"

#include "dsp/common/FadeTimes.h"
#include "dsp/common/FastMath.h"
#include "dsp/common/Float4Math.h"
#include "dsp/common/MathConstants.h"
#include "dsp/common/OnePole.h"
#include "dsp/common/ReferenceRate.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double bloomRates[] { 0.07, 0.11, 0.13, 0.17 };

// A tone filter's one-pole y += (x - y) * step, tuned at 48 kHz, at another rate: the step whose
// gain at 12 kHz is the tuned filter's there. Close to its Nyquist frequency the tuned filter levels
// off, which a filter of the same time constant at a higher rate would not, by a few dB at 16 kHz.
float toneStep (float stepAt48k, double sampleRate)
{
    if (sampleRate == referenceRate::hz || sampleRate < 30000.0)
        return referenceRate::step (stepAt48k, sampleRate);
    // At 48 kHz, 12 kHz is a quarter turn a sample, where the cosine is 0.
    const double pole48 = 1.0 - (double) stepAt48k;
    const double gain2 = (double) stepAt48k * stepAt48k / (1.0 + pole48 * pole48);
    const double c = std::cos (maths::twoPiDouble * 12000.0 / sampleRate);
    const double b = (1.0 - gain2 * c) / (1.0 - gain2);
    return (float) (1.0 - (b - std::sqrt (b * b - 1.0)));
}

inline float softClip (float v) noexcept
{
    if (! std::isfinite (v))
        return 0.0f;
    v = std::clamp (v, -2.0f, 2.0f);
    const float magnitude = std::abs (v);
    if (magnitude < 0.7f)
        return v;
    const float y = 0.7f + 0.3f * std::tanh ((magnitude - 0.7f) * 3.33f);
    return v < 0.0f ? -y : y;
}
} // namespace

void TextureEngine::prepare (double sampleRate)
{
    sr = (float) std::max (1.0, sampleRate);
    widenStageProcessor.prepare (sampleRate);
    warpRing.setSize (8 + (int) (0.05 * sampleRate));
    flangerRing.setSize (4096);
    bloomRing.setSize (16 + (int) (0.35 * sampleRate));

    auto coefficient = [this] (float seconds) { return onePoleCoefficient (sr, seconds); };
    swellFastCoefficients[0] = coefficient (0.06f);
    swellFastCoefficients[1] = coefficient (0.005f);
    swellSlowCoefficients[0] = coefficient (0.08f);
    characterCoefficients[0] = coefficient (0.15f);
    characterCoefficients[1] = coefficient (0.015f);
    stageFadeStep = 1.0f / (sr * 0.01f);
    const TunedCoefficients at48k;
    tuned.characterLowPole = referenceRate::factor (at48k.characterLowPole, sampleRate);
    tuned.characterLowTake = referenceRate::step (at48k.characterLowTake, sampleRate);
    tuned.characterShelf = toneStep (at48k.characterShelf, sampleRate);
    tuned.characterDcPole = referenceRate::factor (at48k.characterDcPole, sampleRate);
    tuned.characterSmooth = toneStep (at48k.characterSmooth, sampleRate);
    tuned.characterTilt = toneStep (at48k.characterTilt, sampleRate);
    tuned.warpTake = toneStep (at48k.warpTake, sampleRate);
    tuned.warpKeep = sampleRate == referenceRate::hz ? at48k.warpKeep : 1.0f - tuned.warpTake;
    tuned.bloomSmooth = toneStep (at48k.bloomSmooth, sampleRate);
    widenFade.prepare (sr, FadeTime::stageSwitch);
    warpFade.prepare (sr, FadeTime::stageSwitch);
    for (size_t k = 0; k < bloomStep.size(); ++k)
        bloomStep[k] = bloomRates[k] / (double) sr;
    reset();
}

void TextureEngine::reset() noexcept
{
    stageLevel = 0.0f;
    fading = true;
    widenStageProcessor.reset();
    widenFade.snap (false);
    warpFade.snap (false);
    swellFast = swellSlow = 0.0f;
    lastSwell = -1.0f;
    characterState = CharacterState {};
    characterGain = 1.0f;
    shelf = ShelfCoefficients {};
    shelf.b0 = Float4::fill (1.0f);
    shelfHistory = ShelfHistory {};
    shelfCorner = lastDarkness = -1.0f;
    warpPhase = 0.0;
    lastWarp = -1.0f;
    warpEmphasis = warpA = warpB = Float4 {};
    warpRing.clear();
    flangerRing.clear();
    bloomRing.clear();
    flangerPhase = 0.0;
    lastFlangRate = lastFlangDepth = -1.0f;
    bloomPhase.fill (0.0);
    bloomSineRow = bloomSineRows;
    lastBloomOpen = -1.0f;
    bloomState = Float4 {};
    blockPeak = 0.0f;
    lastMix = -1.0f;
    std::fill (std::begin (chain), std::end (chain), Float4 {});
}

bool TextureEngine::stateIsFinite() const noexcept
{
    const auto finite = [] (Float4 x) { return std::isfinite (x.first()) && std::isfinite (x.second()); };
    // The chain of the last stretch shows a stage that keeps giving NaN; the rest are the states a
    // NaN control leaves behind, which would keep a stage silent or stuck for good.
    bool ok = finite (chain[0]) && std::isfinite (warpPhase) && std::isfinite (flangerPhase)
              && std::isfinite (swellFast) && std::isfinite (swellSlow) && std::isfinite (characterGain)
              && std::isfinite (shelfCorner) && finite (warpEmphasis) && finite (warpA) && finite (warpB)
              && finite (bloomState) && finite (shelfHistory.y1) && finite (shelfHistory.y2)
              && finite (characterState.lp) && finite (characterState.hs) && finite (characterState.dcOut)
              && finite (characterState.smooth) && finite (characterState.tilt);
    for (double phase : bloomPhase)
        ok = ok && std::isfinite (phase);
    return ok;
}

void TextureEngine::beginBlock() noexcept
{
    if (! stateIsFinite())
        reset();
    blockPeak = 0.0f;
}

void TextureEngine::beginStage() noexcept
{
    std::copy (chain, chain + fadeCount, stageInput);
}

// While the stages fade in, each blends its result with its input by the stage's level. Then the
// probe notes, per sample, the first stage whose output is large or non-finite.
void TextureEngine::endStage (int probeId, bool fades) noexcept
{
    for (int k = 0; fades && k < fadeCount; ++k)
        chain[k] = stageInput[k] + (chain[k] - stageInput[k]) * Float4::fill (fadeLevels[k]);
    if (probeId < 0)
        return;
    // Only the samples not yet caught by an earlier stage are looked at. Whether a sample is caught
    // is a coin toss on loud noise, so it is recorded without branches; the value only counts where
    // the stage is set.
    const Float4 limit = Float4::fill (0.12f), infinite = Float4::fill (INFINITY), nonFinite = Float4::fill (999.0f);
    int kept = 0;
    for (int i = 0; i < uncaughtCount; ++i)
    {
        const int k = uncaught[i];
        const Float4 x = chain[k];
        // Both lanes within the limit (which fails for NaN) lets the sample pass.
        const bool within = (lanesAtLeast (limit, absolute (x)) & 3) == 3;
        const Float4 right = Float4::fill (x.second());
        caughtValue[k] = whereGreater (infinite, absolute (right), right, nonFinite).first();
        caughtStage[k] = within ? -1 : probeId;
        uncaught[kept] = k;
        kept += within ? 1 : 0;
    }
    uncaughtCount = kept;
}

void TextureEngine::mixOut (float* left, float* right, int n, const TextureRunValues& v) noexcept
{
    float peak = blockPeak;
    for (int k = 0; k < n; ++k)
    {
        if (v.mix[k] != lastMix)
        {
            lastMix = v.mix[k];
            const float m = std::clamp (v.mix[k], 0.0f, 1.0f);
            mixDry = Float4::fill (std::sqrt (1.0f - m));
            mixWet = Float4::fill (std::sqrt (m));
        }
        const Float4 mixed = (dry[k] * mixDry + chain[k] * mixWet) * Float4::fill (v.outputGain[k]);
        const Float4 magnitude = absolute (mixed);
        if (magnitude.firstTwoBelow (0.7f))
        {
            // The soft clipper passes these as they are.
            left[k] = mixed.first();
            right[k] = mixed.second();
            peak = std::max (peak, std::max (magnitude.first(), magnitude.second()));
            continue;
        }
        left[k] = softClip (mixed.first());
        right[k] = softClip (mixed.second());
        peak = std::max (peak, std::max (std::abs (left[k]), std::abs (right[k])));
    }
    blockPeak = peak;
}

// The probe's stage moves on sample by sample as processSample calls would move it.
void TextureEngine::publishProbe (int n, bool rearmProbe, int* probeAfter, float* valueAfter) noexcept
{
    if (probeStage == nullptr)
        return;
    const int initial = probeStage->load (std::memory_order_relaxed);
    int stage = initial;
    float value = probeValue != nullptr ? probeValue->load (std::memory_order_relaxed) : 0.0f;
    for (int k = 0; k < n; ++k)
    {
        if (rearmProbe)
            stage = -1;
        if (stage < 0 && caughtStage[k] >= 0)
        {
            stage = caughtStage[k];
            value = caughtValue[k];
            if (probeValue != nullptr)
                probeValue->store (value, std::memory_order_relaxed);
        }
        if (probeAfter != nullptr)
            probeAfter[k] = stage;
        if (valueAfter != nullptr)
            valueAfter[k] = value;
    }
    if (stage != initial)
        probeStage->store (stage, std::memory_order_relaxed);
}

void TextureEngine::runChunk (float* left, float* right, int n, const TextureRunValues& v, bool rearmProbe,
                              int* probeAfter, float* valueAfter) noexcept
{
    for (int k = 0; k < n; ++k)
    {
        // A non-finite input would stay in the rings and filters for good; the chain takes it as 0.
        const Float4 raw = Float4::stereo (left[k], right[k]);
        dry[k] = whereGreater (Float4::stereo (INFINITY), absolute (raw), raw, Float4::fill (0.0f));
        chain[k] = dry[k];
        caughtStage[k] = -1;
    }
    // The probe can only catch something while it is (or will be) armed.
    const bool probing = probeStage != nullptr && (rearmProbe || probeStage->load (std::memory_order_relaxed) < 0);
    uncaughtCount = probing ? n : 0;
    for (int k = 0; k < uncaughtCount; ++k)
        uncaught[k] = k;

    fadeCount = 0;
    while (fading && fadeCount < n)
    {
        stageLevel = std::min (1.0f, stageLevel + stageFadeStep);
        fading = stageLevel < 1.0f;
        if (fading)
            fadeLevels[fadeCount++] = stageLevel;
    }

    beginStage();
    widen (n, v);
    endStage (probeWiden);
    // At 0 and with the fade done, the swell stage leaves the signal as it is (so its probe could
    // catch nothing new) and only its followers run, inside the character stage's loop.
    if (fadeCount == 0 && std::all_of (v.swell, v.swell + n, [] (float amount) { return amount == 0.0f; }))
    {
        if (lastSwell != 0.0f)
            setSwell (0.0f);
        beginStage();
        character<true> (n, v);
    }
    else
    {
        beginStage();
        swell (n, v);
        endStage (probeSwell);
        beginStage();
        character<false> (n, v);
    }
    endStage (probeCharacter);
    beginStage();
    darkness (n, v);
    endStage (probeDarkness);
    beginStage();
    warp (n, v);
    endStage (probeWarp);
    beginStage();
    flanger (n, v);
    endStage (-1);
    bloom (n, v);
    endStage (probeBloom, false); // bloom does not fade in

    mixOut (left, right, n, v);
    if (probing)
        publishProbe (n, rearmProbe, probeAfter, valueAfter);
    else
    {
        if (probeAfter != nullptr)
            std::fill (probeAfter, probeAfter + n, probeStage != nullptr ? probeStage->load (std::memory_order_relaxed) : -1);
        if (valueAfter != nullptr)
            std::fill (valueAfter, valueAfter + n, probeValue != nullptr ? probeValue->load (std::memory_order_relaxed) : 0.0f);
    }
}

void TextureEngine::processRun (float* left, float* right, int n, const TextureRunValues& values, bool rearmProbe,
                                int* probeAfter, float* valueAfter) noexcept
{
    for (int start = 0; start < n; start += maxRun)
        runChunk (left + start, right + start, std::min (maxRun, n - start), values.from (start), rearmProbe,
                  probeAfter != nullptr ? probeAfter + start : nullptr, valueAfter != nullptr ? valueAfter + start : nullptr);
}

void TextureEngine::processSample (float& l, float& r, const TextureSmoothedValues& v) noexcept
{
    const TextureRunValues rows { &v.widen, &v.swell, &v.character, &v.darkness, &v.warp,
                                  &v.flangManual, &v.flangRate, &v.flangDepth, &v.flangRes,
                                  &v.bloomOpen, &v.bloomShimmer, &v.mix, &v.widenWet, &v.outputGain };
    runChunk (&l, &r, 1, rows, false, nullptr, nullptr);
}
