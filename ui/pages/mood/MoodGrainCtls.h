/*
 * Declares four small controls on the shared MoodMiniCtl base, each bound to one parameter by its
 * constructor and adding a picture and a reading of its value. Three leave input to the base,
 * while MoodPitchCtl overrides the drag and the nudge as well.
 */
#pragma once

#include "ui/pages/mood/MoodMiniCtl.h"

// The four grain controls of the MOOD page: SHAPE, SPREAD, DIRECTION and MODIFY.

class MoodShapeCtl : public MoodMiniCtl
{
public:
    explicit MoodShapeCtl (QuarnelleAudioProcessor*);
    void drawVisual (juce::Graphics&, juce::Rectangle<float>) override;
    juce::String getValueText() override;

protected:
    bool keepsPicture() const override { return true; }
};

class MoodSpreadCtl : public MoodMiniCtl
{
public:
    explicit MoodSpreadCtl (QuarnelleAudioProcessor*);
    void drawVisual (juce::Graphics&, juce::Rectangle<float>) override;
    juce::String getValueText() override;

protected:
    bool keepsPicture() const override { return true; }
};

class MoodDirCtl : public MoodMiniCtl
{
public:
    explicit MoodDirCtl (QuarnelleAudioProcessor*);
    void drawVisual (juce::Graphics&, juce::Rectangle<float>) override;
    juce::String getValueText() override;

protected:
    bool keepsPicture() const override { return true; }
};

// Rests on whole semitones: every drag and wheel step lands on one.
class MoodPitchCtl : public MoodMiniCtl
{
public:
    explicit MoodPitchCtl (QuarnelleAudioProcessor*);
    void drawVisual (juce::Graphics&, juce::Rectangle<float>) override;
    juce::String getValueText() override;
    // Counts in semitones, not display units: one step is 100 / 24, about 4.17 units.
    void nudgeValue (int steps) override;
    // Lets the base class handle the drag, then rounds what it left, so changes to the base's drag
    // reach this control too.
    void mouseDrag (const juce::MouseEvent&) override;

protected:
    bool keepsPicture() const override { return true; }
};
