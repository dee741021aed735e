// The main page's card grid and screens, the page frame around an open page, and the tick hooks that
// advance what they draw: the logo's bypass look, the card screens' ambient state and the stars.
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/editor/CardScreens.h"
#include "ui/editor/EditorControlHelpers.h"
#include "ui/editor/EditorControlTables.h"
#include "ui/editor/EditorLists.h"
#include "ui/editor/MainPageMath.h"
#include "ui/editor/MainPageRepaint.h"
#include "ui/editor/MoodEngineScreen.h"
#include "ui/editor/PageFrame.h"
#include "ui/editor/PageNavigation.h"
#include "ui/kit/ArgbBlend.h"
#include "ui/kit/ClipRectangles.h"
#include "ui/kit/EditorClock.h"

namespace
{
engine_card::CardLook gridCardLook (const CardState& cards, int slot, float animClock, float activeGlow, float pixelScale)
{
    engine_card::CardLook look;
    look.animClock = animClock;
    look.tilt = cards.cardTilt;
    look.activeGlow = activeGlow;
    look.hover = cards.cardHover[(size_t) slot];
    look.flipped = cards.cardFlipped;
    look.pixelScale = pixelScale;
    return look;
}

// No card hovered, lifted, dimmed, pushed or sliding: each card's look then changes with the clock alone.
bool cardRowSettled (const CardState& cards)
{
    if (cards.hoveredCard >= 0)
        return false;
    for (size_t i = 0; i < cards.cardHover.size(); ++i)
        if (cards.cardHover[i] != 0.0f || cards.cardDim[i] != 0.0f || cards.cardPush[i] != 0.0f || cards.cardSlide[i] != 0.0f)
            return false;
    return true;
}
} // namespace

void QuarnelleAudioProcessorEditor::wireMainPage()
{
    navigationHooks.renderPageBackdrop = [this] (int engine)
    {
        mainPaint.cardLeftOut = engine;
        renderPageBackdrop();
        mainPaint.cardLeftOut = -1;
    };

    tickHooks.updateBypassVisuals = [this]
    {
        // Each editor follows its own processor, whatever other instances are open.
        logo.globalBypassMirror = processor->globalBypassed.load();
        return main_page::updateBypassVisuals (logo, logo.globalBypassMirror, main_page::logoEngineMask (bypassedEngines()));
    };
    tickHooks.advanceAmbientAnimation = [this] { main_page::advanceAmbient (ambient, mainPageRandom); };
    tickHooks.advanceStars = [this] { main_page::advanceStars (backdrop, mainPageRandom); };
}

bool QuarnelleAudioProcessorEditor::engineShownOff (int engine)
{
    if (! juce::isPositiveAndBelow (engine, numEngines))
        return false;
    auto* bypass = EditorControlHelpers::findParameter (*processor, EditorControlTables::engineBypassIds[(size_t) engine]);
    return main_page::engineShownOff (bypass != nullptr && bypass->getValue() > 0.5f, engine, cards.soloEngine);
}

juce::Colour QuarnelleAudioProcessorEditor::cardAccentFor (int engine)
{
    const int e = juce::jlimit (0, numEngines - 1, engine);
    return main_page::cardAccentColour (main_page::engineAccent (e), engineShownOff (e), logo.activeGlow);
}

void QuarnelleAudioProcessorEditor::paintEngineScreen (juce::Graphics& g, int engine, juce::Rectangle<int> area, juce::Colour accent)
{
    card_screens::ScreenInputs in;
    in.animClock = mainPaint.animClock;
    in.ambient = &ambient;
    in.masks = &cardTextMasks;
    in.pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    in.scratch = &backdropCache.screenScratch;

    switch (engine)
    {
        case 0: card_screens::paintDelayEngineScreen (g, area, accent, in); break;
        case 1: card_screens::paintDiffusionEngineScreen (g, area, accent, in); break;
        case 2: card_screens::paintTextureEngineScreen (g, area, accent, in); break;
        case 3: card_screens::paintHarmonicEngineScreen (g, area, accent, in); break;
        case 4: paintMoodEngineScreen (g, area, accent); break;
        default: break;
    }
}

