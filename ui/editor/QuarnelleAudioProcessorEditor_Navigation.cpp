// Page navigation and the editor's own mouse: the card row, opening, switching and closing pages,
// and reordering the engine chain by dragging cards.
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include "QuarnelleAssets.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/editor/EditorControlHelpers.h"
#include "ui/editor/EditorControlTables.h"
#include "ui/editor/EditorTickMath.h"
#include "ui/editor/PageNavigation.h"
#include "ui/kit/OpaqueBackingImage.h"
#include "ui/kit/ParameterGesture.h"
#include "ui/kit/ThemeDrawing.h"
#include "ui/render/ClipAndDevice.h"

namespace nav = page_navigation;

namespace
{
// The frame images the pages draw: the panel frame's overlays and bezel, and the feedback EQ's backdrop.
const std::vector<const char*>& pageFrameImages()
{
    // Built once, on the first call, and handed out by reference. The loops that decode ahead and
    // the one that waits for them walk this same list, so an image added here is covered by both.
    static const std::vector<const char*> texts { QuarnelleAssets::PanelOverlayA_b64, QuarnelleAssets::PanelOverlayB_b64,
                                                  QuarnelleAssets::PanelBezel_b64, QuarnelleAssets::EqBackdrop_b64 };
    return texts;
}
} // namespace

//==============================================================================
// The card row.

int QuarnelleAudioProcessorEditor::hitTestCard (juce::Point<float> point) const
{
    // The result is a slot in the row, not an engine: callers look the engine up in
    // cards.cardOrder and take a negative slot as no card hit.
    return nav::hitTestCards (cards, mainPaint.animClock, point);
}

juce::Rectangle<int> QuarnelleAudioProcessorEditor::getCardBounds (int slot) const
{
    return nav::cardBoundsOf (cards, slot);
}

juce::Path QuarnelleAudioProcessorEditor::makeCardHitPath (int slot, juce::Rectangle<int> card) const
{
    // A slot outside the row is drawn with no hover instead of reading past the end of cardHover.
    const float hover = juce::isPositiveAndBelow (slot, nav::numSlots) ? cards.cardHover[(size_t) slot] : 0.0f;
    return nav::makeCardQuad (card, mainPaint.animClock, hover, cards.cardTilt);
}

void QuarnelleAudioProcessorEditor::pushCardOrderToProcessor()
{
    // The whole order goes over in one store, right after a drop has changed it, so the
    // processor's chain and the row agree.
    processor->engineOrder.store (cards.cardOrder);
}

//==============================================================================
// Mouse overrides: design-unit positions and the event's modifiers, nothing more.

void QuarnelleAudioProcessorEditor::mouseMove (const juce::MouseEvent& e) { pointerMoved (e.position); }
void QuarnelleAudioProcessorEditor::mouseExit (const juce::MouseEvent&) { pointerExited(); }
void QuarnelleAudioProcessorEditor::mouseDown (const juce::MouseEvent& e) { pointerPressed (e.position, e.mods, e.getScreenPosition()); }

void QuarnelleAudioProcessorEditor::mouseDrag (const juce::MouseEvent& e)
{
    // A press that began a corner resize owns the whole drag. It works in screen positions, which
    // do not shift as the window changes size under the mouse.
    if (resizing.corner != 0)
        dragCornerResize (e.getScreenPosition());
    else
        pointerDragged (e.position);
}

void QuarnelleAudioProcessorEditor::mouseUp (const juce::MouseEvent&)
{
    // The same test as in mouseDrag, so a resize is never finished as a card drop.
    if (resizing.corner != 0)
        endCornerResize();
    else
        pointerReleased();
}

void QuarnelleAudioProcessorEditor::mouseDoubleClick (const juce::MouseEvent& e) { pointerDoubleClicked (e.position, e.mods); }

//==============================================================================

