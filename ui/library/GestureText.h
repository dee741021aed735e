#pragma once

#include "processor/GestureText.h"
#include "ui/library/GestureLane.h"

#include <algorithm>
#include <array>

// The lanes' side of the gesture text: a set of lanes written to and read from it whole.
namespace GestureText
{
static_assert (editorLanes.maxSamples == GestureLane::maxSamples
               && diffusionLanes.maxSamples == PanelGestureLane::maxSamples
               && harmonicLanes.maxSamples == PanelGestureLane::maxSamples
               && textureLanes.maxSamples == PanelGestureLane::maxSamples);

template <size_t capacity>
void clearRecording (GestureLaneRecord<capacity>& lane) noexcept
{
    std::fill (std::begin (lane.samples), std::end (lane.samples), 0.0f);
    lane.count = 0;
    lane.hasGesture = false;
    lane.playhead = 0.0;
}

// The text of every lane that holds a gesture; "" when none does.
template <size_t capacity, size_t numLanes>
juce::String write (const std::array<GestureLaneRecord<capacity>, numLanes>& lanes)
{
    std::string text;
    for (size_t i = 0; i < numLanes; ++i)
        if (lanes[i].hasGesture && lanes[i].count > 0)
            appendRecord (text, (int) i, lanes[i].samples, std::min (lanes[i].count, (int) capacity));
    return juce::String::fromUTF8 (text.data(), (int) text.size());
}

// Makes the lanes' recordings (samples, count, hasGesture, playhead) exactly what the text holds;
// touched, startValue and storedValue are the caller's. Returns how many lanes now hold a gesture.
template <size_t capacity, size_t numLanes>
int read (const juce::String& text, std::array<GestureLaneRecord<capacity>, numLanes>& lanes)
{
    for (auto& lane : lanes)
        clearRecording (lane);

    parse (text, (int) numLanes, (int) capacity, [&lanes] (int index, const float* values, int count)
    {
        auto& lane = lanes[(size_t) index];
        clearRecording (lane);
        std::copy (values, values + count, lane.samples);
        lane.count = count;
        lane.hasGesture = count > 0;
    });

    return (int) std::count_if (lanes.begin(), lanes.end(), [] (const auto& lane) { return lane.hasGesture; });
}
} // namespace GestureText
