// The texture engine's stages, each run over a whole stretch of samples.
#include "dsp/texture/TextureEngine.h"

#include "dsp/common/FastMath.h"
#include "dsp/common/Float4Math.h"
#include "dsp/common/OnePole.h"
#include "dsp/common/MathConstants.h"

#include <algorithm>
#include <cmath>

namespace
{
using maths::twoPi;
// Shimmer swings each tap by at most 5 ms around its centre, so reads run from about 7 ms to 35 ms
// and bloomRing has to reach back that far.
constexpr float bloomCentresMs[] { 12.0f, 18.0f, 24.0f, 30.0f };

// The single subtraction keeps phase in 0..1 as long as step is below 1. The LFO steps here are a
// few Hz divided by the sample rate, far under that.
inline void advanceStagePhase (double& phase, double step) noexcept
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
    // At a = 1 this gives 1 - 1/3 = 2/3 with slope 1 - a * a = 0, so the curve runs into the
    // clamped ceiling without a corner.
    return a - a * a * a * Float4::fill (1.0f / 3.0f);
}

inline Float4 saturate (Float4 v, Float4 drive) noexcept
{
    Float4 a = cubicClip (Float4::fill (0.9f) * v);
    // Positive values add 0 and negative ones 15 % of themselves, so -0.4 becomes -0.46. The
    // asymmetry gives the output a DC offset, which the character stage's DC blocker takes out
    // again.
    a = a + Float4::fill (0.15f) * lesser (Float4::fill (0.0f), a);
    return Float4::fill (1.1f) * cubicClip (a * drive);
}
} // namespace

// Picks per stretch between listening, running at full level and stepping the crossfade sample by
// sample. The fade follows the per-sample threshold test, so the result does not depend on how the
// samples are cut into stretches.
void TextureEngine::widen (int n, const TextureRunValues& v) noexcept
{
    const auto on = [] (float amount) { return amount > 0.0001f; };
    // Both tests are needed: a fade still dying away has to be rendered although the control is
    // already at zero, and a control rising within this stretch has to start one.
    if (widenFade.isSilent() && std::none_of (v.widen, v.widen + n, on))
    {
        widenStageProcessor.listen (chain, n);
        return;
    }
    // Skipping widenFade.next leaves the fade where it is, which is right just when it has settled
    // at on and no sample asks for off.
    const bool whole = widenFade.isOn() && widenFade.isSettled() && std::all_of (v.widen, v.widen + n, on);
    for (int k = 0; k < n; ++k)
    {
        const float level = whole ? 1.0f : widenFade.next (on (v.widen[k]));
        if (level == 1.0f)
            widenStageProcessor.process (chain[k], v.widen[k], v.widenWet[k]);
        else if (level == 0.0f)
            widenStageProcessor.listen (chain + k, 1);
        else
        {
            // process overwrites chain[k], so the input is kept for the blend. At level 0.25 the
            // output is the input plus a quarter of the difference the stage makes.
            const Float4 x = chain[k];
            widenStageProcessor.process (chain[k], v.widen[k], v.widenWet[k]);
            chain[k] = x + (chain[k] - x) * Float4::fill (level);
        }
    }
}

// The coefficient arrays hold falling then rising, while SwellFollowers takes rise before fall,
// hence index 1 first. The result is a copy: a loop that runs it must store fast and slow back
// into the members.
TextureEngine::SwellFollowers TextureEngine::loadSwellFollowers() const noexcept
{
    return { swellFast, swellSlow, Float4::fill (swellFastCoefficients[1]), Float4::fill (swellFastCoefficients[0]),
             Float4::fill (swellSlowCoefficients[1]), Float4::fill (swellSlowCoefficients[0]) };
}

