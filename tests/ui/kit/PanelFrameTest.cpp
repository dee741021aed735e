#include "helpers/SamePixels.h"
#include "ui/kit/PanelFrame.h"
#include "ui/kit/PanelFrameHelpers.h"
#include "ui/render/ClipAndDevice.h"
#include "ui/render/PanelFrameLayerCache.h"
#include "ui/render/PixelsAhead.h"
#include "ui/render/ScaledImageCache.h"
#include "ui/kit/Theme.h"

#include "QuarnelleAssets.h"

#include <gtest/gtest.h>

TEST (PanelFramePerimeter, WalksClockwiseFromTheTopEdge)
{
    const juce::Rectangle<float> rect (10.0f, 20.0f, 200.0f, 100.0f);
    const auto r = 10.0f;
    const auto q = 1.5708f * r;
    const auto length = 2.0f * 180.0f + 2.0f * 80.0f + 4.0f * q;
    auto at = [&] (float distance) { return roundedRectPerimeterPoint (rect, r, distance / length); };

    const std::pair<juce::Point<float>, juce::Point<float>> cases[] {
        { roundedRectPerimeterPoint (rect, r, 0.0f), { 20.0f, 20.0f } },
        { at (90.0f), { 110.0f, 20.0f } },                    // middle of the top edge
        { at (180.0f + q), { 210.0f, 30.0f } },               // end of the top-right arc
        { at (180.0f + q + 40.0f), { 210.0f, 70.0f } },       // middle of the right edge
        { at (180.0f + 2 * q + 80.0f + 90.0f), { 110.0f, 120.0f } }, // middle of the bottom edge
        { at (360.0f + 3 * q + 80.0f + 40.0f), { 10.0f, 70.0f } },   // middle of the left edge
        { at (180.0f + 0.5f * q), { 200.0f + r * std::sin (0.7854f), 30.0f - r * std::cos (0.7854f) } },
    };
    for (const auto& [point, expected] : cases)
    {
        EXPECT_NEAR (point.x, expected.x, 0.01f);
        EXPECT_NEAR (point.y, expected.y, 0.01f);
    }

    // Whole turns and negative fractions wrap.
    for (const auto t : { 0.1f, 0.25f, 0.6f, 0.93f })
    {
        const auto p = roundedRectPerimeterPoint (rect, r, t);
        for (const auto shifted : { t + 1.0f, t - 1.0f, t + 3.0f })
            EXPECT_TRUE (p.getDistanceFrom (roundedRectPerimeterPoint (rect, r, shifted)) < 0.01f) << t;
    }
    EXPECT_TRUE (roundedRectPerimeterPoint (rect, r, 1.0f).getDistanceFrom ({ 20.0f, 20.0f }) < 0.01f);
}

TEST (PanelFrameBezel, RetintsOnlyColouredPixels)
{
    juce::Image bezel (juce::Image::ARGB, 4, 1, true);
    const juce::Colour grey = juce::Colour::fromHSV (0.6f, 0.05f, 0.8f, 1.0f);
    const juce::Colour blue = juce::Colour::fromHSV (0.6f, 0.5f, 0.8f, 1.0f);
    const juce::Colour faint = juce::Colour::fromHSV (0.6f, 0.8f, 0.9f, 0.5f);
    bezel.setPixelAt (0, 0, grey);
    bezel.setPixelAt (1, 0, blue);
    bezel.setPixelAt (2, 0, faint);

    const auto orangeHue = Theme::delayAccent.getHue();
    const auto tinted = tintToHue (bezel, orangeHue);

    EXPECT_EQ (tinted.getPixelAt (0, 0), bezel.getPixelAt (0, 0));
    EXPECT_EQ (tinted.getPixelAt (3, 0).getAlpha(), 0);
    for (const int x : { 1, 2 })
    {
        const auto before = bezel.getPixelAt (x, 0), after = tinted.getPixelAt (x, 0);
        EXPECT_NEAR (after.getHue(), orangeHue, 0.01f) << x;
        EXPECT_NEAR (after.getSaturation(), before.getSaturation(), 0.03f) << x;
        EXPECT_NEAR (after.getBrightness(), before.getBrightness(), 0.02f) << x;
        EXPECT_NEAR (after.getAlpha(), before.getAlpha(), 2) << x;
    }
    // The source is untouched.
    EXPECT_NEAR (bezel.getPixelAt (1, 0).getHue(), 0.6f, 0.01f);
}

