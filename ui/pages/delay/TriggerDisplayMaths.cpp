/*
 * Works out the trigger display's rectangles, converts pointer positions into parameter values and
 * formats those values. The layout comes first: the threshold and handle functions measure against
 * it, and they return the old value when it leaves no room.
 */
#include "ui/pages/delay/TriggerDisplayMaths.h"

#include <algorithm>
#include <cmath>

TriggerLayout triggerLayout (float width, float height) noexcept
{
    TriggerLayout l;
    // The screen is built on a centred square. A 200 x 100 display gives m 100, x 53, w 94, h 84,
    // boxSize 26, boxX 118 and envelopeRight 114.
    const float m = std::min (width, height);
    l.pad = 0.06f * m;
    l.x = (width - m) / 2.0f + 3.0f;
    l.y = (height - m) / 2.0f + 3.0f;
    l.w = m - 6.0f;
    l.h = l.w - l.pad - 4.0f;
    l.boxSize = std::floor (0.32f * std::min (l.w, l.h));
    l.boxX = l.x + l.w - l.boxSize - 3.0f;
    l.boxY = l.y + l.h - l.boxSize - 3.0f;
    l.envelopeRight = l.boxX - 4.0f;
    return l;
}

float triggerThresholdAt (const TriggerLayout& layout, float pointerY, float current) noexcept
{
    if (layout.isEmpty())
        return current;
    // The top edge gives 1, clamped to 0.95, and the bottom edge gives 0, clamped to 0.03.
    return std::clamp (1.0f - (pointerY - layout.y) / layout.h, 0.03f, 0.95f);
}

float triggerMixAfterDrag (float mixAtPress, float pressY, float pointerY) noexcept
{
    // Measured from the press rather than the last event, so rounding does not add up over a drag.
    // From 0.5, 100 pixels down gives 0.4.
    const float below = std::round (pointerY - pressY);
    const float mix = mixAtPress - 0.001f * below;
    return std::isfinite (mix) ? std::clamp (mix, 0.0f, 1.0f) : mixAtPress;
}

TriggerShares dragTriggerHandle (TriggerShares s, int dragMode, const TriggerLayout& layout, float pointerX) noexcept
{
    const float length = layout.envelopeRight - layout.envelopeStart();
    // On a display too small for an envelope every pointer position would divide by nothing.
    if (! (length > 0.0f))
        return s;

    // Attack and hold each span up to 0.3 of the envelope and release up to 0.4. With attack at
    // 0.2 the hold starts at 0.06, so a pointer at u = 0.15 gives a hold of 0.3.
    const float u = (pointerX - layout.envelopeStart()) / length;
    if (dragMode == TriggerDrag::attackHandle)
        s.attack = std::clamp (u / 0.3f, 0.02f, 0.9f);
    else if (dragMode == TriggerDrag::holdHandle)
        s.hold = std::clamp ((u - 0.3f * s.attack) / 0.3f, 0.02f, 0.9f);
    else if (dragMode == TriggerDrag::releaseHandle)
        s.release = std::clamp ((u - 0.3f * s.attack - 0.3f * s.hold) / 0.4f, 0.02f, 1.0f);
    return s;
}

juce::String TriggerText::thresholdDb (float threshold)
{
    // The full range covers 60 dB, so the lowest threshold of 0.03 reads "-58dB".
    return juce::String (juce::roundToInt ((threshold - 1.0f) * 60.0f)) + "dB";
}

juce::String TriggerText::mix (float mix)
{
    return "MIX " + juce::String (juce::roundToInt (mix * 100.0f)) + "%";
}

juce::String TriggerText::attackOrHoldMs (float share)
{
    return juce::String (juce::roundToInt (share * 500.0f)) + "ms";
}

juce::String TriggerText::releaseMs (float share)
{
    return juce::String (juce::roundToInt (share * 2000.0f)) + "ms";
}
