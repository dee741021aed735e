/*
 * Pins the words and numbers that the controls show for values from 0 to 100, and the parameter
 * and caption a tail control takes in each mode. The text functions keep no state, so plain tables
 * of input and expected text cover them. The remaining tests guard rules that hold over a whole
 * range: semitones and pitch steps must survive a round trip, and a feedback reading must not
 * start with a zero count.
 */
#include "processor/ParameterIds.h"
#include "ui/pages/mood/MoodControlTexts.h"

#include <gtest/gtest.h>

using namespace mood_texts;

TEST (MoodControlTexts, GrainReadings)
{
    struct Case
    {
        juce::String text, expected;
    };
    // The second argument of directionText picks the wording: 120 gives the long form, 87 and less
    // the short one. Below 50 the reading counts the reversed share, so 30 reads as 100 - 30 =
    // 70%.
    const Case cases[] {
        { shapeText (33.0f), "PLUCK" },           { shapeText (34.0f), "SOFT" },          { shapeText (67.0f), "SWELL" },
        { spreadText (49.5f), "50%" },            { directionText (30.0f, 120), "70% REVERSED" },
        { directionText (30.0f, 80), "70% REV" }, { directionText (80.0f, 120), "80% FORWARD" },
        { directionText (80.0f, 87), "80% FWD" }, { directionText (50.0f, 120), "50/50 MIX" },
        { directionText (50.0f, 60), "50/50" },   { pitchText (0.0f), "-12 st" },      { pitchText (50.0f), "UNISON" },
        { pitchText (100.0f), "+12 st" },         { pitchText (79.2f), "+7 st" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.text, c.expected);

    // Every semitone maps to a value that reads it back.
    for (int s = -12; s <= 12; ++s)
        EXPECT_EQ (semitonesOf (valueOfSemitones (s)), s);
    // (7 / 12 + 1) x 50 = 79.1667. The 79.2 in the table above gives 7.008 semitones and so rounds
    // to +7.
    EXPECT_FLOAT_EQ (valueOfSemitones (7), 79.166667f);
}

TEST (MoodControlTexts, TailReadingsByWetMode)
{
    struct Case
    {
        juce::String text, expected;
    };
    // The first argument is the wet mode: 0 reverb, 1 delay, and from 2 on pitch. The flag at the
    // end of tailTimeText is sync, which turns a delay time into a note length.
    const Case cases[] {
        { tailTimeText (0, 50.0f, false), "1.3x" },
        { tailTimeText (1, 100.0f, true), "1/1" },
        { tailTimeText (1, 0.0f, true), "1/32" },
        { tailTimeText (1, 0.0f, false), "10.0 ms" },
        { tailTimeText (1, 50.0f, false), "508 ms" }, // 507.5
        { tailTimeText (2, 0.0f, false), "20.0 ms" },
        { tailTimeText (2, 100.0f, true), "1000 ms" }, // sync belongs to the delay alone
        { tailAmountText (0, 42.4f), "42%" },
        { tailAmountText (1, 1.0f), "1 REPEAT" },
        { tailAmountText (1, 3.0f), "1 REPEAT" }, // too weak for a second echo, not zero
        { tailAmountText (1, 50.0f), "4 REPEATS" },
        { tailAmountText (1, 100.0f), "FOREVER" },
        { tailAmountText (2, 0.0f), "REV +12" },
        { tailAmountText (2, 50.0f), "UNISON" },
        { tailAmountText (2, 100.0f), "+16 st" },
        { tailAmountText (7, 30.0f), "REV" }, // any other wet mode is pitch
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.text, c.expected);

    // The decimal is chosen before rounding: 99.96 is still below 100, so it keeps one decimal and
    // reads 100.0, not 100.
    EXPECT_EQ (formatMilliseconds (99.96f), "100.0 ms");
    EXPECT_EQ (formatMilliseconds (507.3f), "507 ms");
}

TEST (MoodControlTexts, FeedbackNeverReadsNoRepeats)
{
    for (float v = 0.0f; v <= 100.0f; v += 0.1f)
        ASSERT_FALSE (feedbackText (v).startsWith ("0 ")) << v;
}

TEST (MoodControlTexts, PitchSnapsGoToTheNearestAndMidwayToTheLower)
{
    // 11.25 is midway between the snaps 5 and 17.5, and 41.25 midway between 32.5 and 50; both go
    // down, and a little more goes up. A value already on a snap, such as 67.5, stays there.
    const std::pair<float, float> cases[] { { 0.0f, 5.0f },   { 11.25f, 5.0f }, { 11.3f, 17.5f }, { 41.25f, 32.5f },
                                            { 41.3f, 50.0f }, { 100.0f, 95.0f }, { 67.5f, 67.5f } };
    for (const auto& [v, snap] : cases)
        EXPECT_EQ (nearestPitchSnap (v), snap) << v;

    // pitchStepIndex takes a value from 0 to 1 while snapValue is on the 0 to 100 scale, hence the
    // division.
    for (int i = 0; i < numPitchSteps; ++i)
        EXPECT_EQ (pitchStepIndex (pitchStep (i).snapValue / 100.0f), i);
}

TEST (MoodControlTexts, TailParametersFollowModeAndWetMode)
{
    // The flag chooses between the mood and the chop set of parameters. Wet mode 5 falls back to
    // pitch, as in the texts.
    EXPECT_STREQ (tailTimeParameter (false, 0), ParamID::moodTimeRev);
    EXPECT_STREQ (tailTimeParameter (false, 1), ParamID::moodTimeDly);
    EXPECT_STREQ (tailAmountParameter (true, 2), ParamID::chopAmtPit);
    EXPECT_STREQ (tailAmountParameter (true, 5), ParamID::chopAmtPit);
    EXPECT_STREQ (tailTimeCaption (2), "CHUNK");
    EXPECT_STREQ (tailAmountCaption (1), "FEEDBACK");
}
