#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// One texture loop as the harmonic engine plays it: always two channels (mono files are duplicated),
// at the loop's own rate. Silent for that slot while not loaded.
struct TextureSlot
{
    juce::AudioBuffer<float> buffer { 2, 0 };
    double sampleRate = 44100.0;
    bool loaded = false;
    double playPosition = 0.0; // advanced by the harmonic engine
};
