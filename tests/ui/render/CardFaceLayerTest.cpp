#include "ui/render/CardFaceLayer.h"
#include "ui/editor/EditorState.h"
#include "ui/editor/EngineCardPainting.h"
#include "ui/editor/MainPageMath.h"
#include "ui/render/ShadeOverlay.h"

#include <gtest/gtest.h>

namespace
{
using FacePoint = juce::Point<float>;
using FaceCorners = std::array<FacePoint, 4>;

const FaceCorners faceLayerCorners { { { 20.3f, 14.6f }, { 118.7f, 19.2f }, { 114.1f, 96.8f }, { 23.9f, 92.4f } } };

FaceCorners shiftedFace (FacePoint by)
{
    auto moved = faceLayerCorners;
    for (auto& p : moved)
        p += by;
    return moved;
}

juce::Path faceLayerPath (const FaceCorners& c) { return engine_card::makeRoundedQuad (c[0], c[1], c[2], c[3], 5.0f); }

// Dark, with pixels that differ from their neighbours, so that an edge laid a pixel off shows.
juce::Image faceLayerBackground (juce::Image::PixelFormat format, int w, int h)
{
    juce::Image image (format, w, h, true, juce::SoftwareImageType());
    juce::Random random (5);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) random.nextInt (40), (juce::uint8) random.nextInt (40),
                                                  (juce::uint8) random.nextInt (60), format == juce::Image::ARGB ? (juce::uint8) 200 : (juce::uint8) 255));
    return image;
}

// What a face holds: an opaque fill, translucent gradients, strokes running past its edge and scanlines.
void drawFaceLayerContents (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xffe0c080));
    g.fillRect (15, 10, 110, 90);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x8030a0ff), 20, 15, juce::Colour (0x10ffffff), 110, 95, false));
    g.fillRect (15, 10, 110, 90);
    g.setColour (juce::Colour (0xc0102040));
    g.drawLine (10.0f, 100.0f, 130.0f, 8.0f, 3.0f);
    for (float y = 14.3f; y < 96.0f; y += 3.0f)
        if (! ShadeOverlay::darkenRect (g, { 19.6f, y, 100.0f, 1.0f }, 0.12f))
        {
            g.setColour (juce::Colours::black.withAlpha (0.12f));
            g.fillRect (juce::Rectangle<float> (19.6f, y, 100.0f, 1.0f));
        }
}

// The face's coverage of each of the target's pixels, drawn as the renderer clips to it.
juce::Image faceLayerCoverage (const juce::Image& target, const juce::AffineTransform& t, const juce::Path& face)
{
    juce::Image coverage (juce::Image::SingleChannel, target.getWidth(), target.getHeight(), true);
    juce::Graphics g (coverage);
    g.setColour (juce::Colours::white);
    g.fillPath (face, t);
    return coverage;
}
} // namespace

// A face's mask is kept while the face stands or slides by whole pixels (or moves by a hair), and is
// drawn again once it moves by a part of a pixel or the scale changes. Two faces (the one on show and
// one drawn ahead) are kept side by side.
TEST (CardFaceLayer, AMaskIsKeptWhileItsFaceStandsAndDrawnAgainWhenItMoves)
{
    auto keyAt = [] (const FaceCorners& c, const juce::AffineTransform& t)
    {
        const auto box = faceLayerPath (c).getBoundsTransformed (t).getSmallestIntegerContainer();
        return card_face::maskKey (c, t, box);
    };
    const auto still = keyAt (faceLayerCorners, {});
    struct Case
    {
        const char* what;
        FacePoint shift;
        float scale;
        bool kept;
    };
    const Case cases[] {
        { "slid by whole pixels", { 7.0f, -3.0f }, 1.0f, true },
        { "moved by a hair", { 1.0f / 1024.0f, 0.0f }, 1.0f, true },
        { "moved by a tenth of a pixel", { 0.1f, 0.0f }, 1.0f, false },
        { "moved by half a pixel down", { 0.0f, 0.5f }, 1.0f, false },
        { "at another scale", {}, 1.5f, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (keyAt (shiftedFace (c.shift), juce::AffineTransform::scale (c.scale)) == still, c.kept);
    }

    juce::Image target (juce::Image::RGB, 160, 130, true, juce::SoftwareImageType());
    card_face::Layer layer;
    auto paint = [&] (const FaceCorners& c, float scale)
    {
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale (scale));
        card_face::paintOnFace (g, faceLayerPath (c), c, layer, drawFaceLayerContents);
        return layer.maskBuilds;
    };
    EXPECT_EQ (paint (faceLayerCorners, 1.0f), 1);
    EXPECT_EQ (paint (faceLayerCorners, 1.0f), 1);
    EXPECT_EQ (paint (shiftedFace ({ 4.0f, 2.0f }), 1.0f), 1);
    EXPECT_EQ (paint (shiftedFace ({ 0.25f, 0.0f }), 1.0f), 2);
    EXPECT_EQ (paint (faceLayerCorners, 1.0f), 2);
    EXPECT_EQ (paint (shiftedFace ({ 0.25f, 0.0f }), 1.0f), 2);
    EXPECT_EQ (paint (faceLayerCorners, 1.5f), 3);
}

