/*
 * Feeds the input and an optional texture into a bank of tuned combs, then colours, mixes and
 * limits what they ring. prepare comes first, then beginBlock once per block, which stores the
 * bank and the cleaned block values and sets the ramps' targets, then processSample for each
 * sample. The wet path runs in series from ringBank through high-pass, shimmer, widening, formants
 * and the colour stages, and the shimmer returns a part to the next sample's excitation. The comb
 * loops for four, two and single voices share read positions, damping and peaks. Crossfades cover
 * switches of bank, distance and texture.
 */
#include "dsp/harmonic/HarmonicEngine.h"

#include "dsp/common/FadeTimes.h"
#include "dsp/common/FastMath.h"
#include "dsp/common/FiniteOrZero.h"
#include "dsp/common/Float4Math.h"
#include "dsp/common/Float8Math.h"
#include "dsp/common/ReferenceRate.h"
#include "dsp/common/LoopSaturation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr uint32_t wanderSeed = 98765u;

float unit (float v) noexcept
{
    return std::clamp (v, 0.0f, 1.0f);
}

float next (FrameSmoothers& smoothers, int index) noexcept
{
    return unit (smoothers.harmonic (index).getNextValue());
}

void gainsFor (float mix, float& wet, float& dry) noexcept
{
    // At mix 1 the raw gains 1.15 and 0.6 have a norm of about 1.297 and become 0.887 and 0.463;
    // at mix 0 the result is 0 and 1. The squares sum to 1 in between as well.
    wet = mix * 1.15f;
    dry = 1.0f - mix * 0.4f;
    const float norm = std::sqrt (wet * wet + dry * dry);
    if (norm > 0.000001f)
    {
        wet /= norm;
        dry /= norm;
    }
    else
    {
        wet = 0.0f;
        dry = 1.0f;
    }
}

bool loopPlaysFrom (int texture, const TextureLoopView& loop) noexcept
{
    return texture >= 1 && texture <= TextureLayer::numLoops && loop.playable();
}

// Wander steps in scale degrees, by how far the random byte reaches.
int wanderStep (uint32_t x) noexcept
{
    // The low byte picks the size and bit 8 the direction: 0x1A0 has the byte 160, which falls
    // below 180 and gives 3, and the set bit makes it -3. Small steps are likelier, one degree
    // having 95 chances in 256.
    const uint32_t b = x & 0xFFu;
    const int size = b < 95 ? 1 : b < 150 ? 2 : b < 180 ? 3 : b < 208 ? 4 : b < 232 ? 6 : 7;
    return (x & 0x100u) != 0 ? -size : size;
}

// One sample of every comb lane: the interpolated read, its damping, the lane's peak and the
// saturated write.
void runLanes (const float* __restrict older, const float* __restrict newer, const float* __restrict weight,
               const float* __restrict excite, float feedback, float dampingStep, float* __restrict damping,
               float* __restrict peaks, float* __restrict out, float* __restrict drive, int lanes) noexcept
{
    for (int k = 0; k < lanes; ++k)
    {
        const float d = older[k] + (newer[k] - older[k]) * weight[k];
        out[k] = d;
        damping[k] += (d - damping[k]) * dampingStep;
        peaks[k] = std::max (peaks[k], std::abs (d));
        // The loop feeds back the damped value, while the undamped read goes to the output.
        drive[k] = 2.0f * loopSaturate (0.5f * (excite[k] + feedback * damping[k]));
    }
}
} // namespace

