/*
 * Turns a stereo signal into a cloud of overlapping grains read from a ring of its own recent
 * past. process removes DC, queues the input plus feedback as pending rows and, when the rendered
 * run is used up, flushes those rows to the ring and renders the next run. Crushing stays per
 * sample, and its output feeds the next capture. Rows count within a 32-sample grid, for which
 * startGrid prepares the swell and the grain gains. prepare must come first, as it sizes the ring.
 */
#include "dsp/diffusion/ShatterFrontEnd.h"

#include "dsp/common/FastMath.h"
#include "dsp/common/Float4Math.h"
#include "dsp/common/OnePole.h"
#include "dsp/common/MathConstants.h"
#include "dsp/common/ReferenceRate.h"

#include <algorithm>
#include <cmath>

namespace
{
using maths::pi;
// The tapered window's flat middle, as the taper computes it at its top.
const float flatWindow = 0.5f - 0.5f * cos2Pi (0.5f);

// voices must not be 0.
inline int lowestVoice (unsigned voices) noexcept
{
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_ctz (voices);
#else
    int v = 0;
    while (((voices >> v) & 1u) == 0)
        ++v;
    return v;
#endif
}

} // namespace

// A linear read at a position in half samples: a whole sample, or halfway to the next, which
// lies past the ring's end only when nearEnd.
template <bool nearEnd>
inline float ShatterFrontEnd::readCapture (const float* ring, int halfPosition) const noexcept
{
    // Bit 0 is the half: position 7 gives the mean of samples 3 and 4.
    const int i = halfPosition >> 1;
    const float frac = (float) (halfPosition & 1) * 0.5f;
    const float a = ring[i];
    const float b = ring[! nearEnd || i + 1 < captureSize ? i + 1 : 0];
    return a + (b - a) * frac;
}

// Whether reads from a to b (either order) all stay clear of the ring's end.
inline bool ShatterFrontEnd::withinRing (int a, int b) const noexcept
{
    // A read also needs sample i + 1. The last position allowed, halfSamples - 3, lies halfway
    // between the ring's final two slots; one more would read past the end.
    return std::min (a, b) >= 0 && std::max (a, b) <= halfSamples - 3;
}

inline int ShatterFrontEnd::wrapHalfSamples (int position) const noexcept
{
    return position < 0 ? position + halfSamples : (position >= halfSamples ? position - halfSamples : position);
}

void ShatterFrontEnd::prepare (double newSampleRate)
{
    sampleRate = (float) std::max (1.0, newSampleRate);
    dcCoefficient = std::exp (-2.0f * pi * 30.0f / sampleRate);
    crushCoefficient = onePoleCoefficient (sampleRate, 0.18f);
    swellIncrement = 0.06 / sampleRate;
    const auto at = [this] (int samplesAt48k) { return referenceRate::samples (samplesAt48k, sampleRate); };
    const Lengths voiced;
    // Positional, so this list must keep the order in which Lengths declares its fields.
    lengths = { at (voiced.maxSpan), at (voiced.longestRead), at (voiced.shortest), at (voiced.longest),
                at (voiced.minAvail), at (voiced.headroom), at (voiced.minLength), at (voiced.guard),
                at (voiced.backMargin), at (voiced.minCountdown), at (voiced.minInterval),
                voiced.offsetReach * referenceRate::scale (sampleRate), referenceRate::scale (sampleRate) };
    captureSize = at (captureAt48k);
    halfSamples = 2 * captureSize;
    captureL.assign ((size_t) captureSize, 0.0f);
    captureR.assign ((size_t) captureSize, 0.0f);
    reset();
}