// Through the mask, a face's contents land as through a clip to its outline: the very pixels inside
// and outside it, and near ones on its edge, at scale 1 and 1.5, on a window's RGB and a layer's ARGB
// pixels, under a flight picture's uneven scale and under the target's own clip.
TEST (CardFaceLayer, DrawsAsAClipToTheFaceWould)
{
    using Clip = std::function<void (juce::Graphics&)>;
    struct Case
    {
        const char* what;
        juce::Image::PixelFormat format;
        juce::AffineTransform transform;
        Clip clip;
    };
    const Case cases[] {
        { "window", juce::Image::RGB, {}, {} },
        { "window at 1.5", juce::Image::RGB, juce::AffineTransform::scale (1.5f), {} },
        { "window at an offset, under rectangles", juce::Image::RGB, juce::AffineTransform::translation (9.0f, 4.0f),
          [] (juce::Graphics& g)
          {
              juce::RectangleList<int> parts;
              parts.add ({ 0, 0, 70, 60 });
              parts.add ({ 75, 40, 80, 80 });
              g.reduceClipRegion (parts);
          } },
        { "layer", juce::Image::ARGB, {}, {} },
        { "flight picture", juce::Image::ARGB, juce::AffineTransform::scale (1.3f, 0.8f),
          [] (juce::Graphics& g) { g.reduceClipRegion (0, 20, 200, 50); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto expected = faceLayerBackground (c.format, 240, 200);
        const auto actual = expected.createCopy(), before = expected.createCopy();
        const auto face = faceLayerPath (faceLayerCorners);
        card_face::Layer layer;
        for (auto* image : { &expected, &actual })
        {
            juce::Graphics g (*image);
            g.addTransform (c.transform);
            if (c.clip)
                c.clip (g);
            layer.clipOnly = image == &expected;
            card_face::paintOnFace (g, face, faceLayerCorners, layer, drawFaceLayerContents);
        }
        EXPECT_EQ (layer.maskBuilds, 1);

        const auto coverage = faceLayerCoverage (expected, c.transform, face);
        int edgeWorst = 0, changedOutside = 0, changedInside = 0, drawn = 0;
        for (int y = 0; y < expected.getHeight(); ++y)
            for (int x = 0; x < expected.getWidth(); ++x)
            {
                const auto p = expected.getPixelAt (x, y), q = actual.getPixelAt (x, y);
                const int d = juce::jmax (juce::jmax (std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen())),
                                          juce::jmax (std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha())));
                const int level = coverage.getPixelAt (x, y).getAlpha();
                drawn += expected.getPixelAt (x, y) != before.getPixelAt (x, y) ? 1 : 0;
                if (level == 0)
                    changedOutside += d > 0 ? 1 : 0;
                else if (level == 255)
                    changedInside += d > 0 ? 1 : 0;
                else
                    edgeWorst = juce::jmax (edgeWorst, d);
            }
        EXPECT_GT (drawn, 1000);
        EXPECT_EQ (changedOutside, 0);
        EXPECT_EQ (changedInside, 0);
        EXPECT_LE (edgeWorst, 40);
    }
}

// A whole card, slab, screen and scanlines, painted through its face's mask comes out as painted
// through clips to its face: a few levels apart on the face's edge, at scale 1 and 1.5.
TEST (CardFaceLayer, AWholeCardMatchesItsClippedPainting)
{
    const juce::Rectangle<int> bounds (40, 50, 185, 185);
    const auto screen = [] (juce::Graphics& g, int, juce::Rectangle<int> area, juce::Colour accent)
    {
        g.setColour (accent.darker (0.8f));
        g.fillRect (area);
        g.setColour (accent.brighter (0.5f).withAlpha (0.7f));
        g.drawLine ((float) area.getX(), (float) area.getBottom(), (float) area.getRight(), (float) area.getY(), 2.0f);
    };
    for (const float scale : { 1.0f, 1.5f })
    {
        SCOPED_TRACE (scale);
        engine_card::CardLook look;
        look.animClock = 7.3f;
        look.hover = 0.4f;
        look.pixelScale = scale;
        juce::Image pictures[2];
        for (int i = 0; i < 2; ++i)
        {
            CardBodyCache body;
            body.face.clipOnly = i == 0;
            pictures[i] = juce::Image (juce::Image::RGB, (int) (270 * scale), (int) (290 * scale), true, juce::SoftwareImageType());
            juce::Graphics g (pictures[i]);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.fillAll (juce::Colour (0xff102030));
            engine_card::TextMasks masks;
            engine_card::paintEngineCard (g, 3, bounds, 1, false, main_page::engineAccent (3), look, screen, masks, &body);
        }
        int worst = 0, beyondFew = 0, differing = 0;
        for (int y = 0; y < pictures[0].getHeight(); ++y)
            for (int x = 0; x < pictures[0].getWidth(); ++x)
            {
                const auto p = pictures[0].getPixelAt (x, y), q = pictures[1].getPixelAt (x, y);
                const int d = juce::jmax (std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                          std::abs (p.getBlue() - q.getBlue()));
                worst = juce::jmax (worst, d);
                differing += d > 0 ? 1 : 0;
                beyondFew += d > 8 ? 1 : 0;
            }
        EXPECT_LE (worst, 40);
        // Only the face's edge: a few hundred pixels round a face of some thirty thousand.
        EXPECT_LT (differing, (int) (1200 * scale));
        EXPECT_LT (beyondFew, (int) (100 * scale));
    }
}
