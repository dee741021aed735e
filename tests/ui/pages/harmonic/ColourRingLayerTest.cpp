#include "helpers/SamePixels.h"
#include "ui/pages/harmonic/ColourRingLayer.h"

#include <gtest/gtest.h>

namespace
{
// A small ring of segments round a rectangle, some with a second, wider stroke.
struct Ring
{
    std::vector<juce::Point<float>> points;
    std::vector<ColourRingLayer::Segment> colours;

    Ring()
    {
        juce::Path outline;
        outline.addRoundedRectangle (12.0f, 9.0f, 90.0f, 50.0f, 14.0f);
        for (int l = 0; l <= 60; ++l)
            points.push_back (outline.getPointAlongPath ((float) l / 60.0f * outline.getLength()));
        for (int l = 0; l < 60; ++l)
            colours.push_back ({ juce::Colour::fromHSV ((float) l / 60.0f, 0.8f, 1.0f, 0.34f + 0.0075f * (float) l),
                                 l % 3 == 0 ? juce::Colours::white.withAlpha (0.12f) : juce::Colours::transparentBlack });
    }

    // A window's image is RGB, or ARGB where the display allows it.
    juce::Image page (juce::Image::PixelFormat format = juce::Image::RGB) const
    {
        juce::Image image (format, 120, 80, false);
        image.clear (image.getBounds(), juce::Colour (0xff101830));
        return image;
    }

    void stroke (juce::Graphics& g) const
    {
        for (size_t l = 0; l + 1 < points.size(); ++l)
        {
            g.setColour (colours[l].thin);
            g.drawLine ({ points[l], points[l + 1] }, 1.8f);
            g.setColour (colours[l].wide);
            g.drawLine ({ points[l], points[l + 1] }, 3.2f);
        }
    }
};
} // namespace

TEST (ColourRingLayer, LaysWhatStrokingEachSegmentGivesWithinALevelOrSoThroughTheClip)
{
    const Ring ring;
    juce::Path screen;
    screen.addRoundedRectangle (12.0f, 9.0f, 90.0f, 50.0f, 14.0f);
    for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
    {
        auto stroked = ring.page (format), laid = ring.page (format);
        {
            juce::Graphics g (stroked);
            g.setOrigin (3, 2);
            g.reduceClipRegion (screen);
            ring.stroke (g);
        }
        ColourRingLayer layer;
        for (int frame = 0; frame < 2; ++frame) // made once, then laid again from what it kept
        {
            laid = ring.page (format);
            juce::Graphics g (laid);
            g.setOrigin (3, 2);
            g.reduceClipRegion (screen);
            g.setOpacity (0.5f); // what the caller last set does not dim it
            ASSERT_TRUE (layer.draw (g, ring.points, 1.8f, 3.2f, ring.colours)) << format;
        }
        // Where the clip's rounded corners cut a segment's edge the renderer cuts both shapes at once, the
        // layer one after the other: a few pixels there differ by more.
        const auto d = levelsApart (stroked, laid, 8);
        EXPECT_LE (d.over, 6) << format;
        EXPECT_LE (levelsApart (stroked, laid, 2).over, 40) << format;
        EXPECT_GT (levelsApart (ring.page (format), laid, 8).over, 100) << format; // it drew the ring
    }
}

TEST (ColourRingLayer, LeavesOtherPixelScalesToTheCaller)
{
    const Ring ring;
    juce::Image image (juce::Image::RGB, 240, 160, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (2.0f));
    ColourRingLayer layer;
    EXPECT_FALSE (layer.draw (g, ring.points, 1.8f, 3.2f, ring.colours));
    EXPECT_FALSE (layer.draw (g, {}, 1.8f, 3.2f, ring.colours));
}

// The layer is kept between frames: a frame lays its own colours only, as a layer made afresh would.
TEST (ColourRingLayer, AFrameLaysItsOwnColoursOnly)
{
    const Ring ring;
    auto other = ring.colours;
    for (auto& c : other)
        c = { c.thin.withRotatedHue (0.5f).withAlpha (0.9f), juce::Colours::white.withAlpha (0.3f) };
    auto lay = [&] (ColourRingLayer& layer, const std::vector<ColourRingLayer::Segment>& colours)
    {
        auto image = ring.page();
        juce::Graphics g (image);
        EXPECT_TRUE (layer.draw (g, ring.points, 1.8f, 3.2f, colours));
        return image;
    };
    ColourRingLayer kept, fresh;
    lay (kept, other);
    EXPECT_TRUE (sameImagePixels (lay (fresh, ring.colours), lay (kept, ring.colours)));
}