void HarmonicEngine::prepare (double sampleRate) noexcept
{
    sr = sampleRate > 0.0 ? sampleRate : 44100.0;
    textureLayer.prepare (sr);
    shimmer.prepare (sr);
    sweptFilter.prepare (sr);
    thickening.prepare (sr);
    distance.prepare (sr);
    // Coefficients of the one-pole high-pass at 150 Hz and, below it, the low band at 350 Hz that
    // processLanes takes partly away.
    highPassScale = (float) (1.0 / (1.0 + 6.283185307179586 * 150.0 / sr));
    lowBandCoefficient = (float) (1.0 - std::exp (-6.283185307179586 * 350.0 / sr));
    // Tuned per sample at 48 kHz: the combs' damping, the bank's high-pass and the limiter.
    dampingStep = referenceRate::step (0.6f, sr);
    limiter.prepare (sr);
#if QUARNELLE_FLOAT8_AVX2
    // Settled before formants.prepare, which takes the same choice.
    useQuads = quadsAllowed.load() && float8Available();
#endif
    formants.prepare (sr, useQuads);
    for (auto* ramp : { &mixRamp, &amountRamp, &shareRamp })
        ramp->reset (sr, FadeTime::valueGlide);
    bankFade.prepare (sr, FadeTime::stageSwitch, Crossfade::Shape::line);
    distanceFade.prepare (sr, FadeTime::stageSwitch, Crossfade::Shape::line);
    textureFade.prepare (sr, FadeTime::textureSwap, Crossfade::Shape::line);
    fadingBank.prepare (sr);
    reset();
}

void HarmonicEngine::reset() noexcept
{
    wanderRandom.state = wanderSeed;
    meters.fill ({});
    delaysHeld = false;
    lanePeaks.fill (0.0f);
    textureLayer.reset();
    shimmer.reset();
    formants.reset();
    sweptFilter.reset();
    thickening.reset();
    distance.reset();
    limiter.reset();
    hpInL = hpInR = hpOutL = hpOutR = lowBandL = lowBandR = 0.0f;
    shimmerFeedbackL = shimmerFeedbackR = 0.0f;
    // Outside the 0..1 range of the control, so the next sample that runs the bank works out
    // combFeedback afresh.
    lastDecay = -1.0f;
    blockPeak = 0.0f;
    voicePeaks.fill (0.0f);
    // settle makes the next beginBlock land the ramps and texture at once; snapFades does the same
    // for the bank and distance fades in the first sample that runs.
    settle = snapFades = true;
    bankFade.snap (false);
    distanceFade.snap (false);
    fadingBank.stop();
    // The bank may hold voices that had wandered, so they are walked home before their delays
    // count as settled.
    voicesAway = true;
}

void HarmonicEngine::beginBlock (const HarmonicBlockValues& values, ResonatorBank& resonators) noexcept
{
    // A NaN control that got into the wet path last block left its peak NaN (or a voice's pitch, or
    // the loop's follower): the engine and the combs start again from silence.
    if (! std::isfinite (blockPeak) || ! textureLayer.isFinite() || ! resonators.isFinite() || ! fadingBank.isFinite())
    {
        // Runs before the new values are stored, so the settle flag it sets takes effect in this
        // same block.
        reset();
        resonators.silence();
    }

    bank = &resonators;
    block = values;
    if (values.unheard)
    {
        // Unheard, the bank is kept ringing from the input: a mix of 1 keeps processLanes from
        // skipping it, and the texture is left out.
        block.mix = 1.0f;
        block.texture = 0;
        block.loop = {};
    }
    // finiteOrZero comes first because the clamp in unit would let a NaN pass.
    block.amount = unit (finiteOrZero (block.amount));
    block.mix = unit (finiteOrZero (block.mix));
    const HarmonicBlockValues defaults;
    block.vowelX = std::isfinite (block.vowelX) ? block.vowelX : defaults.vowelX;
    block.vowelY = std::isfinite (block.vowelY) ? block.vowelY : defaults.vowelY;
    block.vowelMix = std::isfinite (block.vowelMix) ? block.vowelMix : defaults.vowelMix;
    // Wet and dry on a constant-power line; at full mix some of the input still comes through.
    gainsFor (block.mix, blockWet, blockDry);

    if (settle)
    {
        // After a reset the asked texture is taken without a fade. Later changes of texture wait
        // for followTexture; while the texture stays the same, its loop view is renewed at each
        // block.
        playingTexture = block.texture;
        playingLoop = block.loop;
        textureFade.snap (true);
    }
    else if (playingTexture == block.texture)
        playingLoop = block.loop;
    loopPlays = loopPlaysFrom (playingTexture, playingLoop);

    // While a loop plays, the input's part in the excitation drops from 0.8 to 0.25.
    const float share = loopPlays ? 0.25f : 0.8f;
    if (settle)
    {
        mixRamp.setCurrentAndTargetValue (block.mix);
        amountRamp.setCurrentAndTargetValue (block.amount);
        shareRamp.setCurrentAndTargetValue (share);
        settle = false;
    }
    else
    {
        mixRamp.setTargetValue (block.mix);
        amountRamp.setTargetValue (block.amount);
        shareRamp.setTargetValue (share);
    }
    // Into and out of ringing unheard the mix lands at once: a ramp from fully wet would be heard.
    if (values.unheard != wasUnheard)
        mixRamp.setCurrentAndTargetValue (block.mix);
    wasUnheard = values.unheard;
    rampsMoving = mixRamp.isSmoothing() || amountRamp.isSmoothing() || shareRamp.isSmoothing();
    if (! rampsMoving)
    {
        // At rest the values are set here once, and processLanes leaves advanceRamps alone for the
        // whole block unless a texture swap moves the share.
        mixNow = block.mix;
        amountNow = block.amount;
        shareNow = share;
        wetGain = blockWet;
        dryGain = blockDry;
    }

    // These are cleared after the check at the top has read the last block's peak. Dropping
    // delaysHeld makes the first sample that rings the bank set the delays again, so a different
    // bank is picked up.
    blockPeak = 0.0f;
    voicePeaks.fill (0.0f);
    lanePeaks.fill (0.0f);
    delaysHeld = false;
}