void QuarnelleAudioProcessorEditor::paintMoodEngineScreen (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour accent)
{
    mood_screen::Inputs in;
    in.animClock = mainPaint.animClock;
    in.outputLevel = juce::jmax (processor->outputLevelL.load(), processor->outputLevelR.load());
    auto* bypass = EditorControlHelpers::findParameter (*processor, EditorControlTables::engineBypassIds[4]);
    in.moodBypassed = bypass != nullptr && bypass->getValue() > 0.5f;
    in.mouse = getMouseXYRelative().toFloat();
    mood_screen::paintMoodEngineScreen (g, area, accent, cards, backdropCache, in);
}

void QuarnelleAudioProcessorEditor::paintCardAt (juce::Graphics& g, int slot, juce::Rectangle<int> bounds, bool dimmed, float opacity)
{
    const int engine = cards.cardOrder[(size_t) slot];
    const auto look = gridCardLook (cards, slot, mainPaint.animClock, logo.activeGlow, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto screen = [this] (juce::Graphics& sg, int e, juce::Rectangle<int> area, juce::Colour c) { paintEngineScreen (sg, e, area, c); };

    // The slab, its shadows and its comet's glow reach a little past the projected corners: what a
    // card at an opacity needs of its layer.
    const auto corners = page_navigation::projectCardCorners (bounds, look.animClock, look.hover, look.tilt);
    const auto reach = juce::Rectangle<float>::findAreaContainingPoints (corners.data(), (int) corners.size()).expanded (26.0f).getSmallestIntegerContainer();

    auto* body = juce::isPositiveAndBelow (slot, numEngines) ? &backdropCache.cardBodies[(size_t) slot] : nullptr;
    if (opacity >= 0.999f)
    {
        engine_card::paintEngineCard (g, engine, bounds, slot, dimmed, cardAccentFor (engine), look, screen, cardTextMasks, body);
        return;
    }

    // The card is drawn into a layer kept from frame to frame, then laid down at its opacity; only
    // as much of it as the clip shows, from a corner on reach's grid of even steps, so that at 1.5
    // the layer's pixels fall where they would for the whole card.
    const auto shown = reach.getIntersection (g.getClipBounds());
    if (shown.isEmpty())
        return;
    const auto evenX = reach.getX() + (shown.getX() - reach.getX()) / 2 * 2, evenY = reach.getY() + (shown.getY() - reach.getY()) / 2 * 2;
    const auto area = shown.withLeft (evenX).withTop (evenY);
    const float s = look.pixelScale;
    const int pw = (int) std::ceil ((float) area.getWidth() * s), ph = (int) std::ceil ((float) area.getHeight() * s);
    auto& layer = backdropCache.cardLayer;
    if (layer.getWidth() < pw || layer.getHeight() < ph)
        layer = juce::Image (juce::Image::ARGB, juce::jmax (pw, layer.getWidth()), juce::jmax (ph, layer.getHeight()), true);
    else
        layer.clear ({ 0, 0, pw, ph });
    // Only what the window repaints of it: a resting frame repaints a card's face, not all of it.
    auto repainted = clipRectangles (g);
    repainted.clipTo (area);
    {
        juce::Graphics lg (layer);
        lg.reduceClipRegion (0, 0, pw, ph);
        lg.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (s));
        lg.reduceClipRegion (repainted);
        auto ontoClear = look;
        ontoClear.ontoClearLayer = true;
        engine_card::paintEngineCard (lg, engine, bounds, slot, dimmed, cardAccentFor (engine), ontoClear, screen, cardTextMasks, body);
    }
    // Beyond its slab and its face (with the comet's glow) the layer is clear: only that part goes down.
    auto laid = area;
    if (body != nullptr && look.tilt >= 0.05f)
    {
        const auto placed = engine_card::placeCard (engine, bounds, dimmed, cardAccentFor (engine), look, body);
        const bool comet = look.tilt > 0.5f && engine_card::cometShows (engine, look.animClock);
        if (! placed.slabRedrawn)
            laid = area.getIntersection (engine_card::keptSlabInk (*body, bounds, look.pixelScale)
                                             .getUnion (main_page_repaint::cardMoverArea (placed.projection, false, comet, area)));
    }
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (laid);
    g.setOpacity (opacity);
    if (s == 1.0f && blendOverRgb (g, layer, { 0, 0, pw, ph }, area.getPosition()))
        return;
    g.drawImageTransformed (layer, juce::AffineTransform::scale (1.0f / s).translated ((float) area.getX(), (float) area.getY()));
}

