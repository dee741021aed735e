#pragma once

#include "processor/QuarnelleAudioProcessor.h"

#include <memory>

// Host-side view of the plug-in state: the blob a host keeps, and the XML inside it.
namespace StateBlobs
{
inline juce::MemoryBlock save (QuarnelleAudioProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}

inline std::unique_ptr<juce::XmlElement> saveXml (QuarnelleAudioProcessor& processor)
{
    const auto blob = save (processor);
    return juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
}

inline void restore (QuarnelleAudioProcessor& processor, const juce::MemoryBlock& blob)
{
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
}

inline void restoreXml (QuarnelleAudioProcessor& processor, const juce::XmlElement& xml)
{
    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (xml, blob);
    restore (processor, blob);
}

// The blob JUCE would write around the given bytes of XML text, without parsing them first.
inline juce::MemoryBlock wrapBytes (const char* bytes, size_t size)
{
    juce::MemoryBlock blob;
    juce::MemoryOutputStream out (blob, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) size);
    out.write (bytes, size);
    out.writeByte (0);
    out.flush();
    return blob;
}

inline juce::MemoryBlock wrapText (const juce::String& xmlText)
{
    const auto utf8 = xmlText.toUTF8();
    return wrapBytes (utf8.getAddress(), utf8.sizeInBytes() - 1);
}
} // namespace StateBlobs
