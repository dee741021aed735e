#pragma once

#include <array>
#include <cmath>
#include <limits>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
 #include <emmintrin.h>
 #define QUARNELLE_GUARD_SSE 1
#else
 #define QUARNELLE_GUARD_SSE 0
#endif

// The check after every engine slot: an output that is not finite or beyond +-8 is replaced by the
// engine's input for that sample, and sudden jumps (against a slow running average of the engine's
// own jumps) are reported so that the editor can show what blew up.
class EngineGuard
{
public:
    static constexpr int numEngines = 5;
    static constexpr float maxMagnitude = 8.0f;

    struct Verdict
    {
        bool event = false;   // invalid, or a jump that counts
        bool invalid = false; // the output was replaced by the input
        float outputL = 0.0f, outputR = 0.0f; // the engine's output as it came
        float jumpL = 0.0f, jumpR = 0.0f;
    };

    // One engine's history, kept between blocks; the frame loads it into the lanes of its slot.
    struct Track
    {
        float previousL = 0.0f, previousR = 0.0f;
        float averageL = 0.1f, averageR = 0.1f;
    };

    // Every slot of one sample checked in a single pass: left and right of slot i side by side in
    // lanes 2i and 2i+1, padded to whole SSE vectors of four. The frame fills raw (the engine's
    // output) and kept (the output, or the input where invalid() says so: the frame replaces it at
    // once, since the next engine needs it), then pass() judges every lane: an event is an invalid
    // output or a jump above 0.08 and above 4 x the lane's running average of its own jumps. The
    // averages learn from every finite jump; the checks have no branches on the signal (noise makes
    // a jump test a coin toss).
    struct Lanes
    {
        static constexpr int count = 12;

        alignas (16) float previous[count];
        alignas (16) float average[count];
        alignas (16) float raw[count];
        alignas (16) float kept[count];
        alignas (16) float jump[count];
        alignas (16) int flagged[count]; // not 0: this lane's output is out of range or jumped

        Lanes() noexcept
        {
            for (int k = 0; k < count; ++k)
            {
                previous[k] = raw[k] = kept[k] = jump[k] = 0.0f;
                average[k] = Track {}.averageL;
                flagged[k] = 0;
            }
        }

        void load (int slot, const Track& t) noexcept
        {
            previous[2 * slot] = t.previousL;
            previous[2 * slot + 1] = t.previousR;
            average[2 * slot] = t.averageL;
            average[2 * slot + 1] = t.averageR;
        }

        void store (int slot, Track& t) const noexcept
        {
            t.previousL = previous[2 * slot];
            t.previousR = previous[2 * slot + 1];
            t.averageL = average[2 * slot];
            t.averageR = average[2 * slot + 1];
        }

        static bool invalid (float left, float right) noexcept
        {
            return ! ((std::abs (left) <= maxMagnitude) & (std::abs (right) <= maxMagnitude));
        }

        // True when any slot has an event; verdict() then tells which and what.
        bool pass() noexcept
        {
#if QUARNELLE_GUARD_SSE
            // raw and kept were just written lane by lane: gathered, they skip the stall of a wide
            // load over narrow stores.
            const auto gather = [] (const float* x, int k) { return _mm_set_ps (x[k + 3], x[k + 2], x[k + 1], x[k]); };
            return passLanes ([&] (int k) { return gather (raw, k); }, [&] (int k) { return gather (kept, k); });
#else
            return passPortable();
#endif
        }

        // Lays a run of n samples out as rows of lanes, one row per sample: slot i's left and right
        // from left[i] and right[i] in lanes 2i and 2i+1, the lanes above the slots 0. The frame
        // checks a whole run at once from these, instead of writing each sample's lanes one by one
        // and gathering them back.
        static void toRows (const float* const* left, const float* const* right, int slots, int n,
                            float (*rows)[count]) noexcept
        {
            int k = 0;
#if QUARNELLE_GUARD_SSE
            const __m128 zero = _mm_setzero_ps();
            for (; k + 3 < n; k += 4)
                for (int g = 0; g < count / 4; ++g)
                {
                    const int a = 2 * g, b = 2 * g + 1;
                    __m128 l0 = a < slots ? _mm_loadu_ps (left[a] + k) : zero;
                    __m128 r0 = a < slots ? _mm_loadu_ps (right[a] + k) : zero;
                    __m128 l1 = b < slots ? _mm_loadu_ps (left[b] + k) : zero;
                    __m128 r1 = b < slots ? _mm_loadu_ps (right[b] + k) : zero;
                    _MM_TRANSPOSE4_PS (l0, r0, l1, r1);
                    _mm_store_ps (rows[k] + 4 * g, l0);
                    _mm_store_ps (rows[k + 1] + 4 * g, r0);
                    _mm_store_ps (rows[k + 2] + 4 * g, l1);
                    _mm_store_ps (rows[k + 3] + 4 * g, r1);
                }
#endif
            for (; k < n; ++k)
                for (int lane = 0; lane < count; ++lane)
                {
                    const int slot = lane / 2;
                    rows[k][lane] = slot < slots ? ((lane & 1) != 0 ? right : left)[slot][k] : 0.0f;
                }
        }

