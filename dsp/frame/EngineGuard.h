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
            // The same arithmetic four lanes at a time (compilers leave the loop below scalar).
            const __m128 absMask = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
            const __m128 allSet = _mm_castsi128_ps (_mm_set1_epi32 (-1));
            const __m128 limit = _mm_set1_ps (maxMagnitude), floor = _mm_set1_ps (0.08f), four = _mm_set1_ps (4.0f);
            const __m128 rate = _mm_set1_ps (0.001f), largest = _mm_set1_ps (std::numeric_limits<float>::max());
            int any = 0;
            for (int k = 0; k < count; k += 4)
            {
                // raw and kept were just written lane by lane: gathered, they skip the stall of a
                // wide load over narrow stores.
                const __m128 x = _mm_set_ps (raw[k + 3], raw[k + 2], raw[k + 1], raw[k]);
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
                _mm_store_ps (previous + k, _mm_set_ps (kept[k + 3], kept[k + 2], kept[k + 1], kept[k]));
            }
            return any != 0;
#else
            return passPortable();
#endif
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
