#pragma once

#include <juce_core/juce_core.h>

// What the mood page's small controls read out and which parameter each edits, as functions of the
// values alone. Values are in display units 0..100; wet modes 0 reverb, 1 delay, anything else pitch.
namespace mood_texts
{
// "10.0 ms" below 100 ms, "507 ms" from there.
juce::String formatMilliseconds (float ms);

juce::String shapeText (float v);
juce::String spreadText (float v);
// Short forms below 88 px wide.
juce::String directionText (float v, int width);

// MODIFY in whole semitones -12..12, the value that rests on one, and its reading.
int semitonesOf (float v);
float valueOfSemitones (int semitones);
juce::String pitchText (float v);

// The pitch wet mode's seven playback speeds.
struct PitchStep
{
    const char* name;
    float snapValue;
    float rate;
};
constexpr int numPitchSteps = 7;
const PitchStep& pitchStep (int index);
int pitchStepIndex (float fraction);
// The nearest snap value; midway goes to the lower one.
float nearestPitchSnap (float v);

// The delay time's note division when synced: 100 is "1/1", 0 is "1/32".
int tailDivisionIndex (float v);
float tailDelayMs (float v);
float tailChunkMs (float v);
juce::String tailTimeText (int wetMode, float v, bool synced);

// At least one repeat: a feedback too weak for a second echo still plays the first.
juce::String feedbackText (float v);
juce::String tailAmountText (int wetMode, float v);

const char* tailTimeCaption (int wetMode);
const char* tailAmountCaption (int wetMode);
const char* tailTimeParameter (bool chop, int wetMode);
const char* tailAmountParameter (bool chop, int wetMode);
const char* tailTimeTooltip (int wetMode);
const char* tailAmountTooltip (int wetMode);
} // namespace mood_texts
