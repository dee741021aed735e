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
