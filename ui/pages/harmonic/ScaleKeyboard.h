#pragma once

#include "ui/pages/harmonic/HarmonicBackdrop.h"
#include "ui/render/KeptImages.h"

// The scale keyboard at the harmonic page's foot, drawn from a frame's copy of the page. The keys hold
// no text, so a worker can draw them into the backdrop's picture; the black keys' glows, which reach up
// to the vowel section's outline, and the names go over them on the message thread. Neither reaches a
// key drawn after its own, so keys, glows and names in three passes give the pixels of one pass.
namespace scale_keyboard
{
// The keys (white, then black) with their lights, glows and activity, but the black keys' glows.
void paintKeys (juce::Graphics&, const HarmonicBackdropFrame&);
void paintBlackGlows (juce::Graphics&, const HarmonicBackdropFrame&);
void paintNames (juce::Graphics&, KeptTextLayouts&, const HarmonicBackdropFrame&);
} // namespace scale_keyboard
