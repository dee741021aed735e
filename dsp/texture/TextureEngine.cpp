#include "dsp/texture/TextureEngine.h"

#include "dsp/common/FastMath.h"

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
inline float cubicClip (float a) noexcept
{
    a = std::max (-1.0f, std::min (1.0f, a));
    return a - a * a * a * (1.0f / 3.0f);
}

inline float saturate (float v, float drive) noexcept
{
    float a = cubicClip (0.9f * v);
    a += 0.15f * std::min (a, 0.0f);
    return 1.1f * cubicClip (a * drive);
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
    warpRingL.setSize (8 + (int) (0.05 * sampleRate));
    warpRingR.setSize (8 + (int) (0.05 * sampleRate));
    flangerRingL.setSize (4096);
    flangerRingR.setSize (4096);
    bloomRingL.setSize (16 + (int) (0.35 * sampleRate));
    bloomRingR.setSize (16 + (int) (0.35 * sampleRate));

    auto coefficient = [this] (float seconds) { return 1.0f - std::exp (-1.0f / (sr * seconds)); };
    swellFastRise = coefficient (0.005f);
    swellFastFall = coefficient (0.06f);
    swellSlowFall = coefficient (0.08f);
    characterAttack = coefficient (0.015f);
    characterRelease = coefficient (0.15f);
    stageFadeStep = 1.0f / (sr * 0.01f);
    reset();
}

void TextureEngine::reset() noexcept
{
    stageLevel.fill (0.0f);
    fading = true;
    widenStageProcessor.reset();
    swellFast = swellSlow = 0.0f;
    lastSwell = -1.0f;
    characterL = characterR = {};
    characterGain = 1.0f;
    shelf = {};
    shelfL = shelfR = {};
    shelfCorner = lastDarkness = -1.0f;
    warpPhase = 0.0;
    warpEmphasisL = warpEmphasisR = 0.0f;
    warpAL = warpBL = warpAR = warpBR = 0.0f;
    for (auto* ring : { &warpRingL, &warpRingR, &flangerRingL, &flangerRingR, &bloomRingL, &bloomRingR })
        ring->clear();
    flangerPhase = 0.0;
    lastFlangRate = -1.0f;
    bloomPhase.fill (0.0);
    bloomStateL = bloomStateR = 0.0f;
    blockPeak = 0.0f;
}

void TextureEngine::probe (int id, float l, float r) noexcept
{
    if (probeStage == nullptr || probeStage->load (std::memory_order_relaxed) >= 0)
        return;
    const bool finite = std::isfinite (l) && std::isfinite (r);
    if (finite && std::max (std::abs (l), std::abs (r)) <= 0.12f)
        return;
    probeStage->store (id, std::memory_order_relaxed);
    if (probeValue != nullptr)
        probeValue->store (std::isfinite (r) ? r : 999.0f, std::memory_order_relaxed);
}

void TextureEngine::swell (float& l, float& r, float amount) noexcept
{
    if (amount != lastSwell)
    {
        lastSwell = amount;
        swellSlowRise = 1.0f - std::exp (-1.0f / ((amount * 1.95f + 0.05f) * sr));
    }
    const float x = std::max (std::abs (l), std::abs (r));
    swellFast += (x - swellFast) * (x > swellFast ? swellFastRise : swellFastFall);
    swellSlow += (swellFast - swellSlow) * (swellFast > swellSlow ? swellSlowRise : swellSlowFall);
    const float ratio = swellFast > 0.000001f ? std::clamp (swellSlow / swellFast, 0.0f, 1.0f) : 1.0f;
    const float gain = (0.5f - 0.5f * cos2Pi (0.5f * ratio)) * amount + (1.0f - amount);
    l *= gain;
    r *= gain;
}