void QuarnelleAudioProcessorEditor::paintCardGrid (juce::Graphics& g)
{
    for (int i = 0; i < numEngines; ++i)
        cards.cardBounds[(size_t) i] = main_page::slotRect (cards, i);

    const int zoomSlot = page.pageActive ? page_navigation::slotOfEngine (cards.cardOrder, page.pageEngine) : -1;
    const bool dragging = cards.cardPressSlot >= 0 && cards.cardDragging;
    const bool dropping = cards.cardDropAnimSlot >= 0 && cards.cardDropProgress < 1.0f;
    const int leftOut = mainPaint.cardLeftOut;
    const auto clip = g.getClipBounds();
    const bool inParts = mainPaint.restingFrame && mainPaint.repaintedMoversOnly && ! dragging && ! dropping;

    for (int j = numEngines - 1; j >= 0; --j)
    {
        const auto engine = cards.cardOrder[(size_t) j];
        if (j == zoomSlot || engine == leftOut || (dragging && j == cards.cardPressSlot) || (dropping && j == cards.cardDropAnimSlot)
            || (j == cards.hoveredCard && ! dragging && cards.cardDropAnimSlot < 0 && ! page.pageActive))
            continue;
        float opacity = 1.0f;
        const auto r = main_page::cardDrawRect (cards, j, cards.cardBounds[(size_t) j], opacity);
        // A card's slab and glow reach a little past its rectangle.
        if (! clip.intersects (r.expanded (r.getWidth() / 2 + 20, r.getHeight() / 2 + 20)))
            continue;
        if (! inParts)
        {
            paintCardAt (g, j, r, dragging && j != cards.cardPressSlot, opacity);
            continue;
        }
        // Under a clip of many small areas every fill pays for all of them: keep only the card's own.
        const auto reach = main_page_repaint::cardArea (r, mainPaint.animClock, cards.cardHover[(size_t) j], cards.cardTilt);
        juce::Graphics::ScopedSaveState saved (g);
        if (g.reduceClipRegion (reach))
            paintCardAt (g, j, r, dragging && j != cards.cardPressSlot, opacity);
    }

    const int hovered = cards.hoveredCard;
    if (juce::isPositiveAndBelow (hovered, numEngines) && ! dragging && ! page.pageActive && cards.cardOrder[(size_t) hovered] != leftOut)
    {
        const auto r = page_navigation::growForHover (cards.cardBounds[(size_t) hovered], cards.cardHover[(size_t) hovered]);
        juce::Graphics::ScopedSaveState saved (g);
        if (! inParts || g.reduceClipRegion (main_page_repaint::cardArea (r, mainPaint.animClock, cards.cardHover[(size_t) hovered], cards.cardTilt)))
            paintCardAt (g, hovered, r, false, 1.0f);
    }

    if (dragging)
        paintCardAt (g, cards.cardPressSlot, cards.cardBounds[(size_t) cards.cardPressSlot].expanded (6), false, 0.9f);

    // The cards sway together, so their slabs and labels fall due on the same ticks: a resting frame
    // draws one of each ahead, so that those ticks mostly find theirs ready. While the row moves, what
    // would be drawn ahead is mostly outdated before its tick.
    if (mainPaint.restingFrame && ! mainPaint.renderingBackdrop && ! dragging && ! dropping && cardRowSettled (cards))
    {
        // On the desktop the slabs are drawn on a worker: one it finished is taken where it still fits.
        slabAhead.setThreaded (getPeer() != nullptr);
        {
            int slot = -1;
            engine_card::SlabJob job;
            juce::Image drawn;
            juce::Rectangle<int> area;
            if (slabAhead.collect (slot, job, drawn, area) && juce::isPositiveAndBelow (slot, numEngines))
                engine_card::takePlannedSlab (backdropCache.cardBodies[(size_t) slot], job, drawn, area, mainPaint.animClock);
            slabAhead.recycle (std::move (drawn));
        }
        bool slabDrawn = false, labelsDrawn = false;
        for (int j = 0; j < numEngines && ! (slabDrawn && labelsDrawn); ++j)
        {
            const auto i = (size_t) j;
            float opacity = 1.0f;
            const auto r = main_page::cardDrawRect (cards, j, cards.cardBounds[i], opacity);
            const int engine = cards.cardOrder[i];
            const auto accent = cardAccentFor (engine);
            const auto look = gridCardLook (cards, j, mainPaint.animClock, logo.activeGlow, g.getInternalContext().getPhysicalPixelScaleFactor());
            auto& body = backdropCache.cardBodies[i];
            const float step = MainPagePaintState::animClockStep;
            if (slabAhead.isThreaded())
            {
                // One a frame; while the worker is busy, the plan waits for a later frame.
                const auto job = slabDrawn ? std::nullopt : engine_card::planSlabAhead (engine, r, false, accent, look, body, step, 10);
                slabDrawn = slabDrawn || job.has_value();
                if (job)
                    slabAhead.submit (j, *job);
            }
            else
                slabDrawn = slabDrawn || engine_card::drawSlabAhead (engine, r, false, accent, look, body, step, 10);
            labelsDrawn = labelsDrawn || engine_card::drawLabelsAhead (engine, r, j, accent, look, body, cardTextMasks, step, 10);
        }
    }

    if (dropping)
    {
        const int grow = (int) ((1.0f - cards.cardDropProgress) * 4.0f);
        paintCardAt (g, cards.cardDropAnimSlot, cards.cardBounds[(size_t) cards.cardDropAnimSlot].expanded (grow), false, 1.0f);
    }
}

