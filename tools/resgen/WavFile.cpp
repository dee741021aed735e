/*
 * Packs two float channels into an in-memory WAV: sizes are worked out first, so the header can be
 * written before the interleaved samples.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>

namespace resgen
{
namespace
{
void putU32 (juce::MemoryOutputStream& out, juce::uint32 v) { out.writeInt ((int) v); }
void putU16 (juce::MemoryOutputStream& out, juce::uint16 v) { out.writeShort ((short) v); }

// Scaling by 2^23 - 1 keeps both ends within 24 bits: 1 becomes 8388607 and -1 becomes -8388607.
// The low byte goes first, so 0.5 rounds to 0x400000 and is written 00 00 40.
void put24 (juce::MemoryOutputStream& out, float sample)
{
    const auto clamped = std::clamp (sample, -1.0f, 1.0f);
    const auto value = (juce::int32) std::lrint (clamped * 8388607.0f);
    out.writeByte ((char) (value & 0xff));
    out.writeByte ((char) ((value >> 8) & 0xff));
    out.writeByte ((char) ((value >> 16) & 0xff));
}
} // namespace

juce::MemoryBlock encodeWav24 (const std::vector<float>& left, const std::vector<float>& right)
{
    constexpr juce::uint32 sampleRate = 44100, channels = 2, bytesPerSample = 3;
    // The longer channel is cut to the shorter; if either is empty, only the header comes out.
    const auto frames = (juce::uint32) std::min (left.size(), right.size());
    const auto dataBytes = frames * channels * bytesPerSample;

    juce::MemoryOutputStream out (44 + dataBytes);
    out.write ("RIFF", 4);
    // This size leaves out the first 8 bytes, hence 44 - 8 = 36.
    putU32 (out, 36 + dataBytes);
    out.write ("WAVE", 4);
    out.write ("fmt ", 4);
    putU32 (out, 16);
    putU16 (out, 1); // PCM
    putU16 (out, (juce::uint16) channels);
    putU32 (out, sampleRate);
    putU32 (out, sampleRate * channels * bytesPerSample);
    putU16 (out, (juce::uint16) (channels * bytesPerSample));
    putU16 (out, 24);
    out.write ("data", 4);
    putU32 (out, dataBytes);

    for (juce::uint32 i = 0; i < frames; ++i)
    {
        put24 (out, left[i]);
        put24 (out, right[i]);
    }

    return out.getMemoryBlock();
}
} // namespace resgen
