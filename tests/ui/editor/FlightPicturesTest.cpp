#include "helpers/EditorHarness.h"
#include "helpers/SamePixels.h"
#include "ui/render/FlightCompositing.h"
#include "ui/editor/FlightPictures.h"
#include "ui/editor/MainPageMath.h"
#include "ui/editor/PageNavigation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

// A kept picture stands for the frames that show the same thing; a change of flight, engine, face,
// scale, accent, glow, order, backdrop or size paints it anew.
TEST (FlightPictures, PicturesAreRepaintedExactlyWhenWhatTheyShowChanges)
{
    flight_pictures::CardKey card;
    card.flight = 3;
    card.engine = 2;
    card.pixelScale = 1.0f;
    card.accent = 0xffcc3377;
    card.activeGlow = 1.0f;
    int painted = 0;
    const auto paintCard = [&painted] (juce::Graphics& g, juce::Rectangle<int> r)
    {
        ++painted;
        g.setColour (juce::Colours::white);
        g.fillRect (r);
    };
    const juce::Rectangle<float> slot (100.0f, 300.0f, 140.0f, 190.0f);
    flight_pictures::CardPicture picture;
    EXPECT_TRUE (flight_pictures::updateCardPicture (picture, card, slot, { 2.0f, 1.5f }, paintCard));
    EXPECT_FALSE (flight_pictures::updateCardPicture (picture, card, slot, { 2.0f, 1.5f }, paintCard));
    EXPECT_EQ (picture.image.getWidth(), 280);
    EXPECT_EQ (picture.image.getHeight(), 285);

    using CardChange = void (*) (flight_pictures::CardKey&);
    const CardChange cardChanges[] { [] (auto& k) { ++k.flight; }, [] (auto& k) { k.engine = 4; }, [] (auto& k) { k.flipped = true; },
                                     [] (auto& k) { k.pixelScale = 1.5f; }, [] (auto& k) { k.accent = 0xff6c6c78; },
                                     [] (auto& k) { k.activeGlow = 0.3f; } };
    for (auto change : cardChanges)
    {
        auto next = card;
        change (next);
        painted = 0;
        EXPECT_TRUE (flight_pictures::updateCardPicture (picture, next, slot, { 2.0f, 1.5f }, paintCard));
        EXPECT_EQ (painted, 1);
        EXPECT_FALSE (flight_pictures::updateCardPicture (picture, next, slot, { 2.0f, 1.5f }, paintCard));
        EXPECT_EQ (painted, 1);
        flight_pictures::updateCardPicture (picture, card, slot, { 2.0f, 1.5f }, paintCard);
    }

    flight_pictures::GridKey grid;
    grid.flight = 3;
    grid.pixelScale = 1.0f;
    grid.order = { 0, 1, 2, 3, 4 };
    grid.accents = { 1, 2, 3, 4, 5 };
    grid.activeGlow = 1.0f;
    painted = 0;
    const auto paintGrid = [&painted] (juce::Graphics&) { ++painted; };
    flight_pictures::GridLayer layer;
    EXPECT_TRUE (flight_pictures::updateGridLayer (layer, grid, { 0, 280, 900, 360 }, paintGrid));
    EXPECT_FALSE (flight_pictures::updateGridLayer (layer, grid, { 0, 280, 900, 360 }, paintGrid));
    using GridChange = void (*) (flight_pictures::GridKey&);
    const GridChange gridChanges[] { [] (auto& k) { ++k.flight; }, [] (auto& k) { k.pixelScale = 2.0f; },
                                     [] (auto& k) { k.order = { 1, 0, 2, 3, 4 }; }, [] (auto& k) { k.accents[2] = 9; },
                                     [] (auto& k) { k.activeGlow = 0.0f; } };
    for (auto change : gridChanges)
    {
        auto next = grid;
        change (next);
        EXPECT_TRUE (flight_pictures::updateGridLayer (layer, next, { 0, 280, 900, 360 }, paintGrid));
        flight_pictures::updateGridLayer (layer, grid, { 0, 280, 900, 360 }, paintGrid);
    }
    EXPECT_EQ (painted, 1 + 2 * 5);

    flight_pictures::LandedKey landedKey;
    landedKey.flight = 3;
    landedKey.engine = 2;
    landedKey.accent = 0xffcc3377;
    landedKey.backdrop = juce::Image (juce::Image::ARGB, 4, 4, true);
    landedKey.vignette = juce::Image (juce::Image::ARGB, 4, 4, true);
    painted = 0;
    flight_pictures::LandedPicture landed;
    EXPECT_TRUE (flight_pictures::updateLandedPicture (landed, landedKey, { 90, 75 }, paintGrid));
    EXPECT_FALSE (flight_pictures::updateLandedPicture (landed, landedKey, { 90, 75 }, paintGrid));
    using LandedChange = void (*) (flight_pictures::LandedKey&);
    const LandedChange landedChanges[] { [] (auto& k) { ++k.flight; }, [] (auto& k) { k.engine = 3; }, [] (auto& k) { k.accent = 0xff6c6c78; },
                                         // a backdrop rendered again is a new image, even of the same size
                                         [] (auto& k) { k.backdrop = juce::Image (juce::Image::ARGB, 4, 4, true); },
                                         [] (auto& k) { k.vignette = {}; } };
    for (auto change : landedChanges)
    {
        auto next = landedKey;
        change (next);
        EXPECT_TRUE (flight_pictures::updateLandedPicture (landed, next, { 90, 75 }, paintGrid));
        flight_pictures::updateLandedPicture (landed, landedKey, { 90, 75 }, paintGrid);
    }
    EXPECT_TRUE (flight_pictures::updateLandedPicture (landed, landedKey, { 135, 112 }, paintGrid));
    EXPECT_EQ (landed.image.getWidth(), 135);
    EXPECT_EQ (painted, 1 + 2 * 5 + 1);
}

