#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstddef>

// A small RIFF/WAVE reader for the texture loops: 8-, 16-, 24- and 32-bit integer PCM and 32- and
// 64-bit float, plain or WAVE_FORMAT_EXTENSIBLE, any channel count (the first two are used, mono is
// duplicated). The bytes may come from any file a user drops in the texture folder, so every size and
// offset is checked against the data; anything else is refused rather than guessed.
namespace TextureWavReader
{
// Longest loop accepted, so a huge file cannot make a slot take gigabytes.
inline constexpr int maxFrames = 1 << 24;
inline constexpr double minSampleRate = 1000.0, maxSampleRate = 768000.0;

// On success fills `out` with two channels of the file's frames and `sampleRate` with its rate, and
// returns true. On failure returns false and leaves both untouched.
bool parse (const void* data, size_t length, juce::AudioBuffer<float>& out, double& sampleRate);
} // namespace TextureWavReader
