#include "helpers/EditorHarness.h"
#include "ui/editor/EditorTickMath.h"
#include "ui/editor/EngineCardPainting.h"
#include "ui/editor/MainPageRepaint.h"
#include "ui/editor/NightSky.h"
#include "ui/editor/PageNavigation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace
{
juce::Rectangle<float> repaintTestDot (float x, float y, float radius)
{
    return { x - radius, y - radius, 2.0f * radius, 2.0f * radius };
}

bool repaintTestCovers (juce::Rectangle<int> area, juce::Rectangle<float> drawn)
{
    return area.toFloat().contains (drawn);
}
} // namespace

// Each moving thing's area holds what it draws on this tick and on the tick before.
TEST (MainPageRepaint, EachMoverCoversItsDrawingNowAndATickAgo)
{
    for (const float size : { 0.3f, 0.59f, 1.0f, 1.7f })
    {
        BackdropStar star;
        star.x = 120.4f;
        star.y = 33.7f;
        star.size = size;
        star.driftX = -0.1f;
        star.driftY = 0.05f;
        const auto area = main_page_repaint::starArea (star);
        EXPECT_TRUE (repaintTestCovers (area, repaintTestDot (star.x, star.y, size + 1.0f))) << size;
        EXPECT_TRUE (repaintTestCovers (area, repaintTestDot (star.x - star.driftX, star.y - star.driftY, size + 1.0f))) << size;
    }

    ShootingStar s;
    s.active = true;
    s.x = 300.0f;
    s.y = 80.0f;
    s.vx = 13.9f;
    s.vy = 7.9f;
    s.size = 4.4f;
    const auto area = main_page_repaint::shootingStarArea (s);
    for (const float back : { 0.0f, 1.0f })
    {
        const float x = s.x - back * s.vx, y = s.y - back * s.vy;
        EXPECT_TRUE (repaintTestCovers (area, repaintTestDot (x, y, 15.0f)));
        EXPECT_TRUE (repaintTestCovers (area, repaintTestDot (x - 3.0f * s.vx, y - 3.0f * s.vy, s.size)));
    }
    s.active = false;
    EXPECT_TRUE (main_page_repaint::shootingStarArea (s).isEmpty());

    for (const float t : { 0.0f, 17.3f, 250.05f })
        for (int i = 0; i < 3; ++i)
        {
            // A drifting light is refreshed once a round: its area holds it as drawn a round before.
            for (const float back : { 0.0f, (float) main_page_repaint::driftingLightTurns * MainPagePaintState::animClockStep })
            {
                const auto light = night_sky::driftingLight (i, t - back);
                const float r = 30.0f + 20.0f * light.pulse;
                EXPECT_TRUE (repaintTestCovers (main_page_repaint::driftingLightArea (i, t), repaintTestDot (light.cx, light.cy, r)));
            }
            int due = 0;
            for (int tick = -4; tick < -4 + main_page_repaint::driftingLightTurns; ++tick)
                due += main_page_repaint::driftingLightDue (i, tick) ? 1 : 0;
            EXPECT_EQ (due, 1);

            const auto orbit = main_page_repaint::orbitingLightArea (i, t);
            for (const float clock : { t, t - 0.05f })
            {
                const float a = night_sky::orbitAngle (i, clock);
                const auto head = night_sky::orbitPoint (i, a), tail = night_sky::orbitPoint (i, a - 0.32f);
                EXPECT_TRUE (repaintTestCovers (orbit, repaintTestDot (head.x, head.y, 5.0f)));
                EXPECT_TRUE (repaintTestCovers (orbit, repaintTestDot (tail.x, tail.y, 1.0f)));
            }
        }
}

