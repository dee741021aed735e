#include "helpers/EditorHarness.h"
#include "ui/editor/PageNavigation.h"

#include <gtest/gtest.h>

namespace nav = page_navigation;

namespace
{
using Order = std::array<int, 5>;

// Card rectangles as the main-page painter lays them out, centred on the slot centres.
void placeNavCards (CardState& cards)
{
    cards.cardOrder = { 0, 1, 2, 3, 4 };
    for (size_t slot = 0; slot < 5; ++slot)
        cards.cardBounds[slot] = { nav::slotCentres[slot] - 70, 200, 140, 210 };
}

juce::Point<float> navCardCentre (int slot)
{
    return { (float) nav::slotCentres[(size_t) slot], 305.0f };
}

const juce::ModifierKeys navLeft { juce::ModifierKeys::leftButtonModifier };

// An editor on the open page of `engine`, with arrows and tabs where the painter would put them.
void openNavPage (editor_harness::EditorHarness& h, int engine)
{
    auto& e = h.editor();
    placeNavCards (e.cards);
    h.processor().engineOrder.store (e.cards.cardOrder);
    e.openEnginePage (engine);
    h.tick (25);
    ASSERT_TRUE (e.page.pageOpen);
    e.switching.prevArrowBounds = { 100, 360, 30, 30 };
    e.switching.nextArrowBounds = { 770, 360, 30, 30 };
    for (size_t slot = 0; slot < 5; ++slot)
        e.switching.engineTabBounds[slot] = { 200 + (int) slot * 100, 690, 90, 24 };
}
} // namespace

TEST (PageNavigationMath, ReorderDropSlotsWrapAndDragThreshold)
{
    struct Move { int from, to; Order expected; };
    for (const auto& m : { Move { 4, 1, { 0, 4, 1, 2, 3 } }, Move { 1, 4, { 0, 2, 3, 4, 1 } },
                           Move { 0, 0, { 0, 1, 2, 3, 4 } }, Move { 2, 7, { 0, 1, 2, 3, 4 } } })
        EXPECT_EQ (nav::moveCard ({ 0, 1, 2, 3, 4 }, m.from, m.to), m.expected) << m.from << " -> " << m.to;

    struct Drop { float x; int slot; };
    for (const auto& d : { Drop { 0, 0 }, Drop { 216, 0 }, Drop { 216.5f, 0 }, Drop { 217, 1 }, Drop { 681.5f, 3 }, Drop { 900, 4 } })
        EXPECT_EQ (nav::nearestSlot (d.x), d.slot) << d.x;

    EXPECT_EQ (nav::wrapSlot (4, 1), 0);
    EXPECT_EQ (nav::wrapSlot (0, -1), 4);
    EXPECT_EQ (nav::wrapSlot (1, -7), 4);

    EXPECT_FALSE (nav::dragHasStarted ({ 10, 10 }, { 12, 11 }));
    EXPECT_FALSE (nav::dragHasStarted ({ 10, 10 }, { 14, 10 }));
    EXPECT_TRUE (nav::dragHasStarted ({ 10, 10 }, { 13, 12 }));

    EXPECT_EQ (nav::growForHover ({ 100, 100, 140, 210 }, 1.0f), juce::Rectangle<int> (89, 89, 162, 232));
    EXPECT_EQ (nav::growForHover ({ 100, 100, 140, 210 }, 0.05f), juce::Rectangle<int> (100, 100, 140, 210));
}

TEST (PageNavigationMath, HitTestFollowsTheTiltedQuadAndPrefersTheHoveredCard)
{
    CardState cards;
    placeNavCards (cards);
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ (nav::hitTestCards (cards, 0.0f, navCardCentre (slot)), slot);
    EXPECT_EQ (nav::hitTestCards (cards, 0.0f, { 450, 40 }), -1);
    EXPECT_EQ (nav::hitTestCards (cards, 0.0f, { 450, 700 }), -1);

    // Overlapping cards: the hovered one answers first.
    cards.cardBounds[3] = cards.cardBounds[2].translated (20, 0);
    const juce::Point<float> overlap { 470, 305 };
    EXPECT_EQ (nav::hitTestCards (cards, 0.0f, overlap), 2);
    cards.hoveredCard = 3;
    cards.cardHover[3] = 1.0f;
    EXPECT_EQ (nav::hitTestCards (cards, 0.0f, overlap), 3);
}

TEST (PageNavigationMath, HoverEasingConvergesOnDimAndPush)
{
    CardState cards;
    cards.hoveredCard = 2;
    for (int i = 0; i < 300; ++i)
        nav::stepCardAnimation (cards);

    const float dim[] { 0.66f, 0.48f, 0.0f, 0.48f, 0.66f };
    const float push[] { -11.55f, -16.8f, 0.0f, 16.8f, 11.55f };
    for (size_t s = 0; s < 5; ++s)
    {
        EXPECT_NEAR (cards.cardDim[s], dim[s], 0.004f) << s;
        EXPECT_NEAR (cards.cardPush[s], push[s], 0.31f) << s;
        EXPECT_EQ (cards.cardHover[s], s == 2 ? 1.0f : 0.0f) << s;
    }
}