void HarmonicEngine::advanceRamps() noexcept
{
    // The mix itself is ramped and the gains derived from it, so the wet and dry powers still sum
    // to 1 on the way.
    mixNow = mixRamp.getNextValue();
    amountNow = amountRamp.getNextValue();
    shareNow = shareRamp.getNextValue();
    rampsMoving = mixRamp.isSmoothing() || amountRamp.isSmoothing() || shareRamp.isSmoothing();
    // Landed, the gains are the block's own to the bit.
    if (rampsMoving)
        gainsFor (mixNow, wetGain, dryGain);
    else
    {
        wetGain = blockWet;
        dryGain = blockDry;
    }
}

void HarmonicEngine::followTexture() noexcept
{
    // A sounding texture is first faded to silence, one step per call; from no texture the swap is
    // immediate. Asking again for the playing texture in mid-fade skips the swap, and the last
    // step below fades it back up from where it stands.
    if (playingTexture != block.texture && (playingTexture == 0 || ! textureFade.advance (false)))
    {
        playingTexture = block.texture;
        playingLoop = block.loop;
        textureFade.snap (false);
        loopPlays = loopPlaysFrom (playingTexture, playingLoop);
        shareRamp.setTargetValue (loopPlays ? 0.25f : 0.8f);
        // A new share target has to wake the ramps, or processLanes would not advance them.
        rampsMoving = rampsMoving || shareRamp.isSmoothing();
    }
    if (playingTexture == block.texture)
        textureFade.advance (true);
}

HarmonicEngine::VoiceMeter HarmonicEngine::meterFor (float period) const noexcept
{
    const double a4Period = sr / 440.0;
    // A NaN period (from NaN controls) must not reach the cast: it gives A4 until the controls recover.
    const double note = std::log2 (a4Period / (double) period) * 12.0 + 69.0 + 0.5;
    // At 48 kHz a period of 109.09 gives 69.5, cut to 69 and so meter 21; periods from about 106.0
    // to 112.3 share it.
    const int midi = note > -1000.0 && note < 1000.0 ? (int) note : 69;
    // The periods that round to the same note.
    const auto periodAt = [a4Period] (double semitonesFromA4) { return (float) (a4Period / std::exp2 (semitonesFromA4 / 12.0)); };
    return { midi - 48, periodAt (midi - 68.5), periodAt (midi - 69.5) };
}

void HarmonicEngine::retarget (ResonatorBank::Voice& v, float glide) noexcept
{
    const int count = bank->sortedCount;
    // Both ends reflect: from rank 1 a step of -3 lands on 2, and with 8 periods rank 6 plus 4
    // gives 10, folded to 4. The clamp catches a fold that overshoots in a short list.
    int r = std::abs (v.rank + wanderStep (wanderRandom.nextBits()));
    if (r > count - 1)
        r = 2 * (count - 1) - r;
    r = std::clamp (r, 0, count - 1);
    v.rank = r;
    v.targetPeriod = bank->sortedPeriods[(size_t) r];
    const uint32_t x = wanderRandom.nextBits();
    // At glide 1 the base is 2.25 seconds, scaled by 0.5 to just under 1.5; the floor of 1 keeps
    // the count positive.
    v.wanderCountdown = std::max (1, (int) ((glide * 0.8 + 1.45) * sr * ((double) (x & 0xFFFFu) / 65536.0 + 0.5)));
}

