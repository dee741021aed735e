/*
 * Turns control values into readings, captions, tooltips and parameter ids, with no state beyond
 * one constant table. The tail functions pass their wet mode through wetIndex and use the result
 * to pick a formula or an array entry, so the arrays must keep the order reverb, delay, pitch.
 * Semitones convert both ways, which lets a control rest on whole steps.
 */
#include "ui/pages/mood/MoodControlTexts.h"

#include "dsp/common/NoteDivisionTable.h"
#include "processor/ParameterIds.h"

#include <cmath>

namespace mood_texts
{
namespace
{
// Halves move away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int roundHalfAway (float v)
{
    return (int) std::round (v);
}

// Folds every other mode, negative ones included, into 2, which keeps the array lookups below in
// range.
int wetIndex (int wetMode)
{
    return wetMode == 0 || wetMode == 1 ? wetMode : 2;
}

// Each snap value is the middle of its band in pitchStepIndex: 17.5 lies midway between 10 and 25.
// Negative rates play backwards. The ascending order matters to nearestPitchSnap's ties.
constexpr PitchStep pitchSteps[numPitchSteps] { { "REV +12", 5.0f, -2.0f },  { "REV +7", 17.5f, -1.5f }, { "REV", 32.5f, -1.0f },
                                                { "UNISON", 50.0f, 1.0f },   { "+7 st", 67.5f, 1.5f },   { "+12 st", 82.5f, 2.0f },
                                                { "+16 st", 95.0f, 2.5f } };
} // namespace

juce::String formatMilliseconds (float ms)
{
    if (ms >= 100.0f)
        return juce::String (roundHalfAway (ms)) + " ms";
    return juce::String (ms, 1) + " ms";
}

juce::String shapeText (float v)
{
    // Both limits belong to SOFT: 34 and 66 read the same as 50.
    if (v < 34.0f)
        return "PLUCK";
    return v > 66.0f ? "SWELL" : "SOFT";
}

juce::String spreadText (float v)
{
    return juce::String (roundHalfAway (v)) + "%";
}

juce::String directionText (float v, int width)
{
    const bool narrow = width < 88;
    // Rounded before the comparison, so 49.6 counts as an even mix. Below it the reversed share is
    // shown: 30 reads as 70 % reversed.
    const auto n = roundHalfAway (v);
    if (n == 50)
        return narrow ? "50/50" : "50/50 MIX";
    if (n < 50)
        return juce::String (100 - n) + (narrow ? "% REV" : "% REVERSED");
    return juce::String (n) + (narrow ? "% FWD" : "% FORWARD");
}

int semitonesOf (float v)
{
    // 50 is no shift and each end is an octave: 79 gives 6.96, so 7.
    return juce::jlimit (-12, 12, roundHalfAway ((v / 50.0f - 1.0f) * 12.0f));
}

float valueOfSemitones (int semitones)
{
    // The inverse of semitonesOf: 7 gives about 79.17, which reads back as 7.
    return ((float) juce::jlimit (-12, 12, semitones) / 12.0f + 1.0f) * 50.0f;
}

juce::String pitchText (float v)
{
    const auto s = roundHalfAway ((v / 50.0f - 1.0f) * 12.0f);
    if (s == 0)
        return "UNISON";
    return juce::String (s > 0 ? "+" : "-") + juce::String (std::abs (s)) + " st";
}

const PitchStep& pitchStep (int index)
{
    return pitchSteps[juce::jlimit (0, numPitchSteps - 1, index)];
}

int pitchStepIndex (float x)
{
    // Upper limits of the first six bands; a value on a limit belongs to the band above.
    const float bounds[] { 0.1f, 0.25f, 0.4f, 0.6f, 0.75f, 0.9f };
    for (int i = 0; i < 6; ++i)
        if (x < bounds[i])
            return i;
    return 6;
}

float nearestPitchSnap (float v)
{
    auto best = pitchSteps[0].snapValue;
    // Goes by distance, not by band: 11 lies in the second band but is nearer to 5 than to 17.5.
    for (const auto& step : pitchSteps)
        if (std::abs (step.snapValue - v) < std::abs (best - v))
            best = step.snapValue;
    return best;
}

int tailDivisionIndex (float v)
{
    // Runs backwards, as higher values mean longer divisions: 50 gives 6.5, which rounds to index
    // 7.
    return juce::jlimit (0, 13, roundHalfAway ((1.0f - v / 100.0f) * 13.0f));
}

float tailDelayMs (float v)
{
    // Squared for finer control over short times: 0 gives 10 ms, 50 gives 507.5 ms and 100 gives
    // 2000 ms.
    const auto u = v / 100.0f;
    return u * u * 1990.0f + 10.0f;
}

float tailChunkMs (float v)
{
    const auto u = v / 100.0f;
    return u * u * 980.0f + 20.0f;
}

juce::String tailTimeText (int wetMode, float v, bool synced)
{
    switch (wetIndex (wetMode))
    {
        case 0: return juce::String (v / 100.0f * 2.0f + 0.3f, 1) + "x";
        case 1: return synced ? juce::String (noteDivisionName (tailDivisionIndex (v))) : formatMilliseconds (tailDelayMs (v));
        default: return formatMilliseconds (tailChunkMs (v));
    }
}

juce::String feedbackText (float v)
{
    // Counts echoes until the level falls to 5 %: 50 gives a gain of 0.49 and 4 repeats. The two
    // early returns keep the logarithms away from gains of 0 and near 1.
    const auto f = (double) v / 100.0 * 0.98;
    if (f >= 0.95)
        return "FOREVER";
    if (f <= 0.02)
        return "1 REPEAT";
    const auto k = juce::jmax (1, (int) std::floor (std::log (0.05) / std::log (f)));
    return juce::String (k) + (k == 1 ? " REPEAT" : " REPEATS");
}

juce::String tailAmountText (int wetMode, float v)
{
    switch (wetIndex (wetMode))
    {
        case 0: return juce::String (roundHalfAway (v)) + "%";
        case 1: return feedbackText (v);
        default: return pitchStep (pitchStepIndex (v / 100.0f)).name;
    }
}

const char* tailTimeCaption (int wetMode)
{
    const char* captions[] { "SIZE", "TIME", "CHUNK" };
    return captions[wetIndex (wetMode)];
}

const char* tailAmountCaption (int wetMode)
{
    const char* captions[] { "DECAY", "FEEDBACK", "PITCH" };
    return captions[wetIndex (wetMode)];
}

const char* tailTimeParameter (bool chop, int wetMode)
{
    const char* mood[] { ParamID::moodTimeRev, ParamID::moodTimeDly, ParamID::moodTimePit };
    const char* chopIds[] { ParamID::chopTimeRev, ParamID::chopTimeDly, ParamID::chopTimePit };
    // Each page and wet mode has a parameter of its own, so a change of mode changes which one is
    // edited.
    return (chop ? chopIds : mood)[wetIndex (wetMode)];
}

const char* tailAmountParameter (bool chop, int wetMode)
{
    const char* mood[] { ParamID::moodAmtRev, ParamID::moodAmtDly, ParamID::moodAmtPit };
    const char* chopIds[] { ParamID::chopAmtRev, ParamID::chopAmtDly, ParamID::chopAmtPit };
    return (chop ? chopIds : mood)[wetIndex (wetMode)];
}

const char* tailTimeTooltip (int wetMode)
{
    const char* tips[] {
        "SIZE - How big the reverb space is. Larger rooms spread the tail wider before it decays.",
        "DELAY TIME - Spacing between echoes. The taps you see are the real spacing; SYNC locks them to the grid.",
        "CHUNK - How big a slice the pitch shifter grabs. Small chunks stutter, large ones keep phrases intact."
    };
    return tips[wetIndex (wetMode)];
}

const char* tailAmountTooltip (int wetMode)
{
    const char* tips[] { "DECAY - How long the reverb rings on after the sound stops.",
                         "FEEDBACK - How many echoes you get. The bars ARE the repeats, and it reads FOREVER once it runs away.",
                         "PITCH - Seven fixed playback speeds, not a sweep. The first three play the chunks backwards." };
    return tips[wetIndex (wetMode)];
}
} // namespace mood_texts