// The flight's sky is the backdrop with the slow layers over it, in a copy: the backdrop other frames
// draw stays as it was. It is made again for another flight or a backdrop rendered anew (of the same
// size too), and only then.
TEST (FlightPictures, TheFlightsSkyIsACopyOfTheBackdropWithItsSlowLayers)
{
    juce::Image backdrop (juce::Image::RGB, 6, 5, false);
    backdrop.clear (backdrop.getBounds(), juce::Colour (0xff102030));
    int painted = 0;
    const auto ground = [&painted] (juce::Graphics& g)
    {
        ++painted;
        g.setColour (juce::Colours::white);
        g.fillRect (0, 3, 6, 2);
    };
    flight_pictures::SkyLayer sky;
    const flight_pictures::SkyKey key { 4, backdrop };
    EXPECT_TRUE (flight_pictures::updateSkyLayer (sky, key, ground));
    EXPECT_FALSE (flight_pictures::updateSkyLayer (sky, key, ground));
    EXPECT_EQ (sky.image.getPixelAt (2, 1).getARGB(), 0xff102030u);
    EXPECT_EQ (sky.image.getPixelAt (2, 4).getARGB(), 0xffffffffu);
    EXPECT_EQ (backdrop.getPixelAt (2, 4).getARGB(), 0xff102030u);

    juce::Image rendered (juce::Image::RGB, 6, 5, false);
    rendered.clear (rendered.getBounds(), juce::Colour (0xff405060));
    const flight_pictures::SkyKey changes[] { { 5, backdrop }, { 4, rendered } };
    for (const auto& next : changes)
    {
        EXPECT_TRUE (flight_pictures::updateSkyLayer (sky, next, ground));
        EXPECT_EQ (sky.image.getPixelAt (1, 0), next.backdrop.getPixelAt (1, 0));
        flight_pictures::updateSkyLayer (sky, key, ground);
    }
    EXPECT_EQ (painted, 1 + 2 * 2);
}