// What is drawn ahead for the coming tick is drawn for the row rowAfterTick expects: a pointer
// sweeping the row at a steady pace is expected on the card it will be over, so the ticks where it
// passes from card to card are foreseen as well; a pointer off the row leaves the hover as it is.
TEST (PageNavigationMath, TheRowExpectedAfterATickIsTheOneAPointerKeepingItsPaceLeaves)
{
    struct Path
    {
        const char* what;
        juce::Point<float> start, step;
        bool overRow;
    };
    const Path paths[] {
        { "sweeping right", { 60.0f, 300.0f }, { 7.0f, 0.0f }, true },
        { "sweeping left fast", { 840.0f, 320.0f }, { -23.0f, 1.0f }, true },
        { "still on a card", navCardCentre (3), {}, true },
        { "moving off the row", { 60.0f, 300.0f }, { 7.0f, 0.0f }, false },
    };
    for (const auto& path : paths)
    {
        CardState cards;
        placeNavCards (cards);
        nav::PointerPace pace;
        float clock = 0.0f;
        auto p = path.start;
        int crossings = 0;
        for (int tick = 0; tick < 110; ++tick)
        {
            const auto expected = nav::rowAfterTick (cards, clock, pace);
            const int before = cards.hoveredCard;
            if (path.overRow)
                cards.hoveredCard = nav::hitTestCards (cards, clock, p);
            pace.moved (p, path.overRow);
            crossings += cards.hoveredCard != before ? 1 : 0;
            nav::stepCardAnimation (cards);
            clock += 0.05f;
            pace.ticked();
            // The first two ticks have no pace yet.
            if (tick >= 2)
            {
                const auto at = juce::String (path.what) + ", tick " + juce::String (tick);
                EXPECT_EQ (expected.hoveredCard, cards.hoveredCard) << at;
                EXPECT_EQ (expected.cardHover, cards.cardHover) << at;
                EXPECT_EQ (expected.cardDim, cards.cardDim) << at;
                EXPECT_EQ (expected.cardPush, cards.cardPush) << at;
            }
            p += path.step;
        }
        if (path.overRow && path.step != juce::Point<float>())
        {
            EXPECT_GE (crossings, 5) << path.what;
        }
    }
}

TEST (PageNavigation, DraggingTheLastCardOntoSlotOneReordersTheChain)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    placeNavCards (e.cards);
    h.processor().engineOrder.store ({ 0, 1, 2, 3, 4 });

    e.pointerPressed (navCardCentre (4), navLeft);
    e.pointerDragged ({ 300, 305 });
    EXPECT_TRUE (e.cards.cardDragging);
    EXPECT_EQ (e.cards.cardDropSlot, 1);
    h.tick (80);
    const float slide[] { 0, 155, 155, 155, 0 };
    for (size_t s = 0; s < 5; ++s)
        EXPECT_FLOAT_EQ (e.cards.cardSlide[s], slide[s]) << s;

    e.pointerReleased();
    const Order expected { 0, 4, 1, 2, 3 };
    EXPECT_EQ (e.cards.cardOrder, expected);
    EXPECT_EQ (h.processor().engineOrder.load(), expected);
    EXPECT_EQ (e.cards.cardDropAnimSlot, 1);
    h.tick (9);
    EXPECT_EQ (e.cards.cardDropAnimSlot, 1);
    h.tick();
    EXPECT_EQ (e.cards.cardDropAnimSlot, -1);

    // And back again: slot 1 onto slot 4.
    e.pointerPressed (navCardCentre (1), navLeft);
    e.pointerDragged ({ 760, 305 });
    e.pointerReleased();
    EXPECT_EQ (h.processor().engineOrder.load(), (Order { 0, 1, 2, 3, 4 }));
}

TEST (PageNavigation, ShortDragNeitherReordersNorOpens)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    placeNavCards (e.cards);
    h.processor().engineOrder.store ({ 0, 1, 2, 3, 4 });

    e.pointerPressed (navCardCentre (2), navLeft);
    e.pointerDragged (navCardCentre (2) + juce::Point<float> (2, 1));
    e.pointerReleased();
    h.tick (30);
    EXPECT_EQ (e.cards.cardOrder, (Order { 0, 1, 2, 3, 4 }));
    EXPECT_EQ (e.cards.cardDropAnimSlot, -1);
    EXPECT_FALSE (e.page.pageActive);
}

