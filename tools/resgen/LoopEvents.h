#pragma once

#include "LoopRecipes.h"
#include "SynthKit.h"

#include <algorithm>
#include <memory>

namespace resgen
{
// Sparse events on a grid that divides the loop evenly: each slot holds at most one event at a random
// offset. An event is a pure function of the time since its onset, so the loop wraps without seams.
class SlotEvents
{
public:
    SlotEvents (int64_t loopLength, double slotSeconds, float probabilityIn, float tailSeconds, uint32_t seedIn)
        : length (loopLength), probability (probabilityIn), seed (seedIn)
    {
        slots = (int) std::llround ((double) loopLength / (slotSeconds * loopSampleRate));
        if (slots < 1)
            slots = 1;
        slotLength = (double) loopLength / slots;
        tail = (int64_t) (tailSeconds * loopSampleRate);
        lookBack = (int) (tail / slotLength) + 1;
    }

    // Calls f(secondsSinceOnset, eventId) for every event still sounding at n.
    template <typename F>
    void forEach (int64_t n, F&& f) const
    {
        const auto current = (int) ((double) (n % length) / slotLength);
        for (int back = 0; back <= lookBack; ++back)
        {
            const auto slot = ((current - back) % slots + slots) % slots;
            if (hashUnit ((uint32_t) slot, seed) >= probability)
                continue;
            const auto onset = (int64_t) ((slot + 0.9 * hashUnit ((uint32_t) slot, seed + 1)) * slotLength);
            const auto since = (((n - onset) % length) + length) % length;
            if (since < tail)
                f ((float) ((double) since / loopSampleRate), hash32 ((uint32_t) slot, seed + 2));
        }
    }

private:
    int64_t length;
    float probability;
    uint32_t seed;
    int slots = 1;
    double slotLength = 1.0;
    int64_t tail = 0;
    int lookBack = 1;
};

// Sparse single-sample impulses: a hash decides per position, so the pattern repeats with the loop.
inline float sparseImpulse (int64_t n, float perSecond, uint32_t seed)
{
    const auto chance = perSecond / (float) loopSampleRate;
    const auto h = hashUnit ((uint32_t) n, seed);
    if (h >= chance)
        return 0.0f;
    const auto size = hashUnit ((uint32_t) n, seed + 7);
    return (hashUnit ((uint32_t) n, seed + 13) < 0.5f ? -1.0f : 1.0f) * (0.15f + 0.85f * size * size * size);
}

inline float whiteNoise (int64_t n, int64_t loopLength, uint32_t seed) { return hashBipolar ((uint32_t) (n % loopLength), seed); }

// Random in 0..1 for an event id and a field number.
inline float eventRandom (uint32_t id, uint32_t field) { return hashUnit (id, field * 977u + 31u); }

template <typename Voice>
LoopVoice share (std::shared_ptr<Voice> voice)
{
    return [voice] (int64_t n) { return (*voice) (n); };
}

inline float loopSeconds (int64_t length) { return (float) ((double) length / loopSampleRate); }

// Knot count of a LoopCurve that moves at roughly the given rate.
inline int knotsPerSecond (int64_t length, float perSecond) { return std::max (1, (int) (loopSeconds (length) * perSecond)); }
} // namespace resgen
