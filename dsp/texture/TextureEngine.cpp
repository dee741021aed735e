#include "dsp/texture/TextureEngine.h"

#include "dsp/common/FastMath.h"
#include "dsp/common/Float4Math.h"
#include "dsp/common/OnePole.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float twoPi = 6.28318530718f;
constexpr double bloomRates[] { 0.07, 0.11, 0.13, 0.17 };
constexpr float bloomCentresMs[] { 12.0f, 18.0f, 24.0f, 30.0f };

inline void advancePhase (double& phase, double step) noexcept
{
    phase += step;
    if (phase >= 1.0)
        phase -= 1.0;
}

// The character stage's two-stage saturator: a cubic that meets its +-2/3 ceiling at +-1, the first
// stage 15 % stronger on the negative side. Clamping first keeps it free of branches.
inline Float4 cubicClip (Float4 a) noexcept
{
    a = greater (lesser (a, Float4::fill (1.0f)), Float4::fill (-1.0f));
    return a - a * a * a * Float4::fill (1.0f / 3.0f);
}

inline Float4 saturate (Float4 v, Float4 drive) noexcept
{
    Float4 a = cubicClip (Float4::fill (0.9f) * v);
    a = a + Float4::fill (0.15f) * lesser (Float4::fill (0.0f), a);
    return Float4::fill (1.1f) * cubicClip (a * drive);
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
    for (size_t k = 0; k < bloomStep.size(); ++k)
        bloomStep[k] = bloomRates[k] / (double) sr;
    reset();
}