void QuarnelleAudioProcessorEditor::paintEnginePageFrame (juce::Graphics& g)
{
    const int engine = juce::jlimit (0, numEngines - 1, page.pageEngine);
    const int slot = juce::jmax (0, page_navigation::slotOfEngine (cards.cardOrder, page.pageEngine));

    page_frame::Inputs in;
    in.page = &page;
    in.slot = slot;
    in.accent = cardAccentFor (engine);
    in.animClock = mainPaint.animClock;
    in.editorTime = editorAnimationTime (this);
    in.visualiserVisible = moodXYVisualizer.isVisible();
    in.visualiserAccent = moodXYVisualizer.getAccentColour();
    in.hoverGlow = fadeProgress (*processor) * (1.0f - engineOff.opacity);
    in.pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    in.flight = page.flightNumber;
    in.activeGlow = logo.activeGlow;
    in.laidDownInScene = mainPaint.flightInScene;
    if (mainPaint.flightInScene)
        in.layPicture = [this] (juce::Graphics& sg, const juce::Image& picture, const juce::AffineTransform& t)
        { return flight_compositing::drawScaled (pageFrameCache.flightScene, picture, t, sg.getClipBounds()); };
    in.paintCard = [this, engine, slot] (juce::Graphics& cg, juce::Rectangle<int> card, float tilt, bool flipped)
    {
        cards.cardTilt = tilt;
        cards.cardFlipped = flipped;
        engine_card::CardLook look;
        look.animClock = mainPaint.animClock;
        look.tilt = tilt;
        look.activeGlow = logo.activeGlow;
        look.hover = cards.cardHover[(size_t) slot];
        look.flipped = flipped;
        look.pixelScale = cg.getInternalContext().getPhysicalPixelScaleFactor();
        engine_card::paintEngineCard (cg, engine, card, slot, false, cardAccentFor (engine), look,
                                      [this] (juce::Graphics& sg, int e, juce::Rectangle<int> area, juce::Colour c) { paintEngineScreen (sg, e, area, c); },
                                      cardTextMasks);
        cards.cardTilt = 1.0f;
        cards.cardFlipped = false;
    };
    in.paintFace = [this, engine] (juce::Graphics& fg, juce::Rectangle<int> area, juce::Colour c) { paintEngineScreen (fg, engine, area, c); };
    page_frame::paintEnginePageFrame (g, in, pageFrameCache);
}

