#pragma once

#include "ui/pages/mood/MoodMiniCtl.h"

// The two tail controls: their caption, parameter, reading, tip and picture follow the wet mode, and
// in CHOP mode they edit the chop engine's tail.

class MoodTailTimeCtl : public MoodMiniCtl
{
public:
    explicit MoodTailTimeCtl (QuarnelleAudioProcessor*);

    void drawVisual (juce::Graphics&, juce::Rectangle<float>) override;
    juce::String getValueText() override;
    juce::String getCaption() override;
    bool hasSync() override;
    bool isSynced() override;
    void toggleSync() override;
    const char* getParamId() override;
    juce::String getTooltip() override;
    int divisionIndex();

private:
    void drawPendulum (juce::Graphics&, juce::Rectangle<float>, float t, float f, float u);
    void drawRings (juce::Graphics&, juce::Rectangle<float>, float t, float f, float u);
    void drawChunk (juce::Graphics&, juce::Rectangle<float>, float t, float f, float u);
};

// In the pitch wet mode it steps through the seven playback speeds.
class MoodTailAmtCtl : public MoodMiniCtl
{
public:
    explicit MoodTailAmtCtl (QuarnelleAudioProcessor*);

    void drawVisual (juce::Graphics&, juce::Rectangle<float>) override;
    juce::String getValueText() override;
    juce::String getCaption() override;
    const char* getParamId() override;
    juce::String getTooltip() override;
    void nudgeValue (int steps) override;
    void mouseDrag (const juce::MouseEvent&) override;

private:
    void drawRepeats (juce::Graphics&, juce::Rectangle<float>, float t, float f, float u);
    void drawDecay (juce::Graphics&, juce::Rectangle<float>, float t, float f, float u);
    void drawDisc (juce::Graphics&, juce::Rectangle<float>, float t, float f, float u);
};

// The tail pictures flicker more than the grain ones.
float tailFlicker (float t);
