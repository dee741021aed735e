#include "helpers/EditorHarness.h"
#include "helpers/SamePixels.h"
#include "ui/editor/CardScreenPictures.h"
#include "ui/editor/EditorTickMath.h"
#include "ui/editor/FlightFrameAhead.h"
#include "ui/editor/MainPageMath.h"
#include "ui/editor/PageFrame.h"
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include <gtest/gtest.h>

namespace
{
// A flight's frame from pictures of our own: a sky, a logo, a bar, the grid, the backdrop and the
// vignette, the card's face, mid-turn with the band of its edge showing.
struct HeldFlight
{
    flight_frame::Still still;
    flight_frame::Moment moment;

    HeldFlight()
    {
        constexpr int w = 900, h = 750;
        juce::Image sky (juce::Image::RGB, w, h, true);
        {
            juce::Graphics g (sky);
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff101830), 0, 0, juce::Colour (0xff302010), 0, (float) h, false));
            g.fillAll();
        }
        auto translucent = [] (int iw, int ih, juce::Colour c)
        {
            juce::Image image (juce::Image::ARGB, iw, ih, true);
            juce::Graphics g (image);
            g.setColour (c);
            g.fillEllipse (image.getBounds().toFloat().reduced (4.0f));
            return image;
        };
        juce::Image backdrop (juce::Image::RGB, w, h, true);
        backdrop.clear (backdrop.getBounds(), juce::Colour (0xff203040));
        auto vignette = translucent (w, h, juce::Colour (0x60000000));
        still.sky = sky;
        still.logo = translucent (300, 110, juce::Colour (0xc0ffaa44));
        still.logoAt = { 300, 0 };
        still.presetBar = translucent (280, 30, juce::Colour (0xe0112233));
        still.presetBarAt = { 310, 690 };
        still.grid = std::make_shared<const flight_compositing::Unpacked> (
            flight_compositing::unpack (translucent (600, 260, juce::Colour (0xd0445566)), { 150, 280 }));
        still.backdrop = std::make_shared<const flight_compositing::Unpacked> (flight_compositing::unpack (backdrop, {}));
        still.vignette = std::make_shared<const flight_compositing::Unpacked> (flight_compositing::unpack (vignette, {}));

        auto& page = moment.page;
        page.pageActive = page.pageOpening = true;
        page.pageEngine = 1;
        page.pageZoom = 0.6f;
        page.zoomFromRect = { 380.0f, 290.0f, 146.0f, 216.0f };
        page.flightNumber = 4;
        page.pageReveal = editor_tick::pageRevealFor (page);
        moment.animClock = 12.35f;
        juce::Random random (7);
        main_page::seedStars (moment.sky, random);
        moment.accent = juce::Colour (0xff33ccaa);

        const auto parts = page_frame::flightParts (page);
        auto& card = still.cards[parts.flipped ? 1 : 0];
        card.key = { page.flightNumber, page.pageEngine, parts.flipped, 1.0f, moment.accent.getARGB(), moment.activeGlow };
        card.image = translucent (300, 440, juce::Colour (0xff8899cc));
        card.scaleX = card.scaleY = 2.0f;
        card.rowsDone = card.image.getHeight();
    }

    static void face (juce::Graphics& g, const flight_frame::Moment& m, juce::Rectangle<int> area, juce::Colour accent, juce::Image& scratch)
    {
        card_screens::paintPicture (g, { m.page.pageEngine, area, accent, m.animClock, m.ambient }, scratch);
    }

    juce::Image inlineFrame (const flight_frame::Still& s, const flight_frame::Moment& m) const
    {
        juce::Image scene (juce::Image::RGB, 900, 750, true);
        flight_frame::Scratch scratch;
        juce::Image screen;
        flight_frame::compose (scene, s, m, [&] (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour c) { face (g, m, area, c, screen); },
                               scratch);
        return scene;
    }
};

// Two editors through the same flights, one with its frames drawn ahead on the worker off a window.
struct TwoEditors
{
    editor_harness::EditorHarness ahead, inlineOnly;
    TwoEditors()
    {
        ahead.editor().flightAheadOffWindow = true;
        for (auto* h : { &ahead, &inlineOnly })
        {
            h->tick();
            h->paint();
        }
        // What the first flight would make in fresh memory is made by then, and its frames are the same.
        EXPECT_TRUE (ahead.editor().flightStorageOrdered);
        EXPECT_FALSE (inlineOnly.editor().flightStorageOrdered);
        ahead.editor().flightStorageAhead.waitUntilIdle();
    }

