#pragma once

#include "presets/EnginePresetStore.h"

#include <functional>

class QuarnelleAudioProcessor;

// The mood engine's presets: one store for MOOD and one for CHOP. Only the CHOP store keeps the
// slicer's seed, through callbacks the processor sets.
class MoodChopPresetStore : public EnginePresetStore
{
public:
    MoodChopPresetStore (juce::AudioProcessorValueTreeState& state, bool chop);

    std::function<int()> getSeed;
    std::function<void (int)> setSeed;
    const bool isChop;

protected:
    void writeExtras (juce::XmlElement& root) const override;
    void readExtras (const juce::XmlElement& root) override;
};

class HarmonicPresetStore : public EnginePresetStore
{
public:
    explicit HarmonicPresetStore (juce::AudioProcessorValueTreeState& state);

protected:
    void readExtras (const juce::XmlElement& root) override;
};

class TexturePresetStore : public EnginePresetStore
{
public:
    explicit TexturePresetStore (juce::AudioProcessorValueTreeState& state);
};

// The delay's presets also carry its recorded gestures, the feedback EQ and the chain order.
class DelayPresetStore : public EnginePresetStore
{
public:
    explicit DelayPresetStore (juce::AudioProcessorValueTreeState& state);

    // Set by the processor's constructor; the EQ and the chain order are kept only when set.
    QuarnelleAudioProcessor* processor = nullptr;

protected:
    void writeExtras (juce::XmlElement& root) const override;
    void readExtras (const juce::XmlElement& root) override;
};