void TextureEngine::character (float& l, float& r, float amount) noexcept
{
    if (amount <= 0.001f)
        return;

    const float drive = amount * 13.0f + 1.0f;
    auto shape = [drive] (CharacterChannel& c, float x) noexcept
    {
        const float lpPrevious = c.lp;
        c.lp = 0.985f * c.lp + 0.015f * x;
        const float hp = x - lpPrevious;
        c.hs += (hp - c.hs) * 0.18f;
        const float x1 = hp + 0.15f * c.hs;
        const float y = 0.5f * (saturate (x1, drive) + saturate (0.5f * (x1 + c.lp), drive));
        const float z = y - c.dcIn + 0.995f * c.dcOut;
        c.dcIn = y;
        c.dcOut = z;
        c.smooth += (z - c.smooth) * 0.55f;
        c.tilt += (c.smooth - c.tilt) * 0.25f;
        return ((c.smooth - c.tilt) * 0.5f + c.smooth) * 0.9f;
    };
    const float wL = shape (characterL, l);
    const float wR = shape (characterR, r);

    // Levelling: above -18 dB the gain falls by half the excess, i.e. 10^(-(d + 18) / 40).
    const float peak = std::max (std::abs (wL), std::abs (wR)) + 1.0e-9f;
    const float target = peak > 0.12589254f ? 1.0f / std::sqrt (peak * 7.9432823f) : 1.0f;
    characterGain += (target - characterGain) * (target < characterGain ? characterAttack : characterRelease);
    const float g = fastExp2 (0.4f * fastLog2 (std::max (0.05f, characterGain)));

    l = g * wL * amount + (1.0f - amount) * l;
    r = g * wR * amount + (1.0f - amount) * r;
}

void TextureEngine::darkness (float& l, float& r, float amount) noexcept
{
    if (amount != lastDarkness)
    {
        lastDarkness = amount;
        darknessCorner = std::min (800.0f * std::pow (10.0f, 1.0f - amount), sr * 0.49f);
    }
    if (std::abs (darknessCorner - shelfCorner) > 1.0f)
    {
        // RBJ high shelf, slope 1, cutting up to 15 dB.
        shelfCorner = darknessCorner;
        const float A = std::pow (10.0f, -15.0f * amount / 40.0f);
        const float w0 = twoPi * darknessCorner / sr;
        const float cosw = std::cos (w0);
        const float alphaTerm = 2.0f * std::sqrt (A) * std::sin (w0) * 0.70710677f;
        const float a0 = (A + 1.0f) - (A - 1.0f) * cosw + alphaTerm;
        shelf.b0 = A * ((A + 1.0f) + (A - 1.0f) * cosw + alphaTerm) / a0;
        shelf.b1 = -2.0f * A * ((A - 1.0f) + (A + 1.0f) * cosw) / a0;
        shelf.b2 = A * ((A + 1.0f) + (A - 1.0f) * cosw - alphaTerm) / a0;
        shelf.a1 = 2.0f * ((A - 1.0f) - (A + 1.0f) * cosw) / a0;
        shelf.a2 = ((A + 1.0f) - (A - 1.0f) * cosw - alphaTerm) / a0;
    }
    auto filter = [this] (ShelfHistory& h, float x) noexcept
    {
        const float y = shelf.b0 * x + shelf.b1 * h.x1 + shelf.b2 * h.x2 - shelf.a1 * h.y1 - shelf.a2 * h.y2;
        h.x2 = h.x1;
        h.x1 = x;
        h.y2 = h.y1;
        h.y1 = y;
        return y;
    };
    l = filter (shelfL, l);
    r = filter (shelfR, r);
}

void TextureEngine::warp (float& l, float& r, float amount) noexcept
{
    if (amount <= 0.001f)
        return;

    advancePhase (warpPhase, (amount * 0.7f + 0.4f) / sr);
    const float phase = (float) warpPhase;
    const float tri = phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    // Both channels follow the same LFO, so their delays are equal.
    const float delay = (7.5f + (amount * 1.6f + 2.8f) * tri) * 0.001f * sr;
    const float k = amount * 0.3f + 0.5f;

    auto channel = [&] (TextureRing& ring, float& emphasis, float& a, float& b, float x) noexcept
    {
        ring.write (x + 0.45f * (x - emphasis));
        emphasis += (x - emphasis) * 0.55f;
        const float read = ring.read (delay);
        ring.advance();
        a += (read - a) * 0.55f;
        const float d = a - b;
        b += d * 0.55f;
        return (a - 0.45f * d) * k + x * (1.0f - 0.5f * k);
    };
    l = channel (warpRingL, warpEmphasisL, warpAL, warpBL, l);
    r = channel (warpRingR, warpEmphasisR, warpAR, warpBR, r);
}

