/*
 * Turns a key, a scale and a set of pitch classes into comb periods, and looks after the memory
 * the combs ring in. prepare sizes that memory and marks the last build stale, so a rebuild has to
 * follow it. rebuild picks the notes, clears the combs, then ranks the periods, while silence
 * empties the state and keeps the tuning.
 */
#include "dsp/harmonic/ResonatorBank.h"

#include "dsp/harmonic/ScaleTable.h"

#include <algorithm>
#include <cmath>

namespace
{
bool octaveKeeps (int octave, int interval) noexcept
{
    if (octave == 2)
        return interval == 0 || interval == 7;
    if (octave == 3)
        return interval == 0 || interval == 3 || interval == 4 || interval == 7 || interval == 10 || interval == 11;
    return true;
}
} // namespace

void ResonatorBank::prepare (double sampleRate)
{
    const double lowest = 440.0 * std::pow (2.0, (lowestNote - 57) / 12.0);
    // C2 is about 65.4 Hz, so 48 kHz needs about 738 samples and stays at 1024, while 96 kHz needs
    // about 1472 and gets 2048. The cap on the rate bounds the size.
    const double longest = sampleRate > 0.0 ? std::min (sampleRate, 768000.0) / lowest + 4.0 : 0.0;
    int size = 1024;
    while (size < longest)
        size *= 2;
    if (size != combSize)
    {
        combSize = size;
        ringFloats = 2 * combSize + 4;
        rings = std::make_unique<float[]> ((size_t) (maxVoices * ringFloats));
        // Old periods may not fit the new size. With no voices silence clears no ring, and
        // make_unique has already zeroed the new ones.
        voiceCount = 0;
    }
    invalidate();
    silence();
}

bool ResonatorBank::needsRebuild (int key, int scale, double sampleRate) const noexcept
{
    return builtKey < 0 || key != builtKey || scale != builtScale || (float) sampleRate != (float) builtRate;
}

void ResonatorBank::rebuild (int key, int scale, const std::array<bool, 12>& toggles, double sampleRate) noexcept
{
    const int s = scale <= 4 ? ScaleTable::clampIndex (scale) : 0;
    const auto& table = ScaleTable::scale (s);
    int count = 0;

    for (int octave = 2; octave <= 5; ++octave)
        for (int i = 0; i < table.count && count < maxVoices; ++i)
        {
            const int interval = table.intervals[i];
            // Toggles go by absolute pitch class, octaveKeeps by distance from the key: key 9 with
            // interval 4 is 13, pitch class 1. The second modulo lifts a negative remainder into
            // 0..11.
            if (! toggles[(size_t) (((key + interval) % 12 + 12) % 12)] || ! octaveKeeps (octave, interval))
                continue;
            const int note = key + interval + 12 * octave; // C0 = 0, A4 = 57
            if (note < lowestNote || note > 84)
                continue;
            const float frequency = 440.0f * std::pow (2.0f, (float) (note - 57) / 12.0f);
            // Rounded to whole samples: A4 at 48 kHz is 109.09, so 109.
            const int period = (int) (sampleRate / frequency + 0.5);
            if (period < 2 || period > combSize - 1)
                continue;

            auto& v = voices[(size_t) count++];
            v.period = period;
            v.currentPeriod = v.targetPeriod = (float) period;
        }

    // Set before silence, which clears just the rings of the counted voices.
    voiceCount = count;
    silence();
    builtKey = key;
    builtScale = s;
    builtRate = sampleRate;

    sortedCount = count;
    for (int j = 0; j < count; ++j)
        sortedPeriods[(size_t) j] = (float) voices[(size_t) j].period;
    std::sort (sortedPeriods.begin(), sortedPeriods.begin() + count);

    for (int j = 0; j < count; ++j)
    {
        auto& v = voices[(size_t) j];
        // The periods ascend, so rank 0 is the highest pitch. The strict comparison gives voices
        // of equal period the same, lowest index.
        int nearest = 0;
        for (int k = 1; k < count; ++k)
            if (std::abs (sortedPeriods[(size_t) k] - (float) v.period) < std::abs (sortedPeriods[(size_t) nearest] - (float) v.period))
                nearest = k;
        v.rank = nearest;
        v.currentPeriod = v.targetPeriod = (float) v.period;
        // Staggers the countdowns in groups of eight, from 0.25 s for voice 0 to 1.09 s for voice
        // 7; voice 8 starts at 0.25 s again.
        v.wanderCountdown = (int) (((j % 8) * 0.12 + 0.25) * sampleRate);
    }
}

bool ResonatorBank::isFinite() const noexcept
{
    bool finite = true;
    for (float d : damping)
        finite = finite && std::isfinite (d);
    for (int j = 0; j < voiceCount; ++j)
        finite = finite && std::isfinite (voices[(size_t) j].currentPeriod) && std::isfinite (voices[(size_t) j].targetPeriod);
    return finite;
}

void ResonatorBank::silence() noexcept
{
    std::fill (ring (0), ring (voiceCount), 0.0f);
    damping.fill (0.0f);
    writeIndex = 0;
    for (int j = 0; j < voiceCount; ++j)
        voices[(size_t) j].currentPeriod = voices[(size_t) j].targetPeriod = (float) voices[(size_t) j].period;
    // rebuild has no increment of its own and relies on this one.
    ++builds;
}
