#pragma once

#include "ui/library/GestureLane.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

// The text a set of gesture lanes is kept as in the plug-in state (and in delay preset files): one
// record "lane:count:v,v,...|" per lane holding a gesture, in lane order, values with four decimals.
// Such texts come from state blobs and preset files, so the reader takes anything: records it cannot
// use are skipped, every value it keeps is finite and within 0..1, and no lane gets more than it holds.
namespace GestureText
{
// One set of lanes: the state property it lives in, how many lanes, how many samples per lane.
struct LaneSet
{
    const char* property;
    int numLanes;
    int maxSamples;
};

inline constexpr LaneSet editorLanes { "gestureDelay", 57, GestureLane::maxSamples };
inline constexpr LaneSet diffusionLanes { "gestureDiffusion", 18, PanelGestureLane::maxSamples };
inline constexpr LaneSet harmonicLanes { "gestureHarmonic", 13, PanelGestureLane::maxSamples };
inline constexpr LaneSet textureLanes { "gestureTexture", 16, PanelGestureLane::maxSamples };

// What a sample is written and read as: NaN and infinities as 0, the rest clamped to 0..1.
float sanitiseSample (double value) noexcept;

// Appends one record, the samples sanitised and written as "0.2500".
void appendRecord (std::string& text, int lane, const float* samples, int count);

// Calls onRecord for every record the text holds for a set of numLanes lanes of up to maxSamples, in
// text order (a later record for a lane replaces an earlier one). values are sanitised; count is
// 0..maxSamples, 0 when the record names a count but carries no values.
using RecordHandler = std::function<void (int lane, const float* values, int count)>;
void parse (const juce::String& text, int numLanes, int maxSamples, const RecordHandler& onRecord);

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