        // pass() for one row of raw outputs and one of kept ones, as toRows lays them out; raw and
        // kept then hold them, for verdict().
        bool pass (const float* rawRow, const float* keptRow) noexcept
        {
#if QUARNELLE_GUARD_SSE
            const bool any = passLanes ([rawRow] (int k) { return _mm_load_ps (rawRow + k); },
                                        [keptRow] (int k) { return _mm_load_ps (keptRow + k); });
            if (! any)
                return false;
#endif
            for (int k = 0; k < count; ++k)
            {
                raw[k] = rawRow[k];
                kept[k] = keptRow[k];
            }
#if QUARNELLE_GUARD_SSE
            return true;
#else
            return passPortable();
#endif
        }

        // Every row of a run in turn, as pass (rawRow, keptRow) checks each, and onEvent (k) after a
        // row with an event, with raw, kept, jump and flagged then holding that row's for verdict().
        // A run whose outputs are all in range (nearly every run) cannot flag one as invalid nor give
        // a jump that is not finite: it is checked with the history held in registers.
        template <typename OnEvent>
        void passRun (const float (*rawRows)[count], const float (*keptRows)[count], int n, OnEvent&& onEvent) noexcept
        {
#if QUARNELLE_GUARD_SSE
            if (inRange (rawRows, n) && (keptRows == rawRows || inRange (keptRows, n)) && inRange (&previous, 1))
            {
                const __m128 absMask = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
                const __m128 floor = _mm_set1_ps (0.08f), four = _mm_set1_ps (4.0f), rate = _mm_set1_ps (0.001f);
                constexpr int groups = count / 4;
                __m128 last[groups], mean[groups];
                for (int g = 0; g < groups; ++g)
                {
                    last[g] = _mm_load_ps (previous + 4 * g);
                    mean[g] = _mm_load_ps (average + 4 * g);
                }
                for (int k = 0; k < n; ++k)
                {
                    __m128 j[groups], flag[groups];
                    int any = 0;
                    for (int g = 0; g < groups; ++g)
                    {
                        j[g] = _mm_and_ps (_mm_sub_ps (_mm_load_ps (rawRows[k] + 4 * g), last[g]), absMask);
                        flag[g] = _mm_and_ps (_mm_cmpgt_ps (j[g], floor), _mm_cmpgt_ps (j[g], _mm_mul_ps (four, mean[g])));
                        any |= _mm_movemask_ps (flag[g]);
                        mean[g] = _mm_add_ps (mean[g], _mm_mul_ps (_mm_sub_ps (j[g], mean[g]), rate));
                        last[g] = _mm_load_ps (keptRows[k] + 4 * g);
                    }
                    if (any == 0)
                        continue;
                    for (int g = 0; g < groups; ++g)
                    {
                        _mm_store_ps (jump + 4 * g, j[g]);
                        _mm_store_si128 (reinterpret_cast<__m128i*> (flagged + 4 * g), _mm_castps_si128 (flag[g]));
                        _mm_store_ps (raw + 4 * g, _mm_load_ps (rawRows[k] + 4 * g));
                        _mm_store_ps (kept + 4 * g, last[g]);
                    }
                    onEvent (k);
                }
                for (int g = 0; g < groups; ++g)
                {
                    _mm_store_ps (previous + 4 * g, last[g]);
                    _mm_store_ps (average + 4 * g, mean[g]);
                }
                return;
            }
#endif
            for (int k = 0; k < n; ++k)
                if (pass (rawRows[k], keptRows[k]))
                    onEvent (k);
        }