// A picture that a frame drawn ahead still holds keeps its pixels when the next flight makes its own:
// the new one goes into an image of its own, and one nobody else holds is reused.
TEST (FlightPictures, AHeldPictureIsNotPaintedOver)
{
    const auto fill = [] (juce::Colour c) { return [c] (juce::Graphics& g, auto&&...) { g.fillAll (c); }; };
    juce::Image backdrop (juce::Image::RGB, 6, 5, false);
    backdrop.clear (backdrop.getBounds(), juce::Colour (0xff102030));
    const juce::Rectangle<float> slot (100.0f, 300.0f, 140.0f, 190.0f), box (140.0f, 65.0f, 620.0f, 620.0f);
    const auto reach = flight_pictures::faceReach (true, false, slot, box, false);

    for (const bool held : { true, false })
    {
        SCOPED_TRACE (held ? "held" : "not held");
        flight_pictures::CardPicture card;
        flight_pictures::CardKey key;
        key.flight = 1;
        key.pixelScale = 1.0f;
        flight_pictures::updateCardPicture (card, key, slot, reach, fill (juce::Colours::red));
        flight_pictures::SkyLayer sky;
        flight_pictures::updateSkyLayer (sky, { 1, backdrop }, fill (juce::Colours::red));

        juce::Image heldCard, heldSky;
        if (held)
        {
            heldCard = card.image;
            heldSky = sky.image;
        }
        const auto cardBefore = card.image.getPixelData(), skyBefore = sky.image.getPixelData();
        key.flight = 2;
        flight_pictures::updateCardPicture (card, key, slot, reach, fill (juce::Colours::blue));
        flight_pictures::updateSkyLayer (sky, { 2, backdrop }, fill (juce::Colours::blue));

        EXPECT_EQ (card.image.getPixelAt (3, 3).getARGB(), 0xff0000ffu);
        EXPECT_EQ (sky.image.getPixelAt (3, 3).getARGB(), 0xff0000ffu);
        EXPECT_EQ (card.image.getPixelData() != cardBefore, held);
        EXPECT_EQ (sky.image.getPixelData() != skyBefore, held);
        if (held)
        {
            EXPECT_EQ (heldCard.getPixelAt (3, 3).getARGB(), 0xffff0000u);
            EXPECT_EQ (heldSky.getPixelAt (3, 3).getARGB(), 0xffff0000u);
        }
    }
}

// A face's picture is never drawn larger than it was made: no frame of either flight magnifies it.
TEST (FlightPictures, AFacePictureCoversEveryFrameThatShowsIt)
{
    const juce::Rectangle<float> box = page_navigation::openPageBounds;
    for (const auto card : { juce::Rectangle<float> (40.0f, 300.0f, 140.0f, 190.0f), juce::Rectangle<float> (700.0f, 290.0f, 150.0f, 200.0f) })
        for (const bool opening : { true, false })
            for (const bool flipped : { false, true })
            {
                const auto reach = flight_pictures::faceReach (opening, ! opening, card, box, flipped);
                for (int step = 0; step <= 25; ++step)
                {
                    const auto f = main_page::flightGeometry (0.04f * (float) step, opening, ! opening, card, box);
                    if (f.flipped != flipped)
                        continue;
                    EXPECT_LE (f.kx * f.squash, reach.x * 1.001f) << opening << flipped << step;
                    EXPECT_LE (f.ky, reach.y * 1.001f) << opening << flipped << step;
                }
            }
}

// A face painted ahead in even shares of what is left over the frames until it shows is whole on the
// frame that first lays it down flat, in both flights and from either end of the grid; no frame paints
// more than a third of it, and the flight's first frame (which makes its other pictures) none.
TEST (FlightPictures, AFacePaintedAheadIsWholeWhenItShows)
{
    const juce::Rectangle<float> box = page_navigation::openPageBounds;
    constexpr float step = 0.04f;
    constexpr int total = 401, third = (total + 2) / 3;
    for (const auto card : { juce::Rectangle<float> (40.0f, 300.0f, 140.0f, 190.0f), juce::Rectangle<float> (700.0f, 290.0f, 150.0f, 200.0f) })
        for (const bool opening : { true, false })
        {
            int done[2] {};
            for (int tick = 1; tick <= 25; ++tick)
            {
                const float zoom = opening ? step * (float) tick : 1.0f - step * (float) tick;
                const auto f = main_page::flightGeometry (zoom, opening, ! opening, card, box);
                const bool lifted = f.lift >= 0.05f;
                // (The flight's first frame has had none before it.)
                if (! lifted && tick > 1)
                {
                    EXPECT_EQ (done[f.flipped ? 1 : 0], total) << opening << " tick " << tick;
                }
                const bool ahead = lifted ? f.flipped : ! f.flipped;
                const int frames = flight_pictures::framesUntilFaceShows (zoom, step, opening, ! opening, card, box, ahead);
                const int left = total - done[ahead ? 1 : 0];
                const int rows = tick == 1 && frames > 1 ? 0 : frames > 0 ? juce::jlimit (1, third, (left + frames - 1) / frames) : third;
                EXPECT_LE (rows, third);
                done[ahead ? 1 : 0] = juce::jmin (total, done[ahead ? 1 : 0] + rows);
                // What shows flat but was not painted ahead is painted whole, as the flight does.
                if (! lifted)
                    done[f.flipped ? 1 : 0] = total;
            }
        }
    // A flight that never lays a face down again paints nothing more of it ahead.
    EXPECT_EQ (flight_pictures::framesUntilFaceShows (0.96f, step, true, false, { 40.0f, 300.0f, 140.0f, 190.0f }, box, false), 0);
}

