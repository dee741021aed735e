#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace resgen
{
// 44.1 kHz, 24-bit, stereo PCM with the plain 44-byte header: a 16-byte "fmt " chunk directly
// followed by the "data" chunk. Samples outside -1..1 are clamped.
juce::MemoryBlock encodeWav24 (const std::vector<float>& left, const std::vector<float>& right);
} // namespace resgen
