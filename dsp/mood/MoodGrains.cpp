#include "dsp/mood/MoodGrains.h"

#include "dsp/common/NoteDivisionTable.h"
#include "dsp/common/Float8Math.h"
#include "dsp/common/ReferenceRate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
int nearestInt (double x) noexcept { return (int) std::lround (x); }

// The raised cosine 0.5 - 0.5 cos (2 pi p) over p = 0..1, read with linear interpolation: eight
// grains each need it every sample.
struct WindowTable
{
    static constexpr int size = 2048;
    std::array<float, size + 2> values {};

    WindowTable()
    {
        for (int i = 0; i < size + 2; ++i)
            values[(size_t) i] = (float) (0.5 - 0.5 * std::cos (2.0 * 3.14159265358979 * i / size));
    }
};

const WindowTable windowTable;

// The mix gain for n grains at once.
struct NormTable
{
    std::array<float, MoodGrains::numGrains + 1> values {};

    NormTable()
    {
        for (int n = 0; n <= MoodGrains::numGrains; ++n)
            values[(size_t) n] = n <= 1 ? 1.0f : 1.0f / std::sqrt ((float) n);
    }
};

const NormTable normTable;
} // namespace

void MoodGrains::prepare (double sampleRate) noexcept
{
    sr = sampleRate > 0.0 ? sampleRate : 44100.0;
    inverseRate = 1.0 / sr;
    shortest = referenceRate::samples (64, sr);
    margin = referenceRate::samples (512, sr);
    maxLength = referenceRate::samples (maxLengthAt48k, sr);
    spanBudget = spanBudgetAt48k * referenceRate::scale (sr);
    nearHead = (float) margin;
    normStep = referenceRate::step (0.002f, sr);
    cloud = {};
    playing = 0;
    countdown = 0;
    countdownClock = -1.0f;
    nextSlot = 0;
    scanPhase = 0.0;
    noise = 54321u;
    norm = 1.0f;
    windowShape = -1.0f;
#if QUARNELLE_FLOAT8_AVX2
    useEight = eightAllowed.load() && float8Available();
#endif
    lastRate = 1.0;
}

void MoodGrains::fitGrain (int requestedLength, double pitchRatio, double rawRate, double spanBudget, int& length,
                           double& rate) noexcept
{
    length = requestedLength;
    rate = std::clamp (rawRate, 0.1, spanBudget / std::max (requestedLength, 64));
    // The bound only trims the random detune where the grain fits; below the grain's own pitch it
    // would detune it, so the grain gets shorter instead.
    if (rate < pitchRatio * 0.999 && rate < rawRate)
    {
        rate = std::max (rawRate, 0.1);
        length = std::clamp ((int) (spanBudget / rate), 64, requestedLength);
    }
}

int MoodGrains::clockInterval (const Settings& s) const noexcept
{
    const double ms = s.clockSync ? noteDivisionToMs (std::clamp (nearestInt (s.clock * 13.0f), 0, 13), s.bpm)
                                  : std::pow (0.01, (double) s.clock) * 2000.0;
    return std::max (1, (int) (ms * 0.001 * sr));
}

void MoodGrains::spawn (const CaptureRing& ring, const Settings& s, float m) noexcept
{
    countdown = clockInterval (s);
    countdownClock = s.clock;
    countdownSync = s.clockSync;
    countdownBpm = s.bpm;

    int slot = -1;
    for (int k = 0; k < numGrains; ++k)
    {
        const int i = (nextSlot + k) % numGrains;
        if (cloud.active[(size_t) i] == 0)
        {
            slot = i;
            break;
        }
    }
    if (slot < 0)
        return;

    // A ring handed over shorter than the rate asks for bounds the grains' reach too: no read may
    // wrap past the write head.
    const int reach = std::max (shortest, std::min (maxLength, ring.size() / 2));
    const double budget = std::min (spanBudget, 0.4 * ring.size());
    const int requested = std::clamp ((int) (std::pow (160.0, (double) s.length) * 5.0 * 0.001 * sr), shortest, reach);
    const double ratio = std::exp2 (nearestInt (m * 12.0f) / 12.0);
    const double scan = 0.5 * std::sin (2.0 * 3.14159265358979 * scanPhase) + 0.5;

    const float r1 = nextNoise(), r2 = nextNoise(), r3 = nextNoise();
    const double rawRate = std::abs (ratio + std::abs (m) * (r1 - 0.5) * 0.05);

    int length = 0;
    double rate = 1.0;
    fitGrain (requested, ratio, rawRate, budget, length, rate);
    lastRate = rate;
    const bool reverse = (1.0f - s.direction) > r2;
    const float pan = (2.0f * r3 - 1.0f) * s.spread;
    const float q = (pan + 1.0f) * 0.5f;

    const auto i = (size_t) slot;
    cloud.position[i] = 0.0f;
    cloud.length[i] = (float) length;
    cloud.inverseLength[i] = 1.0f / (float) length;
    cloud.gainL[i] = std::sqrt (std::max (0.0f, 1.0f - q)) * 1.41421356f;
    cloud.gainR[i] = std::sqrt (std::max (0.0f, q)) * 1.41421356f;
    cloud.active[i] = -1;
    ++playing;

    const int span = (int) (length * rate + (double) margin);
    const int back = std::min (std::max ((int) (0.5 * sr), span + margin), reach);
    const int start = ((int) (std::max (1, back - span) * scan) + ring.getWriteIndex() - back + ring.size()) % ring.size();
    // Read position = (reverse ? length - position : position) x rate + start, wrapped into the ring.
    double read = start + (reverse ? length * rate : 0.0);
    if (read >= ring.size())
        read -= ring.size();
    cloud.read[i] = read;
    cloud.step[i] = reverse ? -rate : rate;
    nextSlot = (slot + 1) % numGrains;
}

