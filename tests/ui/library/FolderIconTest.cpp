/*
 * Draws the folder icon on a transparent image and scans every pixel for its extent and strongest
 * alpha, then checks that revealing a folder reaches the installed platform services, here a
 * recording fake.
 */
#include "helpers/RecordingPlatformServices.h"
#include "ui/library/FolderIcon.h"

#include <gtest/gtest.h>

// The icon is drawn inside the click box the overlay keeps, at 0.65 of the colour's alpha.
TEST (FolderIcon, DrawsInsideItsClickBoxAtReducedAlpha)
{
    juce::Image image (juce::Image::ARGB, 64, 64, true);
    juce::Rectangle<int> box;
    {
        juce::Graphics g (image);
        box = drawFolderIcon (g, 40, 20, juce::Colours::white);
    }
    EXPECT_EQ (box, juce::Rectangle<int> (22, 18, 21, 20));

    int maxAlpha = 0, outside = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const int alpha = image.getPixelAt (x, y).getAlpha();
            maxAlpha = std::max (maxAlpha, alpha);
            if (alpha > 0 && ! box.contains (x, y))
                ++outside;
        }
    EXPECT_EQ (outside, 0);
    EXPECT_GT (maxAlpha, 120);
    // White at 0.65 alpha gives 0.65 x 255 = 165.75, which rounds to at most 166.
    EXPECT_LE (maxAlpha, 166);
}

TEST (FolderIcon, RevealGoesThroughThePlatformServices)
{
    RecordingPlatformServices fake;
    // Declared after the fake, so it is destroyed first and never outlasts the object it was
    // given.
    ScopedPlatformServices installed (fake);
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("Delay");
    revealEnginePresetFolder (folder);
    ASSERT_EQ (fake.revealed.size(), 1);
    EXPECT_EQ (fake.revealed[0], folder);
}
