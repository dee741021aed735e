#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "presets/EnginePresetStores.h"
#include "presets/PresetManager.h"
#include "processor/EditorFields.h"
#include "processor/GestureLanes.h"
#include "processor/HostStateNotice.h"
#include "processor/ModulationSlots.h"
#include "processor/ProcessorDsp.h"

// The one processor object. The fields it shares with the editor are inherited from EditorFields
// (no locks, see there); gestures are reached through the modulation-slot functions below.
class QuarnelleAudioProcessor : public juce::AudioProcessor,
                                public EditorFields
{
public:
    QuarnelleAudioProcessor();
    ~QuarnelleAudioProcessor() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using AudioProcessor::processBlock;
    // What JUCE's plug-in wrappers call while the host's own bypass is on (this processor has no
    // bypass parameter of its own for the host): the output fades to the input and then passes it.
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using AudioProcessor::processBlockBypassed;

    double getTailLengthSeconds() const override { return 2.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // The engine pages' compiled-in factory presets (message thread); an index outside 0..19 changes nothing.
    void applyChopFactoryPreset (int index);
    void applyMoodFactoryPreset (int index);
    void applyHarmonicFactoryPreset (int index);
    void applyTextureFactoryPreset (int index);
    void applyDelayFactoryPreset (int index);

    // Derives the twelve pitch-class toggles from key and scale (an unknown scale counts as major),
    // remembers which key and scale they came from and has the resonators rebuilt. The twelve go
    // together under the state lock, so a host saving meanwhile keeps the old mask or the new one.
    // Message thread.
    void setHarmonicScaleMask (int key, int scale);
    // Flips one pitch class's toggle under the state lock and has the resonators rebuilt. Message thread.
    void toggleHarmonicScaleNote (int pitchClass);
    // Derives the mask again only if key or scale moved since it was last derived, as the next block
    // would: toggles a session restored or the user edited stay as they are. Message thread.
    void followHarmonicKeyAndScale();
    // A restored session's toggles (pitch class 0 first; a shorter text keeps the rest), kept as
    // belonging to the restored key and scale so that only a later change of either derives them
    // anew; the resonators are rebuilt from them. Empty text changes nothing.
    void restoreHarmonicScaleToggles (const juce::String& toggles);

    //==============================================================================
    // Non-parameter state in the saved document (root attributes of the parameter tree).
    void writeExtraState (juce::ValueTree& tree);
    // Host restores pass false; a master preset load passes true and keeps the pattern, scale
    // toggles, key confirmation, open page, master preset name/folder and interface scale.
    void applyStateTree (const juce::ValueTree& tree, bool isPresetLoad);
    // What the editor's reset-all restores beside the parameters.
    void resetExtraState();

    // Properties of the saved tree that are not parameters (gesture texts, engine preset names). Hosts
    // save and restore on threads of their own, so every read and write of them goes through the state
    // lock, which save and restore also hold. Never from the audio thread.
    juce::var getStateProperty (const juce::Identifier& name) const;
    void setStateProperty (const juce::Identifier& name, const juce::var& value);
    juce::CriticalSection& getStateLock() const noexcept { return stateLock; }

    // After an edit of state the host cannot see as parameters (feedback EQ, chain order, stage
    // bypass, locks): the host then counts the project as changed. Any thread but the audio thread.
    void notifyHostOfStateChange() { hostStateNotice.post(); }

    //==============================================================================
    // Modulation slots and gesture playback. Slot numbers outside 0..93 are refused, except by the
    // audio thread's getSlotValue and isSlotOverridden, whose callers pass fixed slots.
    void initModulationSlots() { modulationSlots.bind (apvts); }
    void remapWetModeSlots() noexcept { modulationSlots.remapWetModeSlots(); }
    void advanceGestures (int numSamples, double sampleRate) noexcept { modulationSlots.advanceGestures (numSamples, sampleRate); }
    float getSlotValue (int slot) const noexcept { return modulationSlots.getSlotValue (slot); }
    float getDelayTimeRawValue() const noexcept { return modulationSlots.getDelayTimeRawValue(); }
    bool isSlotOverridden (int slot) const noexcept { return modulationSlots.isSlotOverridden (slot); }
    float getGesturePlaybackValue (int slot) const noexcept { return modulationSlots.getGesturePlaybackValue (slot); }
    bool isGestureActive (int slot) const noexcept { return modulationSlots.isGestureActive (slot); }
    int copyGestureCurve (int slot, float* dest, int maxPoints) const noexcept { return modulationSlots.copyGestureCurve (slot, dest, maxPoints); }
    bool hasGesture (int slot) const noexcept { return modulationSlots.hasGesture (slot); }
    void setGestureActive (int slot, bool on) noexcept { modulationSlots.setGestureActive (slot, on); }
    void clearGesture (int slot) noexcept { modulationSlots.clearGesture (slot); }
    void setGestureCurve (int slot, const float* data, int count) noexcept { modulationSlots.setGestureCurve (slot, data, count); }
    float getModulatedValue (const char* parameterID) const { return modulationSlots.getModulatedValue (parameterID); }
    bool isGestureActiveForParameter (const char* parameterID) const { return modulationSlots.isGestureActiveForParameter (parameterID); }
    int getSlotIndex (const char* parameterID) const { return modulationSlots.getSlotIndex (parameterID); }
    // The slot an editor gesture lane plays on; -1 for a lane without one.
    int getGestureLaneSlot (const GestureLanes::EditorLane&) const;

    juce::AudioProcessorValueTreeState apvts;
    PresetManager presetManager { apvts };
    TexturePresetStore texturePresets { apvts };
    HarmonicPresetStore harmonicPresets { apvts };
    MoodChopPresetStore moodPresets { apvts, false };
    MoodChopPresetStore chopPresets { apvts, true };
    DelayPresetStore delayPresets { apvts };
    ModulationSlotTable modulationSlots;
    // The engines and the block frame's state (prepareToPlay and processBlock live in their own files).
    ProcessorDsp engines;

private:
    mutable juce::CriticalSection stateLock;
    HostStateNotice hostStateNotice { *this };

    // The block frame's steps.
    void processFrame (juce::AudioBuffer<float>& buffer, bool hostBypassed) noexcept;
    DelayBlockParameters snapshotDelay (int numSamples, double bpm, bool playing, double ppq, bool bypassed) const noexcept;
    void setSmootherTargets (const DelayBlockTargets& delay, const FrameBlockValues& block) noexcept;
    void updateDelayEq() noexcept;
    void serveKeyDetection (const juce::AudioBuffer<float>& buffer) noexcept;
    DiffusionBlockValues snapshotDiffusion (double bpm) noexcept;
    // Immediate: a change of key or scale is not heard now, so the bank follows it at once.
    // The key, scale and notes asked for (see EngineChoices::harmonic).
    ChoiceDeclaration::Values wantedHarmonicChoices() noexcept;
    void prepareHarmonicBlock (int numSamples) noexcept;
    // Rebuilds the resonator bank for a key and scale that differ from its own, or when asked to.
    void followHarmonicBank (int key, int scale, bool crossfade) noexcept;
    void deriveHarmonicScaleMask (int key, int scale) noexcept;
    void beginHarmonicBlock (bool bypassed, bool ringing) noexcept;
    void publishHarmonicMeters() noexcept;
    void publishDiffusion() noexcept;
    // The texture probe's stage and value after each sample of a run.
    struct TextureProbeRun
    {
        int stage[FrameSmoothers::runLength] {};
        float value[FrameSmoothers::runLength] {};
        bool rearmed = false; // re-armed for every sample of the run
    };
    // One engine over n samples in place; fade holds its switch's gains while that fades, else null.
    void runEngine (int engine, float* left, float* right, int n, const float* fade, TextureProbeRun& probe) noexcept;
    // The texture engine's smoothed rows for a run, with the mix row given.
    TextureRunValues textureRows (const float* mix) const noexcept;
    void settleTextureProbe (const TextureProbeRun& probe, int k, int n) noexcept;
    void recordBlowUp (int engine, float inL, float inR, const EngineGuard::Verdict& v, int probeStage) noexcept;
    void addGainProbe (int slot, int engine, float inL, float inR, float left, float right) noexcept;
    void publishMeters (const FrameBlockPeaks& peaks, const FrameBlockValues& block) noexcept;
    // The engines whose mix at 0 leaves nothing of them heard: they rest as if switched off.
    std::array<bool, EditorFields::numEngines> fullyDryEngines() const noexcept;
    // The engines ringing out, over a run of n samples of silence (see EngineRests).
    void ringOut (const FrameBlockValues& block, int n) noexcept;

    // A restore's gestures play without an editor: each slot gets the curve the state's gesture texts
    // hold for it, or none. Under the state lock, off the audio thread.
    void playGesturesFromState();

    void readHarmonicPattern (const juce::String& attribute);
    void readFeedbackEq (const juce::String& attribute);
    friend class DelayPresetStore; // a delay preset's "feedbackEQ" is read like a saved state's

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuarnelleAudioProcessor)
};