// The band slices of consecutive ticks tile both bands exactly, whatever tick they start on.
TEST (MainPageRepaint, BandSlicesTileTheBandsOncePerRound)
{
    for (const int start : { 0, 5, 1001, -3 })
    {
        juce::RectangleList<int> horizon, wave;
        int area = 0;
        for (int k = 0; k < main_page_repaint::bandSlices; ++k)
        {
            const auto slices = main_page_repaint::bandSlicesAt (start + k);
            horizon.add (slices[0]);
            wave.add (slices[1]);
            area += slices[0].getWidth() * slices[0].getHeight() + slices[1].getWidth() * slices[1].getHeight();
        }
        EXPECT_TRUE (horizon.containsRectangle (night_sky::horizonBandArea)) << start;
        EXPECT_TRUE (wave.containsRectangle (night_sky::groundWaveArea)) << start;
        EXPECT_EQ (area, 900 * (night_sky::horizonBandArea.getHeight() + night_sky::groundWaveArea.getHeight()));
    }
}

// The areas a tick hands the window after the covered ones are dropped hold the same pixels.
TEST (MainPageRepaint, DroppingCoveredAreasKeepsEveryPixel)
{
    using R = juce::Rectangle<int>;
    const std::vector<R> cards { { 100, 200, 150, 120 }, { 300, 200, 150, 120 } };
    struct Case
    {
        const char* what;
        R area;
        bool dropped;
    };
    const Case cases[] {
        { "inside a card", { 120, 220, 8, 8 }, true },
        { "on a card's edge, inside", { 242, 312, 8, 8 }, true },
        { "the card's whole area again", { 100, 200, 150, 120 }, true },
        { "across a card's edge", { 246, 210, 8, 8 }, false },
        { "across two cards' gap", { 245, 250, 60, 8 }, false },
        { "clear of every card", { 20, 20, 8, 8 }, false },
        { "holding a card", { 90, 190, 170, 140 }, false },
    };
    auto areas = cards;
    for (const auto& c : cases)
        areas.push_back (c.area);
    auto kept = areas;
    main_page_repaint::dropCovered (kept, cards.size());

    juce::RectangleList<int> before, after;
    for (const auto& r : areas)
        before.add (r);
    for (const auto& r : kept)
        after.add (r);
    auto onlyBefore = before, onlyAfter = after;
    onlyBefore.subtract (after);
    onlyAfter.subtract (before);
    EXPECT_TRUE (onlyBefore.isEmpty());
    EXPECT_TRUE (onlyAfter.isEmpty());

    // The cards stay first, in their order; the others keep theirs.
    ASSERT_GE (kept.size(), cards.size());
    EXPECT_TRUE (std::equal (cards.begin(), cards.end(), kept.begin()));
    for (const auto& c : cases)
        EXPECT_EQ (std::find (kept.begin() + (std::ptrdiff_t) cards.size(), kept.end(), c.area) == kept.end(), c.dropped) << c.what;
}

// While a card's slab stands, a tick changes its pixels only inside its mover area: the screen,
// scanlines, labels and shine stay on the face, the comet within its reach of it.
TEST (MainPageRepaint, AStandingCardChangesOnlyInItsMoverArea)
{
    struct Case
    {
        int engine;
        bool comet;
    };
    for (const auto c : { Case { 0, true }, Case { 2, false } })
    {
        const juce::Rectangle<int> bounds (357, 302, 185, 185);
        const auto accent = main_page::engineAccent (c.engine);
        // A screen that changes all of its area every tick: the worst a live screen can do.
        const engine_card::ScreenPainter screen = [] (juce::Graphics& g, int, juce::Rectangle<int> area, juce::Colour)
        {
            static int frame = 0;
            g.setColour (juce::Colour::fromHSV ((float) (++frame % 7) / 7.0f, 0.8f, 0.9f, 0.7f));
            g.fillRect (area);
        };
        engine_card::TextMasks masks;
        CardBodyCache body;
        engine_card::CardLook look;

        auto paintAt = [&] (float clock)
        {
            look.animClock = clock;
            juce::Image image (juce::Image::RGB, 900, 750, true, juce::SoftwareImageType());
            juce::Graphics g (image);
            g.fillAll (juce::Colour (0xff102030));
            engine_card::paintEngineCard (g, c.engine, bounds, 2, false, accent, look, screen, masks, &body);
            return image;
        };

        // Near the sway's turn, where a tick moves the slab least.
        const auto before = paintAt (3.9f);
        look.animClock = 3.95f;
        const auto placed = engine_card::placeCard (c.engine, bounds, false, accent, look, &body);
        ASSERT_FALSE (placed.slabRedrawn) << c.engine;
        EXPECT_EQ (engine_card::cometShows (c.engine, look.animClock), c.comet);
        const auto movers = main_page_repaint::cardMoverArea (placed.projection, false, c.comet, {});
        const auto after = paintAt (3.95f);

        const juce::Image::BitmapData a (before, juce::Image::BitmapData::readOnly), b (after, juce::Image::BitmapData::readOnly);
        int changed = 0, outside = 0;
        for (int y = 0; y < 750; ++y)
            for (int x = 0; x < 900; ++x)
                if (a.getPixelColour (x, y) != b.getPixelColour (x, y))
                {
                    ++changed;
                    outside += movers.contains (x, y) ? 0 : 1;
                }
        EXPECT_GT (changed, 1000) << c.engine;
        EXPECT_EQ (outside, 0) << c.engine;
    }
}