juce::Rectangle<int> QuarnelleAudioProcessorEditor::mainPageCardsArea()
{
    // Where the grid draws each card this tick, with its slab's reach.
    const bool dragging = cards.cardPressSlot >= 0 && cards.cardDragging;
    const bool dropping = cards.cardDropAnimSlot >= 0 && cards.cardDropProgress < 1.0f;
    juce::Rectangle<int> area;
    for (int j = 0; j < numEngines; ++j)
    {
        const auto slot = main_page::slotRect (cards, j);
        float opacity = 1.0f;
        auto r = main_page::cardDrawRect (cards, j, slot, opacity);
        if (j == cards.hoveredCard)
            r = r.getUnion (page_navigation::growForHover (slot, cards.cardHover[(size_t) j]));
        if (dragging && j == cards.cardPressSlot)
            r = slot.expanded (6);
        if (dropping && j == cards.cardDropAnimSlot)
            r = slot.expanded (4);
        area = area.getUnion (main_page_repaint::cardArea (r, mainPaint.animClock, cards.cardHover[(size_t) j], cards.cardTilt));
    }
    return area;
}

void QuarnelleAudioProcessorEditor::repaintMainPageMovers (bool whole)
{
    const auto cardsArea = mainPageCardsArea();
    const bool dragging = cards.cardPressSlot >= 0 && cards.cardDragging;
    const bool reordering = dragging || cards.cardDropAnimSlot >= 0;
    // A newly hovered card goes on top of its neighbours and the one before goes back under them:
    // both are repainted whole, the others as they change.
    const int hoverLeft = cards.hoveredCard != mainPaint.lastHoveredCard ? mainPaint.lastHoveredCard : -1;
    const int hoverCame = cards.hoveredCard != mainPaint.lastHoveredCard ? cards.hoveredCard : -1;
    mainPaint.lastHoveredCard = cards.hoveredCard;

    if (whole)
        repaint();
    else if (reordering)
        repaintMover (cardsArea.getUnion (mainPaint.lastCardsArea));
    mainPaint.lastCardsArea = cardsArea;

    // A card whose slab stands changes only on its face: the rest of it is repainted only when its
    // slab, place, opacity or order changes.
    for (int j = 0; j < numEngines; ++j)
    {
        const auto i = (size_t) j;
        const auto slot = main_page::slotRect (cards, j);
        float opacity = 1.0f;
        auto r = main_page::cardDrawRect (cards, j, slot, opacity);
        if (j == cards.hoveredCard)
        {
            r = page_navigation::growForHover (slot, cards.cardHover[i]);
            opacity = 1.0f;
        }
        const auto wholeArea = main_page_repaint::cardArea (r, mainPaint.animClock, cards.cardHover[i], cards.cardTilt);
        const int engine = cards.cardOrder[i];
        const auto look = gridCardLook (cards, j, mainPaint.animClock, logo.activeGlow, backdropCache.bakedScale);
        const auto placed = engine_card::placeCard (engine, r, false, cardAccentFor (engine), look, &backdropCache.cardBodies[i]);
        const bool moved = whole || reordering || placed.slabRedrawn || opacity != mainPaint.lastCardOpacity[i] || r != mainPaint.lastCardRects[i]
                           || j == hoverLeft || j == hoverCame;
        const auto movers = moved ? wholeArea
                                  : main_page_repaint::cardMoverArea (placed.projection, false,
                                                                      look.tilt > 0.5f && engine_card::cometShows (engine, look.animClock), wholeArea);
        if (! whole && ! reordering)
            repaintMover (movers.getUnion (moved ? mainPaint.lastCardWholes[i] : mainPaint.lastCardMovers[i]));
        mainPaint.lastCardMovers[i] = movers;
        mainPaint.lastCardWholes[i] = wholeArea;
        mainPaint.lastCardOpacity[i] = opacity;
        mainPaint.lastCardRects[i] = r;
    }
    if (whole)
        return;

    moverAreas.clear();
    main_page_repaint::addSkyAreas (backdrop, mainPaint.animClock, ++mainPaint.moverTicks, moverAreas);
    for (const auto& area : moverAreas)
        repaintMover (area);
}

void QuarnelleAudioProcessorEditor::repaintMover (juce::Rectangle<int> area)
{
    repaint (area);
    mainPaint.moverRegion.add (area.getIntersection (getLocalBounds()));
}
