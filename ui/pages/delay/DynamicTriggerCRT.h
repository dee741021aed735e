#pragma once

#include "ui/kit/VisibilityTimerHooks.h"

#include <atomic>

// The delay page's trigger display; animates every 16 ms while shown. A stand-in until its own
// painting lands: it reads its three sources only when they are set.
class DynamicTriggerCRT : public juce::Component,
                          private juce::Timer
{
public:
    static constexpr int intervalMs = 16;

    DynamicTriggerCRT() = default;
    ~DynamicTriggerCRT() override { stopTimer(); }

    const std::atomic<float>* inputLevel = nullptr;
    const std::atomic<float>* duckGain = nullptr;
    const std::atomic<float>* outputLevel = nullptr;

    void resetSourcePointers() noexcept
    {
        inputLevel = nullptr;
        duckGain = nullptr;
        outputLevel = nullptr;
    }

    void visibilityChanged() override { VisibilityTimer::followShowing (*this, *this, intervalMs); }
    void parentHierarchyChanged() override { VisibilityTimer::followShowing (*this, *this, intervalMs); }
    void paint (juce::Graphics&) override;

private:
    void timerCallback() override { repaint(); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DynamicTriggerCRT)
};
