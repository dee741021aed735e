#pragma once

#include <juce_graphics/juce_graphics.h>

namespace resgen
{
// Leaves the file untouched when it already holds these bytes, so an unchanged rerun does not make
// the build recompile the resource libraries.
bool writeIfChanged (const juce::File& file, const juce::MemoryBlock& bytes);

juce::MemoryBlock encodePng (const juce::Image& image);

// Standard base64 of the PNG, as the page painters decode it.
juce::MemoryBlock encodePngAsBase64 (const juce::Image& image);
} // namespace resgen
