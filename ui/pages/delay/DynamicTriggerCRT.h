#pragma once

#include "ui/pages/delay/TriggerActivity.h"
#include "ui/pages/delay/TriggerDisplayMaths.h"

#include <juce_audio_processors/juce_audio_processors.h>

// A gate shown as a small bulging picture tube: an activity scope with a threshold and a mix, or the
// gate's envelope with attack, hold and release handles; an inset box previews the other view and
// switches views on a double-click. Its levels come from its own animation. It can pass the
// threshold and the attack and release shares to three parameters; the editor leaves them unset.
class DynamicTriggerCRT : public juce::Component,
                          private juce::Timer
{
public:
    static constexpr int intervalMs = 16;

    DynamicTriggerCRT();
    ~DynamicTriggerCRT() override { stopTimer(); }

    void setParameters (juce::AudioProcessorParameter* threshold, juce::AudioProcessorParameter* attack,
                        juce::AudioProcessorParameter* release) noexcept;

    // One 16 ms tick; the timer runs it, tools and tests call it directly.
    void tick();

    float getThreshold() const noexcept { return triggerThreshold; }
    float getMix() const noexcept { return triggerMix; }
    TriggerShares getShares() const noexcept { return shares; }
    bool isShowingEnvelope() const noexcept { return showEnvelopeView; }
    const TriggerActivity& getActivity() const noexcept { return activity; }

    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    void timerCallback() override { tick(); }

    enum class Spot
    {
        none, insetBox, outside, threshold, belowThreshold, aboveThreshold, attack, hold, release
    };
    Spot spotAt (juce::Point<float>) const;
    juce::Point<float> bent (float px, float py) const noexcept;
    void addBentLine (juce::Path&, juce::Point<float> from, juce::Point<float> to, int steps, bool join) const;
    void paintScope (juce::Graphics&) const;
    void paintEnvelope (juce::Graphics&) const;
    void paintMiniScope (juce::Graphics&, juce::Rectangle<float>) const;
    void paintMiniEnvelope (juce::Graphics&, juce::Rectangle<float>) const;
    std::array<juce::Point<float>, 3> envelopePoints (float xs, float length, float top, float base, float right) const noexcept;

    juce::AudioProcessorParameter* thresholdParameter = nullptr;
    juce::AudioProcessorParameter* attackParameter = nullptr;
    juce::AudioProcessorParameter* releaseParameter = nullptr;

    float triggerThreshold = 0.45f, triggerMix = 0.3f;
    TriggerShares shares;
    bool showEnvelopeView = false;
    TriggerActivity activity;
    int crtDragMode = 0;
    bool mixHighlight = false;
    int mixHighlightTicks = 0;
    float mixAtPress = 0.0f, pressY = 0.0f;
    float pointerX = 0.0f, pointerY = 0.0f;
    TriggerLayout layout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DynamicTriggerCRT)
};
