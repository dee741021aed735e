#include "dsp/harmonic/HarmonicEngine.h"

#include "dsp/common/FastMath.h"
#include "dsp/common/RingRead.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32_t wanderSeed = 98765u;
constexpr int combMask = ResonatorBank::combSize - 1;

float unit (float v) noexcept
{
    return std::clamp (v, 0.0f, 1.0f);
}

float next (FrameSmoothers& smoothers, int index) noexcept
{
    return unit (smoothers.harmonic (index).getNextValue());
}

float finiteOrZero (float v) noexcept
{
    return std::isfinite (v) ? v : 0.0f;
}

// Wander steps in scale degrees, by how far the random byte reaches.
int wanderStep (uint32_t x) noexcept
{
    const uint32_t b = x & 0xFFu;
    const int size = b < 95 ? 1 : b < 150 ? 2 : b < 180 ? 3 : b < 208 ? 4 : b < 232 ? 6 : 7;
    return (x & 0x100u) != 0 ? -size : size;
}
} // namespace

void HarmonicEngine::prepare (double sampleRate) noexcept
{
    sr = sampleRate > 0.0 ? sampleRate : 44100.0;
    textureLayer.prepare (sr);
    shimmer.prepare (sr);
    formants.prepare (sr);
    sweptFilter.prepare (sr);
    thickening.prepare (sr);
    distance.prepare (sr);
    highPassScale = (float) (1.0 / (1.0 + 6.283185307179586 * 150.0 / sr));
    lowBandCoefficient = (float) (1.0 - std::exp (-6.283185307179586 * 350.0 / sr));
    reset();
}

void HarmonicEngine::reset() noexcept
{
    wanderRandom.state = wanderSeed;
    meters.fill ({});
    textureLayer.reset();
    shimmer.reset();
    formants.reset();
    sweptFilter.reset();
    thickening.reset();
    distance.reset();
    limiter.reset();
    hpInL = hpInR = hpOutL = hpOutR = lowBandL = lowBandR = 0.0f;
    shimmerFeedbackL = shimmerFeedbackR = 0.0f;
    lastDecay = -1.0f;
    blockPeak = 0.0f;
    voicePeaks.fill (0.0f);
}

void HarmonicEngine::beginBlock (const HarmonicBlockValues& values, ResonatorBank& resonators) noexcept
{
    bank = &resonators;
    block = values;
    block.amount = unit (finiteOrZero (block.amount));
    block.mix = unit (finiteOrZero (block.mix));
    loopPlays = block.texture >= 1 && block.texture <= TextureLayer::numLoops && block.loop.playable();

    // Wet and dry on a constant-power line; at full mix some of the input still comes through.
    wetGain = block.mix * 1.15f;
    dryGain = 1.0f - block.mix * 0.4f;
    const float norm = std::sqrt (wetGain * wetGain + dryGain * dryGain);
    if (norm > 0.000001f)
    {
        wetGain /= norm;
        dryGain /= norm;
    }
    else
    {
        wetGain = 0.0f;
        dryGain = 1.0f;
    }

    blockPeak = 0.0f;
    voicePeaks.fill (0.0f);
}

HarmonicEngine::VoiceMeter HarmonicEngine::meterFor (float period) const noexcept
{
    const double a4Period = sr / 440.0;
    const int midi = (int) (std::log2 (a4Period / (double) period) * 12.0 + 69.0 + 0.5);
    // The periods that round to the same note.
    const auto periodAt = [a4Period] (double semitonesFromA4) { return (float) (a4Period / std::exp2 (semitonesFromA4 / 12.0)); };
    return { midi - 48, periodAt (midi - 68.5), periodAt (midi - 69.5) };
}

void HarmonicEngine::wander (ResonatorBank::Voice& v, float glide) noexcept
{
    if (--v.wanderCountdown <= 0)
    {
        const int count = bank->sortedCount;
        int r = std::abs (v.rank + wanderStep (wanderRandom.nextBits()));
        if (r > count - 1)
            r = 2 * (count - 1) - r;
        r = std::clamp (r, 0, count - 1);
        v.rank = r;
        v.targetPeriod = bank->sortedPeriods[(size_t) r];
        const uint32_t x = wanderRandom.nextBits();
        v.wanderCountdown = std::max (1, (int) ((glide * 0.8 + 1.45) * sr * ((double) (x & 0xFFFFu) / 65536.0 + 0.5)));
    }

    const float step = 0.055f - glide * 0.05f;
    const float gap = v.targetPeriod - v.currentPeriod;
    v.currentPeriod = std::abs (gap) <= step ? v.targetPeriod : v.currentPeriod + std::copysign (step, gap);
}