bool HarmonicEngine::glideHome (float step) noexcept
{
    // At the wander's own pace, so that turning glide down never jumps a voice back to its pitch.
    bool away = false;
    for (int j = 0; j < bank->voiceCount; ++j)
    {
        auto& v = bank->voices[(size_t) j];
        const float home = (float) v.period;
        const float gap = home - v.currentPeriod;
        // The test is negated so that a NaN gap also lands on home. With glide 0 the step is
        // 0.055, so a gap of 100 samples closes in about 1819 calls.
        v.currentPeriod = ! (std::abs (gap) > step) ? home : v.currentPeriod + std::copysign (step, gap);
        setDelay (j, v.currentPeriod);
        away = away || v.currentPeriod != home;
    }
    return away;
}

void HarmonicEngine::changeMeter (int j, float period) noexcept
{
    // Credits the peak so far to the old note before the voice takes its new one.
    foldVoicePeak (j);
    meters[(size_t) j] = meterFor (period);
}

inline void HarmonicEngine::setDelay (int j, float period) noexcept
{
    // The split readRingLinear makes, kept apart so that the reads below can share it.
    // Written so that NaN gives the low end: a NaN delay would read outside the ring.
    const float delay = std::min ((float) (bank->combSize - 2), std::max (2.0f, period));
    // For a period of 100.25 the older frame lies 101 back and the newer 100 back, with a weight
    // of 0.75 on the newer.
    const int whole = (int) delay;
    const float t = 1.0f - (delay - (float) whole);
    readBack[(size_t) j] = whole + 1;
    readWeight[(size_t) (2 * j)] = readWeight[(size_t) (2 * j + 1)] = t;

    // The logarithm is taken only when a gliding voice leaves its note's range of periods.
    const auto& meter = meters[(size_t) j];
    if (! (period > meter.shortest && period <= meter.longest))
        changeMeter (j, period);
}

void HarmonicEngine::foldVoicePeak (int j) noexcept
{
    auto& peak = lanePeaks[(size_t) (2 * j + 1)]; // the meters follow the right comb
    const int note = meters[(size_t) j].note;
    if (note >= 0 && note < numVoiceMeters)
        voicePeaks[(size_t) note] = std::max (voicePeaks[(size_t) note], peak * 4.0f);
    // Cleared even for a note outside the meters, so it cannot count towards the next one.
    peak = 0.0f;
}

const std::array<float, HarmonicEngine::numVoiceMeters>& HarmonicEngine::getVoicePeaks() noexcept
{
    // Folding clears the lane peaks it reads, so a second call in the block counts nothing twice.
    if (bank != nullptr)
        for (int j = 0; j < bank->voiceCount; ++j)
            foldVoicePeak (j);
    return voicePeaks;
}

