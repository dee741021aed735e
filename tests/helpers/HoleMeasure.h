#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

// What a choice does to the sound of an engine playing fully wet. A 440 Hz sine at 0.5, faded in over
// 0.1 s, plays through the processor with one engine on; the choice jumps between blocks at one
// second, as a host's automation jumps it. Against renders left standing at either value: the hole
// is the quietest 5 ms after the jump over the quietest 5 ms standing, over the same stretch (at
// least a quarter: no hole), the swell the loudest 5 ms likewise; the click the sharpest bend after the jump over the sharpest standing
// once the sine is in (at most 2); the burst the loudest sample likewise (at most 1.25).
namespace HoleMeasure
{
struct Case
{
    juce::String name;
    int engine = 0;
    std::vector<std::pair<juce::String, float>> setup; // plain values, set before the render
    juce::String id;                                    // the choice, jumped from its setup value
    float to = 0.0f;                                    // plain value
    double window = 1.0;                                // seconds measured after the jump
    bool standingAfter = true; // false: standing at `to` is no reference (it holds the same event)
};

struct Result
{
    float hole = 1.0f, swell = 1.0f, click = 0.0f, burst = 0.0f;
    double quietestAt = 0.0, clickAt = 0.0; // seconds into the render
};

// The choices of every engine, the diffusion freeze's capture ending (its window holds the end of
// its one-bar capture) and the harmonic key and scale.
std::vector<Case> cases();

Result measure (const Case& c, double sampleRate = 44100.0, int blockSize = 512);
} // namespace HoleMeasure
