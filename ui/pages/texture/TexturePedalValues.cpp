/*
 * Turns knob positions into display text and typed text back into positions. pedalText() and
 * typedPlainValue() hold matching formulas per slot, so a range changed in one must be changed in
 * the other. Slots without their own case pass through as a clamped 0..100 number.
 */
#include "ui/pages/texture/TexturePedalValues.h"

#include "processor/ParameterIds.h"

#include <cmath>

namespace pedal_values
{
namespace
{
juce::String wholePart (float v)
{
    // The cast drops the fraction instead of rounding: 502.5 reads "502".
    return juce::String ((int) v);
}
} // namespace

juce::String pedalText (int slot, float v)
{
    switch (slot)
    {
        case 0: return wholePart (9.95f * v + 5.0f);
        // This scale runs backwards: 0 reads "8.0" and 100 reads "0.8".
        case 2: return juce::String ((1.0f - v / 100.0f) * 7.2f + 0.8f, 1);
        // Rounds to whole steps: 50 gives 3.5, which shows as "-4".
        case 4: return "-" + juce::String (juce::jmin (7L, std::lround (v / 100.0f * 7.0f)));
        case 5: return wholePart (24.5f * v + 50.0f);
        default: return wholePart (juce::jlimit (0.0f, 100.0f, v));
    }
}

float typedPlainValue (int slot, const juce::String& typed)
{
    const float t = typed.trim().getFloatValue();
    switch (slot)
    {
        case 0: return juce::jlimit (0.0f, 100.0f, (t - 5.0f) / 9.95f);
        case 2: return juce::jlimit (0.0f, 100.0f, (1.0f - (t - 0.8f) / 7.2f) * 100.0f);
        // The sign is ignored, so "-4" and "4" both give about 57.1, which pedalText() shows as
        // "-4" again.
        case 4: return juce::jmin (std::abs (t), 7.0f) / 7.0f * 100.0f;
        case 5: return juce::jlimit (0.0f, 100.0f, (t - 50.0f) / 24.5f);
        default: return juce::jlimit (0.0f, 100.0f, t);
    }
}

juce::String masterText (const juce::String& parameterId, float v)
{
    if (parameterId == ParamID::texMix)
        return wholePart (juce::jlimit (0.0f, 100.0f, v));
    if (parameterId == outputTrimId)
    {
        // 50 is the centre and each unit is 0.48 dB, so 75 reads "+12.0". Values that would round
        // to zero skip the sign.
        const float db = (v - 50.0f) * 0.48f;
        if (std::abs (db) < 0.05f)
            return "0.0";
        return (db >= 0.0f ? "+" : "") + juce::String (db, 1);
    }
    return juce::String (v, 1);
}

juce::String helpText (int slot)
{
    static const char* const texts[numSlots] {
        "SWELL\nVolume swell envelope. Higher values\nmake notes fade in slowly.",
        "WARP\nChorus-style pitch wobble.\nAdds movement and analog character.",
        "DARKNESS\nLow-pass filter cascade. Darkens\nthe sound. Higher = more muted.",
        "CRUNCH\nFour-track cassette saturation.\nTape saturation, hiss, and warmth.",
        "PITCH\nDownward pitch shifter.\nDrops audio by N semitones.",
        "AMBIENCE\nLong modulated reverb.\nLong, washy, atmospheric tail.",
    };
    return slot >= 0 && slot < numSlots ? juce::String (texts[slot]) : juce::String();
}
} // namespace pedal_values
