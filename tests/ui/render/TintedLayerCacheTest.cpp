/*
 * Compares a cache's panel layers with the same panel painted directly, and checks when the cache
 * redraws and when it only tints. The painter takes a flag and draws either the ground or the
 * caption, so a direct painting calls it twice, ground first. One test compares pixels over
 * formats, scales and accents. The other takes a single cache through a fixed sequence of requests
 * and counts mask draws, tints and caption passes.
 */
#include "ui/render/TintedLayerCache.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// As a panel's frame: an opaque ground, an accent glow and outline, a caption in the accent whitened,
// and dark shades over all of it.
void paintTintedLayerTestPanel (juce::Graphics& g, juce::Colour accent, bool text)
{
    const juce::Rectangle<float> panel (4.0f, 3.0f, 70.0f, 44.0f);
    // The caption is a pass of its own and returns early, so neither pass draws the other's part.
    if (text)
    {
        g.setColour (accent.interpolatedWith (juce::Colours::white, 0.55f));
        g.setFont (juce::Font (13.0f, juce::Font::bold));
        g.drawText ("GRIT", panel.reduced (6.0f), juce::Justification::topLeft, false);
        return;
    }
    g.setColour (juce::Colour (0xff0a0812));
    g.fillRoundedRectangle (panel, 6.0f);
    // The glow is radial, centred at (39, 25) and gone 30 units out, so it fades before the
    // panel's side edges at x 4 and 74.
    g.setGradientFill ({ accent.withAlpha (0.3f), panel.getCentre(), accent.withAlpha (0.0f), panel.getCentre().translated (30, 0), true });
    g.fillRect (panel);
    g.setColour (accent.withAlpha ((juce::uint8) 115));
    g.drawRoundedRectangle (panel, 6.0f, 1.2f);
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    // The shade is a plain rectangle from x 54 to 74, so in an ARGB layer the right-hand corners
    // outside the rounded ground hold translucent black.
    g.fillRect (panel.withTrimmedLeft (50.0f));
}

juce::Image paintTintedLayerTestPanelAfresh (juce::Image::PixelFormat format, juce::Rectangle<int> size, juce::Rectangle<int> area, float scale,
                                             juce::Colour accent)
{
    juce::Image fresh (format, size.getWidth(), size.getHeight(), true);
    juce::Graphics g (fresh);
    // Translation comes before scale: with the area at (2, 1) and a scale of 1.5, the panel's
    // corner (4, 3) goes to (2, 2) and then to (3, 3).
    g.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (scale));
    paintTintedLayerTestPanel (g, accent, false);
    paintTintedLayerTestPanel (g, accent, true);
    return fresh;
}

// In the stored, premultiplied levels: what a blend onto the page is made of.
int largestLayerDifference (const juce::Image& a, const juce::Image& b)
{
    // One worst channel of one pixel decides the result. The loops run over a's size, so b must be
    // at least as large.
    int most = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y).getPixelARGB(), q = b.getPixelAt (x, y).getPixelARGB();
            most = std::max ({ most, std::abs ((int) p.getRed() - q.getRed()), std::abs ((int) p.getGreen() - q.getGreen()),
                               std::abs ((int) p.getBlue() - q.getBlue()), std::abs ((int) p.getAlpha() - q.getAlpha()) });
        }
    return most;
}
} // namespace

TEST (TintedLayerCache, LayerIsWithinAFewLevelsOfOneDrawnAfresh)
{
    for (const auto format : { juce::Image::ARGB, juce::Image::RGB })
        for (const auto scale : { 1.0f, 1.5f })
        {
            // A new cache for each format and scale, so that the single mask draw expected below
            // covers exactly these four accents.
            TintedLayerCache cache;
            const juce::Rectangle<int> area (2, 1, 76, 50);
            for (const auto accent : { juce::Colour (0xffe660bc), juce::Colour (0xff7c6efa), juce::Colour (0xff35e0ff), juce::Colours::white })
            {
                const auto layer = cache.get (area, scale, accent, paintTintedLayerTestPanel, format);
                ASSERT_EQ (layer.getFormat(), format);
                const auto fresh = paintTintedLayerTestPanelAfresh (format, layer.getBounds(), area, scale, accent);
                EXPECT_LE (largestLayerDifference (layer, fresh), 3) << accent.toString() << " " << scale << " " << (int) format;
            }
            EXPECT_EQ (cache.getMaskDraws(), 1) << "drawn once, tinted for each accent after";
        }
}

TEST (TintedLayerCache, DrawsAfreshPerAreaAndScaleAndTintsPerAccent)
{
    TintedLayerCache cache;
    const auto red = juce::Colours::red, blue = juce::Colours::blue;
    struct Step
    {
        juce::Rectangle<int> area;
        float scale;
        juce::Colour accent;
        juce::Image::PixelFormat format;
        int maskDraws;
        bool retinted;
    };
    // The rows run in order against one cache: maskDraws is a running total and retinted depends
    // on the row before, so inserting or moving a row changes what later rows must expect.
    const Step steps[] {
        { { 0, 0, 80, 50 }, 1.0f, red, juce::Image::ARGB, 1, true },
        { { 0, 0, 80, 50 }, 1.0f, red, juce::Image::ARGB, 1, false },  // nothing changed
        { { 0, 0, 80, 50 }, 1.0f, blue, juce::Image::ARGB, 1, true },  // a new accent: a tint, no drawing
        { { 0, 0, 80, 50 }, 1.0f, blue, juce::Image::RGB, 1, true },   // another format
        { { 0, 0, 80, 50 }, 1.5f, blue, juce::Image::RGB, 2, true },   // scale
        { { 5, 0, 80, 50 }, 1.5f, blue, juce::Image::RGB, 3, true },   // moved, same size
        { { 5, 0, 80, 51 }, 1.5f, blue, juce::Image::RGB, 4, true },   // size
        { { 5, 0, 80, 51 }, 1.5f, red, juce::Image::RGB, 4, true },
    };
    int text = 0;
    const auto painter = [&text] (juce::Graphics& g, juce::Colour accent, bool isText)
    {
        text += isText ? 1 : 0;
        paintTintedLayerTestPanel (g, accent, isText);
    };
    for (const auto& step : steps)
    {
        // The painter's counter runs on through all the steps, so only the difference over one
        // call tells what that step drew.
        const auto textBefore = text;
        bool retinted = false;
        const auto layer = cache.get (step.area, step.scale, step.accent, painter, step.format, &retinted);
        EXPECT_EQ (cache.getMaskDraws(), step.maskDraws) << step.area.toString() << " " << step.scale;
        EXPECT_EQ (retinted, step.retinted) << step.area.toString() << " " << step.scale;
        // The accent's text goes over each new tint once, never over a layer that already has it.
        EXPECT_EQ (text - textBefore, step.retinted ? 1 : 0);
        // An image's bounds start at (0, 0), so this also holds deviceArea to a rectangle at the
        // origin, even for the areas at x 5.
        EXPECT_EQ (layer.getBounds(), TintedLayerCache::deviceArea (step.area, step.scale));
    }
}
