#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

class QuarnelleAudioProcessor;

// Small things the editor shares with its pages and widgets.

// The fixed item lists of the editor's selectors.
juce::StringArray makeWetModeNames();
// One wet mode's name; an index outside the list takes the nearest end.
const char* wetModeName (int index);
juce::StringArray makeLoopSourceNames();
juce::StringArray makeDelayRoutingNames();
juce::StringArray makeHarmTextureNames();
juce::StringArray makeHarmModeNames();
juce::StringArray makePatternStepperItems (const juce::String& left, const juce::String& middle, const juce::String& right);

// Progress 0..1 of the engine cards' 350 ms hover fade; 0 while no engine page is open.
float fadeProgressAt (int hoveredEngine, double hoverChangedMs, double nowMs);

// The card order after taking the processor's engine order: entries outside 0..4 keep the card's.
std::array<int, 5> mergeEngineOrder (std::array<int, 5> cardOrder, const std::array<int, 5>& processorOrder);

// Whether the mood engine runs in CHOP mode ("moodMode" above 0.5; false when missing).
bool isChopMode (const juce::AudioProcessorValueTreeState&);
