/*
 * Checks the captions and number texts of the feedback EQ page as plain strings, then measures the
 * info box text in the theme font. The grid, the value row and the info box each format a
 * frequency by their own rule, so one value can read differently in each.
 */
#include "ui/pages/delay/FeedbackEqText.h"

#include "ui/kit/Juce7Compat.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/pages/delay/FeedbackEqBands.h"

#include <gtest/gtest.h>

TEST (FeedbackEqText, Texts)
{
    struct Case
    {
        juce::String shown, expected;
    };
    // The row cuts decimals off and the info box rounds: 999.7 reads 999 in one and 1000 Hz in the
    // other. 9996 already takes the one-decimal form, since two decimals would round it to 10.00
    // kHz. Types 3 and 4 show dashes in place of a gain.
    const Case cases[] {
        { EqText::gridFrequency (50), "50" },
        { EqText::gridFrequency (500), "500" },
        { EqText::gridFrequency (1000), "1k" },
        { EqText::gridFrequency (10000), "10k" },
        { EqText::gridGain (12), "+12" },
        { EqText::gridGain (0), "0" },
        { EqText::gridGain (-6), "-6" },
        { EqText::rowFrequency (1000), "1.0k" },
        { EqText::rowFrequency (1500), "1.5k" },
        { EqText::rowFrequency (999.7f), "999" },
        { EqText::rowFrequency (550.9f), "550" },
        { EqText::rowFrequency (20), "20" },
        { EqText::infoFrequency (1000), "1.00 kHz" },
        { EqText::infoFrequency (999.7f), "1000 Hz" },
        { EqText::infoFrequency (12345), "12.3 kHz" },
        { EqText::infoFrequency (9996), "10.0 kHz" },
        { EqText::infoFrequency (70.4f), "70 Hz" },
        { EqText::rowGain (0, 0), "+0.0" },
        { EqText::rowGain (-3.5f, 1), "-3.5" },
        { EqText::rowGain (18, 5), "+18.0" },
        { EqText::rowGain (6, 3), "--" },
        { EqText::rowGain (6, 4), "--" },
        { EqText::rowQ (0.3f), "0.3" },
        { EqText::rowQ (12), "12.0" },
        { EqText::badge (0), "BAND 1" },
        { EqText::badge (5), "BAND 6" },
        { EqText::typeCaption (0), "BELL" },
        { EqText::typeCaption (3), "LO-CUT" },
        { EqText::typeCaption (5), "NOTCH" },
        { EqText::typeCaption (6), "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.shown, c.expected);
}

// The info box over a node is 58 units wide, its border inside that, in a bold 10-unit face: every
// frequency a band can take fits it whole, never cut to an ellipsis.
TEST (FeedbackEqText, InfoFrequencyFitsItsBoxAcrossTheRange)
{
    for (const float scale : { 1.0f, 1.5f })
    {
        const auto font = getThemeFont (10.0f * scale, true);
        // Steps of 1 % sample low and high frequencies equally densely.
        for (float hz = EqLimits::minFrequency; hz <= EqLimits::maxFrequency; hz *= 1.01f)
        {
            const auto shown = EqText::infoFrequency (hz);
            EXPECT_LE (compat::stringWidth (font, shown), 56.0f * scale) << shown;
        }
        // The steps need not land on the upper limit, so it is measured by itself.
        EXPECT_LE (compat::stringWidth (font, EqText::infoFrequency (EqLimits::maxFrequency)), 56.0f * scale);
    }
}
