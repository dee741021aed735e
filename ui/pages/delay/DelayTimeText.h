#pragma once

#include <juce_core/juce_core.h>

// What the DELAY TIME box says, apart from its drawing.
namespace delay_time_text
{
// The division's name when synced, else the time in whole milliseconds (truncated, no unit).
juce::String timeText (bool synced, int divisionIndex, float delayMs);
// The feedback (0..100) truncated, with "%".
juce::String feedbackText (float feedbackPercent);
// Repeat dots drawn for a feedback proportion: each repeat i is f^(0.4 i), down to 0.04.
int repeatDotCount (float feedbackProportion);
float repeatDotLevel (float feedbackProportion, int repeat);
// The LOOP halo shows from 99.5 % on.
bool showsLoop (float feedbackPercent);

// "1/8d   Dotted Eighth": the division menu's item text.
juce::String divisionMenuText (int divisionIndex);
} // namespace delay_time_text
