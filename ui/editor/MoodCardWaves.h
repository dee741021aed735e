#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

// The mood card's six waves: each a curve sampled every two pixels across the screen and filled down to
// the screen's bottom, the first three with a crest line along the curve, laid wave after wave.
namespace mood_screen
{
struct Wave
{
    std::vector<juce::Point<float>> curve;
    juce::Colour fill;
    // Transparent where the wave has no crest.
    juce::Colour crest;
};
using Waves = std::array<Wave, 6>;

Waves wavesOf (juce::Rectangle<int> area, juce::Colour accent, float animClock);

// Each fill and crest as a path through g.
void paintWavesAsPaths (juce::Graphics&, juce::Rectangle<int> area, const Waves&);

// The same worked out a device column at a time in scratch, each pixel the layers' coverages laid over
// one another, and laid down once through g's clip. False, having drawn nothing, where g's device
// pixels cannot be reached.
bool paintWavesByColumn (juce::Graphics&, juce::Rectangle<int> area, const Waves&, juce::Image& scratch);

// The card's screen: the waves at a clock, by column where g's pixels can be reached, else as paths.
void paintWaves (juce::Graphics&, juce::Rectangle<int> area, juce::Colour accent, float animClock, juce::Image& scratch);
} // namespace mood_screen
