#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <initializer_list>

class QuarnelleAudioProcessor;

// What RANDOM and RESET do to the parameters, on the processor alone. Every write is one host gesture
// of its own (hosts in touch or latch mode miss edits without one); an ID the tree does not know is
// skipped. The generator is the caller's, so tests and tools can fix the draws.
namespace engine_actions
{
// One discrete edit as one whole host gesture.
void writeOnce (juce::RangedAudioParameter*, float normalised);
void writeOnce (QuarnelleAudioProcessor&, const char* id, float normalised);
// A plain value (a choice or integer index, a real in the parameter's units), snapped first.
void setReal (QuarnelleAudioProcessor&, const char* id, float value);
void setIndex (QuarnelleAudioProcessor&, const char* id, int index);
void setFlag (QuarnelleAudioProcessor&, const char* id, bool on);
void resetToDefault (QuarnelleAudioProcessor&, const char* id);

// The first index whose weight exceeds what is left of a draw below the weights' sum.
int weightedDraw (juce::Random&, std::initializer_list<int> weights);

// The engines' parts of the editor-wide RANDOM.
void randomizeDelay (QuarnelleAudioProcessor&, juce::Random&);
void randomizeDiffusion (QuarnelleAudioProcessor&, juce::Random&);
void randomizeTexture (QuarnelleAudioProcessor&, juce::Random&);
void resetTexture (QuarnelleAudioProcessor&);
// The list of the mood mode in view ("moodMode" above 0.5: CHOP); returns that mode's lane type
// (2 CHOP, 1 MOOD).
int randomizeMood (QuarnelleAudioProcessor&, juce::Random&);
int resetMood (QuarnelleAudioProcessor&);
// The mood lane type in view: 2 CHOP, 1 MOOD.
int moodTypeInView (QuarnelleAudioProcessor&);

// Every parameter to its default in the processor's order, except an engine switch that defaults to
// off, which keeps its value.
void resetAllParameters (QuarnelleAudioProcessor&);
} // namespace engine_actions
