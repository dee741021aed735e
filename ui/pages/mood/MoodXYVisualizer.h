#pragma once

#include "ui/kit/StandInPanel.h"

class QuarnelleAudioProcessor;

// The mood page's hologram pad and CHOP slice view. The mood layout writes its captions and section
// geometry (relative to the visualiser); its accent is the mood tint the editor spreads.
class MoodXYVisualizer : public StandInPanel
{
public:
    explicit MoodXYVisualizer (QuarnelleAudioProcessor*);

    struct SectionGeometry
    {
        bool valid = false;
        int lowerTop = 0, captionLine = 0, bottom = 0, leftCentre = 0, divider = 0, rightEdge = 0;
    };

    QuarnelleAudioProcessor* processor = nullptr;
    juce::String laneCaption;
    juce::Point<int> laneCaptionPosition;
    juce::Colour laneCaptionColour;
    juce::String grainCaption;
    juce::String gridCaption;
    int gridCaptionX = 0, gridCaptionY = 0, gridCaptionWidth = 0;
    SectionGeometry section;
    bool hasRendered = false;
    int offscreenPaintCount = 0;

    // 0xffffbe5a in CHOP; in MOOD the base blue blended towards cyan (MODIFY above 50) or violet
    // (below), by how far MODIFY sits from its centre; a playing gesture's value counts.
    juce::Colour getAccentColour() const;

    void paint (juce::Graphics&) override;
    void resized() override { hasRendered = false; }
    // The lower section belongs to the widgets laid over it.
    bool hitTest (int x, int y) override;

private:
    bool chopMode() const;
};