void QuarnelleAudioProcessorEditor::pointerMoved (juce::Point<float> p)
{
    if (clockFreeze.frozen)
        return;

    const int zone = nav::resizeCursorZone (p);
    setMouseCursor (zone == 1 ? juce::MouseCursor::TopLeftCornerResizeCursor
                    : zone == 2 ? juce::MouseCursor::TopRightCornerResizeCursor
                                : juce::MouseCursor::NormalCursor);

    // While a dropped card is still settling into its slot the hover is left as it was; the cursor
    // has already been set.
    if (cards.cardDropAnimSlot >= 0 && cards.cardDropProgress < 1.0f)
        return;

    // The logo answers the mouse on the main page only, and just a change of hover repaints it.
    const bool overLogo = page.currentEngine < 0 && logo.logoBounds.contains (p.toInt());
    if (overLogo != logo.logoHovered)
    {
        logo.logoHovered = overLogo;
        repaint (nav::grownLogoArea (logo.logoBounds));
    }

    const bool overRow = page.currentEngine < 0 && ! page.pageActive;
    pointerPace.moved (p, overRow);
    nextCardsFor = -1.0f;
    if (overRow)
    {
        cards.hoveredCard = hitTestCard (p);
        return;
    }

    cards.hoveredCard = -1;
    // For the arrow -1 is none, 0 the previous and 1 the next. The rectangles are those
    // paintPageChrome last set, and it empties them while no page is open, so only what has been
    // drawn can be hovered.
    int arrow = -1, tab = -1;
    if (page.pageOpen)
    {
        arrow = switching.prevArrowBounds.contains (p.toInt()) ? 0 : switching.nextArrowBounds.contains (p.toInt()) ? 1 : -1;
        for (int slot = 0; slot < nav::numSlots && tab < 0; ++slot)
            if (switching.engineTabBounds[(size_t) slot].contains (p.toInt()))
                tab = slot;
    }

    // The arrows, tabs and tab label are painted by the editor itself, so a change repaints it; a
    // move within the same target costs nothing.
    if (arrow != switching.hoveredArrow || tab != switching.hoveredTab)
    {
        switching.hoveredArrow = arrow;
        switching.hoveredTab = tab;
        repaint();
    }
}

void QuarnelleAudioProcessorEditor::pointerExited()
{
    cards.hoveredCard = -1;
    pointerPace.overRow = false;
    nextCardsFor = -1.0f;
    if (logo.logoHovered)
    {
        logo.logoHovered = false;
        repaint (nav::grownLogoArea (logo.logoBounds));
    }
}

void QuarnelleAudioProcessorEditor::pointerPressed (juce::Point<float> p, juce::ModifierKeys mods, juce::Point<int> screenPosition)
{
    // The dialog is asked first, then the settings panel. A click either one takes ends here, with
    // the focus flags below left untouched.
    if (handleDialogClick (p) || handleSettingsPanelClick (p))
        return;

    // Read before it is cleared: the click that brings the window back into focus must not also
    // close the page at the end of this method.
    const bool focusClick = page.focusLostSinceClick;
    page.windowFocused = true;
    page.focusLostSinceClick = false;

    if (beginCornerResize (p, screenPosition))
        return;

    const bool right = mods.isRightButtonDown(), ctrl = mods.isCtrlDown();
    // The right button solos, otherwise the click mutes; with Ctrl and the right button together,
    // solo wins. A hook that is not connected makes the click do nothing.
    auto soloOrMute = [&] (int engine)
    {
        auto& hook = right ? navigationHooks.soloEngine : navigationHooks.muteEngine;
        if (hook)
            hook (engine);
    };

    // No current engine means the main page, and every path in this block returns. The page code
    // below can therefore rely on an engine being current.
    if (page.currentEngine < 0)
    {
        if (logo.logoBounds.contains (p.toInt()))
        {
            if (auto* bypass = EditorControlHelpers::findParameter (*processor, ParamID::bypass))
            {
                // Toggles around the middle of the range: a value of 0.0 reads as active, so 1.0
                // is written and the power button goes off.
                const bool nowBypassed = bypass->getValue() <= 0.5f;
                ParameterGesture().writeOnce (*bypass, nowBypassed ? 1.0f : 0.0f);
                globalPowerButton.setOn (! nowBypassed);
            }
            repaint();
            return;
        }

        const int slot = hitTestCard (p);
        if (slot < 0)
            return;
        if (right || ctrl)
        {
            soloOrMute (cards.cardOrder[(size_t) slot]);
            return;
        }
        // A press only arms the drag. pointerDragged turns it into one after enough movement, and
        // pointerReleased clears it again; opening a page is left to the double click.
        cards.cardPressSlot = slot;
        cards.cardPressPos = cards.cardDragPos = p;
        cards.cardDragging = false;
        return;
    }

    if (! page.pageActive)
        return;

    if (page.pageOpen)
    {
        // Zero stands for neither an arrow nor a tab hit, in which case the press falls through to
        // the test for closing the page.
        int delta = 0;
        const auto point = p.toInt();
        if (switching.prevArrowBounds.contains (point))
            delta = -1;
        else if (switching.nextArrowBounds.contains (point))
            delta = 1;
        else
        {
            for (int tab = 0; tab < nav::numSlots; ++tab)
            {
                if (! switching.engineTabBounds[(size_t) tab].contains (point))
                    continue;
                // A modified click on a tab acts on the engine in that slot and leaves the page
                // shown as it is.
                if (right || ctrl)
                {
                    soloOrMute (cards.cardOrder[(size_t) tab]);
                    return;
                }
                const int current = nav::slotOfEngine (cards.cardOrder, page.currentEngine);
                if (tab == current)
                    return;
                // The distance in slots, with its sign: from slot 1 a click on tab 4 gives 3, from
                // slot 3 a click on tab 0 gives -3.
                delta = tab - current;
                break;
            }
        }

        if (delta != 0)
        {
            // A slide cannot be interrupted, so steps made during it are summed and tickPageSwitch
            // plays them as one when it ends. Two clicks on next queue 2; a next and a previous
            // cancel out.
            if (switching.pageSwitching != 0)
                switching.queuedSwitch += delta;
            else
                switchEnginePage (delta);
            return;
        }
    }

    moodPresetBar.closePopups();
    // A press closes the page only when it lands more than 10 units outside its bounds, the page
    // has landed, and the click did not just restore the focus.
    if (! page.pageBounds.expanded (10.0f).contains (p) && ! focusClick && page.pageOpen)
        closeEnginePage();
}