    // Each flight frame of both, compared; how many the worker's editor took from the worker.
    int flyTo (int engine, LevelsApart& worst)
    {
        auto& e = ahead.editor();
        const int before = e.flightAhead.framesTaken;
        for (auto* h : { &ahead, &inlineOnly })
            h->editor().openEnginePage (engine);
        for (int tick = 0; tick < 24; ++tick)
        {
            const auto a = ahead.paint(), b = inlineOnly.paint();
            const auto apart = levelsApart (a, b, 0);
            worst.maxLevels = juce::jmax (worst.maxLevels, apart.maxLevels);
            worst.over += apart.over;
            e.flightAhead.handOver();
            e.flightAhead.waitUntilIdle();
            ahead.tick();
            inlineOnly.tick();
        }
        for (auto* h : { &ahead, &inlineOnly })
        {
            h->tick (3);
            h->paint();
            // Landed: nothing drawn ahead holds the flight's pictures any longer.
            auto& c = h->editor().pageFrameCache;
            EXPECT_EQ (c.flightSky.image.getReferenceCount(), 1);
            for (auto& card : c.flightCards)
                EXPECT_LE (card.image.getReferenceCount(), 1);
            h->editor().closeEnginePageNow();
            h->tick();
            h->paint();
        }
        return e.flightAhead.framesTaken - before;
    }
};
} // namespace

// A frame drawn ahead is taken only by a paint that would draw exactly it, once, with the very pixels
// an inline drawing gives.
TEST (FlightFrame, AFrameDrawnAheadIsTakenOnlyForWhatItShows)
{
    const HeldFlight flight;
    ASSERT_TRUE (flight_frame::composes (flight.still, flight.moment));
    ASSERT_TRUE (page_frame::flightParts (flight.moment.page).sideBand) << "the fixture's frame shows the card's edge";
    const auto expected = flight.inlineFrame (flight.still, flight.moment);

    struct Change
    {
        const char* what;
        std::function<void (flight_frame::Still&, flight_frame::Moment&)> apply;
    };
    const Change changes[] {
        { "nothing", [] (flight_frame::Still&, flight_frame::Moment&) {} },
        { "clock", [] (flight_frame::Still&, flight_frame::Moment& m) { m.animClock += 0.05f; } },
        { "zoom", [] (flight_frame::Still&, flight_frame::Moment& m) { m.page.pageZoom += 0.04f; } },
        { "reveal", [] (flight_frame::Still&, flight_frame::Moment& m) { m.page.pageReveal *= 0.9f; } },
        { "flight", [] (flight_frame::Still&, flight_frame::Moment& m) { ++m.page.flightNumber; } },
        { "a star", [] (flight_frame::Still&, flight_frame::Moment& m) { m.sky.stars[5].x += 0.5f; } },
        { "a shooting star", [] (flight_frame::Still&, flight_frame::Moment& m) { m.sky.shootingStars[1].active = true; } },
        { "ambient", [] (flight_frame::Still&, flight_frame::Moment& m) { m.ambient.rainHeads[2].y += 1.0f; } },
        { "accent", [] (flight_frame::Still&, flight_frame::Moment& m) { m.accent = m.accent.darker(); } },
        { "logo", [] (flight_frame::Still& s, flight_frame::Moment&) { s.logo = s.logo.createCopy(); } },
        { "preset bar place", [] (flight_frame::Still& s, flight_frame::Moment&) { s.presetBarAt.x += 1; } },
        { "backdrop", [] (flight_frame::Still& s, flight_frame::Moment&) { s.backdrop = std::make_shared<const flight_compositing::Unpacked> (*s.backdrop); } },
        { "card glow", [] (flight_frame::Still& s, flight_frame::Moment&) { s.cards[0].key.activeGlow = s.cards[1].key.activeGlow = 0.5f; } },
    };
    for (const auto& c : changes)
    {
        SCOPED_TRACE (c.what);
        FlightFrameAhead ahead;
        ahead.setThreaded (true);
        const engine_card::TextMasks masks;
        ahead.plan (flight.still, flight.moment, masks);
        ahead.handOver();
        ahead.waitUntilIdle();

        auto still = flight.still;
        auto moment = flight.moment;
        c.apply (still, moment);
        juce::Image scene (juce::Image::RGB, 900, 750, true);
        const bool same = std::string (c.what) == "nothing";
        EXPECT_EQ (ahead.take (still, moment, scene), same ? FlightFrameAhead::Taken::whole : FlightFrameAhead::Taken::none);
        if (same)
        {
            EXPECT_TRUE (sameImagePixels (scene, expected));
            EXPECT_EQ (ahead.take (still, moment, scene), FlightFrameAhead::Taken::none) << "taken once";
        }
    }
}

