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
#include "ui/render/WindowLayers.h"
#include "ui/render/ClipAndDevice.h"
#include "ui/kit/EditorClock.h"

#include <cstring>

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

// Beyond its slab and its face (with the comet's glow) a card's layer over area is clear: only that
// part goes down.
juce::Rectangle<int> cardLaidArea (int engine, juce::Rectangle<int> bounds, bool dimmed, juce::Colour accent, const engine_card::CardLook& look,
                                   CardBodyCache* body, juce::Rectangle<int> area)
{
    if (body == nullptr || look.tilt < 0.05f)
        return area;
    const auto placed = engine_card::placeCard (engine, bounds, dimmed, accent, look, body);
    if (placed.slabRedrawn)
        return area;
    const bool comet = look.tilt > 0.5f && engine_card::cometShows (engine, look.animClock);
    return area.getIntersection (engine_card::keptSlabInk (*body, bounds, look.pixelScale)
                                     .getUnion (main_page_repaint::cardMoverArea (placed.projection, false, comet, area)));
}

// Over a window's own pixels (at scale 1) a card at an opacity is drawn over a copy of what lies under
// it, and the copy mixed back at the opacity over the part laid: the picture a clear layer laid down at
// the opacity gives, within a few levels of rounding, without clearing, or blending, its every pixel.
// False, having drawn nothing, where g draws elsewhere.
bool layCardOverUnderlay (juce::Graphics& g, juce::Image& underlay, juce::Rectangle<int> area, const juce::RectangleList<int>& repainted,
                          float opacity, const std::function<void (juce::Graphics&)>& paintCard,
                          const std::function<juce::Rectangle<int>()>& laid)
{
    ShadeOverlay::Target window;
    if (! ShadeOverlay::findTarget (g, window) || window.image.getFormat() != juce::Image::RGB || ! window.toPixels.isOnlyTranslation())
        return false;
    const float ox = window.toPixels.getTranslationX(), oy = window.toPixels.getTranslationY();
    if (ox != std::round (ox) || oy != std::round (oy))
        return false;

    const auto at = area.getPosition() + juce::Point<int> ((int) ox, (int) oy);
    const auto size = area.withZeroOrigin();
    if (underlay.getWidth() < size.getWidth() || underlay.getHeight() < size.getHeight())
        underlay = juce::Image (juce::Image::RGB, juce::jmax (size.getWidth(), underlay.getWidth()),
                                juce::jmax (size.getHeight(), underlay.getHeight()), false);
    // Only what the card is drawn over is copied (and later mixed): the rest of the copy is never read.
    const auto under = (repainted.getBounds() - area.getPosition() + at).getIntersection (window.image.getBounds());
    if (! under.isEmpty())
    {
        const juce::Image::BitmapData from (window.image, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData to (underlay, juce::Image::BitmapData::writeOnly);
        for (int y = under.getY(); y < under.getBottom(); ++y)
            std::memcpy (to.getPixelPointer (under.getX() - at.x, y - at.y), from.getPixelPointer (under.getX(), y),
                         (size_t) under.getWidth() * (size_t) from.pixelStride);
    }
    {
        juce::Graphics lg (underlay);
        paintCard (lg);
    }
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (laid());
    const auto part = underlay.getClippedImage (size);
    if (! ShadeOverlay::mixAtLevel (g, part, at, juce::Colours::black.withAlpha (opacity).getAlpha()))
    {
        // An opaque image laid at an opacity is that mix, too.
        g.setOpacity (opacity);
        g.drawImageAt (part, area.getX(), area.getY());
    }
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

card_screens::ScreenInputs QuarnelleAudioProcessorEditor::cardScreenInputs (juce::Graphics& g)
{
    card_screens::ScreenInputs in;
    in.animClock = mainPaint.animClock;
    in.ambient = &ambient;
    in.masks = &cardTextMasks;
    in.pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    in.scratch = &backdropCache.screenScratch;
    return in;
}

const CardState& QuarnelleAudioProcessorEditor::rowAfterThisTick()
{
    // The row as the next tick's easing leaves it, the pointer a step on at its pace.
    const float next = mainPaint.animClock + MainPagePaintState::animClockStep;
    if (nextCardsFor != next)
    {
        // Only a pointer moving freely over the resting row sets the hover.
        auto pace = pointerPace;
        pace.overRow = pace.overRow && page.currentEngine < 0 && ! page.pageActive && cards.cardPressSlot < 0;
        nextCards = page_navigation::rowAfterTick (cards, mainPaint.animClock, pace);
        nextCardsFor = next;
    }
    return nextCards;
}

juce::Rectangle<int> QuarnelleAudioProcessorEditor::nextCardScreenArea (int slot, int engine, bool dimmed, juce::Colour accent, float pixelScale)
{
    const float next = mainPaint.animClock + MainPagePaintState::animClockStep;
    const auto& row = rowAfterThisTick();
    float opacity = 1.0f;
    const auto r = main_page::rowCardRect (row, slot, opacity);
    const auto look = gridCardLook (row, slot, next, logo.activeGlow, pixelScale);
    return engine_card::screenAreaOf (engine_card::placeCard (engine, r, dimmed, accent, look, &backdropCache.cardBodies[(size_t) slot]).projection);
}

void QuarnelleAudioProcessorEditor::paintCardScreen (juce::Graphics& g, int slot, bool dimmed, int engine, juce::Rectangle<int> area, juce::Colour accent)
{
    // The next tick's clock is known, and so are its ambient state (from the seeded generator) and
    // where its easing leaves the cards: what it will show is drawn ahead once this paint is over.
    cardScreensAhead.setThreaded (getPeer() != nullptr || cardScreensAheadOffWindow);
    const float fit = card_screens::picturesFit (g);
    if (cardScreensAhead.isThreaded() && card_screens::drawsAhead (engine, area.getWidth()) && ! mainPaint.renderingBackdrop
        && juce::isPositiveAndBelow (slot, numEngines) && fit > 0.0f)
    {
        const float clock = mainPaint.animClock, next = clock + MainPagePaintState::animClockStep;
        const auto nextArea = nextCardScreenArea (slot, engine, dimmed, accent, g.getInternalContext().getPhysicalPixelScaleFactor());
        cardScreensAhead.plan ({ engine, nextArea, accent, next, cardScreensAhead.nextAmbient (clock, ambient, mainPageRandom), fit });
        if (cardScreensAhead.paintFromPicture (g, { engine, area, accent, clock, ambient, fit }, cardScreenInputs (g)))
            return;
    }
    paintEngineScreen (g, engine, area, accent);
}

void QuarnelleAudioProcessorEditor::paintEngineScreen (juce::Graphics& g, int engine, juce::Rectangle<int> area, juce::Colour accent)
{
    const auto in = cardScreenInputs (g);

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
    in.mouse = pointerWatch.position().toFloat();
    mood_screen::paintMoodEngineScreen (g, area, accent, cards, backdropCache, in);
}

void QuarnelleAudioProcessorEditor::paintCardAt (juce::Graphics& g, int slot, juce::Rectangle<int> bounds, bool dimmed, float opacity)
{
    const int engine = cards.cardOrder[(size_t) slot];
    const auto look = gridCardLook (cards, slot, mainPaint.animClock, logo.activeGlow, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto screen = [this, slot, dimmed] (juce::Graphics& sg, int e, juce::Rectangle<int> area, juce::Colour c)
    { paintCardScreen (sg, slot, dimmed, e, area, c); };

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
    // as much of it as the clip shows, from a corner at even design units, so that at 1.5 the layer's
    // pixels are the window's own: the card's kept layers go into it, and it onto the window, pixel for
    // pixel rather than through the renderer's resampling.
    const auto shown = reach.getIntersection (g.getClipBounds());
    if (shown.isEmpty())
        return;
    const auto even = [] (int v) { return v - (v & 1); };
    const auto area = shown.withLeft (even (shown.getX())).withTop (even (shown.getY()));
    const float s = look.pixelScale;
    const int pw = (int) std::ceil ((float) area.getWidth() * s), ph = (int) std::ceil ((float) area.getHeight() * s);
    // Only what the window repaints of it: a resting frame repaints a card's face, not all of it.
    auto repainted = clipRectangles (g);
    repainted.clipTo (area);

    const auto paintOnto = [&] (juce::Graphics& lg, const engine_card::CardLook& drawnLook)
    {
        lg.reduceClipRegion (0, 0, pw, ph);
        lg.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (s));
        lg.reduceClipRegion (repainted);
        engine_card::paintEngineCard (lg, engine, bounds, slot, dimmed, cardAccentFor (engine), drawnLook, screen, cardTextMasks, body);
    };
    const auto laid = [&] { return cardLaidArea (engine, bounds, dimmed, cardAccentFor (engine), look, body, area); };
    if (s == 1.0f && layCardOverUnderlay (g, backdropCache.cardUnderlay, area, repainted, opacity, [&] (juce::Graphics& lg) { paintOnto (lg, look); }, laid))
        return;

    auto& layer = backdropCache.cardLayer;
    if (layer.getWidth() < pw || layer.getHeight() < ph)
        layer = juce::Image (juce::Image::ARGB, juce::jmax (pw, layer.getWidth()), juce::jmax (ph, layer.getHeight()), true);
    else
        // At 100 % the layer's pixels are drawn and laid one for one, under the window's clip: only those
        // are cleared.
        layer.clear (s == 1.0f ? (repainted.getBounds() - area.getPosition()).getIntersection ({ 0, 0, pw, ph })
                               : juce::Rectangle<int> { 0, 0, pw, ph });
    {
        juce::Graphics lg (layer);
        auto ontoClear = look;
        ontoClear.ontoClearLayer = true;
        paintOnto (lg, ontoClear);
    }
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (laid());
    g.setOpacity (opacity);
    // A host's window on Linux is ARGB.
    if (s == 1.0f && (blendOverRgb (g, layer, { 0, 0, pw, ph }, area.getPosition())
                      || blendOverArgbAtOpacity (g, layer, { 0, 0, pw, ph }, area.getPosition())))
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
    slabsAhead.collect (backdropCache.cardBodies, cardTextMasks);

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
    // would be drawn ahead is mostly outdated before its tick. (On a window the worker does it.)
    slabsAhead.setThreaded (getPeer() != nullptr);
    if (mainPaint.restingFrame && ! mainPaint.renderingBackdrop && ! dragging && ! dropping && cardRowSettled (cards) && ! slabsAhead.isThreaded())
    {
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
            slabDrawn = slabDrawn || engine_card::drawSlabAhead (engine, r, false, accent, look, body, step, 10);
            labelsDrawn = labelsDrawn || engine_card::drawLabelsAhead (engine, r, j, accent, look, body, cardTextMasks, step, 10);
        }
    }

    if (dropping)
    {
        const int grow = (int) ((1.0f - cards.cardDropProgress) * 4.0f);
        paintCardAt (g, cards.cardDropAnimSlot, cards.cardBounds[(size_t) cards.cardDropAnimSlot].expanded (grow), false, 1.0f);
    }

    // On a window a worker draws them instead, for the coming tick, whether the row rests or eases.
    if (mainPaint.restingFrame && ! mainPaint.renderingBackdrop && ! dragging && ! dropping)
        orderSlabsAhead (g.getInternalContext().getPhysicalPixelScaleFactor());
}

void QuarnelleAudioProcessorEditor::orderSlabsAhead (float pixelScale)
{
    if (! slabsAhead.isThreaded())
        return;
    const auto& next = rowAfterThisTick();
    const float clock = mainPaint.animClock + MainPagePaintState::animClockStep;
    std::vector<engine_card::SlabOrder> orders;
    for (int j = 0; j < numEngines; ++j)
    {
        const auto i = (size_t) j;
        float opacity = 1.0f;
        const auto r = main_page::rowCardRect (next, j, opacity);
        const int engine = next.cardOrder[i];
        const auto accent = cardAccentFor (engine);
        const auto look = gridCardLook (next, j, clock, logo.activeGlow, pixelScale);
        const auto& body = backdropCache.cardBodies[i];
        engine_card::SlabOrder slab, labels;
        if (engine_card::orderSlab (engine, r, j, false, accent, look, body, slab))
            orders.push_back (std::move (slab));
        if (engine_card::orderLabels (engine, r, j, false, accent, look, body, labels))
            orders.push_back (std::move (labels));
    }
    if (! orders.empty() && slabsAhead.submit (orders))
        slabsAheadStarter.triggerAsyncUpdate();
}

page_frame::Inputs QuarnelleAudioProcessorEditor::pageFrameInputs (float pixelScale)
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
    in.visualiserAccent = moodTint;
    in.hoverGlow = getHoverGlow();
    in.pixelScale = pixelScale;
    in.flight = page.flightNumber;
    in.activeGlow = logo.activeGlow;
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
    return in;
}