void HarmonicEngine::ringBank (float bankInL, float bankInR, float feedback, float gain, float glide, float& sumL,
                               float& sumR) noexcept
{
    auto& b = *bank;
    const int count = b.voiceCount;
    const int lanes = 2 * count;

    // Three cases set the delays. With glide on, voices creep towards wander targets; once it is
    // off, glideHome returns them at the same pace; at home, the delays are set once and kept
    // until a new block or a rebuilt bank. The sortedCount test guards retarget, which indexes
    // sortedPeriods.
    if (glide > 0.002f && b.sortedCount > 0)
    {
        delaysHeld = false;
        const float step = 0.055f - glide * 0.05f;
        for (int j = 0; j < count; ++j)
        {
            auto& v = b.voices[(size_t) j];
            if (--v.wanderCountdown <= 0)
                retarget (v, glide);
            const float gap = v.targetPeriod - v.currentPeriod;
            v.currentPeriod = std::abs (gap) <= step ? v.targetPeriod : v.currentPeriod + std::copysign (step, gap);
            setDelay (j, v.currentPeriod);
        }
        voicesAway = true;
    }
    else if (voicesAway)
    {
        delaysHeld = false;
        voicesAway = glideHome (0.055f - glide * 0.05f);
    }
    else if (! delaysHeld || delaysBuild != b.builds)
    {
        for (int j = 0; j < count; ++j)
        {
            auto& v = b.voices[(size_t) j];
            v.currentPeriod = (float) v.period;
            setDelay (j, v.currentPeriod);
        }
        delaysHeld = true;
        delaysBuild = b.builds;
    }

    const int write = b.writeIndex;
    const int combMask = b.combSize - 1;
    const float exciteL = gain * bankInL, exciteR = gain * bankInR;
    float l = 0.0f, r = 0.0f;
    int first = 0;
#if QUARNELLE_FLOAT8_AVX2
    // The widest loop goes first and returns the first voice it left: 11 voices go as 8 by fours,
    // 2 by pairs and 1 by runLanes. A path that is not built or not allowed leaves its voices to
    // the next.
    if (useQuads)
        first = ringQuads (count & ~3, exciteL, exciteR, feedback, l, r);
#endif
#if QUARNELLE_BANK_SSE2
    first = ringPairs (first, count & ~1, exciteL, exciteR, feedback, l, r);
#endif

    // The voices left: gather the two frames each comb reads (a frame is a left/right pair,
    // copied whole), then run their lanes in one pass, which vectorises.
    const float* rings = b.ring (0);
    const float excite[2] = { exciteL, exciteR };
    constexpr size_t pair = 2 * sizeof (float);
    for (int j = first; j < count; ++j)
    {
        // The two frames lie side by side even at the ring's last frame, thanks to the copy kept
        // past its end.
        const float* frame = rings + j * b.ringFloats + 2 * ((write - readBack[(size_t) j]) & combMask);
        std::memcpy (older.data() + 2 * j, frame, pair);
        std::memcpy (newer.data() + 2 * j, frame + 2, pair);
        std::memcpy (combExcite.data() + 2 * j, excite, pair);
    }
    const int k0 = 2 * first;
    runLanes (older.data() + k0, newer.data() + k0, readWeight.data() + k0, combExcite.data() + k0, feedback,
              dampingStep, b.damping.data() + k0, lanePeaks.data() + k0, combOut.data() + k0, combDrive.data() + k0, lanes - k0);
    const float* out = combOut.data();
    const float* drive = combDrive.data();

    // The sums keep the voice order, and with it the rounding of one voice at a time.
    for (int j = first; j < count; ++j)
    {
        l += out[2 * j];
        r += out[2 * j + 1];
        std::memcpy (b.ring (j) + 2 * write, drive + 2 * j, pair);
    }
    // Every path reads a voice's ring before writing it, so the copy of frame 0 past the ring's end
    // (which lets a read take both frames at once) can follow all the voices.
    if (write == 0)
        for (int j = 0; j < count; ++j)
            std::memcpy (b.ring (j) + 2 * b.combSize, b.ring (j), pair);
    b.writeIndex = (write + 1) & combMask;
    sumL = l;
    sumR = r;
}

