#pragma once

#include "ui/kit/ParameterGesture.h"

class QuarnelleAudioProcessor;

// How the mood page's widgets read and write the engine's parameters: straight through the processor,
// with every edit inside a host change gesture. An ID the layout lacks reads 0 and takes no writes.
namespace mood_params
{
float raw (const QuarnelleAudioProcessor&, const char* id);
// The playing gesture's value when one drives the parameter, else its own.
float shown (const QuarnelleAudioProcessor&, const char* id);
bool isOn (const QuarnelleAudioProcessor&, const char* id);
bool isChop (const QuarnelleAudioProcessor&);
// 0 reverb, 1 delay, 2 pitch, of the mode in view.
int currentWetMode (const QuarnelleAudioProcessor&);

bool gesturePlaying (const QuarnelleAudioProcessor&, const char* id);
bool gestureRecorded (const QuarnelleAudioProcessor&, const char* id);

// A plain value, clamped to the parameter's range and snapped to its legal values. Within the drag's
// gesture when one is open (opening it on the first write), or as a gesture of its own when once.
void writePlain (QuarnelleAudioProcessor&, ParameterGesture&, const char* id, float plain, bool once);
void writeNormalised (QuarnelleAudioProcessor&, ParameterGesture&, const char* id, float normalised, bool once);
void resetToDefault (QuarnelleAudioProcessor&, ParameterGesture&, const char* id);
} // namespace mood_params