TEST (PageNavigation, DoubleClickZoomsOpenInTwentyFiveTicksWithTheFlash)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    placeNavCards (e.cards);
    h.processor().engineOrder.store ({ 0, 1, 2, 3, 4 });

    e.pointerDoubleClicked (navCardCentre (3), { juce::ModifierKeys::rightButtonModifier });
    EXPECT_FALSE (e.page.pageActive);
    e.pointerDoubleClicked (navCardCentre (3), navLeft);
    EXPECT_TRUE (e.page.pageOpening);
    EXPECT_EQ (e.page.currentEngine, 3);
    EXPECT_EQ (h.processor().lastOpenEngine.load(), 3);
    EXPECT_FALSE (e.presetBar.isVisible());
    EXPECT_EQ (e.page.zoomFromRect, e.cards.cardBounds[3].toFloat());

    h.tick (20);
    EXPECT_EQ (e.page.flashAmount, 0.0f);
    h.tick (1); // zoom 0.84: the flash fires
    EXPECT_GT (e.page.flashAmount, 1.3f);
    EXPECT_FALSE (e.page.pageOpen);
    h.tick (4);
    EXPECT_TRUE (e.page.pageOpen);
    EXPECT_EQ (e.page.pageZoom, 1.0f);
    EXPECT_TRUE (e.harmonicPanel.isVisible());
}

TEST (PageNavigation, ArrowsWrapAndClicksDuringASwitchQueue)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    openNavPage (h, 4);

    // The arrows are wherever the last paint put them (the snapshots of a switch paint the editor).
    auto next = [&e] { return e.switching.nextArrowBounds.getCentre().toFloat(); };
    auto previous = [&e] { return e.switching.prevArrowBounds.getCentre().toFloat(); };
    e.pointerPressed (next(), navLeft); // next from slot 4 wraps to slot 0
    EXPECT_EQ (e.switching.pageSwitching, 1);
    EXPECT_EQ (e.page.currentEngine, 0);
    EXPECT_TRUE (e.switching.switchFromImage.isValid());
    EXPECT_TRUE (e.switching.switchToImage.isValid());
    EXPECT_FALSE (e.delayTerminal.isVisible()); // hidden while the snapshots slide
    h.tick (15);
    EXPECT_EQ (e.switching.pageSwitching, 0);
    EXPECT_TRUE (e.delayTerminal.isVisible());

    e.pointerPressed (previous(), navLeft); // previous from slot 0 wraps to slot 4
    EXPECT_EQ (e.page.currentEngine, 4);
    h.tick (15);

    // Three clicks on next: one switch now, +2 queued behind it.
    for (int i = 0; i < 3; ++i)
        e.pointerPressed (next(), navLeft);
    EXPECT_EQ (e.page.currentEngine, 0);
    EXPECT_EQ (e.switching.queuedSwitch, 2);
    h.tick (15);
    EXPECT_EQ (e.switching.queuedSwitch, 0);
    EXPECT_EQ (e.switching.pageSwitching, 1);
    EXPECT_EQ (e.page.currentEngine, 2);
}

TEST (PageNavigation, TabsSwitchSoloAndMute)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    int soloed = -1, muted = -1;
    e.navigationHooks.soloEngine = [&soloed] (int engine) { soloed = engine; };
    e.navigationHooks.muteEngine = [&muted] (int engine) { muted = engine; };
    openNavPage (h, 0);
    h.processor().engineOrder.store ({ 2, 0, 1, 3, 4 });
    h.tick(); // the card row follows the processor: engine 0 in slot 1

    const juce::Point<float> currentTab { 345, 700 }, lastTab { 645, 700 };
    e.pointerPressed (currentTab, navLeft);
    EXPECT_EQ (e.switching.pageSwitching, 0);
    e.pointerPressed (currentTab, { juce::ModifierKeys::rightButtonModifier });
    EXPECT_EQ (soloed, 0);
    e.pointerPressed (lastTab, { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier });
    EXPECT_EQ (muted, 4);
    EXPECT_EQ (e.switching.pageSwitching, 0);

    e.pointerPressed (lastTab, navLeft);
    EXPECT_EQ (e.page.currentEngine, 4);
    EXPECT_EQ (e.switching.switchDirection, 1);
}

TEST (PageNavigation, OutsideClickClosesOnlyAfterAFocusedPressAndBeyondTheMargin)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    openNavPage (h, 1);

    h.focused = false;
    h.tick();
    h.focused = true;
    e.pointerPressed ({ 40, 400 }, navLeft); // only brings the window to the front
    EXPECT_TRUE (e.page.pageOpen);

    e.pointerPressed ({ 131, 400 }, navLeft); // inside the 10-unit margin
    EXPECT_TRUE (e.page.pageOpen);
    e.pointerPressed ({ 129, 400 }, navLeft);
    EXPECT_TRUE (e.page.pageClosing);
    EXPECT_FALSE (e.diffusionField.isVisible());
    EXPECT_EQ (h.processor().lastOpenEngine.load(), -1);
    EXPECT_TRUE (e.veilOverlay.isVisible());

    h.tick (25);
    EXPECT_FALSE (e.page.pageActive);
    EXPECT_EQ (e.page.currentEngine, -1);
    EXPECT_TRUE (e.presetBar.isVisible());
}