// After a card lands, its page's arrival flash repaints nothing but what changes: the landing itself
// and (over the delay page) the base drawn once the flash is over. The window then shows what a whole
// repaint would.
TEST (FlightPictures, ALandedPageRepaintsOnlyWhatChanges)
{
    for (const int engine : { 0, 3 })
    {
        editor_harness::EditorHarness h;
        auto& host = h.host();
        auto& e = h.editor();
        host.dirty.add (host.getLocalBounds());
        host.paintDirty();
        h.tick (10);
        host.paintDirty();

        e.openEnginePage (engine);
        int wholeAfterLanding = 0;
        bool landed = false;
        for (int tick = 0; tick < 120; ++tick)
        {
            h.tick();
            const bool whole = host.dirty.containsRectangle (host.getLocalBounds());
            if (landed)
                wholeAfterLanding += whole ? 1 : 0;
            if (e.page.pageOpen && ! landed)
            {
                landed = true;
                EXPECT_TRUE (whole) << engine;
            }
            host.paintDirty();
        }
        ASSERT_TRUE (landed);
        EXPECT_EQ (e.page.flashAmount, 0.0f);
        // The frame's glow fades in over 0.35 s after the landing (11 ticks), and the delay page's
        // base comes in when the flash is over.
        EXPECT_EQ (wholeAfterLanding, engine == 0 ? 12 : 11) << engine;

        // Round the page (whose widgets repaint themselves in turns) and its tip bar, the window is
        // what a whole repaint draws.
        const auto kept = host.frame.createCopy();
        host.dirty.add (host.getLocalBounds());
        host.paintDirty();
        const auto page = e.page.pageBounds.toNearestInt();
        int apart = 0;
        for (int y = 0; y < kept.getHeight(); ++y)
            for (int x = 0; x < kept.getWidth(); ++x)
                if (! page.contains (x, y) && ! e.tipBar.getBounds().contains (x, y) && kept.getPixelAt (x, y) != host.frame.getPixelAt (x, y))
                    ++apart;
        EXPECT_EQ (apart, 0) << engine;
    }
}

namespace
{
juce::Image flightTestNoise (juce::Image::PixelFormat format, int w, int h, int seed, int maxAlpha)
{
    juce::Image image (format, w, h, true);
    juce::Random random (seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const auto alpha = (juce::uint8) random.nextInt (maxAlpha + 1);
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                                  (juce::uint8) random.nextInt (256), format == juce::Image::RGB ? (juce::uint8) 255 : alpha));
        }
    return image;
}

int flightTestLevelsApart (const juce::Image& a, const juce::Image& b)
{
    int worst = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            worst = juce::jmax (worst, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                std::abs (p.getBlue() - q.getBlue()));
        }
    return worst;
}
} // namespace

// The scene's loops lay the still layers, the glow and the card's picture down as the renderer's passes
// would, to a few levels of rounding.
TEST (FlightPictures, TheScenesLoopsMatchTheRenderer)
{
    const int w = 96, h = 64;
    const auto main = flightTestNoise (juce::Image::RGB, w, h, 1, 255);
    const auto layer = flightTestNoise (juce::Image::ARGB, 40, 20, 2, 255);
    const auto backdrop = flightTestNoise (juce::Image::ARGB, w, h, 3, 255);
    const auto vignette = flightTestNoise (juce::Image::ARGB, w, h, 4, 110);
    const auto picture = flightTestNoise (juce::Image::ARGB, 30, 24, 5, 255);
    const juce::Colour shade (0xff000008), glowColour (0xff8090e0);
    const auto placed = juce::AffineTransform::scale (-1.7f, 1.3f).translated (70.3f, 9.6f);

    for (const float reveal : { 0.0f, 0.45f, 1.0f })
        for (const float darkening : { 0.0f, 0.3f })
        {
            auto expected = main.createCopy();
            {
                juce::Graphics g (expected);
                g.drawImageAt (layer, 30, 25);
                g.setOpacity (reveal);
                g.drawImageAt (backdrop, 0, 0);
                g.setColour (shade.withAlpha (darkening));
                g.fillRect (0, 0, w, h);
                g.setOpacity (1.0f);
                g.drawImageTransformed (picture, placed);
                g.setGradientFill (juce::ColourGradient (glowColour.withAlpha (0.05f), 48.0f, 30.0f, glowColour.withAlpha (0.0f), 88.0f, 30.0f, true));
                g.fillRect (0, 0, w, h);
                g.setOpacity (1.0f);
                g.drawImageAt (vignette, 0, 0);
            }

            auto scene = main.createCopy();
            flight_compositing::mixStillLayers (scene, flight_compositing::unpack (layer, { 30, 25 }), flight_compositing::unpack (backdrop, {}),
                                                reveal, shade, darkening);
            ASSERT_TRUE (flight_compositing::drawScaled (scene, picture, placed, scene.getBounds()));
            flight_compositing::layGlowThenOver (scene, { { 48.0f, 30.0f }, 40.0f, 0.05f, glowColour }, flight_compositing::unpack (vignette, {}));
            EXPECT_LE (flightTestLevelsApart (scene, expected), 4) << reveal << " " << darkening;
        }

    // A turned picture is left to the renderer.
    auto scene = main.createCopy();
    EXPECT_FALSE (flight_compositing::drawScaled (scene, picture, juce::AffineTransform::rotation (0.3f), scene.getBounds()));
}

