#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace resgen
{
struct TextureLoop
{
    const char* fileName;
    int64_t frames;
};

// The eight loops with the frame counts the plug-in's loader and tests expect.
const std::vector<TextureLoop>& textureLoops();

// Renders one loop as a 24-bit WAV file image; empty for an unknown name.
juce::MemoryBlock renderTextureLoop (const TextureLoop& loop);
} // namespace resgen