void QuarnelleAudioProcessorEditor::pointerDragged (juce::Point<float> p)
{
    // Only a press on a card sets this slot, so drags begun on the logo, the background or a page
    // are ignored.
    if (cards.cardPressSlot < 0)
        return;

    cards.cardDragPos = p;
    if (! cards.cardDragging)
    {
        // Until the pointer has gone far enough this is still a plain press. Once the flag below
        // is set the distance is no longer tested, so moving back to the start does not cancel the
        // drag.
        if (! nav::dragHasStarted (cards.cardPressPos, p))
            return;
        cards.cardDragging = true;
        cards.hoveredCard = -1;
    }
    // Only the horizontal position picks the slot, and it is picked again on every move. The order
    // itself stays as it is until the release.
    cards.cardDropSlot = nav::nearestSlot (p.x);
}

void QuarnelleAudioProcessorEditor::pointerReleased()
{
    if (cards.cardPressSlot < 0)
        return;

    const int pressed = cards.cardPressSlot, drop = cards.cardDropSlot;
    if (cards.cardDragging)
    {
        // The settling animation starts where the pointer let go. Progress below 1 is also what
        // keeps pointerMoved from changing the hover meanwhile.
        cards.cardDropFrom = cards.cardDragPos;
        cards.cardDropProgress = 0.0f;
        if (drop >= 0 && drop != pressed)
        {
            // The row is reordered before it is pushed, since the push sends whatever
            // cards.cardOrder holds.
            cards.cardOrder = nav::moveCard (cards.cardOrder, pressed, drop);
            pushCardOrderToProcessor();
            cards.cardDropAnimSlot = drop;
        }
        else
        {
            // Dropped on its own slot, or on none, the card flies back home and the processor is
            // not told anything.
            cards.cardDropAnimSlot = pressed;
        }
        cards.hoveredCard = -1;
    }

    // Reached by a press that never became a drag as well, so no press slot survives its release.
    cards.cardPressSlot = cards.cardDropSlot = -1;
    cards.cardDragging = false;
    cards.cardSlide = {};
}

void QuarnelleAudioProcessorEditor::pointerDoubleClicked (juce::Point<float> p, juce::ModifierKeys mods)
{
    // A modified press solos or mutes, so two quick ones must not open the page too.
    if (mods.isRightButtonDown() || mods.isCtrlDown() || page.currentEngine >= 0)
        return;
    const int slot = hitTestCard (p);
    if (slot >= 0)
        openEnginePage (cards.cardOrder[(size_t) slot]);
}