        // pass() in plain C++: what non-SSE builds run, and what the SSE version must equal.
        bool passPortable() noexcept
        {
            int any = 0;
            for (int k = 0; k < count; ++k)
            {
                const float a = average[k];
                const float j = std::abs (raw[k] - previous[k]);
                const int flag = (std::abs (raw[k]) <= maxMagnitude ? 0 : 1) | ((j > 0.08f) & (j > 4.0f * a) ? 1 : 0);
                flagged[k] = flag;
                any |= flag;
                jump[k] = j;
                // j is never negative: only NaN and infinity fail this.
                average[k] = j <= std::numeric_limits<float>::max() ? a + (j - a) * 0.001f : a;
                previous[k] = kept[k];
            }
            return any != 0;
        }

#if QUARNELLE_GUARD_SSE
        // The pass four lanes at a time (compilers leave passPortable's loop scalar), the raw and kept
        // lanes k .. k + 3 from rawAt (k) and keptAt (k).
        template <typename RawAt, typename KeptAt>
        bool passLanes (RawAt rawAt, KeptAt keptAt) noexcept
        {
            const __m128 absMask = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
            const __m128 allSet = _mm_castsi128_ps (_mm_set1_epi32 (-1));
            const __m128 limit = _mm_set1_ps (maxMagnitude), floor = _mm_set1_ps (0.08f), four = _mm_set1_ps (4.0f);
            const __m128 rate = _mm_set1_ps (0.001f), largest = _mm_set1_ps (std::numeric_limits<float>::max());
            int any = 0;
            for (int k = 0; k < count; k += 4)
            {
                const __m128 x = rawAt (k);
                const __m128 a = _mm_load_ps (average + k);
                const __m128 j = _mm_and_ps (_mm_sub_ps (x, _mm_load_ps (previous + k)), absMask);
                const __m128 bad = _mm_andnot_ps (_mm_cmple_ps (_mm_and_ps (x, absMask), limit), allSet);
                const __m128 jumped = _mm_and_ps (_mm_cmpgt_ps (j, floor), _mm_cmpgt_ps (j, _mm_mul_ps (four, a)));
                const __m128 flag = _mm_or_ps (bad, jumped);
                _mm_store_si128 (reinterpret_cast<__m128i*> (flagged + k), _mm_castps_si128 (flag));
                any |= _mm_movemask_ps (flag);
                _mm_store_ps (jump + k, j);
                const __m128 learnt = _mm_add_ps (a, _mm_mul_ps (_mm_sub_ps (j, a), rate));
                const __m128 finite = _mm_cmple_ps (j, largest);
                _mm_store_ps (average + k, _mm_or_ps (_mm_and_ps (finite, learnt), _mm_andnot_ps (finite, a)));
                _mm_store_ps (previous + k, keptAt (k));
            }
            return any != 0;
        }
#endif

#if QUARNELLE_GUARD_SSE
        // Whether every lane of n rows is within +-maxMagnitude (false for NaN).
        static bool inRange (const float (*rows)[count], int n) noexcept
        {
            const __m128 absMask = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff)), limit = _mm_set1_ps (maxMagnitude);
            __m128 ok = _mm_castsi128_ps (_mm_set1_epi32 (-1));
            for (int k = 0; k < n; ++k)
                for (int g = 0; g < count; g += 4)
                    ok = _mm_and_ps (ok, _mm_cmple_ps (_mm_and_ps (_mm_load_ps (rows[k] + g), absMask), limit));
            return _mm_movemask_ps (ok) == 15;
        }
#endif

        // After pass(): the check's verdict for one slot.
        Verdict verdict (int slot) const noexcept
        {
            Verdict v;
            v.outputL = raw[2 * slot];
            v.outputR = raw[2 * slot + 1];
            v.invalid = invalid (v.outputL, v.outputR);
            v.jumpL = jump[2 * slot];
            v.jumpR = jump[2 * slot + 1];
            v.event = (flagged[2 * slot] | flagged[2 * slot + 1]) != 0;
            return v;
        }
    };

    EngineGuard() { reset(); }

    // Previous outputs 0, running averages 0.1.
    void reset() noexcept;

    Track& track (int engine) noexcept { return tracks[(size_t) engine]; }

private:
    std::array<Track, numEngines> tracks;
};
