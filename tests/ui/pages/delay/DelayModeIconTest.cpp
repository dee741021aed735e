/*
 * Holds the delay mode icons to their numbers and their pixels: a sweep through ten seconds keeps
 * the meter level and bar heights in range, then each of the four modes is drawn on a clear image
 * and compared.
 */
#include "ui/pages/delay/DelayModeIcon.h"
#include "helpers/SamePixels.h"

#include <gtest/gtest.h>

namespace
{
juce::Image iconPicture (int mode, float opacity, float time)
{
    juce::Image image (juce::Image::ARGB, 160, 120, true);
    juce::Graphics g (image);
    drawDelayModeIcon (g, mode, { 80, 60 }, 1.0f, opacity, time);
    return image;
}
} // namespace

TEST (DelayModeIcon, MeterBarsAndStatelessPictures)
{
    for (float t = 0.0f; t < 10.0f; t += 0.013f)
    {
        const float level = digitalMeterLevel (t);
        // Segment n is lit while n / 10 is below the level, so the level stays above 0.3 and at
        // most 0.9.
        EXPECT_LT (3.0f / 10.0f, level) << t;       // segments 0..3 always lit
        EXPECT_FALSE (9.0f / 10.0f < level) << t;   // segment 9 never
        EXPECT_FLOAT_EQ (reverseBarHalfHeight (0, t), 1.5f);
        EXPECT_GE (reverseBarHalfHeight (33, t), 22.4f);
        EXPECT_LE (reverseBarHalfHeight (33, t), 39.5f);
    }

    const juce::Image blank (juce::Image::ARGB, 160, 120, true);
    for (int mode = 0; mode < 4; ++mode)
    {
        EXPECT_TRUE (sameImagePixels (iconPicture (mode, 0.8f, 3.7f), iconPicture (mode, 0.8f, 3.7f))) << mode;
        EXPECT_FALSE (sameImagePixels (iconPicture (mode, 0.8f, 3.7f), blank)) << mode;
        EXPECT_TRUE (sameImagePixels (iconPicture (mode, 0.0f, 3.7f), blank)) << mode;
        // Opacity above 1 draws as 1 does.
        EXPECT_TRUE (sameImagePixels (iconPicture (mode, 1.0f, 1.2f), iconPicture (mode, 3.0f, 1.2f))) << mode;
    }
}
