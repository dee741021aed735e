#include "ui/pages/delay/DelayKeptLayer.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// As a tile of the chain: a glow cut to rounded corners, an outline and a caption.
void paintKeptLayerTestTile (juce::Graphics& g)
{
    const juce::Rectangle<float> tile (13.3f, 7.6f, 61.0f, 44.0f);
    juce::Graphics::ScopedSaveState state (g);
    juce::Path clip;
    clip.addRoundedRectangle (tile, 5.0f);
    g.reduceClipRegion (clip);
    g.setGradientFill ({ juce::Colour (0x9930aaff), tile.getCentre(), juce::Colour (0x0830aaff), tile.getTopLeft(), true });
    g.fillRect (tile);
    g.setColour (juce::Colour (0xccffd24a));
    g.drawRoundedRectangle (tile.reduced (1.5f), 4.0f, 1.2f);
    g.setFont (juce::Font (11.0f, juce::Font::bold));
    g.setColour (juce::Colours::white.withAlpha (0.9f));
    g.drawText ("TAPE", tile.reduced (4.0f), juce::Justification::centredTop, false);
}

// The page under the part, at a scale and an origin (user units) that may fall between device pixels.
juce::Image pageWith (float scale, juce::Point<float> origin, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image page (juce::Image::RGB, 140, 100, true);
    juce::Graphics g (page);
    g.fillAll (juce::Colour (0xff101018));
    g.addTransform (juce::AffineTransform::scale (scale));
    g.addTransform (juce::AffineTransform::translation (origin));
    draw (g);
    return page;
}

// The largest difference of a colour level, and how many pixels differ by more than a rounding.
std::pair<int, int> differences (const juce::Image& a, const juce::Image& b)
{
    int most = 0, many = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            const int d = std::max ({ std::abs ((int) p.getRed() - q.getRed()), std::abs ((int) p.getGreen() - q.getGreen()),
                                      std::abs ((int) p.getBlue() - q.getBlue()) });
            most = std::max (most, d);
            many += d > 3 ? 1 : 0;
        }
    return { most, many };
}

const juce::Rectangle<int> tileArea (5, 0, 78, 60);
} // namespace

TEST (DelayKeptLayer, LaysWhatThePartDrawnAfreshShowsAtEverySizeAndFraction)
{
    const float scales[] { 0.75f, 1.1f, 1.25f, 1.5f };
    const juce::Point<float> origins[] { { 0, 0 }, { 3, 7 }, { 10.3f, 4.9f }, { 0.45f, 21.7f } };
    for (const auto scale : scales)
        for (const auto origin : origins)
        {
            DelayKeptLayer layer;
            bool laid = false;
            const auto kept = pageWith (scale, origin, [&] (juce::Graphics& g) { laid = layer.lay (g, tileArea, 1, paintKeptLayerTestTile); });
            const auto fresh = pageWith (scale, origin, paintKeptLayerTestTile);
            ASSERT_TRUE (laid) << scale;
            // A rounding apart, but where an edge's sample falls a 256th of a pixel the other way in the
            // layer's coordinates: a pixel or two along it then differs by a step of its coverage.
            const auto [most, many] = differences (kept, fresh);
            EXPECT_LE (most, 24) << scale << " at " << origin.toString();
            EXPECT_LE (many, 4) << scale << " at " << origin.toString();
        }
}

TEST (DelayKeptLayer, DrawsAfreshOnlyWhenItsLookOrPlaceChangesAndLeavesScaleOneToThePlainPath)
{
    DelayKeptLayer layer;
    struct Step
    {
        float scale;
        juce::Point<float> origin;
        juce::int64 key;
        bool laid;
        int draws;
    };
    const Step steps[] {
        { 1.0f, { 0, 0 }, 1, false, 0 },    // scale 1 draws as it always has
        { 1.5f, { 0, 0 }, 1, true, 1 },
        { 1.5f, { 0, 0 }, 1, true, 1 },     // kept
        { 1.5f, { 2, 0 }, 1, true, 1 },     // moved by whole pixels: the same pixels
        { 1.5f, { 0.5f, 0 }, 1, true, 2 },  // another fraction of a pixel
        { 1.5f, { 0.5f, 0 }, 2, true, 3 },  // another look
        { 1.1f, { 0.5f, 0 }, 2, true, 4 },  // another size
    };
    for (const auto& step : steps)
    {
        bool laid = false;
        pageWith (step.scale, step.origin, [&] (juce::Graphics& g) { laid = layer.lay (g, tileArea, step.key, paintKeptLayerTestTile); });
        EXPECT_EQ (laid, step.laid) << step.scale << " " << step.origin.toString();
        EXPECT_EQ (layer.getDraws(), step.draws) << step.scale << " " << step.origin.toString();
    }
    EXPECT_NE (DelayKeptLayer::keyOf ({ 1.0f, 2.0f }), DelayKeptLayer::keyOf ({ 2.0f, 1.0f }));
}