void TextureEngine::flanger (float& l, float& r, const TextureSmoothedValues& v) noexcept
{
    if (v.flangRate != lastFlangRate)
    {
        lastFlangRate = v.flangRate;
        flangerIncrement = 0.1f * std::pow (80.0f, v.flangRate) / sr; // 0.1 .. 8 Hz
    }
    advancePhase (flangerPhase, flangerIncrement);
    const float delayMs = std::clamp (v.flangDepth * 4.0f * sin2Pi ((float) flangerPhase) + v.flangManual * 4.5f + 0.5f,
                                      0.2f, 9.5f);
    const float delay = delayMs * 0.001f * sr;
    const float amount = std::clamp (v.flangDepth / 0.15f, 0.0f, 1.0f);
    const float feedback = v.flangRes * 0.9f * amount;

    auto channel = [&] (TextureRing& ring, float x) noexcept
    {
        const float d = ring.read (delay);
        ring.write (d * feedback + x);
        ring.advance();
        return x + amount * (0.5f * d - 0.5f * x);
    };
    l = channel (flangerRingL, l);
    r = channel (flangerRingR, r);
}

void TextureEngine::bloom (float& l, float& r, float open, float shimmer) noexcept
{
    const float fb = std::clamp (open * 0.3f + 0.15f, 0.0f, 0.45f);
    bloomRingL.write (l + fb * bloomStateL);
    bloomRingR.write (r + fb * bloomStateR);

    // Tap delays: the left taps follow sin, the right ones the same LFOs a quarter turn on.
    const float depthMs = shimmer * 4.4f + 0.6f;
    const float msToSamples = 0.001f * sr;
    float taps[8];
    for (int k = 0; k < 4; ++k)
    {
        advancePhase (bloomPhase[(size_t) k], bloomRates[k] / sr);
        const float phase = (float) bloomPhase[(size_t) k];
        taps[k] = phase;
        taps[k + 4] = phase < 0.75f ? phase + 0.25f : phase - 0.75f;
    }
    for (int i = 0; i < 8; ++i)
        taps[i] = (sin2Pi (taps[i]) * depthMs + bloomCentresMs[i & 3]) * msToSamples;

    float sumL = 0.0f, sumR = 0.0f;
    for (int k = 0; k < 4; ++k)
    {
        sumL += bloomRingL.read (taps[k]);
        sumR += bloomRingR.read (taps[k + 4]);
    }
    bloomRingL.advance();
    bloomRingR.advance();

    const float wetL = 0.25f * sumL, wetR = 0.25f * sumR;
    bloomStateL += (wetL - bloomStateL) * 0.35f;
    bloomStateR += (wetR - bloomStateR) * 0.35f;

    // angle = open * pi / 2, as a fraction of a turn.
    const float c = cos2Pi (open * 0.25f), s = sin2Pi (open * 0.25f);
    l = c * l + 2.0f * s * wetL;
    r = c * r + 2.0f * s * wetR;
}

void TextureEngine::processSample (float& l, float& r, const TextureSmoothedValues& v) noexcept
{
    // A non-finite input would stay in the rings and filters for good; the chain takes it as 0.
    const float inL = std::isfinite (l) ? l : 0.0f;
    const float inR = std::isfinite (r) ? r : 0.0f;
    l = inL;
    r = inR;
    if (fading)
    {
        for (auto& level : stageLevel)
            level = std::min (1.0f, level + stageFadeStep);
        fading = stageLevel[0] < 1.0f;
    }

    // While the stages fade in, each blends its result with its input by the stage's level.
    float stageInL = l, stageInR = r;
    auto fade = [&] (int stage) noexcept
    {
        if (! fading)
            return;
        const float level = stageLevel[(size_t) stage];
        l = stageInL + (l - stageInL) * level;
        r = stageInR + (r - stageInR) * level;
        stageInL = l;
        stageInR = r;
    };

    if (v.widen > 0.0001f)
        widenStageProcessor.process (l, r, v.widen, v.widenWet);
    fade (widenStage);
    probe (probeWiden, l, r);

    swell (l, r, v.swell);
    fade (swellStage);
    probe (probeSwell, l, r);

    character (l, r, v.character);
    fade (characterStage);
    probe (probeCharacter, l, r);

    darkness (l, r, v.darkness);
    fade (darknessStage);
    probe (probeDarkness, l, r);

    warp (l, r, v.warp);
    fade (warpStage);
    probe (probeWarp, l, r);

    flanger (l, r, v);
    fade (flangerStage);

    bloom (l, r, v.bloomOpen, v.bloomShimmer);
    probe (probeBloom, l, r);

    const float m = std::clamp (v.mix, 0.0f, 1.0f);
    const float dry = std::sqrt (1.0f - m), wet = std::sqrt (m);
    l = softClip ((inL * dry + l * wet) * v.outputGain);
    r = softClip ((inR * dry + r * wet) * v.outputGain);
    blockPeak = std::max (blockPeak, std::max (std::abs (l), std::abs (r)));
}