// Of the four follower coefficients just the slow rise depends on the control. Its time argument
// goes from 0.05 at amount 0 to 2.0 at amount 1.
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
            // f is a local copy, so the new coefficient must be put in here as well, or the rest
            // of the stretch would use the old one.
            f.slowRise = Float4::fill (swellSlowCoefficients[1]);
        }
        f.follow (signal[k]);
        // At 0 the gain below is exactly 1; the followers keep running so that raising it sounds the same.
        if (amount == 0.0f)
            continue;
        // On an onset fast runs ahead of slow and the ratio drops, which ducks the sound until
        // slow catches up. Near silence the ratio is taken as 1, which avoids dividing by zero and
        // leaves the gain at 1.
        const float ratio = f.fast > 0.000001f ? std::clamp (f.slow / f.fast, 0.0f, 1.0f) : 1.0f;
        // A raised cosine of the ratio, blended with unity by amount. A ratio of 0.5 gives 0.5, so
        // the gain is 0.5 at amount 1 and 0.2 + 0.6 = 0.8 at amount 0.4.
        const float gain = (0.5f - 0.5f * cos2Pi (0.5f * ratio)) * amount + (1.0f - amount);
        signal[k] = signal[k] * Float4::fill (gain);
    }
    swellFast = f.fast;
    swellSlow = f.slow;
}

// With followSwell the followers see the same signal that swell would have shown them, because the
// first pass writes to stageWet and leaves chain alone. This path never calls setSwell, so the
// slow rise coefficient must already fit the swell amount in use.
template <bool followSwell>
void TextureEngine::character (int n, const TextureRunValues& v) noexcept
{
    Float4* const __restrict signal = chain;
    // Two passes, the filters and saturator first, then the levelling: each pass has few values
    // carried from sample to sample, so several samples' work can overlap. An idle swell stage's
    // followers can ride along in the first.
    CharacterState c = characterState;
    SwellFollowers f = loadSwellFollowers();
    const Float4 lowPole = Float4::stereo (tuned.characterLowPole), lowTake = Float4::stereo (tuned.characterLowTake);
    const Float4 shelfStep = Float4::stereo (tuned.characterShelf), dcPole = Float4::stereo (tuned.characterDcPole);
    const Float4 smoothStep = Float4::stereo (tuned.characterSmooth), tiltStep = Float4::stereo (tuned.characterTilt);
    for (int k = 0; k < n; ++k)
    {
        if constexpr (followSwell)
            f.follow (signal[k]);
        const float amount = v.character[k];
        // Both passes must use this same test: stageWet[k] is written just for samples that pass
        // it, and the second pass would otherwise level a stale value. Skipped samples leave the
        // filter states and the gain as they were.
        if (amount <= 0.001f)
            continue;

        // The two saturator inputs of both channels go through one saturate call.
        const Float4 x = signal[k];
        const Float4 lpPrevious = c.lp;
        c.lp = lowPole * c.lp + lowTake * x;
        // The high part is taken against the low-pass value from before this sample, so the copy
        // in lpPrevious has to be made before lp is updated.
        const Float4 hp = x - lpPrevious;
        c.hs = c.hs + (hp - c.hs) * shelfStep;
        const Float4 x1 = hp + Float4::stereo (0.15f) * c.hs;
        const Float4 half = Float4::stereo (0.5f);
        // The drive goes from 1 to 14, for example 7.5 at amount 0.5. One input is the high part
        // with a little of its own smoothed copy added, the other the average of that and the low
        // part; the next line averages the two results.
        const Float4 saturated = saturate (lowHalves (x1, half * (x1 + c.lp)), Float4::fill (amount * 13.0f + 1.0f));
        const Float4 y = half * (saturated + saturated.highHalf());
        // DC blocker: a constant y cancels in y - dcIn, and what is left in dcOut decays by the
        // pole each sample.
        const Float4 z = y - c.dcIn + dcPole * c.dcOut;
        c.dcIn = y;
        c.dcOut = z;
        c.smooth = c.smooth + (z - c.smooth) * smoothStep;
        c.tilt = c.tilt + (c.smooth - c.tilt) * tiltStep;
        // Adds half of what tilt has not followed. Slow signals, where smooth and tilt agree, come
        // out at 0.9, while fast ones that tilt barely follows approach 1.35.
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
        // One peak for both channels gives them the same gain, so levelling does not shift the
        // stereo image. The small offset keeps the division below finite in silence.
        const float peak = std::max (magnitude.first(), magnitude.second()) + 1.0e-9f;
        // The choices are made in lanes: as plain conditions they compile to branches, and on
        // noise both come out either way about as often.
        const Float4 cut = one / Float4::fill (std::sqrt (peak * 7.9432823f));
        // At the threshold 0.12589254 * 7.9432823 is 1, so cut meets 1 there without a step. A
        // peak four times as high, about 0.5, gives a gain of 0.5.
        const Float4 target = whereGreater (Float4::fill (peak), Float4::fill (0.12589254f), cut, one);
        const Float4 current = Float4::fill (gain);
        // A gain above its target has to fall and uses the attack coefficient; otherwise the
        // release coefficient lets it recover.
        gain = (current + (target - current) * whereGreater (current, target, attack, release)).first();
        const float g = curve (std::max (0.05f, gain));

        // chain still holds the stage's input here, so this is the dry side of the blend: amount
        // 0.25 gives a quarter levelled signal and three quarters input.
        signal[k] = Float4::fill (g) * w * Float4::fill (amount) + Float4::fill (1.0f - amount) * signal[k];
    }
    characterGain = gain;
}