//==============================================================================
// Opening, switching and closing.

void QuarnelleAudioProcessorEditor::openEnginePage (int engine)
{
    // An engine that is not in the row has no card to fly from, so nothing is changed.
    const int slot = nav::slotOfEngine (cards.cardOrder, engine);
    if (slot < 0)
        return;

    // On a window the card flies at once: frame images still on their worker are left to it, and the
    // flight prepares and lands its page once they are in (see frameImagesComing). Off a window they
    // are all in the cache before the flight starts.
    if (getPeer() != nullptr || frameImagesAheadOffWindow)
        frameImagesAhead.start (pageFrameImages());
    else
        finishFrameImages (engine);
    if (! frameImagesComing())
        listPageImagesAhead (engine);
    // Its blur and enlargement go to a worker on a window: the flight starts once it is in (see tickPageZoom).
    backdropToWorker = getPeer() != nullptr || backdropAheadOffWindow;
    // renderPageBackdrop reads the flag. It is up for this one call only, so a bake that a later
    // paint asks for is made on the spot.
    renderBackdropFor (engine);
    backdropToWorker = false;

    // Exactly one of opening, open and closing is set while a page is active; tickPageZoom picks
    // its step by them.
    page.pageActive = page.pageOpening = true;
    page.pageOpen = page.pageClosing = false;
    // The flight runs from 0 to 1 in steps of 0.04, so about 25 ticks when nothing holds it up.
    page.pageZoom = 0.0f;
    ++page.flightNumber;
    // The engine is current from the start of the flight, not from the landing, so the main page
    // stops taking presses at once.
    page.pageEngine = page.currentEngine = engine;
    page.zoomFromRect = cards.cardBounds[(size_t) slot].toFloat();
    page.pageBounds = nav::openPageBounds;
    cards.hoveredCard = -1;
    page.arrivalPulseFired = false;

    presetBar.setVisible (false);
    // Kept on the processor and set to -1 again when the page closes.
    processor->lastOpenEngine = engine;
    if (engine == 4)
        cards.moodScreenPower = 0.0f;
}

void QuarnelleAudioProcessorEditor::finishFrameImages (int engine)
{
    // What the page makes of them is listed for the worker as each is there, so that it starts while
    // the rest are decoded.
    frameImagesAhead.finish();
    listPageImagesAhead (engine);
    for (auto* asset : pageFrameImages())
    {
        // The decoded image itself is dropped: the call is made for the entry it leaves in the
        // cache.
        juce::Image decoded;
        loadBase64Image (asset, decoded);
        listPageImagesAhead (engine);
    }
}

bool QuarnelleAudioProcessorEditor::frameImagesComing() const
{
    return frameImagesAhead.isDecoding();
}

void QuarnelleAudioProcessorEditor::tickFrameImagesAhead()
{
    // Started once the editor has been up a moment, so that the worker keeps off its first paints.
    constexpr int ticksBeforeDecoding = 20;
    frameImagesAhead.tick (pageFrameImages(), ticksBeforeDecoding);

    // Once they are all decoded, what the pages make of them follows, for every page that has some.
    if (pageImagesListed || ! frameImagesAhead.isStarted())
        return;
    // One image still missing ends the tick here, and the next tick looks again; the flag below is
    // set only when all are in.
    for (auto* asset : pageFrameImages())
        if (decodedImages->images.find (asset) == decodedImages->images.end())
            return;
    pageImagesListed = true;
    for (int engine : { 0, 1 })
        listPageImagesAhead (engine);
}

