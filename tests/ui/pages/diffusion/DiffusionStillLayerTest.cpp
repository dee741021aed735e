#include "ui/pages/diffusion/DiffusionStillLayer.h"

#include "helpers/SamePixels.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
const juce::Rectangle<int> stillTestPage (0, 0, 120, 90), stillTestBand (10, 50, 100, 36);

// As the page: an opaque ground with an accent glow, an accent caption, and a card whose shadow falls
// further under the selected mode, inside the band.
void paintStillTestPage (juce::Graphics& g, juce::Colour accent, int mode, bool text)
{
    if (text)
    {
        g.setColour (accent.interpolatedWith (juce::Colours::white, 0.55f));
        g.setFont (juce::Font (12.0f, juce::Font::bold));
        g.drawText ("FIELD", juce::Rectangle<float> (8.0f, 4.0f, 60.0f, 14.0f), juce::Justification::left, false);
        g.drawText ("MODES", juce::Rectangle<float> (20.0f, 52.0f, 60.0f, 14.0f), juce::Justification::left, false);
        return;
    }
    g.fillAll (juce::Colour (0xff050008));
    g.setGradientFill ({ accent.withAlpha (0.2f), 60.0f, 45.0f, accent.withAlpha (0.0f), 110.0f, 45.0f, true });
    g.fillRect (stillTestPage);
    g.setColour (accent.withAlpha ((juce::uint8) 115));
    g.drawRoundedRectangle ({ 4.0f, 10.0f, 112.0f, 76.0f }, 3.0f, 1.0f);
    const auto s = 1.0f + 0.35f * (float) mode;
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRoundedRectangle (juce::Rectangle<float> (30.0f, 58.0f, 50.0f, 14.0f).translated (-3.8f * s, 5.0f * s), 6.0f);
}

juce::Image paintStillTestPageAfresh (juce::Colour accent, int mode, float scale, juce::Rectangle<int> size)
{
    juce::Image fresh (juce::Image::RGB, size.getWidth(), size.getHeight(), true);
    juce::Graphics g (fresh);
    g.addTransform (juce::AffineTransform::scale (scale));
    paintStillTestPage (g, accent, mode, false);
    paintStillTestPage (g, accent, mode, true);
    return fresh;
}

int largestStillDifference (const juce::Image& a, const juce::Image& b)
{
    int most = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            most = std::max ({ most, std::abs ((int) p.getRed() - q.getRed()), std::abs ((int) p.getGreen() - q.getGreen()),
                               std::abs ((int) p.getBlue() - q.getBlue()) });
        }
    return most;
}
} // namespace

// A glide re-tints the page and its shadow band; a new mode draws only its own band, once per size and
// scale; whatever the order, the page shows what a fresh drawing of that accent and mode would.
TEST (DiffusionStillLayer, ShowsEachAccentAndModeAndDrawsTheBandOncePerMode)
{
    struct Step
    {
        juce::uint32 accent;
        int mode;
        float scale;
        int pageDraws, bandDraws;
    };
    const Step steps[] {
        { 0xff7c6efa, 0, 1.0f, 1, 1 },
        { 0xff9a67f3, 1, 1.0f, 1, 2 }, // half way to a new mode: its band, tinted
        { 0xffb860ec, 1, 1.0f, 1, 2 }, // landing: a tint alone
        { 0xffe660bc, 2, 1.0f, 1, 3 },
        { 0xff7c6efa, 0, 1.0f, 1, 3 }, // back to a mode drawn before
        { 0xff7c6efa, 1, 1.0f, 1, 3 }, // a mode alone
        { 0xff7c6efa, 1, 1.5f, 2, 4 }, // scale: everything afresh
        { 0xffe660bc, 2, 1.5f, 2, 5 },
    };
    DiffusionStillLayer layer;
    for (const auto& step : steps)
    {
        const juce::Colour accent (step.accent);
        const auto image = layer.get (stillTestPage, stillTestBand, step.scale, accent, step.mode, paintStillTestPage);
        EXPECT_EQ (layer.getPageDraws(), step.pageDraws) << accent.toString() << " " << step.mode << " " << step.scale;
        EXPECT_EQ (layer.getBandDraws(), step.bandDraws) << accent.toString() << " " << step.mode << " " << step.scale;
        ASSERT_EQ (image.getFormat(), juce::Image::RGB);
        const auto fresh = paintStillTestPageAfresh (accent, step.mode, step.scale, image.getBounds());
        EXPECT_LE (largestStillDifference (image, fresh), 3) << accent.toString() << " " << step.mode << " " << step.scale;
    }
}

// In a window at another size, the page's corner a fraction of a device pixel past a whole one, the
// layer is copied on the window's own pixels and shows what the page drawn straight there shows,
// through any clip, before and after a new mode's band: the tint's few levels apart, but for a pixel
// or two where a tinted stroke's corner falls on half a device pixel.
TEST (DiffusionStillLayer, LaysOnTheWindowsPixelsWhereThePageFallsBetweenThem)
{
    const int w = 160, h = 130;
    for (const float scale : { 0.75f, 1.0f, 1.1f, 1.25f, 1.5f })
        for (const auto child : { juce::Point<int> (0, 0), juce::Point<int> (7, 5), juce::Point<int> (13, 9) })
            for (const bool pieces : { false, true })
            {
                const auto label = juce::String (scale) + " " + child.toString() + (pieces ? " pieces" : " whole");
                juce::RectangleList<int> repainted ({ 0, 0, w, h });
                if (pieces)
                {
                    repainted.clear();
                    for (int y = 1; y < h; y += 9)
                        for (int x = (y / 9) % 3; x < w; x += 11)
                            repainted.add ({ x, y, 6, 5 });
                }
                const auto inWindow = [&] (juce::Graphics& g)
                {
                    g.reduceClipRegion (repainted);
                    g.addTransform (juce::AffineTransform::scale (scale));
                    g.setOrigin (child);
                };
                DiffusionStillLayer layer;
                for (const int mode : { 0, 2 })
                {
                    const juce::Colour accent (mode == 0 ? 0xff7c6efa : 0xffe660bc);
                    auto direct = randomPixelsImage (juce::Image::RGB, w, h, 4), laid = direct.createCopy();
                    {
                        juce::Graphics g (direct);
                        inWindow (g);
                        g.reduceClipRegion (stillTestPage);
                        paintStillTestPage (g, accent, mode, false);
                        paintStillTestPage (g, accent, mode, true);
                    }
                    {
                        juce::Graphics g (laid);
                        inWindow (g);
                        layer.draw (g, stillTestPage, stillTestBand, accent, mode, paintStillTestPage);
                    }
                    const auto apart = levelsApart (direct, laid, 3);
                    EXPECT_LE (apart.maxLevels, 8) << label << " mode " << mode;
                    EXPECT_LE (apart.over, scale == 1.0f ? 0 : 2) << label << " mode " << mode;
                }
            }
}
