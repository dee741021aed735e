#pragma once

#include "dsp/delay/DelayParameters.h"
#include "dsp/frame/ChoiceDeclaration.h"
#include "dsp/frame/FrameSmoothers.h"
#include "processor/MoodFrameParameters.h"
#include "processor/ProcessorDsp.h"

#include <algorithm>
#include <array>

// Each engine's choices as the frame follows them (see HeldChoices), in engine-index order, with
// what lands with them; and how the delay's and the mood engine's reach their block values.
namespace EngineChoices
{
using Values = ChoiceDeclaration::Values;

// The delay crossfades its own choices; a new time lands with them, as it crossfades to that too.
// The note division is heard only in sync: changed otherwise, it waits without a crossfade.
enum Delay { delayMode, delaySync, delayNoteDivision, delayPingPong, delayDriftMode, numDelayChoices };
constexpr auto delay = ChoiceDeclaration::of (numDelayChoices)
                           .crossfadedByTheEngine()
                           .countsOnlyWhenOn (delayNoteDivision, delaySync)
                           .landsWith (Smooth::delayTime);

constexpr auto diffusion = ChoiceDeclaration::of (1); // its mode
constexpr auto texture = ChoiceDeclaration::of (0);

// A new key, scale or note rebuilds the resonator bank; heard, the engine crossfades the old bank
// into the new one itself, and takes the next change once that crossfade is over.
enum Harmonic { harmonicKey, harmonicScale, harmonicNotes, numHarmonicChoices };
constexpr auto harmonic = ChoiceDeclaration::of (numHarmonicChoices).crossfadedByTheEngine();

// Each of the mood engine's modes and wet sub-modes has a mix, time and amount of its own: they land
// with it, instead of gliding in from the last one's.
constexpr auto mood = ChoiceDeclaration::of (MoodFrameParameters::numSwitches)
                          .landsWith (Smooth::moodWetMix)
                          .landsWith (Smooth::moodWetTime)
                          .landsWith (Smooth::moodWetAmount);

static_assert (MoodFrameParameters::numSwitches <= ChoiceDeclaration::maxChoices);

// An engine's declaration as the frame follows it: an engine that crossfades its choices itself
// says when it is still on the last ones, and takes new ones once it is done.
struct Declared : ChoiceDeclaration
{
    bool (*busy) (const ProcessorDsp&) noexcept = nullptr;

    bool isReady (const ProcessorDsp& engines) const noexcept { return busy == nullptr || ! busy (engines); }
};

constexpr std::array<Declared, 5> declared {
    Declared { delay, [] (const ProcessorDsp& d) noexcept { return d.delay.isChangingChoices(); } },
    Declared { diffusion },
    Declared { texture },
    Declared { harmonic, [] (const ProcessorDsp& d) noexcept { return d.harmonic.isCrossfadingBanks(); } },
    Declared { mood },
};

inline Values ofDelay (const DelayBlockParameters& d) noexcept
{
    return { d.mode, d.syncMode ? 1 : 0, d.noteDivision, d.pingPong ? 1 : 0, d.driftMode };
}

// The note division the delay runs stays as asked while sync is off, where it is not heard.
inline void applyToDelay (const Values& c, DelayBlockParameters& d) noexcept
{
    d.mode = c[delayMode];
    d.syncMode = c[delaySync] != 0;
    d.noteDivision = d.syncMode ? c[delayNoteDivision] : d.noteDivision;
    d.pingPong = c[delayPingPong] != 0;
    d.driftMode = c[delayDriftMode];
}

inline Values ofMood (const MoodFrameParameters::Choices& c) noexcept
{
    Values v {};
    std::copy (c.begin(), c.end(), v.begin());
    return v;
}

inline MoodFrameParameters::Choices toMood (const Values& v) noexcept
{
    MoodFrameParameters::Choices c {};
    std::copy (v.begin(), v.begin() + (int) c.size(), c.begin());
    return c;
}
} // namespace EngineChoices
