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

inline void TextureEngine::probe (int id, Float4 x, bool& armed) noexcept
{
    if (! armed)
        return;
    const float l = x.first(), r = x.second();
    const bool finite = std::isfinite (l) && std::isfinite (r);
    if (finite && std::max (std::abs (l), std::abs (r)) <= 0.12f)
        return;
    armed = false;
    probeStage->store (id, std::memory_order_relaxed);
    if (probeValue != nullptr)
        probeValue->store (std::isfinite (r) ? r : 999.0f, std::memory_order_relaxed);
}

inline void TextureEngine::swell (Float4& x, float amount) noexcept
{
    if (amount != lastSwell)
    {
        lastSwell = amount;
        swellSlowCoefficients[1] = onePoleCoefficient (sr, amount * 1.95f + 0.05f);
    }
    const Float4 magnitude = absolute (x);
    const float level = std::max (magnitude.first(), magnitude.second());
    swellFast += (level - swellFast) * swellFastCoefficients[level > swellFast];
    swellSlow += (swellFast - swellSlow) * swellSlowCoefficients[swellFast > swellSlow];
    // At 0 the gain below is exactly 1; the followers keep running so that raising it sounds the same.
    if (amount == 0.0f)
        return;
    const float ratio = swellFast > 0.000001f ? std::clamp (swellSlow / swellFast, 0.0f, 1.0f) : 1.0f;
    const float gain = (0.5f - 0.5f * cos2Pi (0.5f * ratio)) * amount + (1.0f - amount);
    x = x * Float4::fill (gain);
}