// Rebuilds the coefficients once the corner has moved by over 1 Hz since the last build.
void TextureEngine::updateShelf (float corner, float amount) noexcept
{
    // shelfCorner starts at -1, so the first call builds. The cut depth is refreshed along with
    // the corner, which works because darkness derives both from the same amount.
    if (std::abs (corner - shelfCorner) > 1.0f)
    {
        // RBJ high shelf, slope 1, cutting up to 15 dB.
        shelfCorner = corner;
        // A is the square root of the shelf's gain, hence 40 and not 20. Amount 1 gives about
        // 0.42, whose square is -15 dB; amount 0 gives 1, where the b and a coefficients coincide
        // and the filter passes its input.
        const float A = std::pow (10.0f, -15.0f * amount / 40.0f);
        const float w0 = twoPi * corner / sr;
        const float cosw = std::cos (w0);
        // At slope 1 the RBJ alpha reduces to sin(w0) / sqrt(2), which is where 0.70710677 comes
        // from.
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
            // The corner falls from 8 kHz at amount 0 through about 2.5 kHz at 0.5 to 800 Hz at 1.
            // The cap keeps it below half the sample rate, where the design formulas hold.
            updateShelf (std::min (800.0f * std::pow (10.0f, 1.0f - amount), sr * 0.49f), amount);
            f = shelf;
        }
        const Float4 x = signal[k];
        // Direct form I: the history is plain past inputs and outputs, not values scaled by the
        // coefficients, so the coefficients may change between any two samples without rescaling
        // it.
        const Float4 y = f.b0 * x + f.b1 * h.x1 + f.b2 * h.x2 - f.a1 * h.y1 - f.a2 * h.y2;
        h.x2 = h.x1;
        h.x1 = x;
        h.y2 = h.y1;
        h.y1 = y;
        signal[k] = y;
    }
    shelfHistory = h;
}

// Chooses the cheapest loop that is still exact. The first two leave warpFade unstepped, which is
// valid because it has settled and no sample in the stretch asks it to move.
void TextureEngine::warp (int n, const TextureRunValues& v) noexcept
{
    const auto on = [] (float amount) { return amount > 0.001f; };
    if (warpFade.isSilent() && std::none_of (v.warp, v.warp + n, on))
        warpListen (n);
    else if (warpFade.isOn() && warpFade.isSettled() && std::all_of (v.warp, v.warp + n, on))
        warpStretch<false> (n, v);
    else
        warpStretch<true> (n, v);
}

// Off, only the ring and its emphasis keep up, so that a return reads no stale sound. The emphasis
// is taken two samples a step: one at a time, each waits on the last and the idle stage would cost
// nearly what a running one does.
void TextureEngine::warpListen (int n) noexcept
{
    const Float4 emphasise = Float4::stereo (0.45f), keep = Float4::stereo (tuned.warpKeep), take = Float4::stereo (tuned.warpTake);
    // Two steps of e * keep + x * take multiplied out: e * keep * keep + x0 * take * keep + x1 *
    // take. With 0.45 and 0.55 the weights are 0.2025, 0.2475 and 0.55.
    const Float4 keepTwice = keep * keep, takeThenKeep = take * keep;
    Float4 emphasis = warpEmphasis;
    int k = 0;
    for (; k + 1 < n; k += 2)
    {
        const Float4 x0 = chain[k], x1 = chain[k + 1];
        // The emphasis as it stands after x0, which the write of x1 needs. It is not carried to
        // the next step, so the chain from step to step stays short.
        const Float4 between = emphasis * keep + x0 * take;
        warpRing.write (x0 + emphasise * (x0 - emphasis));
        warpRing.advance();
        warpRing.write (x1 + emphasise * (x1 - between));
        warpRing.advance();
        emphasis = emphasis * keepTwice + (x0 * takeThenKeep + x1 * take);
    }
    // Takes the last sample of an odd stretch.
    for (; k < n; ++k)
    {
        const Float4 x = chain[k];
        warpRing.write (x + emphasise * (x - emphasis));
        warpRing.advance();
        emphasis = emphasis * keep + x * take;
    }
    warpEmphasis = emphasis;
}