void MoodGrains::release (int slot) noexcept
{
    // A free slot stays readable (position 0, reading ring cell 0) and is masked out of the mix.
    const auto i = (size_t) slot;
    cloud.active[i] = 0;
    cloud.position[i] = 0.0f;
    cloud.length[i] = 1.0f;
    cloud.inverseLength[i] = 0.0f;
    cloud.read[i] = 0.0;
    cloud.step[i] = 0.0;
    --playing;
}

void MoodGrains::process (const CaptureRing& ring, const Settings& s, float& wetL, float& wetR) noexcept
{
    const float m = s.modify * 2.0f - 1.0f;
    scanPhase += (std::abs (m) * 0.5 + 0.05) * inverseRate;
    if (scanPhase >= 1.0)
        scanPhase -= 1.0;

    // A NaN clock (never equal to the last) leaves the countdown to the spawns, as before.
    if (std::isfinite (s.clock) && (s.clock != countdownClock || s.clockSync != countdownSync || s.bpm != countdownBpm))
    {
        countdown = std::min (countdown, clockInterval (s));
        countdownClock = s.clock;
        countdownSync = s.clockSync;
        countdownBpm = s.bpm;
    }
    if (--countdown <= 0)
        spawn (ring, s, m);

    if (s.shape != windowShape)
    {
        windowShape = s.shape;
        windowRise = 0.5f / windowShape;
        windowFall = 0.5f / (1.0f - windowShape);
    }
    const int heard = playing; // grains ending below still count for this sample's mix gain
    // Free slots add only +0 to the sums (which start at +0), so they can be passed by; a free
    // slot's position is not read again before a spawn sets it.
    Float4 sums {};
    if (playing > 0)
    {
#if QUARNELLE_FLOAT8_AVX2
        if (useEight)
            sums = mixEight (ring);
        else
#endif
            sums = mixFours (ring);
    }

    norm += (normTable.values[(size_t) heard] - norm) * normStep;
    wetL = sums.first() * norm;
    wetR = sums.second() * norm;
}