// A slab or label layer drawn ahead is the very one its tick would have drawn, and one drawn for a
// look that then changes (the engine turned off) is not used.
TEST (MainPageRepaint, LayersDrawnAheadAreTheOnesTheirTickWouldDraw)
{
    const juce::Rectangle<int> bounds (202, 302, 185, 185);
    auto accent = main_page::engineAccent (1);
    const engine_card::ScreenPainter screen = [] (juce::Graphics& g, int, juce::Rectangle<int> area, juce::Colour c)
    {
        g.setColour (c.withAlpha (0.5f));
        g.fillRect (area.reduced (10));
    };
    engine_card::TextMasks masks;
    CardBodyCache drawnOnTime, drawnAhead;
    engine_card::CardLook look;

    auto paint = [&] (CardBodyCache& body)
    {
        juce::Image image (juce::Image::RGB, 600, 750, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        engine_card::paintEngineCard (g, 1, bounds, 1, false, accent, look, screen, masks, &body);
        return image;
    };

    bool usedAhead = false, drewAhead = false, turnedOff = false, usedLabelsAhead = false;
    float clock = 0.0f;
    for (int tick = 0; tick < 60; ++tick)
    {
        clock += MainPagePaintState::animClockStep;
        look.animClock = clock;
        const bool due = drawnAhead.next.ready && drawnAhead.next.animClock == clock;
        const bool labelsDue = drawnAhead.nextLabels.ready && drawnAhead.nextLabels.animClock == clock;
        // The engine goes off on the very tick a slab drawn ahead falls due.
        if (due && usedAhead && ! turnedOff)
        {
            turnedOff = true;
            accent = main_page::cardAccentColour (accent, true, 1.0f);
        }

        const auto expected = paint (drawnOnTime);
        const auto actual = paint (drawnAhead);
        usedAhead = usedAhead || (due && ! drawnAhead.next.ready && drawnAhead.animClock == clock);
        usedLabelsAhead = usedLabelsAhead || (labelsDue && ! drawnAhead.nextLabels.ready && drawnAhead.labelClock == clock);
        drewAhead = engine_card::drawSlabAhead (1, bounds, false, accent, look, drawnAhead, MainPagePaintState::animClockStep, 10) || drewAhead;
        engine_card::drawLabelsAhead (1, bounds, 1, accent, look, drawnAhead, masks, MainPagePaintState::animClockStep, 10);

        const juce::Image::BitmapData a (expected, juce::Image::BitmapData::readOnly), b (actual, juce::Image::BitmapData::readOnly);
        bool same = true;
        for (int y = 0; y < expected.getHeight() && same; ++y)
            same = std::memcmp (a.getLinePointer (y), b.getLinePointer (y), (size_t) (expected.getWidth() * a.pixelStride)) == 0;
        ASSERT_TRUE (same) << "tick " << tick;
    }
    EXPECT_TRUE (drewAhead);
    EXPECT_TRUE (usedAhead);
    EXPECT_TRUE (turnedOff);
    EXPECT_TRUE (usedLabelsAhead);
}

// Only the resting main page repaints its movers alone; anything over or across it repaints whole.
TEST (MainPageRepaint, MoversOnlyWhileTheMainPageRests)
{
    struct Case
    {
        const char* what;
        bool active, open;
        int engine;
        editor_tick::RepaintInputs in;
        bool moversOnly;
    };
    editor_tick::RepaintInputs rest;
    auto with = [rest] (auto change)
    {
        auto in = rest;
        change (in);
        return in;
    };
    const Case cases[] {
        { "resting", false, false, -1, rest, true },
        { "page flying", true, false, -1, rest, false },
        { "page open", true, true, 0, rest, false },
        { "page left but still current", false, false, 2, rest, false },
        { "switching", false, false, -1, with ([] (auto& i) { i.switching = true; }), false },
        { "reveal", false, false, -1, with ([] (auto& i) { i.pageReveal = 0.2f; }), false },
        { "veil", false, false, -1, with ([] (auto& i) { i.veilAmount = 0.1f; }), false },
        { "flash", false, false, -1, with ([] (auto& i) { i.flashAmount = 0.1f; }), false },
        { "backdrop fade", false, false, -1, with ([] (auto& i) { i.backdropFade = 0.5f; }), false },
        { "no page in front to fade", false, false, -1, with ([] (auto& i) { i.fadeProgress = 0.0f; }), true },
    };
    for (const auto& c : cases)
    {
        PageState page;
        page.pageActive = c.active;
        page.pageOpen = c.open;
        page.currentEngine = c.engine;
        EXPECT_EQ (editor_tick::mainPageRepaintsMoversOnly (page, c.in), c.moversOnly) << c.what;
    }
}

// What the host shows after many ticks of partial repaints is what a whole repaint would draw.
TEST (MainPageRepaint, PartialRepaintsAddUpToTheWholePicture)
{
    editor_harness::EditorHarness h;
    auto& host = h.host();
    auto& e = h.editor();
    host.dirty.add (host.getLocalBounds());
    host.paintDirty();

    int wholeFrames = 0;
    for (int i = 0; i < 150; ++i)
    {
        if (i == 60)
            h.mouseMove (e.cards.cardBounds[2].getCentre().toFloat());
        if (i == 100)
            h.mouseMove ({ 450.0f, 100.0f });
        h.tick();
        juce::int64 area = 0;
        for (const auto& r : host.dirty)
            area += (juce::int64) r.getWidth() * r.getHeight();
        if (i >= 5)
            wholeFrames += area >= (juce::int64) host.getWidth() * host.getHeight() * 3 / 4 ? 1 : 0;
        host.paintDirty();
    }
    // Once the window is up and focused, no tick of the resting page repaints (nearly) all of it.
    EXPECT_EQ (wholeFrames, 0);

    const auto whole = host.paintedWhole();
    const juce::Image::BitmapData a (host.frame, juce::Image::BitmapData::readOnly), b (whole, juce::Image::BitmapData::readOnly);
    int worst = 0, off = 0;
    for (int y = 0; y < whole.getHeight(); ++y)
        for (int x = 0; x < whole.getWidth(); ++x)
        {
            const auto p = a.getPixelColour (x, y), q = b.getPixelColour (x, y);
            const int d = juce::jmax (std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()), std::abs (p.getBlue() - q.getBlue()));
            worst = juce::jmax (worst, d);
            off += d > 2 ? 1 : 0;
        }
    // The faint bands lag by at most a round of slices: a few levels at most.
    EXPECT_LE (worst, 4);
    EXPECT_LT (off, 50);
}

// The open browser covers the window over a still picture of it: the page's movers beneath it ask for
// nothing, and once it closes the page is repainted whole.
TEST (MainPageRepaint, TheOpenBrowserStillsTheMoversBeneathIt)
{
    editor_harness::EditorHarness h;
    auto& host = h.host();
    auto& e = h.editor();
    const auto moved = [&]
    {
        h.tick();
        const auto area = host.dirty.getBounds();
        host.paintDirty();
        return area;
    };
    for (int i = 0; i < 10; ++i)
        moved();
    ASSERT_FALSE (moved().isEmpty());

    e.presetBrowser.open();
    moved();
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE (moved().isEmpty()) << i;

    e.presetBrowser.setVisible (false);
    host.paintDirty();
    EXPECT_EQ (moved(), e.getBounds());
    EXPECT_FALSE (moved().isEmpty());
}