// The veil over a page that has just opened repaints the page, not the window; when it goes, the
// window is what a whole repaint draws.
TEST (PageNavigation, ArrivalVeilRepaintsOnlyThePage)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    auto& host = h.host();
    // Drawn in place, the page's pixels are those of its tick: a picture from the worker could land
    // between the kept frame and the whole repaint it is held against.
    e.harmonicPanel.drawBackdropAhead = false;
    e.showEnginePageNow (3);
    h.tick(); // the page's first tick settles the backdrop and raises the veil
    ASSERT_TRUE (e.veilOverlay.isVisible());
    // The frame's glow has faded in: while it does, it repaints round the page too.
    h.processor().hoverChangedMs = h.nowMs - 1000.0;
    host.dirty.add (host.getLocalBounds());
    host.paintDirty();

    auto outside = juce::RectangleList<int> (host.getLocalBounds());
    const auto pageBox = e.page.pageBounds.toNearestInt();
    outside.subtract (pageBox);
    // The page's ticks repaint its frame's running light where it reaches past the page.
    juce::RectangleList<int> lightPastPage (HarmonicPS2Panel::tickRepaintBounds (pageBox.getWidth(), pageBox.getHeight()) + pageBox.getPosition());
    lightPastPage.subtract (pageBox);
    outside.subtract (lightPastPage);
    outside.subtract (e.tipBar.getBounds());
    int veilTicks = 0;
    for (int i = 0; i < 20; ++i)
    {
        h.tick();
        // The page animates on its own timer, as it does in a host.
        e.harmonicPanel.tick();
        veilTicks += e.veilOverlay.isVisible() ? 1 : 0;
        auto repainted = outside;
        repainted.clipTo (host.dirty);
        EXPECT_TRUE (repainted.isEmpty()) << "tick " << i;
        host.paintDirty();
    }
    EXPECT_GE (veilTicks, 9);
    ASSERT_FALSE (e.veilOverlay.isVisible());

    const auto kept = host.frame.createCopy();
    host.dirty.add (host.getLocalBounds());
    host.paintDirty();
    int apart = 0;
    for (int y = 0; y < kept.getHeight(); ++y)
        for (int x = 0; x < kept.getWidth(); ++x)
            if (! e.tipBar.getBounds().contains (x, y) && kept.getPixelAt (x, y) != host.frame.getPixelAt (x, y))
                ++apart;
    EXPECT_EQ (apart, 0);
}

TEST (PageNavigation, DelayPageTakesItsWidgetsOutOfTheEditor)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    const auto widgets = e.detachedDelayWidgets();
    EXPECT_EQ (widgets.size(), 28u);

    e.showEnginePageNow (0);
    for (auto* w : widgets)
        EXPECT_EQ (w->getParentComponent(), nullptr);

    e.closeEnginePageNow();
    for (auto* w : widgets)
    {
        EXPECT_EQ (w->getParentComponent(), &e);
        EXPECT_FALSE (w->isVisible());
    }
}

TEST (PageNavigation, ReopenMessageForAnEditorAlreadyGoneIsDropped)
{
    auto processor = std::make_unique<QuarnelleAudioProcessor>();
    processor->lastOpenEngine = 4;
    EditorSeams seams;
    seams.manualTick = true;
    auto editor = std::make_unique<QuarnelleAudioProcessorEditor> (*processor, seams);
    processor->editorBeingDeleted (editor.get());
    editor.reset();
    EXPECT_GE (editor_harness::dispatchPendingMessages(), 1);
    EXPECT_EQ (processor->lastOpenEngine.load(), 4); // nothing ran against the dead editor
}

// A page left with its library open comes back without it, not with it folding away.
TEST (PageNavigation, LeavingTheDelayPageClosesItsLibraryWhole)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    e.showEnginePageNow (0);
    h.tick();
    auto& page = e.delayTerminal;
    h.focused = true;
    page.openPresetLibrary();
    for (int i = 0; i < 20; ++i)
        page.tick();
    ASSERT_EQ (page.library.libraryOpenness, 1.0f);

    e.showEnginePageNow (1);
    h.tick();
    e.showEnginePageNow (0);
    EXPECT_FALSE (page.library.libraryOpen);
    EXPECT_EQ (page.library.libraryOpenness, 0.0f);
}
