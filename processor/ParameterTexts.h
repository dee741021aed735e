#pragma once

#include <juce_core/juce_core.h>

// Value texts shown to hosts and generic editors, and the parsers of typed text. Each value-to-text
// function takes the parameter's real value and ignores the host's length limit: a short host field
// still gets the whole text. Parsers return a real value; the parameter clamps and snaps it.
namespace ParameterTexts
{
juce::String percentText (float v, int maxLength);
juce::String millisecondsText (float v, int maxLength);
juce::String preDelayText (float v, int maxLength);
juce::String holdTimeText (float v, int maxLength);
juce::String releaseTimeText (float v, int maxLength);
juce::String dropText (float v, int maxLength);
juce::String decibelText (float v, int maxLength);
juce::String wholePercentText (float v, int maxLength);
juce::String grainShapeText (float v, int maxLength);
juce::String tailWidthText (float v, int maxLength);
juce::String directionText (float v, int maxLength);
juce::String lengthText (float v, int maxLength);
juce::String modifyText (float v, int maxLength);
juce::String frequencyText (float v, int maxLength);

// The library's text for a float without one of ours: the value with the given decimals, cut to the
// host's length.
juce::String plainText (float v, int maxLength, int decimals);

float numberValue (const juce::String& text);
float dropValue (const juce::String& text);
float lengthValue (const juce::String& text);
float frequencyValue (const juce::String& text);

// "-inf", the text shown at the bottom of the output range, reads as that bottom, not as 0 dB.
float decibelValue (const juce::String& text);

// Inverses of texts shown in other units than the 0..100 control value, so that typing back what a
// host shows gives back that value. A bare number is still taken as the control value.
float preDelayValue (const juce::String& text);
float holdTimeValue (const juce::String& text);
float releaseTimeValue (const juce::String& text);
float grainShapeValue (const juce::String& text);
float tailWidthValue (const juce::String& text);
float modifyValue (const juce::String& text);
} // namespace ParameterTexts
