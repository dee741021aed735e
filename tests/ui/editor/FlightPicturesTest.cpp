#include "helpers/EditorHarness.h"
#include "ui/editor/FlightPictures.h"
#include "ui/editor/MainPageMath.h"
#include "ui/editor/PageNavigation.h"

#include <gtest/gtest.h>

#include <cmath>

// A kept picture stands for the frames that show the same thing; a change of flight, engine, face,
// scale, accent or glow paints it anew.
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
        // The landing tick still paints the flight's last reveal: the first tick at rest paints the page.
        // The delay page's base comes in when the flash is over.
        EXPECT_EQ (wholeAfterLanding, engine == 0 ? 2 : 1) << engine;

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
