#pragma once

#include <juce_core/juce_core.h>

// The dynamic-trigger display's geometry, drag rules and texts, apart from its component.

struct TriggerLayout
{
    float x = 0, y = 0, w = 0, h = 0;          // the screen
    float pad = 0;                             // height of the base strip
    float boxX = 0, boxY = 0, boxSize = 0;     // the inset box, square
    float envelopeRight = 0;                   // right limit of the envelope

    // A display too small to hold its screen (the editor keeps it at 0 x 0) draws nothing.
    bool isEmpty() const noexcept { return ! (w > 0.0f && h > 0.0f); }
    float envelopeStart() const noexcept { return x + 6.0f; }
};

TriggerLayout triggerLayout (float width, float height) noexcept;

struct TriggerShares
{
    float attack = 0.2f, hold = 0.3f, release = 0.4f;
};

namespace TriggerDrag
{
constexpr int threshold = 1, mix = 2, attackHandle = 3, holdHandle = 4, releaseHandle = 5;
}

// The threshold under the pointer, 0.03..0.95.
float triggerThresholdAt (const TriggerLayout& layout, float pointerY, float current) noexcept;

// The mix at the press, less 0.001 per whole pixel the pointer now sits below the press point.
float triggerMixAfterDrag (float mixAtPress, float pressY, float pointerY) noexcept;

// The dragged handle's share from the pointer x; the shares before it place its start, so the
// three together never pass the envelope's right limit.
TriggerShares dragTriggerHandle (TriggerShares shares, int dragMode, const TriggerLayout& layout,
                                 float pointerX) noexcept;

namespace TriggerText
{
juce::String thresholdDb (float threshold);  // 0.95 -> "-3dB"
juce::String mix (float mix);                // "MIX 30%"
juce::String attackOrHoldMs (float share);   // share x 500
juce::String releaseMs (float share);        // share x 2000
} // namespace TriggerText
