#pragma once

#include "ui/kit/ParameterGesture.h"
#include "ui/pages/mood/MoodKeptLayer.h"
#include "ui/pages/mood/MoodKeptPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

class QuarnelleAudioProcessor;

// One of the mood page's small square controls: a dark tile with its caption, an animated picture of
// its value, the value's reading and, for some, a SYNC box. It shows what the engine plays (a playing
// gesture moves it) and edits its parameter by drag, wheel and double-click, each a host gesture.
class MoodMiniCtl : public juce::Component,
                    public juce::SettableTooltipClient,
                    private juce::Timer
{
public:
    MoodMiniCtl (QuarnelleAudioProcessor*, const char* parameterId, const juce::String& caption);
    ~MoodMiniCtl() override;

    QuarnelleAudioProcessor* processor = nullptr;
    juce::Colour accentColour { 0xffaef0ff };

    virtual void drawVisual (juce::Graphics&, juce::Rectangle<float> area) = 0;
    virtual juce::String getValueText() = 0;
    virtual juce::String getCaption() { return caption; }
    virtual void nudgeValue (int steps);
    virtual bool hasSync() { return false; }
    virtual bool isSynced() { return false; }
    virtual void toggleSync() {}
    virtual juce::String getSyncLabel() { return "SYNC"; }
    virtual const char* getParamId() { return parameterId; }

    float getDisplayValue();
    // Within the drag's gesture while a drag holds one, else a gesture of its own.
    void setDisplayValue (float v);

    // The SYNC box and the picture's area for a control of this size.
    static juce::Rectangle<int> syncBox (int width);
    static juce::Rectangle<float> visualArea (int width, int height);

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void mouseEnter (const juce::MouseEvent&) override { setHovered (true); }
    void mouseMove (const juce::MouseEvent&) override { setHovered (true); }
    void mouseExit (const juce::MouseEvent&) override { setHovered (false); }

protected:
    // Grain controls run their pictures at 0.3 of the clock, the tail controls at its pace.
    float animationTime (float rate) const;
    // The grain pictures move slowly enough to be kept for a thirtieth of their clock: a picture drawn
    // whenever the pad under it repaints would stroke every line again at every frame.
    virtual bool keepsPicture() const { return false; }
    // A picture laid by the control itself over `area` (its bounds), rather than drawn by drawVisual.
    virtual bool drawVisualAhead (juce::Graphics&, juce::Rectangle<int> /*area*/) { return false; }
    // Called by the control's frame timer before it asks for the frame's paint.
    virtual void beforeFramePaint() {}
    ParameterGesture gesture;
    bool syncClick = false;

private:
    void timerCallback() override;
    void setHovered (bool);
    // The tile, caption and SYNC box under the picture; the reading and the outline over it.
    void paintUnder (juce::Graphics&, juce::Colour accent, bool text);
    void paintOver (juce::Graphics&, juce::Colour accent, bool text);

    // Kept while what they show stands: only the picture is drawn each paint.
    MoodKeptLayer under, over;
    MoodKeptPicture picture;
    juce::String keptUnderLook;
    bool keptActive = false;

    const char* parameterId;
    juce::String caption;
    float dragStartValue = 0.0f;
    bool hovered = false;
};