void QuarnelleAudioProcessorEditor::listPageImagesAhead (int engine)
{
    // On a window only: without one the editor paints as it always did, nothing made off its thread.
    const float scale = backdropCache.bakedScale;
    // Written as a negation so that a scale that is not a number is refused along with zero and
    // negative ones.
    if (getPeer() == nullptr || ! (scale > 0.0f))
        return;
    const auto box = nav::openPageBounds;
    const int width = (int) box.getWidth(), height = (int) box.getHeight();
    if (engine == 0)
        DelayTerminalUI::addStillLayerAhead (*pixelsAhead, width, height, scale);
    else if (engine == 1)
        DiffusionFieldUI::addGlassImagesAhead (*pixelsAhead, width, height, scale, devicePixelFraction (box.getPosition().toInt().toFloat() * scale));
    // The frame's layers as the landing and the first frames after it paint them, its outer glow out
    // and then in: the texture page's kept over its own bounds, and over the window at both ends of the
    // glow, which the fade's window repaints are made from; the harmonic page lists its own.
    const juce::Rectangle<int> own (width, height), window = getLocalBounds() - box.getPosition().toInt();
    // Both clips are in the page's own coordinates: were the page at (50, 60), the window would
    // start at (-50, -60). This page's layers are listed at a scale of 1 only.
    if (engine == 2 && scale == 1.0f)
        for (const auto& [clip, glow] : { std::pair (own, 0.0f), { own, 1.0f }, { window, 0.0f }, { window, 1.0f } })
            TextureTerminalPanel::addFrameImagesAhead (*pixelsAhead, width, height, clip, glow);
    else if (engine == 3)
        HarmonicPS2Panel::addLandingFrameImagesAhead (*pixelsAhead, width, height, window, scale,
                                                      devicePixelFraction (box.getPosition().toInt().toFloat() * scale));
}

void QuarnelleAudioProcessorEditor::closeEnginePage()
{
    // The page's widgets go first, but the engine stays current until tickPageZoom has flown the
    // page back. Until then the main page takes no presses.
    if (page.currentEngine >= 0)
        setEnginePageVisible (page.currentEngine, false);

    // A slide cut short is dropped with its queue. switchEnginePage refuses to start while
    // pageSwitching is set, and opening a page does not clear it, so a leftover would block the
    // arrows of the next page.
    switching.pageSwitching = switching.queuedSwitch = 0;
    switching.switchFromImage = {};
    switching.switchToImage = {};
    processor->lastOpenEngine = -1;

    // The page may have been switched since it opened, so the card to fly back to is looked up
    // again by engine. If it has no bounds, the old rectangle stays.
    const int slot = nav::slotOfEngine (cards.cardOrder, page.pageEngine);
    if (slot >= 0 && ! cards.cardBounds[(size_t) slot].isEmpty())
        page.zoomFromRect = cards.cardBounds[(size_t) slot].toFloat();

    page.pageOpen = false;
    resetPageTransform (page.pageEngine);
    page.pageClosing = true;
    ++page.flightNumber;

    // The veil starts fully opaque over the page's bounds, in the engine's colour. It is brought
    // to the front without taking the keyboard focus.
    page.veilAmount = 1.0f;
    veilOverlay.setBounds (page.pageBounds.toNearestInt());
    veilOverlay.amount = 1.0f;
    veilOverlay.colour = nav::veilAccent (page.pageEngine);
    veilOverlay.setVisible (true);
    veilOverlay.toFront (false);

    // Marks the picture stale and drops the worker's job, so that neither is shown again as it
    // stands. A full fade with no previous picture makes the next backdrop stand alone.
    mainPaint.backdropValid = false;
    backdropAhead.forget();
    mainPaint.backdropFade = 1.0f;
    mainPaint.previousPageBackdrop = {};
    mainPaint.bypassMask = -1;
}

