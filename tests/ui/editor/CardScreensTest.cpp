#include "ui/editor/CardScreens.h"
#include "ui/editor/MainPageMath.h"
#include "ui/render/DeviceView.h"
#include "ui/kit/ThemeFonts.h"
#include "helpers/SamePixels.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
const juce::Colour screensTestAccent (0xffe0643a);

// A window-like RGB picture at a scale, with the face's rounded clip, drawn by what.
juce::Image screensTestPicture (float scale, juce::Point<int> shift, const std::function<void (juce::Graphics&)>& what)
{
    juce::Image image (juce::Image::RGB, (int) (240 * scale), (int) (220 * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.setOrigin (shift);
    g.fillAll (juce::Colour (0xff20141c));
    juce::Path face;
    face.addRoundedRectangle (12.0f, 9.0f, 181.0f, 176.0f, 5.0f);
    g.reduceClipRegion (face);
    what (g);
    return image;
}

AmbientState screensTestAmbient (int ticks)
{
    AmbientState a;
    juce::Random random (99);
    main_page::seedAmbient (a, random);
    for (int i = 0; i < ticks; ++i)
        main_page::advanceAmbient (a, random);
    return a;
}
} // namespace

// A band of stacked stripes looks like the lines drawn one over another, at 1 and 1.5, on and off the diagonal: only the stripes'
// edges move, by a fraction of a pixel.
TEST (CardScreens, StripeBandLooksLikeItsLinesDrawnInTurn)
{
    using Stripe = card_screens::StripeBand::Stripe;
    const std::vector<Stripe> comet { { 0.0f, 1.8f, juce::Colour (0xc0fff0e0) },  { -7.0f, 2.6f, juce::Colour (0x26ffa080) },
                                      { -14.0f, 3.2f, juce::Colour (0x1effa080) }, { 0.0f, 2.6f, juce::Colour (0xe6ffffff) },
                                      { 0.0f, 7.0f, juce::Colour (0x66ffb090) },   { 0.0f, 16.0f, juce::Colour (0x1fe08060) } };
    const std::vector<Stripe> faint { { 0.0f, 0.8f, juce::Colour (0x10ffffff) }, { 0.0f, 1.2f, juce::Colour (0x40ff8060) }, { 0.0f, 3.0f, juce::Colour (0x08e06040) } };
    struct Case
    {
        float scale;
        juce::Point<float> dir;
        const std::vector<Stripe>* stripes;
    };
    for (const auto& c : { Case { 1.0f, { 0.7071f, 0.7071f }, &comet }, Case { 1.5f, { 0.7071f, 0.7071f }, &comet },
                           Case { 1.0f, juce::Point<float> (0.66f, 0.75f) / juce::Point<float> (0.66f, 0.75f).getDistanceFromOrigin(), &comet },
                           Case { 1.5f, { 0.7071f, 0.7071f }, &faint } })
    {
        const juce::Point<float> centre (101.3f, 97.6f);
        const float e = 150.0f;
        const auto lines = screensTestPicture (c.scale, {}, [&] (juce::Graphics& g)
        {
            for (const auto& s : *c.stripes)
            {
                const auto at = centre + c.dir * s.at;
                g.setColour (s.colour);
                g.drawLine ({ at + juce::Point<float> (-c.dir.y, c.dir.x) * e, at + juce::Point<float> (c.dir.y, -c.dir.x) * e }, s.width);
            }
        });
        const auto band = screensTestPicture (c.scale, {}, [&] (juce::Graphics& g)
        {
            card_screens::StripeBand b;
            b.stripes = *c.stripes;
            b.paint (g, centre, c.dir, e, c.scale);
        });
        const auto d = levelsApart (lines, band, 8);
        SCOPED_TRACE (c.scale);
        EXPECT_LE (d.maxLevels, 64);
        EXPECT_LT (d.over * 50, d.pixels); // under two percent, the pixels along the edges
    }
}

// The texture screen's dots go down before its digits, a path per colour: no pixel changes, whatever the width, as long as each
// digit lies only on its own dot.
TEST (CardScreens, TextureDotsBatchedGiveTheSamePixels)
{
    const auto ambient = screensTestAmbient (37);
    engine_card::TextMasks masks;
    for (const int width : { 9, 60, 125, 181 })
    {
        const juce::Rectangle<int> area (12, 9, width, 176);
        card_screens::ScreenInputs in;
        in.animClock = 3.7f;
        in.ambient = &ambient;
        in.masks = &masks;
        const auto batched = screensTestPicture (1.0f, {}, [&] (juce::Graphics& g) { card_screens::paintTextureEngineScreen (g, area, screensTestAccent, in); });
        // Each column in turn, a dot and its digit at a time, as the screen was first drawn.
        const auto inTurn = screensTestPicture (1.0f, {}, [&] (juce::Graphics& g)
        {
            const auto j = screensTestAccent;
            const float x = (float) area.getX(), y = (float) area.getY(), h = (float) area.getHeight();
            const float cw = (float) area.getWidth() / (float) juce::jmax (1, area.getWidth() / 10);
            const auto font = getThemeFont (7.692308f, true);
            auto digit = [&] (const char* text, float cx, float top, juce::Colour c)
            { masks.draw (g, c, text, font, { (float) (int) (cx - 6.0f), (float) (int) top, 12.0f, 12.0f }, juce::Justification::centred, 1.0f, false); };
            for (int i = 0; i < main_page::rainColumnsDrawn (area.getWidth()); ++i)
            {
                const float hy = y + h * ambient.rainHeads[(size_t) i].y / 200.0f, cx = x + (float) i * cw + cw * 0.5f;
                g.setColour (j.brighter (0.5f).withAlpha (38.0f / 255.0f));
                g.fillEllipse (cx - 6.0f, hy - 3.0f, 12.0f, 12.0f);
                digit ((int) (6.0f * in.animClock + (float) i) % 2 != 0 ? "1" : "0", cx, hy, j.brighter (0.5f).withAlpha (217.0f / 255.0f));
                for (int k = 1; k <= 8 && hy - 12.0f * (float) k > y; ++k)
                {
                    const float ty = hy - 12.0f * (float) k, a = juce::jmax (0.03f, 0.4f - 0.045f * (float) k);
                    g.setColour (j.brighter (0.1f).withAlpha (0.3f * a));
                    g.fillEllipse (cx - 3.0f, ty, 6.0f, 6.0f);
                    digit ((int) (8.0f * in.animClock + (float) (i + k)) % 2 != 0 ? "0" : "1", cx, ty, j.brighter (0.1f).withAlpha (a));
                }
            }
        });
        SCOPED_TRACE (width);
        EXPECT_TRUE (sameImagePixels (batched, inTurn));
    }
}

// The delay screen's faint lines filled as one path with a gradient give the pixels of the seven lines drawn in turn, at 1 and
// 1.5 and at clock values where the lines drift over the face's edge.
TEST (CardScreens, DelayFaintLinesMatchTheLinesDrawnInTurn)
{
    const juce::Rectangle<int> area (12, 9, 181, 176);
    for (const auto scale : { 1.0f, 1.5f })
        for (const auto clock : { 0.0f, 7.3f, 40.9f })
        {
            const auto together = screensTestPicture (scale, {}, [&] (juce::Graphics& g)
                                                      { card_screens::paintDelayFaintLines (g, area, screensTestAccent, clock); });
            const auto inTurn = screensTestPicture (scale, {}, [&] (juce::Graphics& g)
            {
                const float w = (float) area.getWidth(), h = (float) area.getHeight(), d = std::sqrt (w * w + h * h);
                const float travel = d + 80.0f, e = 0.7071f * d, wobble = 6.0f * std::sin (0.12f * clock);
                for (int i = 0; i < 7; ++i)
                {
                    const float s = ((float) i / 6.0f * travel - 40.0f + wobble) * 0.7071f;
                    const juce::Point<float> centre ((float) area.getX() + s, (float) area.getY() + s), across (-0.7071f, 0.7071f);
                    g.setColour (screensTestAccent.brighter (0.1f).withAlpha (0.05f + 0.025f * std::sin (1.3f * (float) i + 0.3f * clock)));
                    g.drawLine ({ centre + across * e, centre - across * e }, 1.0f);
                }
            });
            SCOPED_TRACE (scale);
            SCOPED_TRACE (clock);
            EXPECT_LE (levelsApart (together, inTurn, 8).maxLevels, 1);
        }
}

// The diffusion clouds laid through a scratch image match the clouds filled one by one through the face's clip within a few levels,
// at 1 and 1.5, through a moved origin, and under a clip that shows only part of the face; one scratch serves every case,
// growing and shrinking, so that nothing of an earlier screen shows through.
TEST (CardScreens, DiffusionCloudsMatchFillingEachThroughTheClip)
{
    const auto ambient = screensTestAmbient (80);
    juce::Image scratch;
    struct Case
    {
        float scale;
        juce::Point<int> shift;
        juce::Rectangle<int> clip;
    };
    for (const auto& c : { Case { 1.0f, {}, {} }, Case { 1.5f, {}, {} }, Case { 1.0f, { 7, -3 }, {} }, Case { 1.5f, { 2, 4 }, { 40, 30, 70, 90 } } })
    {
        const juce::Rectangle<int> area (12, 9, 181, 176);
        card_screens::ScreenInputs in;
        in.animClock = 12.3f;
        in.ambient = &ambient;
        in.scratch = &scratch;
        auto clipped = [&] (juce::Graphics& g, const std::function<void (juce::Graphics&)>& draw)
        {
            if (c.clip.isEmpty() || g.reduceClipRegion (c.clip))
                draw (g);
        };
        const auto laid = screensTestPicture (c.scale, c.shift, [&] (juce::Graphics& g)
        { clipped (g, [&] (juce::Graphics& cg) { card_screens::paintDiffusionEngineScreen (cg, area, screensTestAccent, in); }); });
        const auto filled = screensTestPicture (c.scale, c.shift, [&] (juce::Graphics& g)
        {
            clipped (g, [&] (juce::Graphics& cg)
            {
                const float u = (float) area.getWidth() / 200.0f, v = (float) area.getHeight() / 200.0f;
                const auto j = screensTestAccent;
                const auto bright = j.brighter (0.6f), soft = j.brighter (0.2f), core = j.brighter (0.9f);
                for (const auto& f : ambient.floaters)
                {
                    const juce::Point<float> centre ((float) area.getX() + f.x * u, (float) area.getY() + f.y * v);
                    const float i = 0.5f + 0.5f * std::sin (f.speed * in.animClock * 20.0f + f.phase), r = u * f.size * (0.8f + 0.5f * i);
                    juce::ColourGradient cloud (bright.withAlpha (0.6f * i), centre, soft.withAlpha (0.0f), centre + juce::Point<float> (r, 0), true);
                    cloud.addColour (0.35, bright.withAlpha (0.35f * i));
                    cloud.addColour (0.65, soft.withAlpha (0.12f * i));
                    cg.setGradientFill (cloud);
                    cg.fillEllipse (centre.x - r, centre.y - r, 2.0f * r, 2.0f * r);
                    cg.setColour (core.withAlpha (0.3f * i));
                    cg.fillEllipse (centre.x - r * 0.25f, centre.y - r * 0.25f, r * 0.5f, r * 0.5f);
                }
            });
        });
        const auto d = levelsApart (laid, filled, 8);
        SCOPED_TRACE (c.scale);
        EXPECT_LE (d.maxLevels, 12);
        EXPECT_LT (d.over * 1000, d.pixels);
    }
}

// Where a Graphics lands: scale and device offset through a scale, a moved origin and a clip; nothing known once it turns.
TEST (CardScreens, DeviceViewFollowsTheRenderersTransform)
{
    juce::Image image (juce::Image::RGB, 100, 80, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (1.5f));
    g.setOrigin ({ 4, -2 });
    g.reduceClipRegion (10, 10, 20, 30);
    const auto view = deviceViewOf (g);
    ASSERT_TRUE (view.known);
    EXPECT_FLOAT_EQ (view.scale, 1.5f);
    EXPECT_EQ (view.toDevice ({ 0.0f, 0.0f }), juce::Point<float> (6.0f, -3.0f));
    EXPECT_EQ (view.clip, juce::Rectangle<int> (21, 12, 30, 45));
    EXPECT_EQ (view.pixelsOf ({ 0.0f, 0.0f, 100.0f, 100.0f }), view.clip);

    g.addTransform (juce::AffineTransform::rotation (0.3f));
    EXPECT_FALSE (deviceViewOf (g).known);
}
