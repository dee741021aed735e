#pragma once

#include "processor/QuarnelleAudioProcessor.h"

// Offline helpers shared by the tests and the render/bench tools: a host transport, test signals,
// and setting parameters by ID in their plain units.
namespace OfflineRender
{
// A host play head with a fixed tempo that advances by each rendered block.
class HostTransport : public juce::AudioPlayHead
{
public:
    double bpm = 120.0;
    bool playing = true;
    bool hasTempo = true;
    double sampleRate = 48000.0;
    int64_t samplePosition = 0;

    juce::Optional<PositionInfo> getPosition() const override;
    void advance (int numSamples) { samplePosition += numSamples; }
};

enum class Signal { Silence, Impulse, Sine, Noise };

// Fills the buffer's block that starts at absolute sample startSample of the signal.
void fillSignal (juce::AudioBuffer<float>& buffer, Signal signal, int64_t startSample, double sampleRate,
                 float frequency, float gain, juce::Random& random);

// Sets a parameter from its plain value (e.g. 500 for delayTime in ms). False for an unknown ID.
bool setParameter (QuarnelleAudioProcessor& processor, const juce::String& id, float plainValue);

// Prepares the processor for a stereo stream at the given rate and block size, with the transport.
void prepare (QuarnelleAudioProcessor& processor, HostTransport& transport, double sampleRate, int blockSize);

// Noise at 0.3 played through a prepared processor block after block, the transport following, for
// looking at what the frame holds between blocks.
void playNoise (QuarnelleAudioProcessor& processor, HostTransport& transport, int blocks, int blockSize, juce::Random& random);
} // namespace OfflineRender
