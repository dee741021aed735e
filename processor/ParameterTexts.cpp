/*
 * Converts control values to display text and typed text back to control values. Several controls
 * run from 0 to 100 but are shown through a curve: a square law for the times and the frequency,
 * an exponential for the length. Each text function applies its curve forwards and the matching
 * parser solves it backwards, so the constants of a pair must change together. The three
 * square-law times share their span and offset constants between both directions.
 */
#include "processor/ParameterTexts.h"

#include <cmath>
#include <limits>

namespace ParameterTexts
{
namespace
{
juce::String withDecimals (float v, int decimals)
{
    return juce::String ((double) v, decimals);
}

float clampControl (float v)
{
    return juce::jlimit (0.0f, 100.0f, v);
}

bool hasUnit (const juce::String& text, const char* unit)
{
    return text.containsIgnoreCase (unit);
}

// Inverse of ms = x^2 * span + offset over the 0..100 control range. NaN stays NaN, so that the
// parameter keeps its default for it.
float fromSquareLaw (float ms, float span, float offset)
{
    // jmax (0, NaN) gives 0, so without this early return NaN would come out as control value 0.
    if (std::isnan (ms))
        return ms;
    // A time below the offset would put a negative number under the root; it is held at 0 instead.
    // With the hold offset of 5, typing 3 ms gives control value 0.
    return clampControl (std::sqrt (juce::jmax (0.0f, (ms - offset) / span)) * 100.0f);
}

// The three millisecond texts share one shape: x = v / 100, ms = x^2 * span + offset.
float squareLawMs (float v, float span, float offset)
{
    const float x = v / 100.0f;
    return x * x * span + offset;
}

// The unit decides the reading. For the pre-delay "128 ms" gives sqrt (128 / 200) * 100 = 80,
// while a bare "80" is returned as it stands.
float timeValue (const juce::String& text, float span, float offset)
{
    const float number = numberValue (text);
    return hasUnit (text, "ms") ? fromSquareLaw (number, span, offset) : number;
}

constexpr float preDelaySpan = 200.0f, preDelayOffset = 0.0f;
constexpr float holdSpan = 795.0f, holdOffset = 5.0f;
constexpr float releaseSpan = 199.0f, releaseOffset = 1.0f;
} // namespace

// The cast drops the fraction, so 99.9 shows as "99%"; wholePercentText rounds and shows "100 %".
juce::String percentText (float v, int)
{
    return juce::String ((int) v) + "%";
}

juce::String millisecondsText (float v, int)
{
    return withDecimals (v, 1) + " ms";
}

juce::String preDelayText (float v, int)
{
    return withDecimals (squareLawMs (v, preDelaySpan, preDelayOffset), 1) + " ms";
}

juce::String holdTimeText (float v, int)
{
    return withDecimals (squareLawMs (v, holdSpan, holdOffset), 1) + " ms";
}

juce::String releaseTimeText (float v, int)
{
    return withDecimals (squareLawMs (v, releaseSpan, releaseOffset), 1) + " ms";
}

// Divides the control range into steps 0 to 7, rounding halves up: 50 gives 3.5 and shows "-4 ST".
juce::String dropText (float v, int)
{
    const int steps = juce::jlimit (0, 7, (int) std::round (v / 100.0f * 7.0f));
    return "-" + juce::String (steps) + " ST";
}

juce::String decibelText (float v, int)
{
    if (v <= -59.9f)
        return "-inf";
    return withDecimals (v, 1) + " dB";
}

juce::String wholePercentText (float v, int)
{
    return juce::String (juce::roundToInt (v)) + " %";
}

juce::String grainShapeText (float v, int)
{
    if (v < 34.0f)
        return "PLUCK";
    if (v > 66.0f)
        return "SWELL";
    return "SOFT";
}

// The width shown is twice the control value, so 50 reads "100%" and 100 reads "200%".
juce::String tailWidthText (float v, int)
{
    if (v < 1.0f)
        return "MONO";
    return juce::String ((int) std::round (2.0f * v)) + "%";
}

juce::String directionText (float v, int)
{
    return juce::String ((int) std::round (v)) + "% FWD";
}

// Exponential from 5 ms at 0 to 160 * 5 = 800 ms at 100; the middle, 50, shows about 63.2 ms.
juce::String lengthText (float v, int)
{
    const float ms = std::pow (160.0f, v / 100.0f) * 5.0f;
    return (ms < 100.0f ? withDecimals (ms, 1) : juce::String ((int) ms)) + " ms";
}

// The control's centre, 50, is no shift and each end is 12 semitones away: 75 gives (1.5 - 1) * 12
// and shows "+6 st".
juce::String modifyText (float v, int)
{
    const int semitones = (int) std::round ((v / 50.0f - 1.0f) * 12.0f);
    if (semitones == 0)
        return "UNISON";
    return juce::String (semitones > 0 ? "+" : "-") + juce::String (std::abs (semitones)) + " st";
}

// Square law from 400 Hz to 20 kHz: 50 gives 0.25 * 19600 + 400 = 5300 and shows "5.30 kHz".
juce::String frequencyText (float v, int)
{
    const float x = v / 100.0f;
    const float hz = x * x * 19600.0f + 400.0f;
    if (hz < 1000.0f)
        return juce::String ((int) hz) + " Hz";
    return withDecimals (hz / 1000.0f, 2) + " kHz";
}

juce::String plainText (float v, int maxLength, int decimals)
{
    const juce::String text (v, decimals);
    // A maxLength of zero or less means no limit.
    return maxLength > 0 ? text.substring (0, maxLength) : text;
}

float numberValue (const juce::String& text)
{
    return text.getFloatValue();
}

float dropValue (const juce::String& text)
{
    // The displayed minus sign is dropped by abs below, so "-4 ST" and "4" both give 4 / 7 * 100,
    // about 57.1, which dropText shows as "-4 ST" again.
    const float steps = (float) text.trim().removeCharacters (" ST%").getDoubleValue();
    return juce::jmin (std::abs (steps), 7.0f) / 7.0f * 100.0f;
}

float lengthValue (const juce::String& text)
{
    const float ms = numberValue (text);
    // The floor of 0.001 keeps the logarithm defined for zero or negative times; the negative
    // result then becomes 0.
    const float r = 100.0f * std::log (juce::jmax (ms / 5.0f, 0.001f)) / std::log (160.0f);
    return r < 0.0f ? 0.0f : juce::jmin (r, 100.0f);
}

// A bare number is hertz here, not a control value: "5300" and "5.3k" both give 50.
float frequencyValue (const juce::String& text)
{
    float hz = (float) text.getDoubleValue();
    if (text.containsChar ('k') || text.containsChar ('K'))
        hz *= 1000.0f;
    return fromSquareLaw (hz, 19600.0f, 400.0f);
}

float decibelValue (const juce::String& text)
{
    // The lowest finite float lies below the output range, so clamping brings it to the bottom.
    if (text.trim().startsWithIgnoreCase ("-inf"))
        return std::numeric_limits<float>::lowest();
    return numberValue (text);
}

float preDelayValue (const juce::String& text)
{
    return timeValue (text, preDelaySpan, preDelayOffset);
}

float holdTimeValue (const juce::String& text)
{
    return timeValue (text, holdSpan, holdOffset);
}

float releaseTimeValue (const juce::String& text)
{
    return timeValue (text, releaseSpan, releaseOffset);
}

float grainShapeValue (const juce::String& text)
{
    // Each word stands for a span of the control; its centre shows the same word again.
    const auto word = text.trim();
    if (word.equalsIgnoreCase ("PLUCK"))
        return 17.0f;
    if (word.equalsIgnoreCase ("SOFT"))
        return 50.0f;
    if (word.equalsIgnoreCase ("SWELL"))
        return 83.0f;
    return numberValue (text);
}

float tailWidthValue (const juce::String& text)
{
    if (text.trim().equalsIgnoreCase ("MONO"))
        return 0.0f;
    const float number = numberValue (text);
    // Only a percent sign marks the doubled display value: "100%" gives 50, but "100" stays 100.
    return text.containsChar ('%') ? number / 2.0f : number;
}

float modifyValue (const juce::String& text)
{
    if (text.trim().equalsIgnoreCase ("UNISON"))
        return 50.0f;
    const float number = numberValue (text);
    // "+6 st" gives 50 * (1 + 6 / 12) = 75; the clamp holds "24 st" at 100.
    return hasUnit (text, "st") ? clampControl (50.0f * (1.0f + number / 12.0f)) : number;
}
} // namespace ParameterTexts
