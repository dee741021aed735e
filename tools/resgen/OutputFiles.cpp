/*
 * Encodes images in memory as PNG or base64 text and writes blocks to disk, with an empty block
 * standing for a failed encoding.
 */
#include "OutputFiles.h"

namespace resgen
{
bool writeIfChanged (const juce::File& file, const juce::MemoryBlock& bytes)
{
    // A different size settles the matter without reading the file. If the read fails, control
    // falls through to the write.
    if (file.existsAsFile() && file.getSize() == (juce::int64) bytes.getSize())
    {
        juce::MemoryBlock existing;
        if (file.loadFileAsData (existing) && existing == bytes)
            return true;
    }

    return file.replaceWithData (bytes.getData(), bytes.getSize());
}

juce::MemoryBlock encodePng (const juce::Image& image)
{
    juce::MemoryOutputStream stream;
    juce::PNGImageFormat png;
    if (! png.writeImageToStream (image, stream))
        return {};
    return stream.getMemoryBlock();
}

juce::MemoryBlock encodePngAsBase64 (const juce::Image& image)
{
    const auto png = encodePng (image);
    if (png.isEmpty())
        return {};
    const auto text = juce::Base64::toBase64 (png.getData(), png.getSize());
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}
} // namespace resgen
