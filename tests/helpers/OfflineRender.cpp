/*
 * Plays a processor without a host, so the caller decides position, tempo and input. The transport
 * holds a sample count and derives seconds and beats from it when asked. prepare comes first, as
 * it rewinds the transport and attaches it; playNoise then advances only after a block is
 * processed, so the position read during a block is that of its first sample.
 */
#include "helpers/OfflineRender.h"

namespace OfflineRender
{
juce::Optional<juce::AudioPlayHead::PositionInfo> HostTransport::getPosition() const
{
    PositionInfo info;
    info.setIsPlaying (playing);
    info.setTimeInSamples (samplePosition);
    info.setTimeInSeconds ((double) samplePosition / sampleRate);
    if (hasTempo)
    {
        // At 120 bpm and 48000 Hz, sample 120000 is 2.5 s, so beat 5, and its bar began at beat
        // floor (5 / 4) * 4 = 4.
        const double beats = (double) samplePosition / sampleRate * bpm / 60.0;
        info.setBpm (bpm);
        info.setTimeSignature (TimeSignature { 4, 4 });
        info.setPpqPosition (beats);
        info.setPpqPositionOfLastBarStart (std::floor (beats / 4.0) * 4.0);
    }
    return info;
}

void fillSignal (juce::AudioBuffer<float>& buffer, Signal signal, int64_t startSample, double sampleRate,
                 float frequency, float gain, juce::Random& random)
{
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        // Counting from the signal's start keeps the sine in phase across blocks and puts the
        // impulse only in the block holding sample 0.
        const int64_t n = startSample + i;
        float left = 0.0f, right = 0.0f;
        switch (signal)
        {
            case Signal::Silence: break;
            case Signal::Impulse: left = right = (n == 0 ? gain : 0.0f); break;
            case Signal::Sine:
                left = right = gain * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * (double) n / sampleRate);
                break;
            case Signal::Noise:
                // Two draws per sample, even for a mono buffer, keep the left channel the same for
                // either layout.
                left = gain * (random.nextFloat() * 2.0f - 1.0f);
                right = gain * (random.nextFloat() * 2.0f - 1.0f);
                break;
        }
        buffer.setSample (0, i, left);
        if (buffer.getNumChannels() > 1)
            buffer.setSample (1, i, right);
    }
}

bool setParameter (QuarnelleAudioProcessor& processor, const juce::String& id, float plainValue)
{
    auto* parameter = processor.apvts.getParameter (id);
    if (parameter == nullptr)
        return false;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    return true;
}

void prepare (QuarnelleAudioProcessor& processor, HostTransport& transport, double sampleRate, int blockSize)
{
    transport.sampleRate = sampleRate;
    transport.samplePosition = 0;
    // The processor keeps only the pointer, so the transport must outlive its use there.
    processor.setPlayHead (&transport);
    processor.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

void playNoise (QuarnelleAudioProcessor& processor, HostTransport& transport, int blocks, int blockSize, juce::Random& random)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    for (int b = 0; b < blocks; ++b)
    {
        fillSignal (buffer, Signal::Noise, transport.samplePosition, transport.sampleRate, 440.0f, 0.3f, random);
        processor.processBlock (buffer, midi);
        transport.advance (blockSize);
    }
}
} // namespace OfflineRender
