#include "helpers/SamePixels.h"
#include "ui/kit/StandInPanel.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The panel painted by itself, and by the stand-in painter directly.
PaintedAndDirect paintStandIn (StandInPanel& panel)
{
    return paintOverGradientPage (
        panel.getWidth(), panel.getHeight(), [&] (juce::Graphics& g) { panel.paint (g); },
        [&] (juce::Graphics& g) { paintStandInPanel (g, panel.getLocalBounds().toFloat(), panel.title, panel.accent); });
}
} // namespace

// A panel keeping its picture shows what it draws (its outline and title a level or two apart), and
// the picture follows its title, accent and size; one that keeps none paints the very pixels.
TEST (StandInPanel, AKeptPictureShowsWhatItDrawsAndFollowsWhatChanges)
{
    StandInPanel panel ("HARMONIC", juce::Colour (0xff8a7bff));
    panel.setBounds (0, 0, 180, 140);
    panel.keepsPicture = true;

    const std::function<void()> changes[] {
        [] {},
        [&] { panel.title = "MOOD"; },
        [&] { panel.accent = juce::Colour (0xff30e0a0); },
        [&] { panel.setBounds (0, 0, 120, 160); },
    };
    int step = 0;
    for (const auto& change : changes)
    {
        change();
        const auto paints = paintStandIn (panel);
        const auto apart = levelsApart (paints.painted, paints.direct, 2);
        EXPECT_LE (apart.maxLevels, 2) << "step " << step;
        ++step;
    }

    // Made ahead, the picture and its table lay what one made in the paint lays.
    StandInPanel ahead (panel.title, panel.accent);
    ahead.setBounds (panel.getBounds());
    ahead.keepsPicture = true;
    ahead.preparePicture();
    EXPECT_TRUE (sameImagePixels (paintStandIn (ahead).painted, paintStandIn (panel).painted));

    panel.keepsPicture = false;
    const auto paints = paintStandIn (panel);
    EXPECT_TRUE (sameImagePixels (paints.painted, paints.direct));
}
