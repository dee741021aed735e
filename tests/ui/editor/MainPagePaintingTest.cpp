#include "helpers/EditorHarness.h"
#include "processor/ParameterIds.h"
#include "ui/editor/MainPageMath.h"

#include <gtest/gtest.h>

namespace
{
void setMainPageParameter (editor_harness::EditorHarness& h, const char* id, float value)
{
    h.processor().apvts.getParameter (id)->setValueNotifyingHost (value);
}

float brightnessAt (const juce::Image& image, juce::Point<int> p)
{
    const auto c = image.getPixelAt (p.x, p.y);
    return (float) (c.getRed() + c.getGreen() + c.getBlue()) / 3.0f;
}
} // namespace

// The painter writes the card rectangles and draws the same quad the mouse is tested against.
TEST (MainPagePainting, PaintedCardsAreWhereTheHitTestFindsThem)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    h.tick (7);
    h.paint();
    for (int slot = 0; slot < 5; ++slot)
    {
        const auto card = e.cards.cardBounds[(size_t) slot];
        EXPECT_EQ (card, juce::Rectangle<int> (47 + 155 * slot, 302, 185, 185));
        EXPECT_EQ (e.hitTestCard (card.getCentre().toFloat()), slot) << slot;
    }
    // No page: no arrows or tabs to click.
    EXPECT_TRUE (e.switching.prevArrowBounds.isEmpty());
    EXPECT_TRUE (e.switching.engineTabBounds[0].isEmpty());
}

TEST (MainPagePainting, BackdropLeavesTheOpeningCardOutAndIgnoresHover)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    h.tick();
    h.paint();

    const int slot = 2, engine = e.cards.cardOrder[(size_t) slot];
    e.mainPaint.cardLeftOut = engine;
    e.renderPageBackdrop();
    const auto plain = e.mainPaint.pageBackdrop.createCopy();

    e.cards.hoveredCard = 1;
    e.cards.cardHover[1] = 1.0f;
    e.cards.cardDim = { 0.5f, 0.0f, 0.5f, 0.5f, 0.5f };
    // Baked anew, not the kept one.
    e.mainPaint.keptBackdrops.clear();
    e.renderPageBackdrop();
    e.mainPaint.cardLeftOut = -1;
    EXPECT_EQ (e.cards.hoveredCard, 1); // the hover comes back after the bake
    EXPECT_EQ (e.cards.cardDim[0], 0.5f);

    const auto& hovered = e.mainPaint.pageBackdrop;
    int differing = 0;
    for (int y = 250; y < 560; y += 5)
        for (int x = 0; x < 900; x += 5)
            differing += plain.getPixelAt (x, y) != hovered.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differing, 0);

    const auto left = e.cards.cardBounds[1].getCentre(), gap = e.cards.cardBounds[(size_t) slot].getCentre();
    EXPECT_GT (brightnessAt (plain, left), brightnessAt (plain, gap) + 10.0f);
}

TEST (MainPagePainting, ABypassedCurrentEngineHasAGreyTab)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    h.processor().engineOrder.store ({ 0, 1, 2, 3, 4 });
    h.tick();
    e.showEnginePageNow (0);
    h.tick (60);

    // Inside the current tab's middle ring, beside its white dot; the chrome lies over the vignette.
    const juce::Point<int> probe (34 - 5, 34);
    auto expected = [] (juce::Colour c) { return c.brighter (0.15f); };
    auto near = [] (juce::Colour a, juce::Colour b)
    {
        return std::abs (a.getRed() - b.getRed()) <= 3 && std::abs (a.getGreen() - b.getGreen()) <= 3 && std::abs (a.getBlue() - b.getBlue()) <= 3;
    };

    auto on = h.paint().getPixelAt (probe.x, probe.y);
    EXPECT_TRUE (near (on, expected (juce::Colour (0xffff6633)))) << on.toDisplayString (false);

    setMainPageParameter (h, ParamID::bypassDelay, 1.0f);
    h.tick();
    auto off = h.paint().getPixelAt (probe.x, probe.y);
    EXPECT_TRUE (near (off, expected (juce::Colour (0xff6c6c78)))) << off.toDisplayString (false);
}

