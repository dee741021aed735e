#include "helpers/SamePixels.h"
#include "ui/pages/harmonic/ColourRingLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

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
    juce::Image page (juce::Image::PixelFormat format = juce::Image::RGB, float scale = 1.0f) const
    {
        juce::Image image (format, juce::roundToInt (120 * scale), juce::roundToInt (80 * scale), false);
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

// At every interface size, the ring's origin on a whole device pixel or between two (a child component
// at a design position the scale puts between pixels), into an RGB or an ARGB window.
TEST (ColourRingLayer, LaysWhatStrokingEachSegmentGivesWithinALevelOrSoThroughTheClip)
{
    const Ring ring;
    juce::Path screen;
    screen.addRoundedRectangle (12.0f, 9.0f, 90.0f, 50.0f, 14.0f);
    for (const float scale : { 1.0f, 0.75f, 1.1f, 1.25f, 1.5f })
        for (const auto origin : { juce::Point<int> (3, 2), juce::Point<int> (4, 4) })
            for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
            {
                const auto label = juce::String (scale) + " " + origin.toString() + " " + juce::String ((int) format);
                auto page = [&]
                {
                    auto image = ring.page (format, scale);
                    auto g = std::make_unique<juce::Graphics> (image);
                    g->addTransform (juce::AffineTransform::scale (scale));
                    g->setOrigin (origin);
                    g->reduceClipRegion (screen);
                    return std::pair (image, std::move (g));
                };
                auto [stroked, strokeOn] = page();
                ring.stroke (*strokeOn);
                strokeOn.reset();
                ColourRingLayer layer;
                juce::Image laid;
                for (int frame = 0; frame < 2; ++frame) // made once, then laid again from what it kept
                {
                    auto [image, g] = page();
                    g->setOpacity (0.5f); // what the caller last set does not dim it
                    ASSERT_TRUE (layer.draw (*g, ring.points, 1.8f, 3.2f, ring.colours)) << label;
                    laid = image;
                }
                // Where the clip's rounded corners cut a segment's edge the renderer cuts both shapes at once, the
                // layer one after the other: a few pixels there differ by more.
                const auto d = levelsApart (stroked, laid, 8);
                EXPECT_LE (d.over, 6) << label;
                EXPECT_LE (levelsApart (stroked, laid, 2).over, scale == 1.0f ? 40 : 120) << label;
                EXPECT_GT (levelsApart (ring.page (format, scale), laid, 8).over, 100 * scale * scale) << label; // it drew the ring
            }
}

TEST (ColourRingLayer, LeavesATurnToTheCaller)
{
    const Ring ring;
    juce::Image image (juce::Image::RGB, 240, 160, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::rotation (0.3f));
    ColourRingLayer layer;
    EXPECT_FALSE (layer.draw (g, ring.points, 1.8f, 3.2f, ring.colours));
    EXPECT_FALSE (layer.draw (g, {}, 1.8f, 3.2f, ring.colours));
    EXPECT_TRUE (sameImagePixels (image, juce::Image (juce::Image::RGB, 240, 160, true)));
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
