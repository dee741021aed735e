/*
 * Turns delay parameter values into the text and dot levels that the page draws, clamping division
 * indexes to the table.
 */
#include "ui/pages/delay/DelayTimeText.h"

#include "dsp/common/NoteDivisionTable.h"

#include <cmath>

namespace delay_time_text
{
juce::String timeText (bool synced, int divisionIndex, float delayMs)
{
    if (synced)
        return NoteDivisionTable::row (juce::jlimit (0, NoteDivisionTable::count - 1, divisionIndex)).name;
    return juce::String ((int) delayMs);
}

juce::String feedbackText (float feedbackPercent) { return juce::String ((int) feedbackPercent) + "%"; }

// Repeat 0 is 1 even at zero feedback, since pow (0, 0) is 1, so one dot remains.
float repeatDotLevel (float f, int repeat)
{
    return std::pow (juce::jlimit (0.0f, 1.0f, f), 0.4f * (float) repeat);
}

// Levels never rise with i, so the first faint one ends the count: f = 0.1 gives 1, 0.40, 0.16,
// 0.06, then 0.025, hence 4 dots.
int repeatDotCount (float f)
{
    int n = 0;
    while (n < 8 && repeatDotLevel (f, n) >= 0.04f)
        ++n;
    return n;
}

bool showsLoop (float feedbackPercent) { return feedbackPercent >= 99.5f; }

juce::String divisionMenuText (int divisionIndex)
{
    // Must stay in the row order of NoteDivisionTable, as one index reads both.
    static const char* const longNames[NoteDivisionTable::count] {
        "Whole",         "Dotted Half",  "Half",          "Half Triplet", "Dotted Quarter",
        "Quarter",       "Quarter Triplet", "Dotted Eighth", "Eighth",   "Eighth Triplet",
        "Dotted 16th",   "Sixteenth",    "16th Triplet",  "Thirty-Second",
    };
    const int i = juce::jlimit (0, NoteDivisionTable::count - 1, divisionIndex);
    return juce::String (NoteDivisionTable::rows[i].name) + "   " + longNames[i];
}
} // namespace delay_time_text
