#include "ui/pages/texture/TerminalGlow.h"

#include <gtest/gtest.h>

// The one-sweep glow gives the picture of the 24 translucent draws it replaces.
TEST (TerminalGlow, MatchesTheOffsetDrawsItReplaces)
{
    juce::Image page (juce::Image::ARGB, 96, 80, true);
    {
        juce::Graphics g (page);
        g.setColour (juce::Colour (0xffffb9e2));
        g.drawRect (10, 10, 60, 40, 1);
        g.setColour (juce::Colour (0xfff072d2).withAlpha (0.6f));
        g.drawLine (0.0f, 79.0f, 95.0f, 0.0f, 1.3f);
        g.setColour (juce::Colour (0xff9b7fff));
        g.fillRect (40, 55, 30, 12);
        g.fillRect (93, 5, 3, 3); // at the edge
    }
    const auto background = juce::Colour (0xff0d0410);

    juce::Image reference (juce::Image::RGB, 96, 80, false);
    {
        juce::Graphics g (reference);
        g.fillAll (background);
        const struct
        {
            int d;
            float opacity;
        } passes[] { { 6, 0.028f }, { 3, 0.06f }, { 1, 0.1f } };
        for (const auto& pass : passes)
        {
            g.setOpacity (pass.opacity);
            const int d = pass.d;
            for (auto o : { juce::Point<int> (-d, 0), { d, 0 }, { 0, -d }, { 0, d }, { -d, -d }, { d, -d }, { -d, d }, { d, d } })
                g.drawImageAt (page, o.x, o.y);
        }
        g.setOpacity (1.0f);
        g.drawImageAt (page, 0, 0);
    }

    TerminalGlow glow;
    juce::Image glowImage;
    glow.build (page, glowImage);
    juce::Image swept (juce::Image::RGB, 96, 80, false);
    {
        juce::Graphics g (swept);
        g.fillAll (background);
        g.drawImageAt (glowImage, 0, 0);
    }

    int worst = 0;
    double total = 0.0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 96; ++x)
        {
            const auto a = reference.getPixelAt (x, y), b = swept.getPixelAt (x, y);
            const int diff = std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                         std::abs (a.getBlue() - b.getBlue()) });
            worst = std::max (worst, diff);
            total += diff;
        }
    // The 24 draws round down at every step and so darken the faint halo by a few levels more than
    // one draw does; a misplaced or missing offset differs by far more.
    EXPECT_LE (worst, 12);
    EXPECT_LT (total / (96.0 * 80.0), 1.5);
}
