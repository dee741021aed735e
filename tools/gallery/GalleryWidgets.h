#pragma once

#include "GallerySheet.h"

#include "ui/kit/HoloLookAndFeel.h"
#include "ui/kit/HoloSlider.h"

// Pieces several sheets share: knobs set up as the editor sets them up (wide enough for the thumb's
// glow and the gesture dot beside the knob), a tooltip drawn where the
// look-and-feel would place it, and a corner of the sheet painted as a bypassed editor.
HoloSlider& addKnob (GallerySheet&, juce::Component& parent, HoloLookAndFeel&, juce::Rectangle<int> area,
                     const char* styleProperty, double value);

juce::Component& addTooltip (GallerySheet&, juce::Component& parent, HoloLookAndFeel&, juce::Rectangle<int> area,
                             const juce::String& text);

// A container whose whole tree paints as a bypassed editor: grey look-and-feel and themeBypassGrey.
juce::Component& addBypassedArea (GallerySheet&, juce::Rectangle<int> area);
