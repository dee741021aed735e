#pragma once

#include "ui/kit/ParameterGesture.h"
#include "ui/kit/RefocusGuard.h"
#include "ui/pages/mood/ChopVoiceMath.h"
#include "ui/pages/mood/MoodKeptLayer.h"

#include <juce_gui_basics/juce_gui_basics.h>

class QuarnelleAudioProcessor;

// The CHOP page's voice strip: GRAIN meter, SWEEP contour, FX COLLAGE pad and FX BLEND bar. A drag is
// one host gesture per parameter it moves; a wheel step is one of its own. While the window lacks the
// keyboard focus, and for nine ticks after it returns, a press only clears the guard, so the click
// that brings the plug-in to the front edits nothing.
class ChopVoiceModule : public juce::Component,
                        public juce::SettableTooltipClient,
                        private juce::Timer
{
public:
    explicit ChopVoiceModule (QuarnelleAudioProcessor*);
    ~ChopVoiceModule() override;

    QuarnelleAudioProcessor* processor = nullptr;
    juce::Colour accentColour { 0xffffbe5a };
    chop_voice::Control activeControl = chop_voice::none;
    RefocusGuard focusGuard;

    void applyDrag (int x, int y);
    void stepParameter (const char* id, float delta);

    void visibilityChanged() override;
    void parentHierarchyChanged() override { visibilityChanged(); }
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    juce::String getTooltip() override;
    // The tick; the timer calls it, tests may too.
    void tick();

private:
    void timerCallback() override { tick(); }
    // What stands still between value changes: backgrounds, outlines, captions and readings.
    void paintStill (juce::Graphics&, bool text);
    void paintFrames (juce::Graphics&, float pulse);
    void paintSweep (juce::Graphics&, float t, float flicker);
    void paintGrain (juce::Graphics&, float t, float flicker);
    void paintPad (juce::Graphics&, float t, float flicker);
    void paintBlend (juce::Graphics&, float flicker);

    // One per parameter a drag can move (the pad moves two).
    ParameterGesture first, second;
    MoodKeptLayer still;
    juce::String keptLook;
};