TEST (PanelFrameBezel, VisitsThePixelsATintTakesWithTheirColours)
{
    // Clear, grey, coloured and faint coloured pixels, in an ARGB and an RGB picture.
    for (const auto format : { juce::Image::ARGB, juce::Image::RGB })
    {
        juce::Image picture (format, 23, 9, true);
        {
            juce::Graphics g (picture);
            g.setGradientFill ({ juce::Colour (0x30ff4000), 0, 0, juce::Colour (0xff20a0ff), 23, 9, false });
            g.fillRect (3, 0, 20, 9);
            g.setColour (juce::Colour (0xff808080));
            g.fillRect (10, 2, 4, 4);
        }
        std::vector<std::pair<juce::Point<int>, juce::Colour>> visited, expected;
        const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);
        visitHueTintPixels (pixels, [&visited] (int x, int y, juce::Colour c) { visited.push_back ({ { x, y }, c }); });
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                if (takesHueTint (pixels.getPixelColour (x, y)))
                    expected.push_back ({ { x, y }, pixels.getPixelColour (x, y) });
        EXPECT_FALSE (expected.empty());
        EXPECT_EQ (visited, expected) << (format == juce::Image::ARGB ? "ARGB" : "RGB");
    }
}

namespace
{
struct FrameState
{
    bool loaded = false;
    juce::Image overlayA, overlayB, bezel, tinted;
    float tintedHue = -1.0f;
    float outerGlow = 1.0f;

    void draw (juce::Graphics& g, juce::Colour accent, float lightPhase, const juce::Rectangle<int>* keepClear = nullptr)
    {
        drawPanelFrame (g, { 40.0f, 30.0f, 240.0f, 180.0f }, accent, 1.0, &loaded, &overlayA, &overlayB, &bezel, &tinted,
                        &tintedHue, true, true, 0.0f, keepClear, lightPhase, 1.0f, outerGlow, true, 0.4f);
    }

    // The harmonic accent's frame alone, with its light at a phase.
    juce::Image render (float lightPhase)
    {
        juce::Image canvas (juce::Image::ARGB, 320, 240, true);
        juce::Graphics g (canvas);
        draw (g, Theme::harmonicAccent, lightPhase);
        return canvas;
    }
};
} // namespace

TEST (PanelFrameBezel, RebuildsTheTintOnceWhenTheAccentChanges)
{
    const ScaledImageCache::Holder cache;
    cache->clear();
    juce::Image canvas (juce::Image::ARGB, 320, 240, true);
    juce::Graphics g (canvas);
    FrameState frame;

    frame.draw (g, Theme::delayAccent, -1.0f);
    ASSERT_TRUE (frame.loaded);
    ASSERT_TRUE (frame.bezel.isValid());
    ASSERT_TRUE (frame.tinted.isValid());
    EXPECT_NEAR (frame.tintedHue, Theme::delayAccent.getHue(), 1.0e-6f);
    const auto* orangePixels = frame.tinted.getPixelData();

    // A nearby hue within 0.01 keeps the copy.
    frame.draw (g, Theme::delayAccent.withRotatedHue (0.005f), -1.0f);
    EXPECT_EQ (frame.tinted.getPixelData(), orangePixels);

    const juce::Image orange = frame.tinted;
    ASSERT_NE (cache->find (orange, 288, 213), nullptr);
    frame.draw (g, Theme::textureAccent, -1.0f);
    EXPECT_NE (frame.tinted.getPixelData(), orangePixels);
    EXPECT_NEAR (frame.tintedHue, Theme::textureAccent.getHue(), 1.0e-6f);
    EXPECT_EQ (cache->find (orange, 288, 213), nullptr);
    EXPECT_NE (cache->find (frame.tinted, 288, 213), nullptr);
    cache->clear();
}

TEST (PanelFrameBezel, RunningLightDimsTheBezelAndLightsTheBorder)
{
    const ScaledImageCache::Holder cache;
    FrameState frame;
    const auto dark = frame.render (-1.0f), lit = frame.render (0.0f);
    // A point on the border line: only the light reaches full strength there.
    int brighter = 0;
    for (int x = 60; x < 260; x += 10)
        brighter += lit.getPixelAt (x, 30).getBrightness() > dark.getPixelAt (x, 30).getBrightness() + 0.05f ? 1 : 0;
    EXPECT_GT (brighter, 10);
    cache->clear();
}

