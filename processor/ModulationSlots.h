#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "dsp/common/Relaxed.h"

#include <array>
#include <atomic>

// One recorded knob movement, played in a loop: up to 600 values in the parameter's 0..1 range.
// The editor rewrites it while the audio thread may be playing it; the active flag is the
// hand-over: cleared before the points change, set (release) after count and position are written.
struct GestureCurve
{
    static constexpr int maxPoints = 600;

    std::array<Relaxed<float>, maxPoints> points {};
    Relaxed<int> pointCount { 0 };
    Relaxed<double> playPosition { 0.0 };
    std::atomic<bool> active { false };
};

// The parameter ID of a slot in the fixed table; "" for an empty or wet-mode slot, or outside 0..93.
const char* getModulationSlotParameterId (int slot);

// 94 modulation slots, each bound to one parameter, with the curve that overrides it while it
// plays. The parameter (and so the host's automation) never changes: the audio code reads
// getSlotValue and the editor getModulatedValue. Four slots follow the mood and chop wet modes.
class ModulationSlotTable
{
public:
    static constexpr int numSlots = 94;
    static constexpr int playbackPointsPerSecond = 30;

    ModulationSlotTable();

    // Binds every slot to its parameter; called once, from the processor's constructor.
    void bind (juce::AudioProcessorValueTreeState& parameters);

    // Audio thread, at the start of each block.
    void remapWetModeSlots() noexcept;
    void advanceGestures (int numSamples, double sampleRate) noexcept;
    float getSlotValue (int slot) const noexcept;
    float getDelayTimeRawValue() const noexcept { return getRawValue (0); }
    bool isSlotOverridden (int slot) const noexcept { return overrideActive[(size_t) slot]; }

    // Editor.
    float getGesturePlaybackValue (int slot) const noexcept;
    bool isGestureActive (int slot) const noexcept;
    int copyGestureCurve (int slot, float* dest, int maxPoints) const noexcept;
    bool hasGesture (int slot) const noexcept;
    void setGestureActive (int slot, bool on) noexcept;
    void clearGesture (int slot) noexcept;
    void setGestureCurve (int slot, const float* data, int count) noexcept;
    float getModulatedValue (const char* parameterID) const;
    bool isGestureActiveForParameter (const char* parameterID) const;
    int getSlotIndex (const char* parameterID) const;

private:
    static constexpr int numWetSlots = 4;
    static bool isValidSlot (int slot) noexcept { return slot >= 0 && slot < numSlots; }
    // The bound parameter's raw value; a NaN a host sent reads as the parameter's default.
    float getRawValue (int slot) const noexcept;

    juce::AudioProcessorValueTreeState* tree = nullptr;
    // Per slot: the value playback computed last (in the parameter's units), whether it replaces
    // the parameter's value, the parameter's raw value (or a constant 0), the parameter, the curve.
    std::array<Relaxed<float>, numSlots> overrideValue {};
    std::array<Relaxed<bool>, numSlots> overrideActive {};
    std::array<Relaxed<const std::atomic<float>*>, numSlots> slotRawValue {};
    std::array<Relaxed<juce::RangedAudioParameter*>, numSlots> slotParameter {};
    std::array<GestureCurve, numSlots> gestures;
    std::array<const std::atomic<float>*, numWetSlots * 3> altRawValue {};
    std::array<juce::RangedAudioParameter*, numWetSlots * 3> altParameter {};
    std::array<int, numWetSlots> boundWetMode { -1, -1, -1, -1 };
    const std::atomic<float>* moodWetMode = nullptr;
    const std::atomic<float>* chopWetMode = nullptr;

    JUCE_DECLARE_NON_COPYABLE (ModulationSlotTable)
};
