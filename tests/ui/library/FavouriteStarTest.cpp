/*
 * Paints the star onto a transparent image, once filled and once as an outline, and checks both
 * the returned click box and the inked pixels.
 */
#include "ui/library/FavouriteStar.h"

#include <gtest/gtest.h>

TEST (FavouriteStar, FilledOrOutlinedWithTheSameClickBox)
{
    for (const bool filled : { true, false })
    {
        SCOPED_TRACE (filled ? "filled" : "outline");
        juce::Image image (juce::Image::ARGB, 40, 40, true);
        juce::Graphics g (image);
        const auto box = drawFavouriteStar (g, 20, 20, juce::Colours::white, filled);
        // The box is 16 px square around the point passed in, so 20 - 8 = 12 on both axes in
        // either style.
        EXPECT_EQ (box, juce::Rectangle<int> (12, 12, 16, 16));

        // The centre is inked only when filled; the top point (6.4 px up) always; nothing outside the box.
        const auto centre = image.getPixelAt (20, 20).getAlpha();
        EXPECT_EQ (centre > 200, filled);
        EXPECT_EQ (centre == 0, ! filled);
        EXPECT_GT (image.getPixelAt (20, 15).getAlpha(), 0);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (! box.contains (x, y))
                {
                    ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;
                }
    }
}