// The card's picture goes down as the renderer would draw it, mirrored or not, grown or shrunk, whole or
// clipped, and not a byte of the scene outside where it lies changes.
TEST (FlightPictures, TheCardsPictureTouchesOnlyWhereItLies)
{
    const int w = 61, h = 40;
    const auto main = flightTestNoise (juce::Image::RGB, w, h, 7, 255);
    const auto picture = flightTestNoise (juce::Image::ARGB, 23, 17, 8, 255);
    struct Case
    {
        juce::AffineTransform placed;
        juce::Rectangle<int> clip;
    };
    const Case cases[] { { juce::AffineTransform::scale (1.9f, 1.6f).translated (3.4f, 2.2f), { 0, 0, w, h } },
                         { juce::AffineTransform::scale (-0.7f, 0.8f).translated (40.6f, 5.5f), { 0, 0, w, h } },
                         { juce::AffineTransform::scale (2.5f, 2.5f).translated (10.0f, -4.0f), { 0, 0, w, h } },
                         { juce::AffineTransform::scale (-2.2f, 1.1f).translated (61.0f, 9.3f), { 17, 6, 9, 20 } },
                         { juce::AffineTransform::scale (1.0f, 1.0f).translated (38.0f, 23.0f), { 0, 0, w, h } },
                         // Up to the scene's last byte.
                         { juce::AffineTransform::scale (1.5f, 1.5f).translated (40.0f, 20.0f), { 0, 0, w, h } } };
    for (const auto& c : cases)
    {
        auto expected = main.createCopy();
        {
            juce::Graphics g (expected);
            g.reduceClipRegion (c.clip);
            g.drawImageTransformed (picture, c.placed);
        }
        auto scene = main.createCopy();
        ASSERT_TRUE (flight_compositing::drawScaled (scene, picture, c.placed, c.clip));
        EXPECT_LE (flightTestLevelsApart (scene, expected), 4) << c.placed.mat02;

        const auto lies = picture.getBounds().toFloat().transformedBy (c.placed).getSmallestIntegerContainer().getIntersection (c.clip);
        int touchedOutside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (! lies.contains (x, y) && scene.getPixelAt (x, y) != main.getPixelAt (x, y))
                    ++touchedOutside;
        EXPECT_EQ (touchedOutside, 0) << c.placed.mat02;
    }
}

// Where the backdrop is opaque its alpha is not read: the mix is the very one that reads it.
TEST (FlightPictures, AnOpaqueRunOfTheBackdropMixesAsAnyOther)
{
    const int w = 45, h = 9;
    auto backdrop = flightTestNoise (juce::Image::ARGB, w, h, 10, 255);
    juce::Random random (11);
    for (int y = 1; y < h - 1; ++y)
        for (int x = 3 + y % 3; x < w - 2 - y; ++x)
            backdrop.setPixelAt (x, y, juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                                     (juce::uint8) random.nextInt (256), (juce::uint8) 255));
    const auto solid = flight_compositing::unpack (backdrop, {});
    ASSERT_EQ (solid.solid.size(), (size_t) h);
    EXPECT_EQ (solid.solid[4], juce::Range<int> (4, w - 6));
    auto readAll = solid;
    readAll.solid.clear();

    const auto main = flightTestNoise (juce::Image::RGB, w, h, 12, 255);
    for (const float reveal : { 0.3f, 1.0f })
    {
        auto a = main.createCopy(), b = main.createCopy();
        flight_compositing::mixStillLayers (a, {}, solid, reveal, juce::Colour (0xff000008), 0.4f);
        flight_compositing::mixStillLayers (b, {}, readAll, reveal, juce::Colour (0xff000008), 0.4f);
        EXPECT_EQ (flightTestLevelsApart (a, b), 0) << reveal;
    }
}