Float4 MoodGrains::mixFours (const CaptureRing& ring) noexcept
{
    const int w = ring.getWriteIndex();
    const float shape = windowShape, rise = windowRise, fall = windowFall;
    const int size = ring.size();
    Float4 sums {};
    for (size_t h = 0; h < (size_t) numGrains; h += 4)
    {
        const int32_t* active = cloud.active.data() + h;
        if ((active[0] | active[1] | active[2] | active[3]) == 0)
            continue;

        // The window: a raised cosine over the grain with its peak moved to the shape point, read
        // from the table with linear interpolation.
        const Float4 position = Float4::load (cloud.position.data() + h);
        const Float4 x = position * Float4::load (cloud.inverseLength.data() + h);
        Float4 phase = whereGreater (Float4::fill (shape), x, x * rise, (x - shape) * fall + 0.5f);
        phase = whereGreater (Float4 {}, phase, Float4 {}, whereGreater (phase, Float4::fill (1.0f), Float4::fill (1.0f), phase));
        const Float4 scaled = phase * (float) WindowTable::size;
        std::array<int32_t, 4> index {};
        const Float4 fraction = scaled - scaled.truncate (index.data());

        // The ring positions: read this sample, then stepped and wrapped for the next.
        std::array<int, 4> i {}, j {}, d {};
        std::array<float, 4> f {};
        for (size_t k = 0; k < 4; ++k)
        {
            const double read = cloud.read[h + k];
            double next = read + cloud.step[h + k];
            if (next >= size)
                next -= size;
            else if (next < 0.0)
                next += size;
            cloud.read[h + k] = next;
            i[k] = (int) read;
            f[k] = (float) (read - i[k]);
            j[k] = i[k] + 1 < size ? i[k] + 1 : 0;
            // How far the read is from the write head, either way round the ring.
            const int offset = i[k] - w, sign = offset >> 31;
            const int away = (offset ^ sign) - sign;
            d[k] = away < size - away ? away : size - away;
        }
        const Float4 readFraction = Float4::set (f[0], f[1], f[2], f[3]);

        // Fade in the reads that come near the write head.
        const Float4 distance = Float4::set ((float) d[0], (float) d[1], (float) d[2], (float) d[3]);
        const Float4 fade = whereGreater (distance, Float4::fill (nearHead - 1.0f), Float4::fill (1.0f),
                                          distance * distance / (nearHead * nearHead));

        const auto& table = windowTable.values;
        const std::array<size_t, 4> t { (size_t) index[0], (size_t) index[1], (size_t) index[2], (size_t) index[3] };
        const Float4 below = Float4::set (table[t[0]], table[t[1]], table[t[2]], table[t[3]]);
        const Float4 above = Float4::set (table[t[0] + 1], table[t[1] + 1], table[t[2] + 1], table[t[3] + 1]);
        Float4 l0, l1, r0, r1;
        ring.gather (i, j, l0, l1, r0, r1);

        const Float4 gain = (below + (above - below) * fraction) * fade;
        const Float4 wetLeft = (l0 + (l1 - l0) * readFraction) * gain * Float4::load (cloud.gainL.data() + h);
        const Float4 wetRight = (r0 + (r1 - r0) * readFraction) * gain * Float4::load (cloud.gainR.data() + h);
        const Float4 l = keepWhere (wetLeft, active), r = keepWhere (wetRight, active);
        // Summed in grain order, as each grain joins the mix: left and right side by side.
        const Float4 first = interleaveLow (l, r), second = interleaveHigh (l, r);
        sums = sums + first;
        sums = sums + first.highHalf();
        sums = sums + second;
        sums = sums + second.highHalf();

        const Float4 advanced = position + 1.0f;
        advanced.store (cloud.position.data() + h);
        const int reached = lanesAtLeast (advanced, Float4::load (cloud.length.data() + h));
        if (reached != 0)
            for (size_t k = 0; k < 4; ++k)
                if (((reached >> k) & 1) != 0 && active[k] != 0)
                    release ((int) (h + k));
    }
    return sums;
}

#if QUARNELLE_FLOAT8_AVX2
namespace
{
// Four grains' ring positions: stepped and wrapped for the next sample, and this sample's whole
// cells and their fractions, as mixFours works them out.
QUARNELLE_AVX2 void stepReads (double* read, const double* step, int ringSize, __m128i& whole, __m128& fraction) noexcept
{
    const __m256d size = _mm256_set1_pd ((double) ringSize);
    const __m256d now = _mm256_loadu_pd (read);
    __m256d next = _mm256_add_pd (now, _mm256_loadu_pd (step));
    next = _mm256_blendv_pd (next, _mm256_sub_pd (next, size), _mm256_cmp_pd (next, size, _CMP_GE_OQ));
    next = _mm256_blendv_pd (next, _mm256_add_pd (next, size), _mm256_cmp_pd (next, _mm256_setzero_pd(), _CMP_LT_OQ));
    _mm256_storeu_pd (read, next);
    whole = _mm256_cvttpd_epi32 (now);
    fraction = _mm256_cvtpd_ps (_mm256_sub_pd (now, _mm256_cvtepi32_pd (whole)));
}
} // namespace