void ShatterFrontEnd::reset()
{
    std::fill (captureL.begin(), captureL.end(), 0.0f);
    std::fill (captureR.begin(), captureR.end(), 0.0f);
    writeIndex = flushSlot = 0;
    clearDcBlocker();
    restart();
    swellPhase = 0.0;
    // Must follow restart, which sets runEnd from the old row. Starting at rows makes the next
    // process call open a new grid, and flushedRow leaves startGrid nothing stale to flush.
    row = runEnd = flushedRow = rows;
    crushCountdown = 0;
    holdReload = 1;
    holdCounter = 0;
    crushLevel = crushTarget = 0.0f;
    crushBits = 8.0f;
    crushStep = std::exp2 (1.0f - crushBits);
    latchedL = latchedR = 0.0f;
    quantise();
    std::fill (std::begin (shattered), std::end (shattered), 0.0f);
    random.state = 0x2468ACEu;
}

// Leaves row, the pending rows and the ring's audio alone, so it can be called mid-grid. With fill
// at 0 new grains stay short until the capture has grown again, and the zero countdown starts the
// first one on the next sample.
void ShatterFrontEnd::restart() noexcept
{
    fill = 0;
    activeVoices = 0;
    finishRow.fill (neverFinishes);
    grainCountdown = 0;
    runEnd = row; // the run ahead held the stopped grains
}

void ShatterFrontEnd::clearDcBlocker() noexcept
{
    std::fill (std::begin (dcX), std::end (dcX), 0.0f);
    std::fill (std::begin (dcY), std::end (dcY), 0.0f);
}

void ShatterFrontEnd::startVoice (Voice& v, float hold) noexcept
{
    const int base = (int) (sampleRate * 4.5f);
    const bool octave = random.next01() < hold * 0.16f;
    float rate = 4.0f;
    if (! octave)
    {
        const float r = random.next01();
        rate = r < 0.34f ? 0.5f : (r < 0.67f ? 1.0f : 2.0f);
    }
    const bool reverse = random.next01() < 0.5f;

    // Cut so that the audio read, length times rate, stays within longestRead: at 48 kHz a rate of
    // 4 allows 352800 / 4 = 88200 samples.
    const Lengths& n = lengths;
    int length = std::min ((int) ((random.next01() * 0.65f + 0.5f) * (float) base), (int) ((float) n.longestRead / rate));
    length = std::clamp (length, n.shortest, n.longest);
    // While the capture holds little audio the grains shrink to what is there.
    const int avail = std::max (n.minAvail, fill - n.headroom);
    // This limit may go below shortest. At 48 kHz with fill at 20000, avail is 18976 and the guard
    // leaves 16928, so a grain at rate 2 gets 8464 samples.
    length = std::min (length, std::max (n.minLength, (int) ((float) std::max (n.minLength, avail - n.guard) / rate)));

    const int span = std::min (n.maxSpan, (int) ((float) length * rate));
    const int reach = std::min (std::max (1, n.maxSpan - span), (int) (2.0f * sampleRate));
    // A forward grain faster than the head gains on it, so it starts at least its whole span plus
    // a margin back and ends before catching up.
    const int back = std::min (span + (int) (random.next01() * (float) reach) + n.guard, std::max (span + n.backMargin, avail));
    const int start = (writeIndex - back + captureSize) % captureSize;

    // Rates 0.5, 1, 2 and 4 become 1, 2, 4 and 8 half samples. A reverse grain begins at the far
    // end of the same stretch and walks back towards start.
    const int step = (int) (rate * 2.0f);
    v.step = reverse ? -step : step;
    v.position = reverse ? (2 * start + length * step) % halfSamples : 2 * start;

    const float angle = ((2.0f * random.next01() - 1.0f) * 0.96f * 0.5f + 0.5f) * pi * 0.5f;
    v.panL = std::cos (angle);
    v.panR = std::sin (angle);
    // Cut to whole samples before doubling, so left and right reads share the same half-sample
    // fraction.
    v.rightOffset = 2 * (int) ((2.0f * random.next01() - 1.0f) * n.offsetReach);
    v.gain = (random.next01() * 0.65f + 0.55f) * (octave ? 0.6f : 1.0f);
    v.window = random.next01() < 0.6f;
    v.length = length;
    v.progress = 0;
}

