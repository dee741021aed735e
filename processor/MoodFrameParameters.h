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

    // The switches and choices, read raw, which the frame holds back while the engine's dip fades
    // it out.
    enum Switch { moodMode, moodWetMode, chopWetMode, moodClockSync, moodDelaySync, chopGrid, numSwitches };
    using Choices = std::array<int, numSwitches>;
    Choices choices() const noexcept;
    static bool chopModeOf (const Choices& c) noexcept { return c[moodMode] > 0; }
    static int wetModeOf (const Choices& c) noexcept { return c[chopModeOf (c) ? chopWetMode : moodWetMode]; }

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
    std::array<int, numControls> slot {};
    std::array<Raw, numSwitches> raw {};
};