#if QUARNELLE_BANK_SSE2
int HarmonicEngine::ringPairs (int first, int voices, float exciteL, float exciteR, float feedback, float& sumL,
                               float& sumR) noexcept
{
    // Two voices, four lanes (left, right, left, right) per step, kept in registers from the ring
    // reads to the ring writes; every step matches runLanes and loopSaturate operation for operation.
    auto& b = *bank;
    const int write = b.writeIndex;
    const int combMask = b.combSize - 1;
    const __m128 excite = _mm_setr_ps (exciteL, exciteR, exciteL, exciteR);
    const __m128 fb = _mm_set1_ps (feedback);
    const __m128 magnitudeMask = _mm_castsi128_ps (_mm_set1_epi32 (0x7FFFFFFF));
    const auto magnitude = [magnitudeMask] (__m128 v) { return _mm_and_ps (v, magnitudeMask); };
    const __m128 half = _mm_set1_ps (0.5f), two = _mm_set1_ps (2.0f);
    __m128 sum = _mm_setr_ps (sumL, sumR, 0.0f, 0.0f);

    for (int j = first; j < voices; j += 2)
    {
        float* ring0 = b.ring (j);
        float* ring1 = b.ring (j + 1);
        const __m128 frames0 = _mm_loadu_ps (ring0 + 2 * ((write - readBack[(size_t) j]) & combMask));
        const __m128 frames1 = _mm_loadu_ps (ring1 + 2 * ((write - readBack[(size_t) j + 1]) & combMask));
        const __m128 older4 = _mm_movelh_ps (frames0, frames1);
        const __m128 newer4 = _mm_movehl_ps (frames1, frames0);
        // The aligned load needs 2 * j to be a multiple of 4, so first must be even; ringQuads
        // stops at a multiple of 4 voices, which keeps this true.
        const __m128 d = _mm_add_ps (older4, _mm_mul_ps (_mm_sub_ps (newer4, older4), _mm_load_ps (readWeight.data() + 2 * j)));

        float* dampingAt = b.damping.data() + 2 * j;
        __m128 damping = _mm_loadu_ps (dampingAt);
        damping = _mm_add_ps (damping, _mm_mul_ps (_mm_sub_ps (d, damping), _mm_set1_ps (dampingStep)));
        _mm_storeu_ps (dampingAt, damping);

        float* peaksAt = lanePeaks.data() + 2 * j;
        // The old peak is the second operand, which is what max returns for a NaN: the meter keeps
        // its value, as with std::max in runLanes.
        _mm_store_ps (peaksAt, _mm_max_ps (magnitude (d), _mm_load_ps (peaksAt)));

        const Float4 x { _mm_mul_ps (half, _mm_add_ps (excite, _mm_mul_ps (fb, damping))) };
        const __m128 drive = _mm_mul_ps (two, loopSaturate (x).v);

        // Voice j is added first, then voice j + 1 moved down to the low lanes. The upper two
        // lanes gather leftovers that are not read.
        sum = _mm_add_ps (sum, d);
        sum = _mm_add_ps (sum, _mm_movehl_ps (d, d));

        _mm_storel_pi (reinterpret_cast<__m64*> (ring0 + 2 * write), drive);
        _mm_storeh_pi (reinterpret_cast<__m64*> (ring1 + 2 * write), drive);
    }

    sumL = _mm_cvtss_f32 (sum);
    sumR = _mm_cvtss_f32 (_mm_shuffle_ps (sum, sum, 1));
    return voices;
}
#endif

