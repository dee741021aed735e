#include "helpers/SamePixels.h"
#include "ui/pages/harmonic/HarmonicPaint.h"
#include "ui/pages/harmonic/KeptTextPictures.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
struct Window
{
    juce::Image image;
    std::unique_ptr<juce::Graphics> g;
};

// A window's image (RGB, or ARGB where the display allows it) over a gradient, drawn at an interface
// size with its origin on a whole device pixel or between two.
Window window (juce::Image::PixelFormat format, float scale, juce::Point<int> origin)
{
    juce::Image image (format, juce::roundToInt (220 * scale), juce::roundToInt (70 * scale), true);
    {
        juce::Graphics g (image);
        g.setGradientFill ({ juce::Colour (0xff102040), 0, 0, juce::Colour (0xff603020), (float) image.getWidth(), 30, false });
        g.fillAll();
    }
    auto g = std::make_unique<juce::Graphics> (image);
    g->addTransform (juce::AffineTransform::scale (scale));
    g->setOrigin (origin);
    return { image, std::move (g) };
}

struct Text
{
    juce::String text;
    juce::Rectangle<float> area;
    juce::Justification justification;
    juce::Colour colour;
};
} // namespace

// What the page's captions, halos and percentages need: at every interface size, laid from the kept
// picture at the frame's alpha (made once, then laid again), the pixels drawing the text gives, to a
// level or two; a text wider than its area spills out of it as drawn.
TEST (KeptTextPictures, LayAtTheFramesAlphaWhatDrawingTheTextGives)
{
    const Text texts[] { { "AMOUNT", { 18.0f, 10.0f, 100.0f, 16.0f }, juce::Justification::centredLeft, juce::Colour (255, 160, 70) },
                         { "72%", { 109.0f, 10.0f, 72.0f, 16.0f }, juce::Justification::centredRight, juce::Colour (70, 255, 130) },
                         { "A NAME FAR TOO LONG", { 60.0f, 36.0f, 60.0f, 20.0f }, juce::Justification::centred, juce::Colours::white } };
    for (const float scale : { 1.0f, 1.5f, 1.25f })
        for (const auto origin : { juce::Point<int> (3, 2), juce::Point<int> (4, 4) })
            for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
            {
                const auto label = juce::String (scale) + " " + origin.toString() + " " + juce::String ((int) format);
                KeptTextPictures kept;
                KeptTextLayouts layouts;
                for (const float alpha : { 0.95f, 0.16f, 1.0f, 0.5f })
                {
                    auto drawn = window (format, scale, origin), laid = window (format, scale, origin);
                    const auto place = KeptTextPictures::placeOf (*laid.g);
                    ASSERT_GT (place.scale, 0.0f) << label;
                    size_t slot = 0;
                    for (const auto& t : texts)
                    {
                        drawn.g->setFont (harmonic_paint::font (14.0f, true));
                        drawn.g->setColour (t.colour.withAlpha (alpha));
                        drawn.g->drawText (t.text, t.area, t.justification, false);
                        laid.g->setFont (harmonic_paint::font (14.0f, true));
                        kept.draw (*laid.g, place, slot++, layouts, t.text, t.area, t.justification, t.colour.withAlpha (alpha));
                    }
                    // A halo: four draws round the first text at the page's halo alphas, kept in one picture.
                    const auto halo = texts[0].colour.withAlpha (0.16f + 0.06f * alpha);
                    drawn.g->setColour (halo);
                    for (const auto o : { juce::Point<float> (-1, 0), { 1, 0 }, { 0, -1 }, { 0, 1 } })
                        drawn.g->drawText (texts[0].text, texts[0].area + o, texts[0].justification, false);
                    kept.drawHalo (*laid.g, place, slot, layouts, texts[0].text, texts[0].area, texts[0].justification, halo,
                                   { { -1, 0 }, { 1, 0 }, { 0, -1 }, { 0, 1 } });
                    drawn.g.reset();
                    laid.g.reset();
                    const auto d = levelsApart (drawn.image, laid.image, 2);
                    EXPECT_LE (d.maxLevels, 4) << label << " " << alpha;
                    EXPECT_LE (d.over, 10) << label << " " << alpha;
                    // The long name's ends, past its area, are there.
                    EXPECT_GT (levelsApart (window (format, scale, origin).image, laid.image, 8).over, 300 * scale * scale) << label;
                }
            }
}

// A slot follows what it is asked to draw: another text, colour, font or place is drawn afresh, not the
// picture kept for the last; where the Graphics turns, the text is drawn as it is.
TEST (KeptTextPictures, ASlotDrawsWhatItIsAskedNotWhatItKept)
{
    KeptTextPictures kept;
    KeptTextLayouts layouts;
    const juce::Rectangle<float> area (18.0f, 10.0f, 120.0f, 18.0f);
    const auto draw = [&] (const juce::String& text, juce::Colour c, float size, float scale)
    {
        auto w = window (juce::Image::RGB, scale, { 3, 2 });
        w.g->setFont (harmonic_paint::font (size, true));
        kept.draw (*w.g, KeptTextPictures::placeOf (*w.g), 0, layouts, text, area, juce::Justification::centredLeft, c);
        w.g.reset();
        return w.image;
    };
    const auto fresh = [&] (const juce::String& text, juce::Colour c, float size, float scale)
    {
        KeptTextPictures own;
        auto w = window (juce::Image::RGB, scale, { 3, 2 });
        w.g->setFont (harmonic_paint::font (size, true));
        own.draw (*w.g, KeptTextPictures::placeOf (*w.g), 0, layouts, text, area, juce::Justification::centredLeft, c);
        w.g.reset();
        return w.image;
    };
    const auto orange = juce::Colour (255, 160, 70).withAlpha (0.9f);
    draw ("DECAY", orange, 14.0f, 1.0f);
    EXPECT_TRUE (sameImagePixels (draw ("AMOUNT", orange, 14.0f, 1.0f), fresh ("AMOUNT", orange, 14.0f, 1.0f)));
    EXPECT_TRUE (sameImagePixels (draw ("AMOUNT", juce::Colours::cyan.withAlpha (0.9f), 14.0f, 1.0f),
                                  fresh ("AMOUNT", juce::Colours::cyan.withAlpha (0.9f), 14.0f, 1.0f)));
    EXPECT_TRUE (sameImagePixels (draw ("AMOUNT", orange, 15.0f, 1.0f), fresh ("AMOUNT", orange, 15.0f, 1.0f)));
    EXPECT_TRUE (sameImagePixels (draw ("AMOUNT", orange, 15.0f, 1.5f), fresh ("AMOUNT", orange, 15.0f, 1.5f)));

    juce::Image turned (juce::Image::RGB, 200, 120, true), direct (juce::Image::RGB, 200, 120, true);
    for (auto* image : { &turned, &direct })
    {
        juce::Graphics g (*image);
        g.addTransform (juce::AffineTransform::rotation (0.3f));
        g.setFont (harmonic_paint::font (14.0f, true));
        if (image == &turned)
            kept.draw (g, KeptTextPictures::placeOf (g), 0, layouts, "AMOUNT", area, juce::Justification::centredLeft, orange);
        else
        {
            g.setColour (orange);
            g.drawText ("AMOUNT", area, juce::Justification::centredLeft, false);
        }
    }
    EXPECT_TRUE (sameImagePixels (turned, direct));
}
