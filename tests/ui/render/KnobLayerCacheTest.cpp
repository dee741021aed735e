// A kept layer goes down as it was drawn, whatever the caller's graphics context was left holding.
#include "ui/render/KnobLayerCache.h"

#include <gtest/gtest.h>

TEST (KnobLayerCache, ALayerGoesDownWholeWhateverColourWasSetLast)
{
    KnobLayerCache cache;
    KnobLayerCache::Key key;
    key.width = 8;
    key.height = 8;
    const juce::Colour red (0xffff0000);
    const auto paintRed = [red] (juce::Graphics& lg) { lg.fillAll (red); };

    // A faint colour set last used to become the layer's opacity; the layer's own pixels must show,
    // first when it is made and then when it is reused.
    for (const float leftAlpha : { 0.3f, 0.8f })
    {
        juce::Image window (juce::Image::RGB, 8, 8, true);
        juce::Graphics g (window);
        g.setColour (juce::Colours::white.withAlpha (leftAlpha));
        cache.draw (g, KnobLayerCache::under, key, { 0, 0, 8, 8 }, paintRed);
        EXPECT_EQ (window.getPixelAt (4, 4).getARGB(), red.getARGB()) << leftAlpha;
        // The caller's colour is as it left it.
        g.fillRect (0, 0, 1, 1);
        EXPECT_NE (window.getPixelAt (0, 0).getARGB(), red.getARGB());
    }
}
