#pragma once

#include "ui/kit/ShowingTimer.h"

struct EditorFields;

// A vertical two-channel 20-segment meter of the output with smoothing, peak hold, clip indication
// and dB readouts. Ticks every 33 ms while it is showing and its window has the keyboard focus.
class VUMeterDisplay : public ShowingTimerComponent
{
public:
    static constexpr int numSegments = 20;
    static constexpr float holdTicksAtPeak = 20.0f;

    explicit VUMeterDisplay (const EditorFields*);

    float level[2] {}, peak[2] {}, holdTicks[2] {}, clip[2] {}, display[2] {};
    float phase = 0.0f;

    // One step of the ballistics from the processor's output levels.
    void timerCallback() override;
    void paint (juce::Graphics&) override;

private:
    bool clipTextShowing() const { return clip[0] > 0.1f || clip[1] > 0.1f; }
    void paintChannel (juce::Graphics&, int channel, float x0, float barHeight, bool bypassed) const;

    const EditorFields* fields;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VUMeterDisplay)
};
