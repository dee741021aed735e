#pragma once

#include <juce_core/juce_core.h>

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

// The editor's own lanes hold 600 samples; the diffusion, harmonic and texture pages' half that.
inline constexpr LaneSet editorLanes { "gestureDelay", 57, 600 };
inline constexpr LaneSet diffusionLanes { "gestureDiffusion", 18, 300 };
inline constexpr LaneSet harmonicLanes { "gestureHarmonic", 13, 300 };
inline constexpr LaneSet textureLanes { "gestureTexture", 16, 300 };

// What a sample is written and read as: NaN and infinities as 0, the rest clamped to 0..1.
float sanitiseSample (double value) noexcept;

// Appends one record, the samples sanitised and written as "0.2500".
void appendRecord (std::string& text, int lane, const float* samples, int count);

// Calls onRecord for every record the text holds for a set of numLanes lanes of up to maxSamples, in
// text order (a later record for a lane replaces an earlier one). values are sanitised; count is
// 0..maxSamples, 0 when the record names a count but carries no values.
using RecordHandler = std::function<void (int lane, const float* values, int count)>;
void parse (const juce::String& text, int numLanes, int maxSamples, const RecordHandler& onRecord);
} // namespace GestureText
