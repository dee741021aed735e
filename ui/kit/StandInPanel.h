#pragma once

#include "ui/render/WindowLayers.h"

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
    // A page-sized panel that overlays fade over keeps its look as one picture at a pixel scale of 1,
    // laid with ShadeOverlay's blend (its outline and title round a level differently): a repaint from
    // above it costs a blend rather than filling the whole panel again.
    bool keepsPicture = false;

    void paint (juce::Graphics& g) override;
    // Makes the picture a paint at a pixel scale of 1 lays, and its table, ahead: for a tick when
    // nothing shows the panel.
    void preparePicture();

private:
    bool pictureIsCurrent() const;
    void makePicture();

    juce::Image picture;
    juce::String pictureTitle;
    juce::Colour pictureAccent;
    ShadeOverlay pictureShade;
};