// A frame whose light runs repaints its band alone: every pixel the light changes lies in it, some of
// them past the frame.
TEST (PanelFrameBezel, TheRunningLightStaysInItsBand)
{
    const ScaledImageCache::Holder cache;
    FrameState frame;
    const juce::Rectangle<int> bounds (40, 30, 240, 180);
    const auto band = runningLightBand (bounds.toFloat());
    EXPECT_FALSE (band.intersects (bounds.reduced (30)));

    const auto a = frame.render (0.0f), b = frame.render (3.7f);
    int changed = 0, outsideBand = 0, pastFrame = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
            {
                ++changed;
                outsideBand += band.containsPoint ({ x, y }) ? 0 : 1;
                pastFrame += bounds.contains (x, y) ? 0 : 1;
            }
    EXPECT_GT (changed, 500);
    EXPECT_EQ (outsideBand, 0);
    EXPECT_GT (pastFrame, 0);
    cache->clear();
}

TEST (PanelFrameBezel, KeepClearAreaIsLeftUntouchedByTheInnerPasses)
{
    const ScaledImageCache::Holder cache;
    FrameState frame;
    const juce::Rectangle<int> clear (120, 90, 60, 40), none (120, 90, 0, 40);

    for (const auto* keep : { &clear, &none })
    {
        juce::Image canvas (juce::Image::ARGB, 320, 240, true);
        juce::Graphics g (canvas);
        frame.draw (g, Theme::moodAccent, -1.0f, keep);
        const auto alpha = canvas.getPixelAt (150, 110).getAlpha();
        if (keep == &clear)
            EXPECT_EQ (alpha, 0);
        else
            EXPECT_GT (alpha, 0);
    }
    cache->clear();
}

namespace
{
// The still layer of the test frame, listed as an open editor lists it: the listing and the frame
// share the decoded images.
void listFrameAhead (PixelsAhead& ahead, float outerGlow, float scale, juce::Rectangle<int> keep, juce::Point<int> origin = {})
{
    juce::Image image;
    for (auto* text : { QuarnelleAssets::PanelOverlayA_b64, QuarnelleAssets::PanelOverlayB_b64, QuarnelleAssets::PanelBezel_b64 })
        loadBase64Image (text, image);
    PanelFrameAhead listed;
    listed.bounds = { 40.0f, 30.0f, 240.0f, 180.0f };
    listed.accent = Theme::delayAccent;
    listed.overlayAOpacity = 0.4f;
    listed.outerGlow = outerGlow;
    listed.keepClear = keep;
    listed.clipBounds = juce::Rectangle<int> (320, 240) - origin;
    listed.pixelScale = scale;
    listed.fraction = devicePixelFraction (origin.toFloat() * scale);
    addPanelFrameImagesAhead (ahead, listed);
    ahead.waitForAll();
}
} // namespace

TEST (PanelFrameBezel, AFrameMadeAheadPaintsAsOneDrawnInline)
{
    // As an open editor holds them: the listing and the frame share the decoded images.
    const ScaledImageCache::Holder cache;
    const DecodedImageCache::Holder decoded;
    const PixelsAhead::Holder ahead;
    const juce::Rectangle<int> keep (120, 90, 60, 40);
    // At another scale, drawn where its origin lands on a whole device pixel, or between two with the
    // layer reaching past the canvas's corner (so that its own lies between them too).
    const std::pair<float, juce::Point<int>> places[] { { 1.0f, {} }, { 1.5f, {} }, { 1.5f, { 61, 71 } } };
    for (const auto& [scale, origin] : places)
    {
        std::array<juce::Image, 2> painted;
        for (size_t madeAhead = 0; madeAhead < 2; ++madeAhead)
        {
            cache->clear();
            PanelFrameLayerCache::getInstance()->clear();
            ahead->clear();
            FrameState frame;
            if (madeAhead == 1)
            {
                listFrameAhead (*ahead, 1.0f, scale, keep, origin);
                ASSERT_EQ (ahead->drawingsWaiting(), 1u);
            }
            painted[madeAhead] = juce::Image (juce::Image::ARGB, juce::roundToInt (320 * scale), juce::roundToInt (240 * scale), true);
            juce::Graphics g (painted[madeAhead]);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.setOrigin (origin);
            frame.draw (g, Theme::delayAccent, -1.0f, &keep);
            // The still layer was the one made ahead, from the tint made ahead.
            EXPECT_EQ (ahead->drawingsWaiting(), 0u) << scale << " " << origin.toString();
        }
        EXPECT_TRUE (sameImagePixels (painted[0], painted[1])) << "at scale " << scale << " " << origin.toString();
    }
    cache->clear();
    PanelFrameLayerCache::getInstance()->clear();
    ahead->clear();
}