void QuarnelleAudioProcessorEditor::paintEnginePageFrame (juce::Graphics& g)
{
    auto in = pageFrameInputs (g.getInternalContext().getPhysicalPixelScaleFactor());
    in.laidDownInScene = mainPaint.flightInScene || mainPaint.landedInPicture;
    if (mainPaint.flightInScene || mainPaint.landedInPicture)
        in.layPicture = [this] (juce::Graphics& sg, const juce::Image& picture, const juce::AffineTransform& t)
        {
            auto& target = mainPaint.flightInScene ? pageFrameCache.flightScene : pageFrameCache.landed.image;
            return flight_compositing::drawScaled (target, picture, t, sg.getClipBounds());
        };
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

    moverAreas.clear();
    if (whole)
        repaint();
    else if (reordering)
        moverAreas.push_back (cardsArea.getUnion (mainPaint.lastCardsArea));
    mainPaint.lastCardsArea = cardsArea;

    // A card whose slab stands changes only on its face: the rest of it is repainted only when its
    // slab, place, opacity or order changes.
    for (int j = 0; j < numEngines; ++j)
    {
        const auto i = (size_t) j;
        float opacity = 1.0f;
        const auto r = main_page::rowCardRect (cards, j, opacity);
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
            moverAreas.push_back (movers.getUnion (moved ? mainPaint.lastCardWholes[i] : mainPaint.lastCardMovers[i]));
        mainPaint.lastCardMovers[i] = movers;
        mainPaint.lastCardWholes[i] = wholeArea;
        mainPaint.lastCardOpacity[i] = opacity;
        mainPaint.lastCardRects[i] = r;
    }
    if (whole)
        return;

    const auto cardAreas = moverAreas.size();
    main_page_repaint::addSkyAreas (backdrop, mainPaint.animClock, ++mainPaint.moverTicks, moverAreas);
    main_page_repaint::dropCovered (moverAreas, cardAreas);
    for (const auto& area : moverAreas)
        repaintMover (area);
}

void QuarnelleAudioProcessorEditor::repaintMover (juce::Rectangle<int> area)
{
    repaint (area);
    mainPaint.moverRegion.add (area.getIntersection (getLocalBounds()));
}
