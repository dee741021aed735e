#pragma once

#include <juce_core/juce_core.h>

// The diffusion page's words: hover help, fader readouts and freeze labels.
namespace DiffusionTexts
{
struct Tip
{
    juce::String title, body;
};

// Title and body for a hover key; "pre" and "damp" follow the mode; unknown or empty keys give the
// page's default pair.
Tip hoverTip (const juce::String& key, int mode);

// Fader caption by fader 0..5 and mode.
juce::String faderCaption (int fader, int mode);
// The number under a fader: "PRE" in ms, "DECAY" in seconds, others in percent (no unit); unclamped.
juce::String faderValueText (const juce::String& caption, float value);
// The hover bubble: caption, two spaces, value with unit ("PRE  50ms", "RATE  50%", "DECAY  6.5s").
juce::String faderBubbleText (const juce::String& caption, float value);

// Capture progress in whole percent; the button and the capture panel show the same number.
int capturePercent (float fill);
// FREEZE button label and sub-label for freeze states 0..3.
juce::String freezeLabel (int state);
juce::String freezeSubLabel (int state, float fill);
// The capture panel's status text.
juce::String captureStatus (int state, float fill);
// Which capture-length box (0..3: "1", "2", "4", "8" bars) a raw "diffFreezeLen" value lights.
int captureLengthBox (float rawLength);
} // namespace DiffusionTexts