void ShatterFrontEnd::startCrushSpell (float hold) noexcept
{
    // Spells shorten as hold rises: 1.28 to 6.88 s at 0, 0.48 to 2.58 s at 1. The chance that a
    // spell crushes at all grows from 25 % to 70 %.
    crushCountdown = (int) ((random.next01() * 3.5f + 0.8f) * (1.6f - hold) * sampleRate);
    if (random.next01() < hold * 0.45f + 0.25f)
        crushTarget = random.next01() * 0.6f + 0.4f;
    else
        crushTarget = 0.0f;
    crushBits = random.next01() * 8.0f + 3.0f;
    // 3 bits give a step of 0.25, 11 bits 1/1024. The latched pair is stored in steps, so it must
    // be quantised again or the held sample would jump in level.
    crushStep = std::exp2 (1.0f - crushBits);
    quantise();
    const float r1 = random.next01();
    holdReload = std::max (1, (int) std::lround ((float) (1 + (int) (36.0f * r1 * random.next01())) * lengths.holdScale));
}

// Inline in process, so that the pair stays in registers.
inline Float4 ShatterFrontEnd::crush (Float4 out, float hold) noexcept
{
    if (--crushCountdown <= 0)
        startCrushSpell (hold);
    crushLevel += (crushTarget - crushLevel) * crushCoefficient;

    const float amount = hold * crushLevel * 0.7f;
    if (amount <= 0.01f)
        return out;

    if (--holdCounter <= 0)
    {
        holdCounter = holdReload;
        latchedL = out.first();
        latchedR = out.second();
        quantise();
    }
    return amount * Float4::load (quantised) * crushStep + out * (1.0f - amount);
}

void ShatterFrontEnd::quantise() noexcept
{
    quantised[0] = std::floor (latchedL / crushStep + 0.5f);
    quantised[1] = std::floor (latchedR / crushStep + 0.5f);
}

// Fills a voice's window times gain for the grid; firstRow is the row where its current progress
// falls. startGrid passes 0, while a grain starting at row 10 has first = -10, so that row 10 gets
// t = 0.
void ShatterFrontEnd::fillGrainGains (int voice, int firstRow) noexcept
{
    const Voice& v = voices[(size_t) voice];
    // A grain that starts mid-grid leaves the rows before it unused.
    const int first = v.progress - firstRow;
    float* gains = grainGains[voice];
    // Most of a tapered grain is its flat middle (the window only rises with t, so the ends decide).
    if (v.window && (float) first / (float) v.length >= 0.14f && (float) (first + rows - 1) / (float) v.length <= 0.86f)
    {
        std::fill (gains, gains + rows, flatWindow * v.gain);
        return;
    }
    const Float4 length = Float4::fill ((float) v.length);
    for (int k = 0; k < rows; k += 4)
    {
        const Float4 t = (Float4::fill ((float) (first + k)) + Float4::set (0.0f, 1.0f, 2.0f, 3.0f)) / length;
        Float4 win;
        if (v.window)
        {
            const Float4 edge = whereGreater (Float4::fill (0.14f), t, t / 0.14f, (1.0f - t) / 0.14f);
            // Clamped to 0..1 (edge is never NaN; a -0 would give the same cosine).
            const Float4 e = lesser (greater (edge, Float4::fill (0.0f)), Float4::fill (1.0f));
            const Float4 taper = 0.5f - 0.5f * cos2Pi (0.5f * e);
            const Float4 flat = Float4::fill (flatWindow);
            win = whereGreater (t, Float4::fill (0.86f), taper, whereGreater (Float4::fill (0.14f), t, taper, flat));
        }
        else
            win = 0.5f - 0.5f * cos2Pi (t);
        (win * v.gain).store (gains + k);
    }
}

void ShatterFrontEnd::retireFinishedVoices() noexcept
{
    for (unsigned active = activeVoices; active != 0; active &= active - 1)
    {
        const int v = lowestVoice (active);
        if (finishRow[(size_t) v] <= row)
        {
            activeVoices &= ~(1u << v);
            finishRow[(size_t) v] = neverFinishes;
        }
    }
}