// A frame part way through its outer glow's fade is made from its layers with the glow out and full,
// within two levels of one drawn at that glow (the worker's, drawn as inline), and those two stay kept
// for the fade's next frames.
TEST (PanelFrameGlow, AFadingGlowIsTheBlendOfItsEndsAndKeepsThem)
{
    const ScaledImageCache::Holder cache;
    const DecodedImageCache::Holder decoded;
    const PixelsAhead::Holder ahead;
    auto* layers = PanelFrameLayerCache::getInstance();
    const juce::Rectangle<int> keep (120, 90, 60, 40);
    FrameState frame;
    const auto paint = [&] (float glow)
    {
        juce::Image picture (juce::Image::RGB, 320, 240, false);
        juce::Graphics g (picture);
        g.fillAll (juce::Colour (0xff141a22));
        frame.outerGlow = glow;
        frame.draw (g, Theme::delayAccent, -1.0f, &keep);
        return picture;
    };

    const float glows[] { 0.25f, 0.5f, 0.9f };
    std::vector<juce::Image> drawn;
    for (const auto glow : glows)
    {
        layers->clear();
        listFrameAhead (*ahead, glow, 1.0f, keep);
        ASSERT_EQ (ahead->drawingsWaiting(), 1u);
        drawn.push_back (paint (glow));
        EXPECT_EQ (ahead->drawingsWaiting(), 0u);
    }

    layers->clear();
    for (size_t i = 0; i < drawn.size(); ++i)
    {
        const auto apart = levelsApart (paint (glows[i]), drawn[i], 2);
        EXPECT_LE (apart.maxLevels, 2) << "at glow " << glows[i];
        EXPECT_GT (levelsApart (drawn[i], paint (i == 0 ? 1.0f : 0.0f), 0).over, 0) << "the glow shows at " << glows[i];
        // Only the two ends are kept, found again rather than drawn.
        EXPECT_EQ (layers->size(), 2u);
    }
    cache->clear();
    layers->clear();
    ahead->clear();
}

TEST (PanelFrameImages, Base64DecodingLeavesTheTargetOnFailure)
{
    juce::Image target (juce::Image::ARGB, 3, 3, true);
    loadBase64Image ("not base64 !!!", target);
    EXPECT_EQ (target.getWidth(), 3);

    loadBase64Image (QuarnelleAssets::PanelBezel_b64, target);
    EXPECT_EQ (target.getWidth(), 966);

    // Base64 that is no image leaves an invalid image.
    loadBase64Image ("aGVsbG8=", target);
    EXPECT_FALSE (target.isValid());
}

TEST (PanelFrameImages, PagesShareOneDecodingWhileAnEditorHoldsTheCache)
{
    DecodedImageCache::Holder held;
    juce::Image first, second;
    loadBase64Image (QuarnelleAssets::PanelOverlayA_b64, first);
    loadBase64Image (QuarnelleAssets::PanelOverlayA_b64, second);
    ASSERT_TRUE (first.isValid());
    EXPECT_EQ (first.getPixelData(), second.getPixelData());

    // A failed decoding is not kept: the target still stays as it was.
    juce::Image target (juce::Image::ARGB, 3, 3, true);
    loadBase64Image ("not base64 !!!", target);
    loadBase64Image ("not base64 !!!", target);
    EXPECT_EQ (target.getWidth(), 3);
    EXPECT_EQ (held->images.count ("not base64 !!!"), 0u);
}