#if QUARNELLE_FLOAT8_AVX2
int HarmonicEngine::ringQuads (int voices, float exciteL, float exciteR, float feedback, float& sumL,
                               float& sumR) noexcept
{
    // ringPairs on eight lanes (voices j..j+3, left and right each): the same operations in the same
    // order, so the bits match; the sums still take one voice at a time.
    auto& b = *bank;
    const int write = b.writeIndex;
    const int combMask = b.combSize - 1;
    const int ringFloats = b.ringFloats;
    const Float8 excite { _mm256_setr_ps (exciteL, exciteR, exciteL, exciteR, exciteL, exciteR, exciteL, exciteR) };
    const Float8 fb = Float8::fill (feedback);
    const Float8 half = Float8::fill (0.5f), two = Float8::fill (2.0f), pole = Float8::fill (dampingStep);
    float* const rings = b.ring (0);
    float* const damping = b.damping.data();
    float* const peaks = lanePeaks.data();
    const float* const weights = readWeight.data();
    const int* const back = readBack.data();
    __m128 sum = _mm_setr_ps (sumL, sumR, 0.0f, 0.0f);

    for (int j = 0; j < voices; j += 4)
    {
        float* ring0 = rings + j * ringFloats;
        float* ring1 = ring0 + ringFloats;
        float* ring2 = ring1 + ringFloats;
        float* ring3 = ring2 + ringFloats;
        // Each voice's older and newer frame; voices j and j + 2 share a register, as do j + 1 and j + 3.
        const __m256 frames02 = _mm256_set_m128 (_mm_loadu_ps (ring2 + 2 * ((write - back[j + 2]) & combMask)),
                                                 _mm_loadu_ps (ring0 + 2 * ((write - back[j]) & combMask)));
        const __m256 frames13 = _mm256_set_m128 (_mm_loadu_ps (ring3 + 2 * ((write - back[j + 3]) & combMask)),
                                                 _mm_loadu_ps (ring1 + 2 * ((write - back[j + 1]) & combMask)));
        // The shuffle works within each 128-bit half, which is why j shares a register with j + 2:
        // the lanes come out as voices j, j + 1, j + 2, j + 3, the order of the weights and
        // damping.
        const Float8 olderFrames { _mm256_shuffle_ps (frames02, frames13, _MM_SHUFFLE (1, 0, 1, 0)) };
        const Float8 newerFrames { _mm256_shuffle_ps (frames02, frames13, _MM_SHUFFLE (3, 2, 3, 2)) };
        const Float8 d = olderFrames + (newerFrames - olderFrames) * Float8::load (weights + 2 * j);

        Float8 lowPass = Float8::load (damping + 2 * j);
        lowPass = lowPass + (d - lowPass) * pole;
        lowPass.store (damping + 2 * j);
        greater (absolute (d), Float8::load (peaks + 2 * j)).store (peaks + 2 * j);

        const __m256 drive = (two * loopSaturate (half * (excite + fb * lowPass))).v;

        // Four separate additions, in voice order: adding the halves to each other first would
        // round differently.
        const __m128 low = _mm256_castps256_ps128 (d.v), high = _mm256_extractf128_ps (d.v, 1);
        sum = _mm_add_ps (sum, low);
        sum = _mm_add_ps (sum, _mm_movehl_ps (low, low));
        sum = _mm_add_ps (sum, high);
        sum = _mm_add_ps (sum, _mm_movehl_ps (high, high));

        const __m128 driveLow = _mm256_castps256_ps128 (drive), driveHigh = _mm256_extractf128_ps (drive, 1);
        _mm_storel_pi (reinterpret_cast<__m64*> (ring0 + 2 * write), driveLow);
        _mm_storeh_pi (reinterpret_cast<__m64*> (ring1 + 2 * write), driveLow);
        _mm_storel_pi (reinterpret_cast<__m64*> (ring2 + 2 * write), driveHigh);
        _mm_storeh_pi (reinterpret_cast<__m64*> (ring3 + 2 * write), driveHigh);
    }
    sumL = _mm_cvtss_f32 (sum);
    sumR = _mm_cvtss_f32 (_mm_shuffle_ps (sum, sum, 1));
    return voices;
}
#endif

void HarmonicEngine::processSample (float& l, float& r, FrameSmoothers& smoothers) noexcept
{
#if QUARNELLE_FLOAT8_AVX2
    if (useQuads)
    {
        processWide (l, r, smoothers);
        return;
    }
#endif
    processLanes (l, r, smoothers);
}

#if QUARNELLE_FLOAT8_AVX2
void HarmonicEngine::processWide (float& l, float& r, FrameSmoothers& smoothers) noexcept
{
    processLanes (l, r, smoothers);
}
#endif