void ShatterFrontEnd::startGrid() noexcept
{
    // Both calls need the old grid's rows: the pending ones are about to be reused, and finishRow
    // still counts in them. After the reset to 0, a grain that ended at row 20 would seem to be
    // still sounding.
    flushCapture (rows);
    retireFinishedVoices();
    row = runEnd = flushedRow = 0;
    for (unsigned active = activeVoices; active != 0; active &= active - 1)
        fillGrainGains (lowestVoice (active), 0);

    alignas (16) float phase[rows];
    for (auto& p : phase)
    {
        swellPhase += swellIncrement;
        if (swellPhase >= 1.0)
            swellPhase -= 1.0;
        p = (float) swellPhase;
    }
    for (int i = 0; i < rows; i += 4)
    {
        // Cubing keeps the swell low for much of its cycle. At s = 0 the sound passes unchanged;
        // at s = 1 the dry part is gone and drive is 4.5, with a makeup of 1 / 2.6.
        const Float4 sw = 0.5f * sin2Pi (Float4::load (phase + i)) + 0.5f;
        const Float4 s = sw * sw * sw;
        (3.5f * s + 1.0f).store (swellDrive + i);
        (s / (1.6f * s + 1.0f)).store (swellMakeup + i);
        (1.0f - s).store (swellDry + i);
    }
}

// A run may only read what is already captured: far enough from the write head (reads move at
// most 4 samples a row, the head 1), or else one row, read just after this sample's write.
int ShatterFrontEnd::safeRunLength() const noexcept
{
    // A reverse read at 4 samples a row and the advancing head close in by 5 a row, 160 over a
    // full grid; two more leave room for the read's second sample.
    constexpr int margin = 5 * rows + 2;
    const auto farFromWriteHead = [this] (int halfPosition) {
        int ahead = (halfPosition >> 1) - writeIndex;
        ahead += ahead < 0 ? captureSize : 0;
        return ahead >= margin && ahead <= captureSize - margin;
    };
    for (unsigned active = activeVoices; active != 0; active &= active - 1)
    {
        const Voice& v = voices[(size_t) lowestVoice (active)];
        if (! farFromWriteHead (v.position) || ! farFromWriteHead (wrapHalfSamples (v.position + v.rightOffset)))
            return 1;
    }
    return rows;
}

template <bool nearRingEnd>
int ShatterFrontEnd::addGrain (const Voice& voice, const float* gains, int p, int pr, int first, int end, float* sumL,
                               float* sumR) const noexcept
{
    const float* const ringL = captureL.data();
    const float* const ringR = captureR.data();
    const float panL = voice.panL, panR = voice.panR;
    const int step = voice.step;
    for (int k = first; k < end; ++k)
    {
        const float g = gains[k];
        sumL[k] += readCapture<nearRingEnd> (ringL, p) * panL * g;
        sumR[k] += readCapture<nearRingEnd> (ringR, pr) * panR * g;
        p = nearRingEnd ? wrapHalfSamples (p + step) : p + step;
        pr = nearRingEnd ? wrapHalfSamples (pr + step) : pr + step;
    }
    // The step after the last read may leave the ring even when no read did, so both variants wrap
    // the result.
    return wrapHalfSamples (p);
}