// A frame whose origin falls between device pixels at another interface size (a page at a design
// position the scale puts there) has that fraction baked into its still layer and is laid on whole
// pixels: where the renderer showed it by resampling a layer drawn on whole ones, not a pixel off, at
// every size and into an RGB or an ARGB window (resampling blurs its sharp edges, the bake does not).
TEST (PanelFrameBezel, AFrameBetweenDevicePixelsLiesWhereResamplingShowedIt)
{
    const ScaledImageCache::Holder cache;
    for (const float scale : { 0.75f, 1.1f, 1.25f, 1.5f })
        for (const auto child : { juce::Point<int> (7, 5), juce::Point<int> (13, 9) })
            for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
            {
                const auto label = juce::String (scale) + " " + child.toString() + " " + juce::String ((int) format);
                const int w = juce::roundToInt (340 * scale), h = juce::roundToInt (260 * scale);
                auto window = [&] { return randomPixelsImage (format, w, h, 7); };
                PanelFrameLayerCache::getInstance()->clear();
                FrameState frame;
                auto laid = window();
                {
                    juce::Graphics g (laid);
                    g.addTransform (juce::AffineTransform::scale (scale));
                    g.setOrigin (child);
                    frame.draw (g, Theme::harmonicAccent, -1.0f);
                }
                const auto at = child.toFloat() * scale;
                const juce::Point<float> whole (std::floor (at.x), std::floor (at.y));
                ASSERT_NE (at, whole) << label;
                juce::Image onWhole (juce::Image::ARGB, w, h, true);
                {
                    juce::Graphics g (onWhole);
                    g.addTransform (juce::AffineTransform::scale (scale).translated (whole));
                    frame.draw (g, Theme::harmonicAccent, -1.0f);
                }
                auto apart = [&] (juce::Point<float> off)
                {
                    auto resampled = window();
                    juce::Graphics g (resampled);
                    g.drawImageTransformed (onWhole, juce::AffineTransform::translation (at - whole + off));
                    return levelsApart (resampled, laid, 12).over;
                };
                const int here = apart ({});
                EXPECT_LE (here, w * h / 10) << label;
                for (const auto off : { juce::Point<float> (1, 0), { -1, 0 }, { 0, 1 }, { 0, -1 } })
                    EXPECT_LT (here, apart (off)) << label << " " << off.toString();
            }
    PanelFrameLayerCache::getInstance()->clear();
}

// The light's corner strokes are kept from paint to paint: a paint laying kept ones, one after other
// frames pushed them out, and one whose image starts elsewhere (a window repainting part of itself)
// give the very pixels of the first, at a scale of 1 and 1.5.
TEST (PanelFrameBezel, TheRunningLightIsTheSamePaintAfterPaint)
{
    const ScaledImageCache::Holder cache;
    FrameState frame;
    const juce::Rectangle<float> bounds (40.0f, 30.0f, 240.0f, 180.0f);
    for (const float scale : { 1.0f, 1.5f })
    {
        const auto paint = [&] (juce::Rectangle<float> at, juce::Point<int> imageStart)
        {
            juce::Image canvas (juce::Image::ARGB, juce::roundToInt (320 * scale), juce::roundToInt (240 * scale), true);
            juce::Graphics g (canvas);
            g.setOrigin (-imageStart);
            g.addTransform (juce::AffineTransform::scale (scale));
            drawPanelFrame (g, at, Theme::harmonicAccent, 1.0, &frame.loaded, &frame.overlayA, &frame.overlayB, &frame.bezel, &frame.tinted,
                            &frame.tintedHue, true, false, 0.0f, nullptr, 2.3f, 1.0f, 0.0f, false, 0.1f);
            return canvas;
        };
        const auto first = paint (bounds, {}), kept = paint (bounds, {});
        for (int k = 1; k <= 5; ++k)
            paint (bounds.reduced ((float) k), {});
        const auto madeAgain = paint (bounds, {});
        EXPECT_TRUE (sameImagePixels (first, kept)) << scale;
        EXPECT_TRUE (sameImagePixels (first, madeAgain)) << scale;

        // The image starting 12 pixels further right and down holds the same pixels moved.
        const auto moved = paint (bounds, { 12, 12 });
        const auto part = first.getClippedImage ({ 12, 12, first.getWidth() - 12, first.getHeight() - 12 });
        EXPECT_TRUE (sameImagePixels (part, moved.getClippedImage (part.getBounds()))) << scale;
    }
    cache->clear();
}
