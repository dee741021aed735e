#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class QuarnelleAudioProcessor;

// The delay page's RANDOM and RESET and its preset arithmetic, on the processor alone. The draws come
// from the caller's generator; every parameter write is one host gesture of its own.
namespace delay_page
{
// RANDOM of the page: the delay and drift parameters, then the feedback EQ (two bands with a drawn
// type, the other four flat at drawn frequencies). Returns the drawn drift mode (0..2).
int randomize (QuarnelleAudioProcessor&, juce::Random&);
// RESET of the page: the delay and drift parameters to their defaults and the EQ flat.
void reset (QuarnelleAudioProcessor&);

// "CLEAN", "RHYTHMIC", "VINTAGE" or "AMBIENT" for a factory preset index; "CLEAN" outside 0..19.
juce::String factoryCategory (int index);

// The entry a step lands on: from the current name's place in the list (0 when absent), delta +1 or
// -1, wrapping. -1 for an empty list.
int steppedEntry (const juce::StringArray& names, const juce::String& current, int delta);
} // namespace delay_page
