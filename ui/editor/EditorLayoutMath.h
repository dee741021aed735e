#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The editor's layout arithmetic as plain functions of the page box, so it can be checked as data.

// Each of red, green and blue moved towards white: c becomes 255 - (255 - c) x k, truncated; alpha kept.
juce::Colour lightenTowardsWhite (juce::Colour, float k);

// The colours styleKnob gives a knob and its caption.
struct KnobColours
{
    juce::Colour fill, valueText, caption;
};
KnobColours knobColoursFor (juce::Colour accent);

// The four shades of the mood page that follow the tint: each takes the tint's hue and the saturation
// and brightness of a lightened mood accent.
struct MoodTintShades
{
    juce::Colour valueText; // the mood knobs' value text
    juce::Colour bars;      // the mood segment bars and toggles
    juce::Colour dub;       // the DUB toggle
    juce::Colour captions;  // the mood captions
};
MoodTintShades moodTintShades (juce::Colour tint);

// Where every piece of the MOOD/CHOP page goes in a page box.
struct MoodPageLayout
{
    bool chop = false;
    int ry = 0, by = 0, sideWidth = 0, leftWidth = 0;

    juce::Rectangle<int> visualiser, modeBar;
    juce::Rectangle<int> moodMixFader, chopMixFader, moodToneFader, seedBar;
    juce::Rectangle<int> chopGridBar, chopVoice;
    std::array<juce::Rectangle<int>, 6> chopFaders;
    juce::Rectangle<int> grainLane;
    // Pitch, shape, spread, direction.
    std::array<juce::Rectangle<int>, 4> miniControls;
    juce::Rectangle<int> wetModeBar, tailTime, tailAmount;
    // The visible knob pair (the mood pair in MOOD, the chop pair in CHOP) and their captions.
    std::array<juce::Rectangle<int>, 2> knobs, knobCaptions;
    juce::Rectangle<int> actionButtons, presetBar;

    // Visualiser captions and section geometry, relative to the visualiser.
    juce::String laneCaption, grainCaption, gridCaption;
    juce::Point<int> laneCaptionPosition;
    int gridCaptionX = 0, gridCaptionY = 0, gridCaptionWidth = 0;
    int sectionLowerTop = 0, sectionCaptionLine = 0, sectionBottom = 0, sectionLeftCentre = 0,
        sectionDivider = 0, sectionRightEdge = 0;
};
MoodPageLayout computeMoodPageLayout (juce::Rectangle<int> pageBox, bool chop);