void HarmonicEngine::ringBank (float bankInL, float bankInR, float feedback, float gain, float glide, float& sumL,
                               float& sumR) noexcept
{
    const bool wandering = glide > 0.002f && bank->sortedCount > 0;
    const int count = bank->voiceCount;
    sumL = sumR = 0.0f;

    // Read every comb first and saturate all the writes in one pass, which vectorises; the
    // saturation is most of the bank's cost.
    for (int j = 0; j < count; ++j)
    {
        auto& v = bank->voices[(size_t) j];
        if (wandering)
            wander (v, glide);
        else
            v.currentPeriod = (float) v.period;
        const float delay = std::clamp (v.currentPeriod, 2.0f, 1022.0f);

        auto& cl = v.left;
        auto& cr = v.right;
        const float dL = readRingLinear (cl.ring.data(), combMask, cl.writeIndex, delay);
        const float dR = readRingLinear (cr.ring.data(), combMask, cr.writeIndex, delay);
        cl.damping += (dL - cl.damping) * 0.6f;
        cr.damping += (dR - cr.damping) * 0.6f;
        combDrive[(size_t) (2 * j)] = 0.5f * ((cl.active ? gain : 0.0f) * bankInL + feedback * cl.damping);
        combDrive[(size_t) (2 * j + 1)] = 0.5f * ((cr.active ? gain : 0.0f) * bankInR + feedback * cr.damping);
        sumL += dL;
        sumR += dR;

        // The logarithm is taken only when a gliding voice leaves its note's range of periods.
        auto& meter = meters[(size_t) j];
        if (! (v.currentPeriod > meter.shortest && v.currentPeriod <= meter.longest))
            meter = meterFor (v.currentPeriod);
        const int note = meter.note;
        if (note >= 0 && note < numVoiceMeters)
            voicePeaks[(size_t) note] = std::max (voicePeaks[(size_t) note], std::abs (dR) * 4.0f);
    }

    for (int k = 0; k < 2 * count; ++k)
        combDrive[(size_t) k] = 2.0f * tanhApprox (combDrive[(size_t) k]);

    for (int j = 0; j < count; ++j)
    {
        auto& v = bank->voices[(size_t) j];
        v.left.ring[(size_t) v.left.writeIndex] = combDrive[(size_t) (2 * j)];
        v.right.ring[(size_t) v.right.writeIndex] = combDrive[(size_t) (2 * j + 1)];
        v.left.writeIndex = (v.left.writeIndex + 1) & combMask;
        v.right.writeIndex = (v.right.writeIndex + 1) & combMask;
    }
}

void HarmonicEngine::processSample (float& l, float& r, FrameSmoothers& smoothers) noexcept
{
    if (bank == nullptr || (block.mix < 0.001f && block.texture == 0))
        return;

    const float density = next (smoothers, Smooth::harmDensity);
    const float texVolume = next (smoothers, Smooth::harmTexVolume);
    const float distanceAmount = next (smoothers, Smooth::harmTexTone);
    const float movement = next (smoothers, Smooth::harmMovement);
    const float decay = next (smoothers, Smooth::harmDecay);
    const float shimmerAmount = next (smoothers, Smooth::harmShimmer);
    const float glide = next (smoothers, Smooth::harmTone);

    // A non-finite input must not get into the combs, where it would stay.
    const float inL = finiteOrZero (l), inR = finiteOrZero (r);
    float texL = 0.0f, texR = 0.0f;
    if (block.texture != 0)
        textureLayer.process (block.texture, block.loop, texVolume, distanceAmount, texL, texR);

    float outL = inL, outR = inR;
    if (bank->voiceCount > 0 && (block.mix > 0.001f || density > 0.001f))
    {
        const float excitation = block.amount * (loopPlays ? 0.25f : 0.8f);
        if (decay != lastDecay)
        {
            lastDecay = decay;
            combFeedback = 1.0f - 0.22f * std::exp (-3.8f * decay);
        }

        float yL, yR;
        ringBank (inL * excitation + texL + shimmerFeedbackL, inR * excitation + texR + shimmerFeedbackR, combFeedback,
                  block.amount * 0.08f + 0.12f, glide, yL, yR);

        const float scale = 1.0f / std::max (std::sqrt ((float) bank->voiceCount), 1.0f);
        yL *= scale;
        yR *= scale;

        // Keep the lows of the low voices from piling up.
        const float hpL = (yL + hpOutL - hpInL) * highPassScale;
        const float hpR = (yR + hpOutR - hpInR) * highPassScale;
        hpInL = yL;
        hpInR = yR;
        hpOutL = hpL;
        hpOutR = hpR;
        lowBandL += (hpL - lowBandL) * lowBandCoefficient;
        lowBandR += (hpR - lowBandR) * lowBandCoefficient;
        float wL = hpL - 0.3f * lowBandL;
        float wR = hpR - 0.3f * lowBandR;

        shimmerFeedbackL = shimmerFeedbackR = 0.0f;
        if (shimmerAmount > 0.001f)
            shimmer.process (wL, wR, shimmerAmount, shimmerFeedbackL, shimmerFeedbackR);

        const float mid = (wL + wR) * 0.5f, side = (wL - wR) * 0.8f;
        wL = mid + side;
        wR = mid - side;

        formants.process (wL, wR, block.vowelX, block.vowelY, block.vowelMix);
        if (movement > 0.001f)
            sweptFilter.process (wL, wR, movement);
        if (density > 0.001f)
            thickening.process (wL, wR, density);
        if (distanceAmount < 0.999f)
            distance.process (wL, wR, distanceAmount);

        wL *= wetGain;
        wR *= wetGain;
        blockPeak = std::max (blockPeak, std::max (std::abs (wL), std::abs (wR)));
        outL = inL * dryGain + wL;
        outR = inR * dryGain + wR;
        limiter.process (outL, outR);
    }

    const float texGain = (1.0f - block.mix) * 0.55f;
    l = outL + texGain * texL;
    r = outR + texGain * texR;
}