void QuarnelleAudioProcessorEditor::switchEnginePage (int delta)
{
    // Needs a landed page and no slide under way; pointerPressed queues the step in the second
    // case.
    if (page.currentEngine < 0 || ! page.pageOpen || switching.pageSwitching != 0)
        return;

    const int slot = nav::slotOfEngine (cards.cardOrder, page.currentEngine);
    if (slot < 0)
        return;
    // A step that wraps right round the row, as queued clicks can add up to, ends on the page
    // already shown and needs no slide.
    const int target = cards.cardOrder[(size_t) nav::wrapSlot (slot, delta)];
    if (target == page.currentEngine)
        return;

    // The area must be set first, since snapshotPageArea grabs exactly that. The picture is taken
    // before anything is hidden, so the old page slides out looking as it did, engine-off overlay
    // included.
    switching.switchArea = page.pageBounds.toNearestInt();
    switching.switchFromImage = snapshotPageArea();

    // Cleared between the two snapshots, or the old page's overlay would end up in the new page's
    // picture.
    if (navigationHooks.resetEngineOffOverlay)
        navigationHooks.resetEngineOffOverlay();

    setEnginePageVisible (page.currentEngine, false);
    page.currentEngine = page.pageEngine = target;
    processor->lastOpenEngine = target;
    if (target == 4)
        cards.moodScreenPower = 1.0f;

    // The new page is shown just long enough to be laid out and photographed, then hidden again,
    // so that only the two pictures move. tickPageSwitch shows the real one at the end.
    setEnginePageVisible (target, true);
    layoutEnginePage (target);
    switching.switchToImage = snapshotPageArea();
    setEnginePageVisible (target, false);

    // The live overlay stays hidden during a slide, so an engine that is off gets its grey look
    // and label drawn into the picture itself.
    if (isEngineOffFor (target) && switching.switchToImage.isValid())
    {
        desaturateImage (switching.switchToImage);
        if (navigationHooks.drawEngineOffLabel)
            navigationHooks.drawEngineOffLabel (switching.switchToImage, target, mainPaint.animClock);
    }

    // Saved before the new one is rendered over it. The fade starts at 0 only when there is an old
    // picture to fade from; otherwise the new one shows at once.
    mainPaint.previousPageBackdrop = mainPaint.pageBackdrop;
    renderBackdropFor (target);
    if (mainPaint.previousPageBackdrop.isValid())
        mainPaint.backdropFade = 0.0f;

    // Only the sign counts: a jump of three tabs is one slide, not three.
    switching.switchDirection = delta < 0 ? -1 : 1;
    switching.switchProgress = 0.0f;
    switching.pageSwitching = 1;
}

juce::Image QuarnelleAudioProcessorEditor::snapshotPageArea()
{
    // An empty area gives an invalid image, which paintSwitchSlide tests for and then draws
    // nothing.
    if (switching.switchArea.isEmpty())
        return {};
    return createComponentSnapshot (switching.switchArea, false, 1.0f);
}

bool QuarnelleAudioProcessorEditor::isEngineOffFor (int engine) const
{
    // Solo outranks bypass for the others: with engine 2 soloed, engine 0 counts as off even when
    // it is not bypassed. Engine 2 itself still goes by its own bypass.
    if (cards.soloEngine >= 0 && cards.soloEngine != engine)
        return true;
    // The engine indexes the table unchecked, so callers must pass a valid one. A parameter that
    // is not found counts as on.
    auto* bypass = EditorControlHelpers::findParameter (*processor, EditorControlTables::engineBypassIds[(size_t) engine]);
    return bypass != nullptr && bypass->getValue() > 0.5f;
}

void QuarnelleAudioProcessorEditor::resetPageTransform (int engine)
{
    juce::Component* pages[] { &delayTerminal, &diffusionField, &textureTerminal, &harmonicPanel };
    // Engine 4 has no page component in this list, so it and -1 are passed over.
    if (juce::isPositiveAndBelow (engine, 4))
        pages[engine]->setTransform ({});
}

//==============================================================================
// The delay page draws these widgets itself, so they leave the editor while it shows.

std::vector<juce::Component*> QuarnelleAudioProcessorEditor::detachedDelayWidgets()
{
    // The pointers are not owned. The order here is also the order in which the widgets are added
    // back, and so how they stack.
    std::vector<juce::Component*> widgets;
    for (auto& button : delayIconButtons)
        widgets.push_back (&button);
    for (auto& slider : auxArcSliders)
        widgets.push_back (&slider);
    for (juce::Component* c : std::initializer_list<juce::Component*> {
             &delayRoutingSelector, &delayModeSelector, &motionStyleSelector, &delayPresetSelector, &dynamicTriggerLabel,
             &dynIndicator, &dynamicTriggerCrt, &noteDivisionSelector, &syncToggle, &captureToggle, &pingPongToggle,
             &freezeToggle, &stutterToggle, &enginePowerButtons[0], &engineLockButtons[0], &delayKnobs[0],
             &delayKnobLabels[0], &driftPad, &smearPad, &dnaHelix })
        widgets.push_back (c);
    return widgets;
}