// Under a lifted card (painted as it tilts) the worker lays what lies under it; its pictures of the
// card have no part in that frame.
TEST (FlightFrame, UnderALiftedCardOnlyTheStillLayersAreDrawnAhead)
{
    HeldFlight flight;
    auto lifted = flight.moment;
    lifted.page.pageZoom = 0.08f;
    lifted.page.pageReveal = editor_tick::pageRevealFor (lifted.page);
    ASSERT_TRUE (page_frame::flightParts (lifted.page).lifted);
    ASSERT_TRUE (flight_frame::laysStills (flight.still, lifted));
    ASSERT_FALSE (flight_frame::composes (flight.still, lifted));

    FlightFrameAhead ahead;
    ahead.setThreaded (true);
    const engine_card::TextMasks masks;
    ahead.plan (flight.still, lifted, masks);
    ahead.handOver();
    ahead.waitUntilIdle();

    auto repainted = flight.still;
    repainted.cards[0].rowsDone /= 2;
    juce::Image scene (juce::Image::RGB, 900, 750, true), expected (juce::Image::RGB, 900, 750, true);
    EXPECT_EQ (ahead.take (repainted, lifted, scene), FlightFrameAhead::Taken::under);
    flight_frame::Scratch scratch;
    flight_frame::composeUnder (expected, flight.still, lifted, scratch);
    EXPECT_TRUE (sameImagePixels (scene, expected));
}

// A lifted card and a face that is not whole are drawn by the paint; so is the mood engine's full
// screen in the card's edge.
TEST (FlightFrame, OnlyFlatCardsWithWholeFacesAreComposed)
{
    HeldFlight flight;
    auto lifted = flight.moment;
    lifted.page.pageZoom = 0.08f;
    EXPECT_FALSE (flight_frame::composes (flight.still, lifted));

    auto partial = flight.still;
    for (auto& card : partial.cards)
        card.rowsDone = card.image.getHeight() / 2;
    EXPECT_FALSE (flight_frame::composes (partial, flight.moment));

    auto mood = flight.moment;
    mood.page.pageEngine = 4;
    mood.page.pageZoom = 0.64f;
    EXPECT_FALSE (FlightFrameAhead::drawsAhead (mood)) << "the mood engine's full screen shows in the card's edge";
    mood.page.pageZoom = 0.9f;
    EXPECT_TRUE (FlightFrameAhead::drawsAhead (mood)) << "no edge shows late in the flight";
    EXPECT_TRUE (FlightFrameAhead::drawsAhead (flight.moment));
}

// The moment worked out for the coming tick is the one the tick leaves, shooting stars included, and
// there is none for the tick that lands.
TEST (FlightFrame, TheNextMomentIsTheOneTheTickLeaves)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    h.tick (150);
    h.paint();
    for (const bool closing : { false, true })
    {
        SCOPED_TRACE (closing ? "closing" : "opening");
        if (closing)
            e.closeEnginePage();
        else
            e.openEnginePage (3);
        int predicted = 0, shootingStars = 0;
        for (int tick = 0; tick < 30 && e.page.pageActive && ! e.page.pageOpen; ++tick)
        {
            flight_frame::Moment next;
            const bool known = flight_frame::nextMoment (e.flightMoment(), e.mainPageRandom, MainPagePaintState::animClockStep, next);
            h.tick();
            h.paint();
            const bool flying = e.page.pageActive && ! e.page.pageOpen;
            EXPECT_EQ (known, flying) << "tick " << tick;
            if (known && flying)
            {
                EXPECT_TRUE (next == e.flightMoment()) << "tick " << tick;
                ++predicted;
            }
            for (const auto& s : e.backdrop.shootingStars)
                shootingStars += s.active ? 1 : 0;
        }
        EXPECT_GE (predicted, 20);
        EXPECT_GT (shootingStars, 0) << "a flight with a shooting star";
        h.tick (5);
        h.paint();
    }
}

// Frames drawn ahead are the ones the paint draws, and most of each flight's are taken.
TEST (FlightFrame, FramesDrawnAheadMatchTheInlineOnes)
{
    TwoEditors editors;
    for (int engine = 0; engine < 5; ++engine)
    {
        SCOPED_TRACE ("engine " + std::to_string (engine));
        LevelsApart worst;
        const int taken = editors.flyTo (engine, worst);
        EXPECT_EQ (worst.maxLevels, 0);
        // The texture screen's digits come from masks the worker's first frames of a flight may lack.
        EXPECT_GE (taken, 14);
    }
}
