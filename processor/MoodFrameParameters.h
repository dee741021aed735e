#pragma once

#include "dsp/mood/MoodEngine.h"
#include "processor/RawParameter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

class ModulationSlotTable;
struct EditorFields;

// The mood/chop engine's parameters, looked up once (off the audio thread), and the block snapshot
// built from them: raw values for switches and choices, modulation slots for the continuous controls.
struct MoodFrameParameters
{
    using Raw = RawParameter;

    void bind (juce::AudioProcessorValueTreeState& tree, const ModulationSlotTable& slots);

    // The switches and choices (mode, wet sub-modes, syncs, chop grid), which the frame holds back
    // while the engine's dip fades it out.
    static constexpr size_t numChoices = 6;
    using Choices = std::array<int, numChoices>;
    Choices choices() const noexcept;
    static bool chopModeOf (const Choices& c) noexcept { return c[0] > 0; }
    static int wetModeOf (const Choices& c) noexcept { return c[chopModeOf (c) ? 2 : 1]; }

    // Also clears the mood page's display flags, which nothing in the audio code sets.
    MoodBlockParameters snapshot (const ModulationSlotTable& slots, EditorFields& fields, double bpm, bool playing,
                                  double ppq, double sampleRate, bool bypassed, const Choices& choices) const noexcept;

    // The chop slicer's play state for the chop view, after the block.
    static void publishPlayState (const MoodEngine& engine, EditorFields& fields) noexcept;

private:
    // The continuous controls, read through their modulation slots.
    enum Control
    {
        moodDamp, chopDamp, moodWidth, chopWidth, moodShape, moodSpread, moodDirection,
        chopSize, chopDensity, chopShuffle, chopRepeat, chopFlip, chopGate, chopGrain,
        chopTexture, chopSpray, chopDepth, chopBlend,
        numControls
    };
    // Switches and choices, read raw.
    enum Switch { moodMode, moodWetMode, chopWetMode, moodClockSync, moodDelaySync, chopGrid, numSwitches };
    static_assert (numSwitches == (int) numChoices);

    std::array<int, numControls> slot {};
    std::array<Raw, numSwitches> raw {};
};
