/*
 * Sets up the plug-in as JUCE sees it: stereo buses, the parameter tree, the editor and the
 * function JUCE's wrappers call to create the processor. The constructor installs the factory
 * presets, binds the modulation slots to the parameters and gives the preset stores the processor
 * members they work on.
 */
#include "processor/QuarnelleAudioProcessor.h"

#include "presets/FactoryPresetInstaller.h"
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

QuarnelleAudioProcessor::QuarnelleAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, "PARAMETERS", createParameterLayout())
{
    installFactoryPresets();
    initModulationSlots();
    delayPresets.processor = this;
    // The casts give the five different store classes the one pointer type an initialiser list
    // needs.
    for (EnginePresetStore* store : { (EnginePresetStore*) &texturePresets, (EnginePresetStore*) &harmonicPresets,
                                      (EnginePresetStore*) &moodPresets, (EnginePresetStore*) &chopPresets,
                                      (EnginePresetStore*) &delayPresets })
        store->wholeSoundLandings = &wholeSoundLandings;
    // Both callbacks capture this, so they must not outlive the processor.
    chopPresets.getSeed = [this] { return chopUserSeed.load(); };
    chopPresets.setSeed = [this] (int seed) { chopUserSeed = seed; };
}

QuarnelleAudioProcessor::~QuarnelleAudioProcessor() = default;

const juce::String QuarnelleAudioProcessor::getName() const
{
    return "Quarnelle";
}

juce::AudioProcessorEditor* QuarnelleAudioProcessor::createEditor()
{
    return new QuarnelleAudioProcessorEditor (*this);
}

bool QuarnelleAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& output = layouts.getMainOutputChannelSet();
    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;
    // Input and output must match: mono to mono passes, mono to stereo is refused.
    return layouts.getMainInputChannelSet() == output;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QuarnelleAudioProcessor();
}