// With fades false the level is a constant 1 and the fade code drops out of the loop. The caller
// must then have made sure that the fade is settled at on for the whole stretch.
template <bool fades>
void TextureEngine::warpStretch (int n, const TextureRunValues& v) noexcept
{
    Float4* const __restrict signal = chain;
    Float4 emphasis = warpEmphasis, a = warpA, b = warpB;
    double phase = warpPhase;
    const Float4 take = Float4::stereo (tuned.warpTake);
    for (int k = 0; k < n; ++k)
    {
        const float amount = v.warp[k];
        const Float4 x = signal[k];
        // The written signal has its changes lifted by 0.45 against the emphasis from before x,
        // exactly as in warpListen, so the ring's content is continuous when the stage goes on or
        // off. The wet output takes a similar share off again below.
        warpRing.write (x + Float4::stereo (0.45f) * (x - emphasis));
        emphasis = emphasis + (x - emphasis) * take;
        const float level = fades ? warpFade.next (amount > 0.001f) : 1.0f;
        // The ring has already had its write, so it must still advance. The LFO phase and the two
        // output filters hold until the stage returns.
        if (fades && level == 0.0f)
        {
            warpRing.advance();
            continue;
        }

        if (amount != lastWarp)
        {
            lastWarp = amount;
            // The LFO runs at 0.4 to 1.1 Hz. The wet gain goes from 0.5 to 0.8 while the dry gain
            // drops from 0.75 to 0.6.
            warpStep = (amount * 0.7f + 0.4f) / sr;
            const float wet = amount * 0.3f + 0.5f;
            warpWet = Float4::fill (wet);
            warpDry = Float4::fill (1.0f - 0.5f * wet);
        }
        advanceStagePhase (phase, warpStep);
        const float p = (float) phase;
        // Triangle from -1 at phase 0 to 1 at 0.5 and back. At amount 1 the delay below therefore
        // sweeps 7.5 +- 4.4 ms, or 3.1 to 11.9 ms, and stays positive.
        const float tri = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
        // Both channels follow the same LFO, so their delays are equal.
        const float delay = (7.5f + (amount * 1.6f + 2.8f) * tri) * 0.001f * sr;

        const Float4 read = warpRing.read (delay);
        warpRing.advance();
        a = a + (read - a) * take;
        const Float4 d = a - b;
        // d is taken before b moves, so it is the part of a that the second low-pass has not
        // followed yet; the output removes 0.45 of it to balance the emphasis.
        b = b + d * take;
        const Float4 y = (a - Float4::stereo (0.45f) * d) * warpWet + x * warpDry;
        signal[k] = fades && level < 1.0f ? x + (y - x) * Float4::fill (level) : y;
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
    // flangerSines first receives the phases and is then turned into sines in place.
    for (int k = 0; k < n; ++k)
    {
        if (v.flangRate[k] != lastFlangRate)
        {
            lastFlangRate = v.flangRate[k];
            flangerIncrement = 0.1f * std::pow (80.0f, v.flangRate[k]) / sr; // 0.1 .. 8 Hz
        }
        advanceStagePhase (phase, flangerIncrement);
        flangerSines[k] = (float) phase;
    }
    flangerPhase = phase;
    // The last group may reach up to three entries past n. That stays inside the array because n
    // is at most maxRun, which is a multiple of four.
    for (int k = 0; k < n; k += 4)
        sin2Pi (Float4::load (flangerSines + k)).store (flangerSines + k);

    const Float4 half = Float4::stereo (0.5f);
    for (int k = 0; k < n; ++k)
    {
        if (v.flangDepth[k] != lastFlangDepth)
        {
            lastFlangDepth = v.flangDepth[k];
            // Depths below 0.15 scale the whole effect, feedback included: 0.075 gives half. At
            // depth 0 the output is the input, yet the ring keeps being written.
            flangerAmount = std::clamp (v.flangDepth[k] / 0.15f, 0.0f, 1.0f);
            flangerAmountLanes = Float4::fill (flangerAmount);
        }
        // std::clamp spelled as min and max, which compile without branches.
        const float delayMs = std::min (std::max (v.flangDepth[k] * 4.0f * flangerSines[k] + v.flangManual[k] * 4.5f + 0.5f,
                                                  0.2f),
                                        9.5f);
        const float delay = delayMs * 0.001f * sr;
        // Tops out at 0.9, below 1, so the recirculating sound dies away.
        const float feedback = v.flangRes[k] * 0.9f * flangerAmount;

        const Float4 x = signal[k];
        // The read has to come first, as the value written back contains it.
        const Float4 d = flangerRing.read (delay);
        flangerRing.write (d * Float4::fill (feedback) + x);
        flangerRing.advance();
        // At full amount this is an even mix of input and delayed signal; at amount 0.5 it is 0.75
        // of the input and 0.25 of the delay.
        signal[k] = x + flangerAmountLanes * (half * d - half * x);
    }
}

// Leaves bloomPhase at the end of the batch, ahead of the sample being played. Rows left over at
// the end of a stretch are used by the next one, so bloomPhase and bloomSineRow belong together,
// and a changed bloomStep shows up with the next batch.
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

// There is no off threshold: at open 0 the dry gain is 1 and the wet gain 0, while the ring and
// the feedback state carry on, so opening the stage finds recent sound in the taps.
void TextureEngine::bloom (int n, const TextureRunValues& v) noexcept
{
    Float4* const __restrict signal = chain;
    Float4 state = bloomState;
    const Float4 stateStep = Float4::stereo (tuned.bloomSmooth);
    const Float4 centresMs = Float4::set (bloomCentresMs[0], bloomCentresMs[1], bloomCentresMs[2], bloomCentresMs[3]);
    const Float4 msToSamples = Float4::fill (0.001f * sr);
    for (int k = 0; k < n; ++k)
    {
        const float open = v.bloomOpen[k];
        if (open != lastBloomOpen)
        {
            // angle = open * pi / 2, as a fraction of a turn.
            lastBloomOpen = open;
            // Feedback runs from 0.15 to 0.45. At open 0.5 it is 0.3, with a dry gain of about
            // 0.71 and a wet gain of about 1.41.
            bloomFeedback = Float4::fill (std::clamp (open * 0.3f + 0.15f, 0.0f, 0.45f));
            bloomDry = Float4::fill (cos2Pi (open * 0.25f));
            bloomWet = Float4::fill (2.0f * sin2Pi (open * 0.25f));
        }
        const Float4 x = signal[k];
        // state still holds the smoothed wet signal of the previous sample, so the loop gets one
        // sample of delay on top of the taps.
        bloomRing.write (x + bloomFeedback * state);

        if (bloomSineRow == bloomSineRows)
            fillBloomSines();
        const float* sines = bloomSines[(size_t) bloomSineRow++].data();
        const Float4 depthMs = Float4::fill (v.bloomShimmer[k] * 4.4f + 0.6f);
        Float4 readL, readR;
        bloomRing.read ((Float4::load (sines) * depthMs + centresMs) * msToSamples,
                        (Float4::load (sines + 4) * depthMs + centresMs) * msToSamples, readL, readR);
        bloomRing.advance();

        // A quarter of the sum of four taps is their average, which keeps the loop gain down to
        // the feedback amount.
        const Float4 wet = Float4::stereo (0.25f) * sumLanesStereo (readL, readR);
        state = state + (wet - state) * stateStep;
        signal[k] = bloomDry * x + bloomWet * wet;
    }
    bloomState = state;
}

// The template is defined in this source file, so both versions are instantiated here for callers
// in other translation units. warpStretch needs no such line, since warp above uses both of its
// versions.
template void TextureEngine::character<true> (int, const TextureRunValues&) noexcept;
template void TextureEngine::character<false> (int, const TextureRunValues&) noexcept;
