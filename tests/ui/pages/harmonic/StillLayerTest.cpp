#include "ui/pages/harmonic/StillLayer.h"

#include <gtest/gtest.h>

// A kept layer stands for painting with its own colours: a faint colour set before it (the page's last
// static dot) must not fade it, at either pixel scale.
TEST (StillLayer, GoesDownWholeWhateverColourWasSetBefore)
{
    for (const float scale : { 1.0f, 1.5f })
    {
        StillLayer layer;
        juce::Image target (juce::Image::ARGB, 60, 40, true);
        for (int pass = 0; pass < 2; ++pass) // made, then laid from what it kept
        {
            target.clear (target.getBounds(), juce::Colours::black);
            juce::Graphics g (target);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.setColour (juce::Colours::white.withAlpha (0.02f));
            layer.draw (g, { 4, 4, 20, 10 }, false, [] (juce::Graphics& lg) {
                lg.setColour (juce::Colour (0xffff2010));
                lg.fillRect (4, 4, 20, 10);
            });
            EXPECT_EQ (target.getPixelAt ((int) (10 * scale), (int) (8 * scale)).getARGB(), 0xffff2010u) << scale << " " << pass;
        }
    }
}

// A window at another size paints the page at its scale and at 1 (a snapshot) by turns: the last two
// kinds of layer are kept, and those taken from another holder are not made again.
TEST (StillLayer, KeepsTheLastTwoKindsAndTakesTheOnesItLacks)
{
    struct Step
    {
        float scale;
        bool grey;
        int madeSoFar;
    };
    const Step steps[] { { 1.0f, false, 1 }, { 1.5f, false, 2 }, { 1.0f, false, 2 }, { 1.5f, false, 2 },
                         { 1.5f, true, 3 },  { 1.0f, false, 4 }, { 1.5f, true, 4 } };
    StillLayer layer;
    int made = 0;
    const juce::Rectangle<int> area (4, 4, 20, 10);
    auto paintAt = [&] (StillLayer& l, float scale, bool grey)
    {
        juce::Image target (juce::Image::ARGB, 60, 40, true);
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale (scale));
        l.draw (g, area, grey, [&] (juce::Graphics& lg) {
            ++made;
            lg.fillRect (area);
        });
    };
    for (const auto& step : steps)
    {
        paintAt (layer, step.scale, step.grey);
        EXPECT_EQ (made, step.madeSoFar) << step.scale << " " << step.grey;
    }

    StillLayer other;
    other.adoptMissing (layer);
    for (const auto& step : { steps[5], steps[6] })
        paintAt (other, step.scale, step.grey);
    EXPECT_EQ (made, 4);
}
