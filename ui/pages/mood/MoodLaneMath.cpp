/*
 * Turns the 0..1 clock and length settings into milliseconds, and those into captions, grain
 * positions and overlap readings; the fader helpers do the same for track geometry and values. No
 * state is kept here, so painting and hit testing agree as long as they pass the same sizes and
 * settings.
 */
#include "ui/pages/mood/MoodLaneMath.h"

#include "dsp/common/NoteDivisionTable.h"
#include "ui/pages/mood/MoodControlTexts.h"

#include <cmath>

namespace mood_lane
{
constexpr float laneSpanMs = 2200.0f;

int syncedDivision (float c)
{
    // Rounds to one of 14 indices, 0 to 13: a clock of 0.5 gives 6.5 and so division 7.
    return juce::jlimit (0, 13, (int) std::round (13.0f * c));
}

float grainIntervalMs (float c, bool synced, double bpm)
{
    if (synced)
        return noteDivisionToMs (syncedDivision (c), bpm);
    // Falls exponentially as the clock rises: 2000 ms at 0, 200 ms at 0.5, 20 ms at 1.
    return 2000.0f * std::pow (0.01f, c);
}

float grainLengthMs (float l)
{
    return 5.0f * std::pow (160.0f, l);
}

juce::String clockText (float c, bool synced, double bpm)
{
    if (synced)
        return noteDivisionName (syncedDivision (c));
    return "EVERY " + mood_texts::formatMilliseconds (grainIntervalMs (c, false, bpm));
}

bool grainsOverlap (float intervalMs, float lengthMs)
{
    return lengthMs / juce::jmax (intervalMs, 0.000001f) >= 1.0f;
}

juce::String overlapText (float intervalMs, float lengthMs)
{
    const auto ratio = lengthMs / juce::jmax (intervalMs, 0.000001f);
    if (ratio >= 1.0f)
        return "GRAINS OVERLAP " + juce::String ((int) std::round (ratio)) + "x";
    return "GRAINS LEAVE GAPS";
}

LaneGeometry laneGeometry (int width, int height)
{
    const auto laneW = (float) juce::jmax (width - 25, 24), laneH = (float) juce::jmax (height - 32, 16);
    return { laneW, laneH, laneH / 8.0f };
}

std::vector<GrainOnset> grainOnsets (double nowMs, float intervalMs, float laneW, float blockWidth)
{
    std::vector<GrainOnset> onsets;
    const auto interval = (double) juce::jmax (intervalMs, 0.000001f);
    // Onsets sit on multiples of the interval counted from time zero, so a grain keeps its number
    // k, and with it its row, while it scrolls.
    const auto n = std::floor (nowMs / interval);
    for (int i = 0; i < 480; ++i)
    {
        const auto k = n - i;
        const auto x = 20.0f + laneW - (float) ((nowMs - k * interval) * laneW / laneSpanMs);
        if (x + blockWidth < 20.0f)
            break;
        // fmod keeps the sign of k, so a negative k needs the shift: -3 becomes row 5.
        auto row = (int) std::fmod (k, 8.0);
        if (row < 0)
            row += 8;
        onsets.push_back ({ x, row });
    }
    return onsets;
}

juce::Rectangle<int> laneSyncBox (int width)
{
    return { width - 36, 2, 32, 12 };
}

FaderGeometry faderGeometry (int width, int height, int captionWidthSetting, const juce::String& caption, bool hiCut)
{
    FaderGeometry f;
    f.captionWidth = captionWidthSetting > 0 ? captionWidthSetting : (int) ((float) caption.length() * 7.2f + 4.0f);
    f.valueWidth = hiCut ? 36 : 34;
    f.trackX = (float) f.captionWidth + 4.0f;
    f.trackY = (float) height / 2.0f - 4.0f;
    f.trackLength = (float) juce::jmax (width - f.captionWidth - f.valueWidth - 12, 10);
    return f;
}

float faderValueAt (const FaderGeometry& f, float x)
{
    return juce::jlimit (0.0f, 1.0f, (x - f.trackX) / f.trackLength) * 100.0f;
}

juce::String faderValueText (float v, bool hiCut)
{
    if (! hiCut)
        return juce::String ((int) std::round (v)) + "%";
    const auto u = v / 100.0f;
    if (u > 0.99f)
        return "OPEN";
    // Squaring gives the low end more travel: a value of 50 reads (0.25 * 19600 + 400) / 1000,
    // "5.3k".
    return juce::String ((u * u * 19600.0f + 400.0f) / 1000.0f, 1) + "k";
}
} // namespace mood_lane