void TextureEngine::reset() noexcept
{
    stageLevel = 0.0f;
    fading = true;
    widenStageProcessor.reset();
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

void TextureEngine::widen (int n, const TextureRunValues& v) noexcept
{
    for (int k = 0; k < n; ++k)
        if (v.widen[k] > 0.0001f)
            widenStageProcessor.process (chain[k], v.widen[k], v.widenWet[k]);
}

TextureEngine::SwellFollowers TextureEngine::loadSwellFollowers() const noexcept
{
    return { swellFast, swellSlow, Float4::fill (swellFastCoefficients[1]), Float4::fill (swellFastCoefficients[0]),
             Float4::fill (swellSlowCoefficients[1]), Float4::fill (swellSlowCoefficients[0]) };
}

void TextureEngine::setSwell (float amount) noexcept
{
    lastSwell = amount;
    swellSlowCoefficients[1] = onePoleCoefficient (sr, amount * 1.95f + 0.05f);
}

void TextureEngine::swell (int n, const TextureRunValues& v) noexcept
{
    Float4* const __restrict signal = chain;
    SwellFollowers f = loadSwellFollowers();
    for (int k = 0; k < n; ++k)
    {
        const float amount = v.swell[k];
        if (amount != lastSwell)
        {
            setSwell (amount);
            f.slowRise = Float4::fill (swellSlowCoefficients[1]);
        }
        f.follow (signal[k]);
        // At 0 the gain below is exactly 1; the followers keep running so that raising it sounds the same.
        if (amount == 0.0f)
            continue;
        const float ratio = f.fast > 0.000001f ? std::clamp (f.slow / f.fast, 0.0f, 1.0f) : 1.0f;
        const float gain = (0.5f - 0.5f * cos2Pi (0.5f * ratio)) * amount + (1.0f - amount);
        signal[k] = signal[k] * Float4::fill (gain);
    }
    swellFast = f.fast;
    swellSlow = f.slow;
}

template <bool followSwell>
void TextureEngine::character (int n, const TextureRunValues& v) noexcept
{
    Float4* const __restrict signal = chain;
    // Two passes, the filters and saturator first, then the levelling: each pass has few values
    // carried from sample to sample, so several samples' work can overlap. An idle swell stage's
    // followers can ride along in the first.
    CharacterState c = characterState;
    SwellFollowers f = loadSwellFollowers();
    for (int k = 0; k < n; ++k)
    {
        if constexpr (followSwell)
            f.follow (signal[k]);
        const float amount = v.character[k];
        if (amount <= 0.001f)
            continue;

        // The two saturator inputs of both channels go through one saturate call.
        const Float4 x = signal[k];
        const Float4 lpPrevious = c.lp;
        c.lp = Float4::stereo (0.985f) * c.lp + Float4::stereo (0.015f) * x;
        const Float4 hp = x - lpPrevious;
        c.hs = c.hs + (hp - c.hs) * Float4::stereo (0.18f);
        const Float4 x1 = hp + Float4::stereo (0.15f) * c.hs;
        const Float4 half = Float4::stereo (0.5f);
        const Float4 saturated = saturate (lowHalves (x1, half * (x1 + c.lp)), Float4::fill (amount * 13.0f + 1.0f));
        const Float4 y = half * (saturated + saturated.highHalf());
        const Float4 z = y - c.dcIn + Float4::stereo (0.995f) * c.dcOut;
        c.dcIn = y;
        c.dcOut = z;
        c.smooth = c.smooth + (z - c.smooth) * Float4::stereo (0.55f);
        c.tilt = c.tilt + (c.smooth - c.tilt) * Float4::stereo (0.25f);
        stageWet[k] = ((c.smooth - c.tilt) * half + c.smooth) * Float4::stereo (0.9f);
    }
    characterState = c;
    if constexpr (followSwell)
    {
        swellFast = f.fast;
        swellSlow = f.slow;
    }

    float gain = characterGain;
    const Float4 release = Float4::fill (characterCoefficients[0]), attack = Float4::fill (characterCoefficients[1]);
    const Float4 one = Float4::fill (1.0f);
    const TextureLevelCurve& curve = *levelCurve;
    for (int k = 0; k < n; ++k)
    {
        const float amount = v.character[k];
        if (amount <= 0.001f)
            continue;

        // Levelling: above -18 dB the gain falls by half the excess, i.e. 10^(-(d + 18) / 40).
        const Float4 w = stageWet[k];
        const Float4 magnitude = absolute (w);
        const float peak = std::max (magnitude.first(), magnitude.second()) + 1.0e-9f;
        // The choices are made in lanes: as plain conditions they compile to branches, and on
        // noise both come out either way about as often.
        const Float4 cut = one / Float4::fill (std::sqrt (peak * 7.9432823f));
        const Float4 target = whereGreater (Float4::fill (peak), Float4::fill (0.12589254f), cut, one);
        const Float4 current = Float4::fill (gain);
        gain = (current + (target - current) * whereGreater (current, target, attack, release)).first();
        const float g = curve (std::max (0.05f, gain));

        signal[k] = Float4::fill (g) * w * Float4::fill (amount) + Float4::fill (1.0f - amount) * signal[k];
    }
    characterGain = gain;
}

// Rebuilds the coefficients once the corner has moved by over 1 Hz since the last build.
void TextureEngine::updateShelf (float amount) noexcept
{
    if (std::abs (darknessCorner - shelfCorner) > 1.0f)
    {
        // RBJ high shelf, slope 1, cutting up to 15 dB.
        shelfCorner = darknessCorner;
        const float A = std::pow (10.0f, -15.0f * amount / 40.0f);
        const float w0 = twoPi * darknessCorner / sr;
        const float cosw = std::cos (w0);
        const float alphaTerm = 2.0f * std::sqrt (A) * std::sin (w0) * 0.70710677f;
        const float a0 = (A + 1.0f) - (A - 1.0f) * cosw + alphaTerm;
        shelf.b0 = Float4::fill (A * ((A + 1.0f) + (A - 1.0f) * cosw + alphaTerm) / a0);
        shelf.b1 = Float4::fill (-2.0f * A * ((A - 1.0f) + (A + 1.0f) * cosw) / a0);
        shelf.b2 = Float4::fill (A * ((A + 1.0f) + (A - 1.0f) * cosw - alphaTerm) / a0);
        shelf.a1 = Float4::fill (2.0f * ((A - 1.0f) - (A + 1.0f) * cosw) / a0);
        shelf.a2 = Float4::fill (((A + 1.0f) - (A - 1.0f) * cosw - alphaTerm) / a0);
    }
}

void TextureEngine::darkness (int n, const TextureRunValues& v) noexcept
{
    Float4* const __restrict signal = chain;
    ShelfCoefficients f = shelf;
    ShelfHistory h = shelfHistory;
    for (int k = 0; k < n; ++k)
    {
        const float amount = v.darkness[k];
        if (amount != lastDarkness)
        {
            lastDarkness = amount;
            darknessCorner = std::min (800.0f * std::pow (10.0f, 1.0f - amount), sr * 0.49f);
            updateShelf (amount);
            f = shelf;
        }
        const Float4 x = signal[k];
        const Float4 y = f.b0 * x + f.b1 * h.x1 + f.b2 * h.x2 - f.a1 * h.y1 - f.a2 * h.y2;
        h.x2 = h.x1;
        h.x1 = x;
        h.y2 = h.y1;
        h.y1 = y;
        signal[k] = y;
    }
    shelfHistory = h;
}

void TextureEngine::warp (int n, const TextureRunValues& v) noexcept
{
    Float4* const __restrict signal = chain;
    Float4 emphasis = warpEmphasis, a = warpA, b = warpB;
    double phase = warpPhase;
    for (int k = 0; k < n; ++k)
    {
        const float amount = v.warp[k];
        if (amount <= 0.001f)
            continue;

        if (amount != lastWarp)
        {
            lastWarp = amount;
            warpStep = (amount * 0.7f + 0.4f) / sr;
            const float wet = amount * 0.3f + 0.5f;
            warpWet = Float4::fill (wet);
            warpDry = Float4::fill (1.0f - 0.5f * wet);
        }
        advancePhase (phase, warpStep);
        const float p = (float) phase;
        const float tri = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
        // Both channels follow the same LFO, so their delays are equal.
        const float delay = (7.5f + (amount * 1.6f + 2.8f) * tri) * 0.001f * sr;

        const Float4 x = signal[k];
        warpRing.write (x + Float4::stereo (0.45f) * (x - emphasis));
        emphasis = emphasis + (x - emphasis) * Float4::stereo (0.55f);
        const Float4 read = warpRing.read (delay);
        warpRing.advance();
        a = a + (read - a) * Float4::stereo (0.55f);
        const Float4 d = a - b;
        b = b + d * Float4::stereo (0.55f);
        signal[k] = (a - Float4::stereo (0.45f) * d) * warpWet + x * warpDry;
    }
    warpEmphasis = emphasis;
    warpA = a;
    warpB = b;
    warpPhase = phase;
}

void TextureEngine::flanger (int n, const TextureRunValues& v) noexcept
{
    Float4* const __restrict signal = chain;
    // The LFO does not depend on the signal: its phases first, then their sines four at a time.
    double phase = flangerPhase;
    for (int k = 0; k < n; ++k)
    {
        if (v.flangRate[k] != lastFlangRate)
        {
            lastFlangRate = v.flangRate[k];
            flangerIncrement = 0.1f * std::pow (80.0f, v.flangRate[k]) / sr; // 0.1 .. 8 Hz
        }
        advancePhase (phase, flangerIncrement);
        flangerSines[k] = (float) phase;
    }
    flangerPhase = phase;
    for (int k = 0; k < n; k += 4)
        sin2Pi (Float4::load (flangerSines + k)).store (flangerSines + k);

    const Float4 half = Float4::stereo (0.5f);
    for (int k = 0; k < n; ++k)
    {
        if (v.flangDepth[k] != lastFlangDepth)
        {
            lastFlangDepth = v.flangDepth[k];
            flangerAmount = std::clamp (v.flangDepth[k] / 0.15f, 0.0f, 1.0f);
            flangerAmountLanes = Float4::fill (flangerAmount);
        }
        // std::clamp spelled as min and max, which compile without branches.
        const float delayMs = std::min (std::max (v.flangDepth[k] * 4.0f * flangerSines[k] + v.flangManual[k] * 4.5f + 0.5f,
                                                  0.2f),
                                        9.5f);
        const float delay = delayMs * 0.001f * sr;
        const float feedback = v.flangRes[k] * 0.9f * flangerAmount;

        const Float4 x = signal[k];
        const Float4 d = flangerRing.read (delay);
        flangerRing.write (d * Float4::fill (feedback) + x);
        flangerRing.advance();
        signal[k] = x + flangerAmountLanes * (half * d - half * x);
    }
}

void TextureEngine::fillBloomSines() noexcept
{
    // Tap delays: the left taps follow sin, the right ones the same LFOs a quarter turn on.
    Phases4 phases = Phases4::load (bloomPhase.data());
    const Phases4 steps = Phases4::load (bloomStep.data());
    for (auto& row : bloomSines)
    {
        phases.advance (steps);
        const Float4 phase = phases.toFloat();
        sin2Pi (phase).store (row.data());
        cos2Pi (phase).store (row.data() + 4);
    }
    phases.store (bloomPhase.data());
    bloomSineRow = 0;
}

void TextureEngine::bloom (int n, const TextureRunValues& v) noexcept
{
    Float4* const __restrict signal = chain;
    Float4 state = bloomState;
    const Float4 centresMs = Float4::set (bloomCentresMs[0], bloomCentresMs[1], bloomCentresMs[2], bloomCentresMs[3]);
    const Float4 msToSamples = Float4::fill (0.001f * sr);
    for (int k = 0; k < n; ++k)
    {
        const float open = v.bloomOpen[k];
        if (open != lastBloomOpen)
        {
            // angle = open * pi / 2, as a fraction of a turn.
            lastBloomOpen = open;
            bloomFeedback = Float4::fill (std::clamp (open * 0.3f + 0.15f, 0.0f, 0.45f));
            bloomDry = Float4::fill (cos2Pi (open * 0.25f));
            bloomWet = Float4::fill (2.0f * sin2Pi (open * 0.25f));
        }
        const Float4 x = signal[k];
        bloomRing.write (x + bloomFeedback * state);

        if (bloomSineRow == bloomSineRows)
            fillBloomSines();
        const float* sines = bloomSines[(size_t) bloomSineRow++].data();
        const Float4 depthMs = Float4::fill (v.bloomShimmer[k] * 4.4f + 0.6f);
        Float4 readL, readR;
        bloomRing.read ((Float4::load (sines) * depthMs + centresMs) * msToSamples,
                        (Float4::load (sines + 4) * depthMs + centresMs) * msToSamples, readL, readR);
        bloomRing.advance();

        // Each channel's four taps summed in order, both channels at once.
        const Float4 taps01 = interleaveLow (readL, readR), taps23 = interleaveHigh (readL, readR);
        const Float4 sum = Float4::fill (0.0f) + taps01 + taps01.highHalf() + taps23 + taps23.highHalf();
        const Float4 wet = Float4::stereo (0.25f) * sum;
        state = state + (wet - state) * Float4::stereo (0.35f);
        signal[k] = bloomDry * x + bloomWet * wet;
    }
    bloomState = state;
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