Float4 MoodGrains::mixEight (const CaptureRing& ring) noexcept
{
    // mixFours with all eight grains in one register: the same operations in the same order.
    const int size = ring.size();
    const Float8 position = Float8::load (cloud.position.data());
    const Float8 x = position * Float8::load (cloud.inverseLength.data());
    Float8 phase = whereGreater (Float8::fill (windowShape), x, x * windowRise, (x - windowShape) * windowFall + 0.5f);
    phase = whereGreater (Float8::fill (0.0f), phase, Float8::fill (0.0f), whereGreater (phase, Float8::fill (1.0f), Float8::fill (1.0f), phase));
    const Float8 scaled = phase * (float) WindowTable::size;
    const __m256i index = _mm256_cvttps_epi32 (scaled.v);
    const Float8 fraction = scaled - Float8 { _mm256_cvtepi32_ps (index) };

    __m128i wholeLow, wholeHigh;
    __m128 fractionLow, fractionHigh;
    stepReads (cloud.read.data(), cloud.step.data(), size, wholeLow, fractionLow);
    stepReads (cloud.read.data() + 4, cloud.step.data() + 4, size, wholeHigh, fractionHigh);
    const __m256i whole = _mm256_set_m128i (wholeHigh, wholeLow);
    const Float8 readFraction { _mm256_set_m128 (fractionHigh, fractionLow) };
    const __m256i sizes = _mm256_set1_epi32 (size);
    const __m256i following = _mm256_add_epi32 (whole, _mm256_set1_epi32 (1));
    const __m256i neighbour = _mm256_and_si256 (following, _mm256_cmpgt_epi32 (sizes, following));
    const __m256i away = _mm256_abs_epi32 (_mm256_sub_epi32 (whole, _mm256_set1_epi32 (ring.getWriteIndex())));
    const Float8 distance { _mm256_cvtepi32_ps (_mm256_min_epi32 (away, _mm256_sub_epi32 (sizes, away))) };
    const Float8 fade = whereGreater (distance, Float8::fill (nearHead - 1.0f), Float8::fill (1.0f),
                                      distance * distance / (nearHead * nearHead));

    const float* table = windowTable.values.data();
    const Float8 below { _mm256_i32gather_ps (table, index, 4) };
    const Float8 above { _mm256_i32gather_ps (table + 1, index, 4) };
    alignas (32) std::array<int, 8> i {}, j {};
    _mm256_store_si256 (reinterpret_cast<__m256i*> (i.data()), whole);
    _mm256_store_si256 (reinterpret_cast<__m256i*> (j.data()), neighbour);
    Float4 l0a, l1a, r0a, r1a, l0b, l1b, r0b, r1b;
    ring.gather (i.data(), j.data(), l0a, l1a, r0a, r1a);
    ring.gather (i.data() + 4, j.data() + 4, l0b, l1b, r0b, r1b);
    const Float8 l0 = Float8::halves (l0a, l0b), l1 = Float8::halves (l1a, l1b);
    const Float8 r0 = Float8::halves (r0a, r0b), r1 = Float8::halves (r1a, r1b);

    const Float8 gain = (below + (above - below) * fraction) * fade;
    const Float8 wetLeft = (l0 + (l1 - l0) * readFraction) * gain * Float8::load (cloud.gainL.data());
    const Float8 wetRight = (r0 + (r1 - r0) * readFraction) * gain * Float8::load (cloud.gainR.data());
    const __m256 active = _mm256_castsi256_ps (_mm256_loadu_si256 (reinterpret_cast<const __m256i*> (cloud.active.data())));
    const Float8 l { _mm256_and_ps (wetLeft.v, active) }, r { _mm256_and_ps (wetRight.v, active) };
    // Grains 0, 1, 4, 5 and 2, 3, 6, 7 with left and right side by side, summed in grain order.
    const Float8 evenPairs { _mm256_unpacklo_ps (l.v, r.v) }, oddPairs { _mm256_unpackhi_ps (l.v, r.v) };
    Float4 sums {};
    for (const Float4 pairs : { evenPairs.low(), oddPairs.low(), evenPairs.high(), oddPairs.high() })
    {
        sums = sums + pairs;
        sums = sums + pairs.highHalf();
    }

    const Float8 advanced = position + 1.0f;
    advanced.store (cloud.position.data());
    const int reached = _mm256_movemask_ps (_mm256_and_ps (_mm256_cmp_ps (advanced.v, Float8::load (cloud.length.data()).v, _CMP_GE_OQ), active));
    for (int k = 0; k < numGrains; ++k)
        if (((reached >> k) & 1) != 0)
            release (k);
    return sums;
}
#endif

void MoodGrains::silence() noexcept
{
    for (int slot = 0; slot < numGrains; ++slot)
        if (cloud.active[(size_t) slot] != 0)
            release (slot);
}

int MoodGrains::activeCount() const noexcept
{
    return playing;
}
