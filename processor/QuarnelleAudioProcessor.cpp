#include "processor/QuarnelleAudioProcessor.h"

#include "ui/editor/QuarnelleAudioProcessorEditor.h"

namespace
{
constexpr std::array<int, QuarnelleAudioProcessor::numEngines> defaultEngineOrder { 3, 2, 4, 0, 1 };
constexpr std::array<int, QuarnelleAudioProcessor::numChainBlocks> defaultChainOrder { 0, 2, 3, 5, 1, 4 };
constexpr std::array<float, QuarnelleAudioProcessor::numEqBands> defaultEqFrequencies { 70.0f, 200.0f, 550.0f,
                                                                                        1500.0f, 4000.0f, 11000.0f };
constexpr std::array<bool, 12> cMajorPitchClasses { true, false, true, false, true, true,
                                                    false, true, false, true, false, true };
} // namespace

QuarnelleAudioProcessor::QuarnelleAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, "PARAMETERS", createParameterLayout())
{
    for (size_t i = 0; i < engineOrder.size(); ++i)
        engineOrder[i] = defaultEngineOrder[i];
    for (size_t i = 0; i < delayChainOrder.size(); ++i)
    {
        delayChainOrder[i] = defaultChainOrder[i];
        delayStageBypass[i] = false;
    }
    for (auto& lock : groupLocks)
        lock = false;
    for (size_t i = 0; i < harmScaleToggles.size(); ++i)
        harmScaleToggles[i] = cMajorPitchClasses[i];

    setDefaultFeedbackEq();

    for (int i = 0; i < numChopSteps; ++i)
    {
        chopSweeps[(size_t) i] = -1;
        chopGrains[(size_t) i] = -1;
    }
}

QuarnelleAudioProcessor::~QuarnelleAudioProcessor() = default;

void QuarnelleAudioProcessor::setDefaultFeedbackEq()
{
    for (size_t i = 0; i < feedbackEq.size(); ++i)
    {
        auto& band = feedbackEq[i];
        band.frequency = defaultEqFrequencies[i];
        band.gainDb = 0.0f;
        band.q = 1.0f;
        band.type = 0.0f;
        band.slope = 0.0f;
        band.spare = 0.0f;
        band.enabled = 1.0f;
    }
}

const juce::String QuarnelleAudioProcessor::getName() const
{
    return "Quarnelle";
}

void QuarnelleAudioProcessor::prepareToPlay (double, int) {}

void QuarnelleAudioProcessor::releaseResources() {}

void QuarnelleAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    for (int ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());

    processedBlockCount.fetch_add (1);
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
    return layouts.getMainInputChannelSet() == output;
}

void QuarnelleAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = apvts.copyState();
    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void QuarnelleAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);
    if (xml == nullptr || ! xml->hasTagName (apvts.state.getType()))
        return;

    apvts.replaceState (juce::ValueTree::fromXml (*xml));
    stateLoadCount.fetch_add (1);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QuarnelleAudioProcessor();
}