void QuarnelleAudioProcessorEditor::setDelayWidgetsAttached (bool attached)
{
    // Only what was taken out goes back, so hiding a page that never showed leaves the tree alone.
    if (attached == ! page.delayWidgetsDetached)
        return;
    page.delayWidgetsDetached = ! attached;

    for (auto* widget : detachedDelayWidgets())
    {
        // Hidden in both directions: addChildComponent does not show what it adds, so a widget
        // that returns stays invisible until something else shows it.
        widget->setVisible (false);
        if (attached)
        {
            addChildComponent (widget);
        }
        else
        {
            widget->setBounds ({});
            removeChildComponent (widget);
        }
    }
}

//==============================================================================
// Per-tick navigation steps.

void QuarnelleAudioProcessorEditor::tickCardAnimation()
{
    nav::stepCardAnimation (cards);
}

void QuarnelleAudioProcessorEditor::tickPageZoom()
{
    if (! page.pageActive)
        return;

    if (page.pageOpening)
    {
        // The flight mixes the backdrop in from its first step: it waits at its start for the worker's.
        takeBackdropAhead();
        if (backdropAhead.isComing())
            return;
        // A page drawn before its frame images are in would decode them in its first paint: the flight
        // holds its last frame until the worker has handed them over.
        const float zoom = page.pageZoom + 0.04f;
        // The new zoom is held in a local until it is accepted. A flight at 0.96 whose images are
        // late returns here and is still at 0.96 on the next tick.
        if (zoom >= 1.0f && frameImagesComing())
            return;
        page.pageZoom = zoom;
        if (page.pageZoom < 1.0f)
            prepareLandingPage();
        // With steps of 0.04 the flash is first set at 0.84, just before the landing, and is left
        // alone while it is still fading.
        if (page.pageZoom >= 0.82f && page.flashAmount <= 0.0f)
            page.flashAmount = 1.4f;
        if (page.pageZoom >= 1.0f)
        {
            // Clamped, and the flags turned from opening to open, before the page is shown and
            // laid out.
            page.pageZoom = 1.0f;
            page.pageOpening = false;
            page.pageOpen = true;
            // The pixels the flight painted ahead for the diffusion page stay: showing it asks for a
            // repaint of what it already holds.
            auto* backing = page.pageEngine == 1 ? dynamic_cast<OpaqueBackingImage*> (diffusionField.getCachedComponentImage()) : nullptr;
            const auto paintedAhead = backing != nullptr ? backing->getValidArea() : juce::RectangleList<int>();
            setEnginePageVisible (page.pageEngine, true);
            layoutEnginePage (page.pageEngine);
            resetPageTransform (page.pageEngine);
            if (backing != nullptr)
                backing->keepValid (paintedAhead);
            page.flashAmount = 1.4f;
            // The page shows whole from this tick on, which is the first at rest: it repaints the window.
            page.pageReveal = editor_tick::pageRevealFor (page);
            mainPaint.landingRepaintDue = true;
        }
    }
    else if (page.pageOpen && switching.pageSwitching == 1)
    {
        tickPageSwitch();
    }
    else if (page.pageClosing)
    {
        page.pageZoom -= 0.04f;
        if (page.pageZoom <= 0.0f)
        {
            // Only now does the main page take over again: no engine is current, and the preset
            // bar that openEnginePage hid comes back.
            page.pageZoom = 0.0f;
            page.pageActive = page.pageClosing = false;
            page.currentEngine = -1;
            page.pageReveal = 0.0f;
            presetBar.setVisible (true);
            presetBar.repaint();
        }
    }
}

void QuarnelleAudioProcessorEditor::tickPageSwitch()
{
    // At 0.07 a tick a slide takes 15 ticks, since 14 steps reach only 0.98.
    switching.switchProgress += 0.07f;
    if (switching.switchProgress >= 1.0f)
    {
        switching.switchProgress = 1.0f;
        // Cleared before the queued step is played, because switchEnginePage returns at once while
        // it is set.
        switching.pageSwitching = 0;
        setEnginePageVisible (page.currentEngine, true);
        layoutEnginePage (page.currentEngine);
        switching.switchFromImage = {};
        switching.switchToImage = {};
        if (switching.queuedSwitch != 0)
        {
            // The queue is emptied before the call, so the step is played once and clicks during
            // the new slide start counting from zero.
            const int queued = std::exchange (switching.queuedSwitch, 0);
            switchEnginePage (queued);
        }
    }
    repaint();
}