// A flight's frame is put together over the last frame's scene: nothing of that shows through, though
// the sky under it moved.
TEST (FlightPictures, AFlightFrameShowsNothingOfTheFrameBefore)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    h.tick();
    h.paint();
    e.openEnginePage (0);
    for (int tick = 1; tick < 24; ++tick)
    {
        h.tick();
        const auto overLast = h.paint();
        e.pageFrameCache.flightScene = {};
        if (! sameImagePixels (overLast, h.paint()))
            ADD_FAILURE() << "tick " << tick;
    }
}

// A window's RGB image takes the flight's scene in place where the editor fills it, and a copy where
// the editor sits at an offset in it: either way the pixels of the scene put together apart.
TEST (FlightPictures, AFlightSceneMadeInTheWindowsImageIsTheSceneCopiedIn)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    h.tick();
    h.paint();
    e.openEnginePage (1);
    const juce::Point<int> offset (13, 7);
    juce::Image shifted (juce::Image::RGB, e.getWidth() + 20, e.getHeight() + 10, true, juce::SoftwareImageType());
    for (int tick = 1; tick < 24; ++tick)
    {
        h.tick();
        h.host().dirty.add (e.getBounds());
        h.host().paintDirty();
        {
            juce::Graphics g (shifted);
            g.reduceClipRegion (e.getLocalBounds() + offset);
            g.setOrigin (offset);
            e.paintEntireComponent (g, false);
        }
        // The snapshot's image is ARGB: its scene is made apart.
        const auto apart = h.paint();
        if (! sameImagePixels (h.host().frame.getClippedImage (e.getBounds()), apart))
            ADD_FAILURE() << "at the corner, tick " << tick;
        if (! sameImagePixels (shifted.getClippedImage (e.getLocalBounds() + offset), apart))
            ADD_FAILURE() << "at an offset, tick " << tick;
    }
}

// A picture painted ahead in parts, a few rows per frame, is the picture painted at once.
TEST (FlightPictures, APicturePaintedInPartsIsThePicturePaintedAtOnce)
{
    const auto paintCard = [] (juce::Graphics& g, juce::Rectangle<int> r)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffcc3377), 0.0f, 0.0f, juce::Colour (0x802040ff), (float) r.getWidth(),
                                                 (float) r.getHeight(), false));
        g.fillRoundedRectangle (r.toFloat().reduced (0.5f), 5.0f);
        g.setColour (juce::Colours::white);
        g.drawLine (3.0f, 7.3f, (float) r.getRight() - 4.0f, (float) r.getBottom() - 9.1f, 1.3f);
    };
    flight_pictures::CardKey key;
    key.flight = 1;
    key.engine = 3;
    key.pixelScale = 1.5f;
    key.accent = 0xffcc3377;
    const juce::Rectangle<float> slot (0.0f, 0.0f, 40.0f, 56.0f);

    flight_pictures::CardPicture whole, parts;
    flight_pictures::updateCardPicture (whole, key, slot, { 2.2f, 1.7f }, paintCard);
    ASSERT_TRUE (whole.complete());
    int frames = 0;
    while (! parts.complete() && frames < 1000)
    {
        EXPECT_TRUE (flight_pictures::updateCardPicture (parts, key, slot, { 2.2f, 1.7f }, paintCard, 37));
        ++frames;
    }
    EXPECT_EQ (frames, (parts.image.getHeight() + 36) / 37);
    EXPECT_FALSE (flight_pictures::updateCardPicture (parts, key, slot, { 2.2f, 1.7f }, paintCard, 37));
    const juce::Image::BitmapData a (whole.image, juce::Image::BitmapData::readOnly), b (parts.image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < whole.image.getHeight(); ++y)
        ASSERT_EQ (std::memcmp (a.getLinePointer (y), b.getLinePointer (y), (size_t) (whole.image.getWidth() * a.pixelStride)), 0) << y;
}