void ShatterFrontEnd::renderRun() noexcept
{
    retireFinishedVoices();
    const int first = row;
    // grainCountdown ends the run just before the next start: at row 10 with a countdown of 5 it
    // covers rows 10 to 14, and the grain starts at row 15.
    const int count = std::min ({ rows - first, grainCountdown, longestRun, safeRunLength() });
    const int end = first + count;

    alignas (16) float sumL[rows] {}, sumR[rows] {};
    // Lowest voice first, as the sum's rounding depends on its order.
    for (unsigned active = activeVoices; active != 0; active &= active - 1)
    {
        const int v = lowestVoice (active);
        Voice& voice = voices[(size_t) v];
        const int played = std::min (count, voice.length - voice.progress);
        const int p = voice.position, pr = wrapHalfSamples (p + voice.rightOffset);
        const int travel = (played - 1) * voice.step;
        // Most runs cross neither end of the ring.
        if (withinRing (p, p + travel) && withinRing (pr, pr + travel))
            voice.position = addGrain<false> (voice, grainGains[v], p, pr, first, first + played, sumL, sumR);
        else
            voice.position = addGrain<true> (voice, grainGains[v], p, pr, first, first + played, sumL, sumR);
        voice.progress += played;
        // A grain with 5 samples left at row 10 gets finishRow 15, but its bit stays set until the
        // next retirement.
        if (voice.progress >= voice.length)
            finishRow[(size_t) v] = first + played;
    }

    // Works in whole groups of 4. Rows of the first group that lie before first are overwritten
    // from empty sums, but they have already been played.
    for (int k = first & ~3; k < end; k += 4)
    {
        const Float4 drive = Float4::load (swellDrive + k), makeup = Float4::load (swellMakeup + k),
                     dry = Float4::load (swellDry + k);
        const Float4 l = Float4::load (sumL + k), r = Float4::load (sumR + k);
        (tanhApprox (l * drive) * makeup + l * dry).store (swelledL + k);
        (tanhApprox (r * drive) * makeup + r * dry).store (swelledR + k);
    }
    runEnd = end;
}

void ShatterFrontEnd::flushCapture (int endRow) noexcept
{
    // Flushing row 5 alone runs tanh over rows 4 to 7. Row 4 is already in the ring, and process
    // rewrites 6 and 7 before their own flush, so only row 5's result counts.
    for (int k = flushedRow & ~3; k < endRow; k += 4)
    {
        tanhApprox (Float4::load (pendingL + k)).store (pendingL + k);
        tanhApprox (Float4::load (pendingR + k)).store (pendingR + k);
    }
    float* const ringL = captureL.data();
    float* const ringR = captureR.data();
    int slot = flushSlot;
    for (int k = flushedRow; k < endRow; ++k)
    {
        ringL[slot] = pendingL[k];
        ringR[slot] = pendingR[k];
        slot = slot + 1 < captureSize ? slot + 1 : 0;
    }
    flushSlot = slot;
    flushedRow = endRow;
}

void ShatterFrontEnd::process (float& l, float& r, float hold, float release) noexcept
{
    if (row == rows)
        startGrid();

    const Float4 in = Float4::stereo (l, r);
    const Float4 y = (in + Float4::load (dcY) - Float4::load (dcX)) * dcCoefficient;
    in.store (dcX);
    y.store (dcY);

    // Written to the capture (through tanh) just before the next run reads it.
    const float fb = std::clamp (release * 0.85f, 0.0f, 0.85f);
    const Float4 captured = fb * Float4::load (shattered) + y;
    pendingL[row] = captured.first();
    pendingR[row] = captured.second();
    writeIndex = writeIndex + 1 < captureSize ? writeIndex + 1 : 0;
    fill = std::min (fill + 1, captureSize);

    // Runs end before the next grain start, so none ever needs redoing.
    if (--grainCountdown <= 0)
    {
        const int base = (int) (sampleRate * 4.5f);
        grainCountdown = std::max (lengths.minCountdown, (int) ((random.next01() * 0.2f + 0.9f)
                                                                * (float) std::max (lengths.minInterval, (int) (base * 0.38f))));
        // Frees finished voices first, since their bits outlast them. With all eight busy the
        // start is skipped, and the next chance comes a full interval later.
        retireFinishedVoices();
        if (activeVoices != (1u << numVoices) - 1)
        {
            const int v = lowestVoice (~activeVoices);
            startVoice (voices[(size_t) v], hold);
            activeVoices |= 1u << v;
            finishRow[(size_t) v] = neverFinishes;
            // startGrid has already run for this grid, so the new grain's gains are filled here.
            fillGrainGains (v, row);
        }
    }

    if (row == runEnd)
    {
        // Includes the current sample, because a one-row run may read right behind the head.
        flushCapture (row + 1);
        renderRun();
    }
    const Float4 out = crush (Float4::stereo (swelledL[row], swelledR[row]), hold) * 0.8f;
    ++row;
    out.store (shattered);
    l = out.first();
    r = out.second();
}
