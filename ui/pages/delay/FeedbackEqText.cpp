/*
 * Formats EQ values as short labels, with separate rules for the grid, the value row and the info
 * box.
 */
#include "ui/pages/delay/FeedbackEqText.h"

#include "ui/pages/delay/FeedbackEqBands.h"

juce::String EqText::gridFrequency (int hz)
{
    // Integer division drops the remainder: 1500 would read "1k".
    return hz >= 1000 ? juce::String (hz / 1000) + "k" : juce::String (hz);
}

juce::String EqText::gridGain (int db)
{
    // Zero gets no sign here, while rowGain shows it as "+0.0".
    return (db > 0 ? "+" : "") + juce::String (db);
}

juce::String EqText::rowFrequency (float hz)
{
    // Truncation keeps 999.9 at "999" instead of a four-digit "1000".
    return hz >= 1000.0f ? juce::String (hz / 1000.0f, 1) + "k" : juce::String ((int) hz);
}

juce::String EqText::rowGain (float db, int type)
{
    if (isCutType (type))
        return "--";
    return (db >= 0.0f ? "+" : "") + juce::String (db, 1);
}

juce::String EqText::rowQ (float q)
{
    return juce::String (q, 1);
}

juce::String EqText::infoFrequency (float hz)
{
    // Five digits would not fit the box: from 10 kHz on, one decimal.
    if (hz >= 9995.0f)
        return juce::String (hz / 1000.0f, 1) + " kHz";
    // Below 9995 two decimals cannot round up to "10.00": 9994 gives "9.99 kHz".
    return hz >= 1000.0f ? juce::String (hz / 1000.0f, 2) + " kHz" : juce::String ((int) (hz + 0.5f)) + " Hz";
}

juce::String EqText::badge (int bandIndex)
{
    return "BAND " + juce::String (bandIndex + 1);
}

juce::String EqText::typeCaption (int type)
{
    // Indexed by the type number, so the order must follow the type constants and numTypes must
    // not exceed the six entries.
    static const char* const captions[] { "BELL", "LO-SH", "HI-SH", "LO-CUT", "HI-CUT", "NOTCH" };
    return type >= 0 && type < EqLimits::numTypes ? juce::String (captions[type]) : juce::String();
}
