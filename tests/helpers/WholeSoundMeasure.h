#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Changes of the whole sound while a sine plays: a state restored by the host, a master preset
// stepped to, an engine card dragged to another slot, the delay page's RANDOM and RESET. The delay
// (its repeats through its EQ) and the diffusion play a 440 Hz sine at 0.5; the change comes between
// two blocks, as it does from the host's or the editor's thread. Measured against the sound standing
// at the old setting and at the new one:
// - click: the worst |second difference| after the change over the worst of the standing sounds;
// - burst: the loudest sample after the change over the loudest of the standing sounds;
// - quietest: the quietest 5 ms after the change (peak), and the quietest of the standing sounds.
namespace WholeSoundMeasure
{
enum class Cause
{
    restoreEq,    // the host restores a state that differs only in the delay's EQ
    restoreOrder, // ... only in the engine order
    restoreAll,   // ... in the EQ and the delay's and diffusion's controls
    presetStep,   // a master preset loads (the browser, the preset bar's arrows)
    reorder,      // an engine card dragged to another slot
    random,       // the delay page's RANDOM: new EQ bands
    reset,        // the delay page's RESET: its controls and a flat EQ back
    moodPreset,   // a mood library preset from a reverb one to a fully wet pitch one, the mood engine alone
    moodUserPreset,     // the same from a user preset of the mood page's library
    harmonicUserPreset, // a harmonic page user preset, the harmonic engine alone
    delayUserPreset,    // a delay page user preset with its EQ and controls
};

struct Figures
{
    float click = 0.0f, burst = 0.0f;
    float quietest = 0.0f, quietestAtRest = 0.0f;
    double worstAt = 0.0, quietestAt = 0.0, loudestAt = 0.0; // seconds after the change
};

std::vector<Cause> everyCause();
juce::String describe (Cause cause);

Figures measure (Cause cause, double sampleRate, int blockSize);
} // namespace WholeSoundMeasure
