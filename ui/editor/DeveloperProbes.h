#pragma once

#include <juce_core/juce_core.h>

#include <array>

class QuarnelleAudioProcessor;

// Marker-file probes for measuring the engines from outside: touching a marker in the probe folder
// makes the next editor tick act on it and delete it.
namespace developer_probes
{
// The folder the markers and reports live in when nothing else is given.
juce::File defaultFolder();

// "samples measured: ..." and one line per engine: its gain in dB or "(no signal)".
juce::String makeGainReport (double sampleCount, const std::array<double, 5>& inputEnergy,
                             const std::array<double, 5>& outputEnergy);
// One "ID = value" line per ranged parameter, in real units.
juce::String makeDefaultsDump (QuarnelleAudioProcessor&);

// Written with CR LF line ends through a temporary file that then replaces the target.
bool writeReport (const juce::File& target, const juce::String& text);

// Looks for the three markers in `folder` and acts on those present.
void run (QuarnelleAudioProcessor&, const juce::File& folder);
} // namespace developer_probes
