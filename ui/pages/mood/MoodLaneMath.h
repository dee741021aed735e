#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The grain lane's and the strip faders' numbers, texts and rectangles, as functions of the values.
namespace mood_lane
{
// c, l: "moodClock" and "moodLength" as 0..1.
float grainIntervalMs (float c, bool synced, double bpm);
int syncedDivision (float c);
float grainLengthMs (float l);
juce::String clockText (float c, bool synced, double bpm);
juce::String overlapText (float intervalMs, float lengthMs);
bool grainsOverlap (float intervalMs, float lengthMs);

struct LaneGeometry
{
    float laneW, laneH, rowH;
};
LaneGeometry laneGeometry (int width, int height);

// The grains the last 2.2 s started, newest first: their left edge in the lane and their row.
struct GrainOnset
{
    float x;
    int row;
};
std::vector<GrainOnset> grainOnsets (double nowMs, float intervalMs, float laneW, float blockWidth);

// The lane's SYNC box.
juce::Rectangle<int> laneSyncBox (int width);

// A strip fader: its caption column (automatic when the setting is 0), value column and track.
struct FaderGeometry
{
    int captionWidth, valueWidth;
    float trackX, trackY, trackLength;
};
FaderGeometry faderGeometry (int width, int height, int captionWidthSetting, const juce::String& caption, bool hiCut);
// 0..100 for a press at x.
float faderValueAt (const FaderGeometry&, float x);
juce::String faderValueText (float v, bool hiCut);
} // namespace mood_lane