inline void HarmonicEngine::processLanes (float& l, float& r, FrameSmoothers& smoothers) noexcept
{
    // Until the first beginBlock there is no bank, and the sample passes unchanged.
    if (bank == nullptr)
        return;
    if (rampsMoving)
        advanceRamps();
    const bool texturePlays = playingTexture != 0 || block.texture != 0;
    const bool skipped = mixNow < 0.001f && ! texturePlays;
    // Skipping waits until the bank has faded out. It returns before the smoothers are stepped,
    // and clears snapFades so that a bank wanted later fades in over the running input.
    if (skipped && bankFade.isSilent())
    {
        snapFades = false;
        return;
    }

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
    if (texturePlays)
    {
        followTexture();
        if (playingTexture != 0)
        {
            textureLayer.process (playingTexture, playingLoop, texVolume, distanceAmount, texL, texR);
            // Both uses of the texture, exciting the combs and its direct share at the end, take
            // the faded values.
            texL = textureFade.blend (0.0f, texL);
            texR = textureFade.blend (0.0f, texR);
        }
    }

    // A bank without voices is faded out, which leaves the input and the direct texture.
    const bool bankWanted = ! skipped && bank->voiceCount > 0 && (mixNow > 0.001f || density > 0.001f);
    const bool distanceWanted = distanceAmount < 0.999f;
    if (snapFades)
    {
        bankFade.snap (bankWanted);
        distanceFade.snap (distanceWanted);
        snapFades = false;
    }

    float outL = inL, outR = inR;
    if (bankFade.advance (bankWanted))
    {
        const bool fading = ! bankFade.isFull();
        const float excitation = amountNow * shareNow;
        if (decay != lastDecay)
        {
            lastDecay = decay;
            // Feedback runs from 0.78 at decay 0 to about 0.995 at decay 1, so it stays below 1.
            combFeedback = 1.0f - 0.22f * std::exp (-3.8f * decay);
        }

        float bankInL = inL * excitation + texL + shimmerFeedbackL, bankInR = inR * excitation + texR + shimmerFeedbackR;
        // Stopped, the combs and the rings after them hold still together and so resume without a
        // seam; only what excites them has moved on meanwhile, and joins them gradually.
        if (fading)
        {
            bankInL = bankFade.blend (0.0f, bankInL);
            bankInR = bankFade.blend (0.0f, bankInR);
        }
        float yL, yR;
        const float exciteGain = amountNow * 0.08f + 0.12f;
        const bool crossfading = fadingBank.isActive();
        if (crossfading)
        {
            // The rising gain is on the new bank's excitation alone; the old bank below gets the
            // full excitation while its output falls.
            const float fill = fadingBank.nextFill();
            ringBank (bankInL * fill, bankInR * fill, combFeedback, exciteGain, glide, yL, yR);
        }
        else
            ringBank (bankInL, bankInR, combFeedback, exciteGain, glide, yL, yR);

        if (scaledCount != bank->voiceCount)
        {
            scaledCount = bank->voiceCount;
            voiceScale = 1.0f / std::max (std::sqrt ((float) scaledCount), 1.0f);
        }
        // Scaled before the fading bank is added, since that one applies the scale of its own
        // voice count.
        yL *= voiceScale;
        yR *= voiceScale;
        if (crossfading)
            fadingBank.ring (exciteGain * bankInL, exciteGain * bankInR, combFeedback, dampingStep, yL, yR);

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

        // Already spent by this sample's excitation above; with shimmer off they stay zero.
        shimmerFeedbackL = shimmerFeedbackR = 0.0f;
        if (shimmerAmount > 0.001f)
            shimmer.process (wL, wR, shimmerAmount, shimmerFeedbackL, shimmerFeedbackR);

        // The sides get 0.8 against the 0.5 that would restore the input: left 1, right 0 become
        // 1.3 and -0.3.
        const float mid = (wL + wR) * 0.5f, side = (wL - wR) * 0.8f;
        wL = mid + side;
        wR = mid - side;

        formants.process (wL, wR, block.vowelX, block.vowelY, block.vowelMix);
        if (movement > 0.001f)
            sweptFilter.process (wL, wR, movement);
        if (density > 0.001f)
            thickening.process (wL, wR, density);
        else
            thickening.feed (wL, wR);
        if (distanceFade.advance (distanceWanted))
        {
            // Worked on as copies, so that the near sound is still there to blend with while the
            // stage fades.
            float farL = wL, farR = wR;
            distance.process (farL, farR, distanceAmount);
            wL = distanceFade.blend (wL, farL);
            wR = distanceFade.blend (wR, farR);
        }
        else
            distance.feed (wL, wR);

        wL *= wetGain;
        wR *= wetGain;
        // The new peak first: a NaN stays in blockPeak, which beginBlock looks at.
        blockPeak = std::max (std::max (std::abs (wL), std::abs (wR)), blockPeak);
        outL = inL * dryGain + wL;
        outR = inR * dryGain + wR;
        limiter.process (outL, outR);
        if (fading)
        {
            // The far end of this fade is the input at unity, not at dryGain, matching the plain
            // pass-through once the bank stops.
            outL = bankFade.blend (inL, outL);
            outR = bankFade.blend (inR, outR);
        }
    }

    // The texture's direct share falls from 0.55 at mix 0 to 0 at mix 1. It is added after the
    // limiter and outside the bank's fade, so it is heard with the bank off too.
    const float texGain = (1.0f - mixNow) * 0.55f;
    l = outL + texGain * texL;
    r = outR + texGain * texR;
}
