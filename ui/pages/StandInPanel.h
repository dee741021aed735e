#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// What a page or panel draws until its own painting exists: a dark rounded panel in the page's
// accent with its title on top.
void paintStandInPanel (juce::Graphics&, juce::Rectangle<float> area, const juce::String& title, juce::Colour accent);

class StandInPanel : public juce::Component
{
public:
    StandInPanel (juce::String panelTitle, juce::Colour panelAccent) : title (std::move (panelTitle)), accent (panelAccent) {}

    juce::String title;
    juce::Colour accent;

    void paint (juce::Graphics& g) override { paintStandInPanel (g, getLocalBounds().toFloat(), title, accent); }
};