inline void TextureEngine::character (Float4& x, float amount) noexcept
{
    if (amount <= 0.001f)
        return;

    // The two saturator inputs of both channels go through one saturate call.
    auto& c = characterState;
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
    const Float4 w = ((c.smooth - c.tilt) * half + c.smooth) * Float4::stereo (0.9f);

    // Levelling: above -18 dB the gain falls by half the excess, i.e. 10^(-(d + 18) / 40).
    const Float4 magnitude = absolute (w);
    const float peak = std::max (magnitude.first(), magnitude.second()) + 1.0e-9f;
    // Both sides worked out first, so that the choice compiles without a branch.
    const float cut = 1.0f / std::sqrt (peak * 7.9432823f), none = 1.0f;
    const float target = peak > 0.12589254f ? cut : none;
    characterGain += (target - characterGain) * characterCoefficients[target < characterGain];
    const float g = (*levelCurve) (std::max (0.05f, characterGain));

    x = Float4::fill (g) * w * Float4::fill (amount) + Float4::fill (1.0f - amount) * x;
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

inline void TextureEngine::darkness (Float4& x, float amount) noexcept
{
    if (amount != lastDarkness)
    {
        lastDarkness = amount;
        darknessCorner = std::min (800.0f * std::pow (10.0f, 1.0f - amount), sr * 0.49f);
        updateShelf (amount);
    }
    auto& h = shelfHistory;
    const Float4 y = shelf.b0 * x + shelf.b1 * h.x1 + shelf.b2 * h.x2 - shelf.a1 * h.y1 - shelf.a2 * h.y2;
    h.x2 = h.x1;
    h.x1 = x;
    h.y2 = h.y1;
    h.y1 = y;
    x = y;
}

inline void TextureEngine::warp (Float4& x, float amount) noexcept
{
    if (amount <= 0.001f)
        return;

    if (amount != lastWarp)
    {
        lastWarp = amount;
        warpStep = (amount * 0.7f + 0.4f) / sr;
        const float k = amount * 0.3f + 0.5f;
        warpWet = Float4::fill (k);
        warpDry = Float4::fill (1.0f - 0.5f * k);
    }
    advancePhase (warpPhase, warpStep);
    const float phase = (float) warpPhase;
    const float tri = phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    // Both channels follow the same LFO, so their delays are equal.
    const float delay = (7.5f + (amount * 1.6f + 2.8f) * tri) * 0.001f * sr;

    warpRing.write (x + Float4::stereo (0.45f) * (x - warpEmphasis));
    warpEmphasis = warpEmphasis + (x - warpEmphasis) * Float4::stereo (0.55f);
    const Float4 read = warpRing.read (delay);
    warpRing.advance();
    warpA = warpA + (read - warpA) * Float4::stereo (0.55f);
    const Float4 d = warpA - warpB;
    warpB = warpB + d * Float4::stereo (0.55f);
    x = (warpA - Float4::stereo (0.45f) * d) * warpWet + x * warpDry;
}

inline void TextureEngine::flanger (Float4& x, const TextureSmoothedValues& v) noexcept
{
    if (v.flangRate != lastFlangRate)
    {
        lastFlangRate = v.flangRate;
        flangerIncrement = 0.1f * std::pow (80.0f, v.flangRate) / sr; // 0.1 .. 8 Hz
    }
    if (v.flangDepth != lastFlangDepth)
    {
        lastFlangDepth = v.flangDepth;
        flangerAmount = std::clamp (v.flangDepth / 0.15f, 0.0f, 1.0f);
        flangerAmountLanes = Float4::fill (flangerAmount);
    }
    advancePhase (flangerPhase, flangerIncrement);
    // std::clamp spelled as min and max, which compile without branches.
    const float delayMs = std::min (std::max (v.flangDepth * 4.0f * sin2Pi ((float) flangerPhase) + v.flangManual * 4.5f + 0.5f,
                                              0.2f),
                                    9.5f);
    const float delay = delayMs * 0.001f * sr;
    const float feedback = v.flangRes * 0.9f * flangerAmount;

    const Float4 d = flangerRing.read (delay);
    flangerRing.write (d * Float4::fill (feedback) + x);
    flangerRing.advance();
    const Float4 half = Float4::stereo (0.5f);
    x = x + flangerAmountLanes * (half * d - half * x);
}

void TextureEngine::fillBloomSines() noexcept
{
    // Tap delays: the left taps follow sin, the right ones the same LFOs a quarter turn on.
    Phases4 phases = Phases4::load (bloomPhase.data());
    const Phases4 steps = Phases4::load (bloomStep.data());
    for (auto& row : bloomSines)
    {
        phases.advance (steps);
        const Float4 phaseL = phases.toFloat();
        const Float4 phaseR = whereGreater (Float4::fill (0.75f), phaseL, phaseL + Float4::fill (0.25f),
                                            phaseL - Float4::fill (0.75f));
        sin2Pi (phaseL).store (row.data());
        sin2Pi (phaseR).store (row.data() + 4);
    }
    phases.store (bloomPhase.data());
    bloomSineRow = 0;
}

inline void TextureEngine::bloom (Float4& x, float open, float shimmer) noexcept
{
    if (open != lastBloomOpen)
    {
        // angle = open * pi / 2, as a fraction of a turn.
        lastBloomOpen = open;
        bloomFeedback = Float4::fill (std::clamp (open * 0.3f + 0.15f, 0.0f, 0.45f));
        bloomDry = Float4::fill (cos2Pi (open * 0.25f));
        bloomWet = Float4::fill (2.0f * sin2Pi (open * 0.25f));
    }
    bloomRing.write (x + bloomFeedback * bloomState);

    if (bloomSineRow == bloomSineRows)
        fillBloomSines();
    const float* sines = bloomSines[(size_t) bloomSineRow++].data();
    const Float4 depthMs = Float4::fill (shimmer * 4.4f + 0.6f);
    const Float4 centresMs = Float4::set (bloomCentresMs[0], bloomCentresMs[1], bloomCentresMs[2], bloomCentresMs[3]);
    const Float4 msToSamples = Float4::fill (0.001f * sr);
    Float4 readL, readR;
    bloomRing.read ((Float4::load (sines) * depthMs + centresMs) * msToSamples,
                    (Float4::load (sines + 4) * depthMs + centresMs) * msToSamples, readL, readR);
    bloomRing.advance();

    // Each channel's four taps summed in order, both channels at once.
    const Float4 taps01 = interleaveLow (readL, readR), taps23 = interleaveHigh (readL, readR);
    const Float4 sum = Float4::fill (0.0f) + taps01 + taps01.highHalf() + taps23 + taps23.highHalf();
    const Float4 wet = Float4::stereo (0.25f) * sum;
    bloomState = bloomState + (wet - bloomState) * Float4::stereo (0.35f);
    x = bloomDry * x + bloomWet * wet;
}

template <bool fadingIn>
inline void TextureEngine::runStages (Float4& x, const TextureSmoothedValues& v, bool& armed) noexcept
{
    // While the stages fade in, each blends its result with its input by the stage's level.
    Float4 stageIn = x;
    auto fade = [&]() noexcept
    {
        if constexpr (fadingIn)
        {
            x = stageIn + (x - stageIn) * Float4::fill (stageLevel);
            stageIn = x;
        }
    };

    if (v.widen > 0.0001f)
    {
        float l = x.first(), r = x.second();
        widenStageProcessor.process (l, r, v.widen, v.widenWet);
        x = Float4::stereo (l, r);
    }
    fade();
    probe (probeWiden, x, armed);

    swell (x, v.swell);
    fade();
    probe (probeSwell, x, armed);

    character (x, v.character);
    fade();
    probe (probeCharacter, x, armed);

    darkness (x, v.darkness);
    fade();
    probe (probeDarkness, x, armed);

    warp (x, v.warp);
    fade();
    probe (probeWarp, x, armed);

    flanger (x, v);
    fade();

    bloom (x, v.bloomOpen, v.bloomShimmer);
    probe (probeBloom, x, armed);
}

void TextureEngine::processSample (float& l, float& r, const TextureSmoothedValues& v) noexcept
{
    // A non-finite input would stay in the rings and filters for good; the chain takes it as 0.
    const Float4 raw = Float4::stereo (l, r);
    const Float4 in = whereGreater (Float4::stereo (INFINITY), absolute (raw), raw, Float4::fill (0.0f));
    bool armed = probeStage != nullptr && probeStage->load (std::memory_order_relaxed) < 0;

    Float4 x = in;
    if (fading)
    {
        stageLevel = std::min (1.0f, stageLevel + stageFadeStep);
        fading = stageLevel < 1.0f;
    }
    if (fading)
        runStages<true> (x, v, armed);
    else
        runStages<false> (x, v, armed);

    if (v.mix != lastMix)
    {
        lastMix = v.mix;
        const float m = std::clamp (v.mix, 0.0f, 1.0f);
        mixDry = Float4::fill (std::sqrt (1.0f - m));
        mixWet = Float4::fill (std::sqrt (m));
    }
    const Float4 mixed = (in * mixDry + x * mixWet) * Float4::fill (v.outputGain);
    const Float4 magnitude = absolute (mixed);
    if (magnitude.firstTwoBelow (0.7f))
    {
        // The soft clipper passes these as they are.
        l = mixed.first();
        r = mixed.second();
        blockPeak = std::max (blockPeak, std::max (magnitude.first(), magnitude.second()));
        return;
    }
    l = softClip (mixed.first());
    r = softClip (mixed.second());
    blockPeak = std::max (blockPeak, std::max (std::abs (l), std::abs (r)));
}