TEST (MainPagePainting, ABypassedPlugInDimsTheLogoToGrey)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    h.tick (30);
    auto brightest = [&]
    {
        // Only the letters: no star may pass behind them.
        for (auto& star : e.backdrop.stars)
            star.brightness = 0.0f;
        e.backdrop.shootingStars = {};
        const auto image = h.paint();
        float most = 0.0f;
        // Above the preset bar, which starts at y 60.
        for (int y = e.logo.logoBounds.getY(); y < 58; ++y)
            for (int x = e.logo.logoBounds.getX(); x < e.logo.logoBounds.getRight(); ++x)
                most = juce::jmax (most, (float) image.getPixelAt (x, y).getBrightness());
        return most;
    };
    EXPECT_GT (brightest(), 0.6f);

    setMainPageParameter (h, ParamID::bypass, 1.0f);
    h.processor().globalBypassed = true;
    h.tick (60);
    EXPECT_TRUE (e.logo.globalBypassMirror);
    // The dim letter grey 0xff242834 (brightness 0.2), a little darker under the vignette.
    const float dim = brightest();
    EXPECT_GT (dim, 0.1f);
    EXPECT_LE (dim, juce::Colour (0xff242834).getBrightness() + 0.01f);
}

// Two plug-in instances, one bypassed, ticking in turn: each editor follows its own processor, and
// both star fields drift.
TEST (MainPagePainting, TwoEditorsKeepTheirOwnBypassLookAndStars)
{
    editor_harness::EditorHarness a, b;
    a.processor().globalBypassed = true;
    const auto starA = a.editor().backdrop.stars[0], starB = b.editor().backdrop.stars[0];

    for (int i = 0; i < 40; ++i)
    {
        a.tick();
        b.tick();
    }
    EXPECT_TRUE (a.editor().logo.globalBypassMirror);
    EXPECT_FALSE (b.editor().logo.globalBypassMirror);
    EXPECT_LT (a.editor().logo.activeGlow, 0.01f);
    EXPECT_FLOAT_EQ (b.editor().logo.activeGlow, 1.0f);

    EXPECT_NEAR (a.editor().backdrop.stars[0].x, starA.x + 20.0f * starA.driftX, 1e-3f);
    EXPECT_NEAR (b.editor().backdrop.stars[0].x, starB.x + 20.0f * starB.driftX, 1e-3f);
}

TEST (MainPagePainting, BypassingWhileAPageIsOpenCrossFadesTheBackdropIn13Ticks)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    h.tick();
    e.showEnginePageNow (1);
    h.tick (40);
    ASSERT_TRUE (e.mainPaint.backdropValid);

    setMainPageParameter (h, ParamID::bypassTexture, 1.0f);
    h.tick();
    int ticks = 1;
    while (e.mainPaint.backdropFade < 1.0f && ticks < 100)
    {
        h.tick();
        ++ticks;
    }
    EXPECT_EQ (ticks, 13);
    EXPECT_FALSE (e.mainPaint.previousPageBackdrop.isValid());
}

// The landed card lies flat and mirrored under its page; beside an opaque page nothing of it shows.
TEST (MainPagePainting, ALandedCardStaysUnderItsPage)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    h.tick (7);
    h.paint();
    const int engine = 1; // the diffusion page is opaque
    e.openEnginePage (engine);
    h.tick (40);
    ASSERT_TRUE (e.page.pageOpen);

    const auto image = h.paint();
    const auto right = e.page.pageBounds.toNearestInt().getRight();
    float brightest = 0.0f;
    for (int y = 200; y < 560; y += 10)
        for (int x = right + 20; x < 840; x += 10)
            brightest = juce::jmax (brightest, brightnessAt (image, { x, y }));
    EXPECT_LT (brightest, 40.0f);
}

// The editor says it is opaque, so whatever holds it paints nothing under it: it must itself lay every pixel,
// on the main page, with a page open, in flight and bypassed alike.
TEST (MainPagePainting, TheEditorLaysEveryPixelItself)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    ASSERT_TRUE (e.isOpaque());
    auto everyPixelLaid = [&] (const char* state)
    {
        juce::Image image (juce::Image::ARGB, e.getWidth(), e.getHeight(), true);
        {
            juce::Graphics g (image);
            e.paintEntireComponent (g, false);
        }
        int clear = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                clear += image.getPixelAt (x, y).getAlpha() != 255 ? 1 : 0;
        EXPECT_EQ (clear, 0) << state;
    };

    h.tick (3);
    everyPixelLaid ("main page");
    e.openEnginePage (1);
    h.tick (6);
    everyPixelLaid ("card in flight");
    h.tick (30);
    everyPixelLaid ("diffusion page");
    e.showEnginePageNow (0);
    h.tick (40);
    everyPixelLaid ("delay page");
    h.processor().globalBypassed = true;
    e.showEnginePageNow (4);
    h.tick (20);
    everyPixelLaid ("mood page, bypassed");
}
