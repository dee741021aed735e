// The editor tick, run every 33 ms: the steps that keep running without keyboard focus, then those
// that only a focused window needs, in that order. Without focus nothing idles along, but a transition
// that has started runs to its end, so that no page is left half drawn.
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/editor/DeveloperProbes.h"
#include "ui/editor/EditorControlHelpers.h"
#include "ui/editor/EditorControlTables.h"
#include "ui/editor/EditorLists.h"
#include "ui/editor/EditorTickMath.h"
#include "ui/editor/PageNavigation.h"
#include "ui/kit/LayerBackingImage.h"
#include "ui/kit/TickPacedRepaints.h"
#include "ui/kit/VisibilityTimerHooks.h"
#include "ui/kit/WindowSystemEvents.h"
#include "ui/library/EngineStoreConnection.h"

namespace
{
template <typename Hook, typename... Args>
auto callHook (const Hook& hook, Args&&... args)
{
    using Result = decltype (hook (std::forward<Args> (args)...));
    if (hook)
        return hook (std::forward<Args> (args)...);
    return Result();
}

// isShowing as seen from within a window already known to be on screen: every one of c's parents up to
// top is visible. Component::isShowing asks the window system about the window for each call.
bool visibleUpTo (const juce::Component& c, const juce::Component& top)
{
    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
    {
        if (! p->isVisible())
            return false;
        if (p == &top)
            return true;
    }
    return false;
}

} // namespace

void QuarnelleAudioProcessorEditor::tick()
{
    // The events may close the window (a host's own components in it) and delete the editor.
    const juce::Component::SafePointer<juce::Component> self (this);
    handleWindowEventsAlreadyRead();
    if (self == nullptr)
        return;
    tickProbes();
    tickClockFreeze();
    tickStalledAudio();
    tickBypassGrey();
    tickPageInFront();
    tickStateRestore();
    tickPendingScale();
    tickCardOrder();
    tickFrameImagesAhead();
    processor->blowUpRecord.captured = false;
    feedPedalboardLevels();
    // Kept in step on unfocused ticks too, so a window brought forward never starts behind a stale shield.
    syncClickShield();
    keyboardRule.tick();

    if (! isWindowFocused())
    {
        page.windowFocused = false;
        page.focusLostSinceClick = true;
        callHook (tickHooks.recordGestureSample);
        if (transitionUnderWay())
            tickTransitions();
        return;
    }

    tickFocused();
}

// The pedalboard stays hidden, yet follows the texture engine's level as if it were shown.
void QuarnelleAudioProcessorEditor::feedPedalboardLevels()
{
    const float meter = processor->engineMeters[2].load();
    const float level = std::isfinite (meter) ? juce::jlimit (0.0f, 1.0f, meter) : 0.0f;
    texturePedals.back().levelTarget = level;
    pedalboardCanvas.levelTarget = level;
    textureNeonPanel.inputLevel = level;
}

bool QuarnelleAudioProcessorEditor::transitionUnderWay() const
{
    editor_tick::MotionInputs in;
    in.switching = switching.pageSwitching != 0;
    in.veilShown = veilOverlay.isVisible();
    in.cardDropping = cards.cardDropAnimSlot >= 0;
    in.landingRepaintDue = mainPaint.landingRepaintDue;
    in.backdropFade = mainPaint.backdropFade;
    in.engineOffOpacity = engineOff.opacity;
    const bool engineOffShown = juce::isPositiveAndBelow (page.currentEngine, numEngines) && page.pageOpen && isEngineOffFor (page.currentEngine);
    in.engineOffTarget = engineOffShown ? 1.0f : 0.0f;
    return editor_tick::transitionUnderWay (page, in);
}

// The focused tick's steps that carry transitions, in its order, and none of its idle animation: the
// clock, knobs, stars and ambient light stand still.
void QuarnelleAudioProcessorEditor::tickTransitions()
{
    page.pageReveal = editor_tick::pageRevealFor (page);
    tickBackdropMask();
    tickCardAnimation();
    tickPageZoom();
    tickDecaysAndVeil();
    tickRepaint();
    callHook (tickHooks.updateEngineOffOverlay);
}

void QuarnelleAudioProcessorEditor::tickFocused()
{
    page.windowFocused = true;
    callHook (tickHooks.recordGestureSample);
    callHook (tickHooks.updateGesturePlaybackDisplay);
    updateHoverTip();

    mainPaint.animClock += MainPagePaintState::animClockStep;
    pointerPace.ticked();
    applyMoodTint();
    tickSoloCheck();
    page.pageReveal = editor_tick::pageRevealFor (page);
    tickBackdropMask();
    tickAnimatedWidgets();
    tickBypassVisuals();
    callHook (tickHooks.holdLockedEngines);
    callHook (tickHooks.updateDelayGestureStatus);
    tickPowerButtons();
    tickMoodBars();
    tickCardAnimation();
    tickPageZoom();
    callHook (tickHooks.advanceAmbientAnimation);
    tickDecaysAndVeil();
    callHook (tickHooks.advanceStars);
    tickRepaint();
    callHook (tickHooks.updateEngineOffOverlay);
}

//==============================================================================
// Every tick.

void QuarnelleAudioProcessorEditor::tickProbes()
{
    // The markers are a developer's, looked for once a second: three file lookups on every tick are not.
    const double now = nowMs();
    if (std::abs (now - probes.lastMarkerCheckMs) < editor_tick::markerCheckMs)
        return;
    probes.lastMarkerCheckMs = now;
    developer_probes::run (*processor, seams.probeFolder == juce::File() ? developer_probes::defaultFolder() : seams.probeFolder);
}

void QuarnelleAudioProcessorEditor::tickClockFreeze()
{
    const bool hasWindow = seams.windowFocused != nullptr || getPeer() != nullptr;

    if (hasWindow && ! isWindowFocused())
    {
        if (! clockFreeze.frozen)
        {
            clockFreeze.frozen = true;
            clockFreeze.frozenSeconds = nowMs() * 0.001;
        }
    }
    else
    {
        clockFreeze.frozen = false;
    }
}

void QuarnelleAudioProcessorEditor::tickStalledAudio()
{
    const double now = nowMs();
    const int blocks = processor->processedBlockCount.load();

    if (blocks == probes.lastProcessedBlockCount)
    {
        if (probes.stalledTicks < editor_tick::maxStalledTicks)
            ++probes.stalledTicks;
        if (probes.stalledTicks >= editor_tick::ticksBeforeStallAdvance && probes.lastAdvanceMs > 0.0)
        {
            const double rate = processor->getSampleRate() > 0.0 ? processor->getSampleRate() : 44100.0;
            processor->advanceGestures (editor_tick::stalledAdvanceSamples (now, probes.lastAdvanceMs, rate), rate);
        }
    }
    else
    {
        probes.lastProcessedBlockCount = blocks;
        probes.stalledTicks = 0;
    }
    probes.lastAdvanceMs = now;
}

void QuarnelleAudioProcessorEditor::tickPageInFront()
{
    const int engine = editor_tick::engineInFront (page, switching);
    if (engine == processor->hoveredEngine.load())
        return;
    processor->hoveredEngine = engine;
    if (engine >= 0)
        processor->hoverChangedMs = nowMs();
}

void QuarnelleAudioProcessorEditor::tickStateRestore()
{
    if (! probes.lanesRestored)
    {
        probes.lanesRestored = true;
        callHook (tickHooks.restoreLanesOnFirstTick);
        reloadPanelGestureLanes();
    }

    // A host's restore brings the lanes and each engine's current preset, as a preset load does.
    const int loads = processor->stateLoadCount.load();
    if (loads != probes.lastStateLoadCount)
    {
        probes.lastStateLoadCount = loads;
        callHook (tickHooks.reloadLanesFromState);
        reloadPanelGestureLanes();
        refreshEngineLibraries();
    }
}

// The pages that record their own knobs keep their lanes as text in the state.
void QuarnelleAudioProcessorEditor::reloadPanelGestureLanes()
{
    diffusionField.loadGestureState();
    harmonicPanel.loadGestureState();
    textureTerminal.loadGestureState();
}

void QuarnelleAudioProcessorEditor::tickPendingScale()
{
    if (! uiScalePending)
        return;
    uiScalePending = false;
    setUiScale (pendingUiScale, true);
}

void QuarnelleAudioProcessorEditor::tickCardOrder()
{
    if (cards.cardPressSlot >= 0)
        return;

    const auto order = processor->engineOrder.load();
    if (order == cards.cardOrder)
        return;

    cards.cardOrder = mergeEngineOrder (cards.cardOrder, order);
    cards.cardPush = {};
    cards.cardSlide = {};
    repaint();
}

//==============================================================================
// Focused ticks only.

std::array<bool, 5> QuarnelleAudioProcessorEditor::bypassedEngines()
{
    std::array<bool, 5> bypassed {};
    for (size_t e = 0; e < bypassed.size(); ++e)
        if (auto* parameter = EditorControlHelpers::findParameter (*processor, EditorControlTables::engineBypassIds[e]))
            bypassed[e] = parameter->getValue() > 0.5f;
    return bypassed;
}

void QuarnelleAudioProcessorEditor::tickSoloCheck()
{
    if (cards.soloEngine < 0 || editor_tick::soloStillHolds (bypassedEngines(), cards.soloEngine))
        return;
    cards.soloEngine = -1;
    repaint();
}

void QuarnelleAudioProcessorEditor::renderBackdropFor (int engine)
{
    callHook (navigationHooks.renderPageBackdrop, engine);
    mainPaint.backdropValid = ! backdropAhead.isComing();
}

void QuarnelleAudioProcessorEditor::tickBackdropMask()
{
    const int mask = editor_tick::backdropMaskFor (bypassedEngines(), cards.soloEngine);
    if (mask != mainPaint.bypassMask)
    {
        if (mainPaint.bypassMask >= 0)
        {
            if (page.currentEngine >= 0)
            {
                mainPaint.previousPageBackdrop = mainPaint.pageBackdrop;
                renderBackdropFor (page.currentEngine);
                if (mainPaint.previousPageBackdrop.isValid())
                    mainPaint.backdropFade = 0.0f;
            }
            else
            {
                mainPaint.backdropValid = false;
                repaint();
            }
        }
        mainPaint.bypassMask = mask;
    }

    if (mainPaint.backdropFade < 1.0f)
    {
        mainPaint.backdropFade = juce::jmin (1.0f, mainPaint.backdropFade + 0.08f);
        if (mainPaint.backdropFade >= 1.0f)
            mainPaint.previousPageBackdrop = {};
        repaint();
    }
}

void QuarnelleAudioProcessorEditor::tickAnimatedWidgets()
{
    holoLookAndFeel.animationPhase = mainPaint.animClock;

    if (tickedKnobs.empty())
        tickedKnobs = animatedKnobs();
    if (tickedMoodControls.empty())
        tickedMoodControls = pacedMoodControls();
    // Each knob repaints only what moved since its last tick. The window system is not asked whether the
    // window is minimised: each asking is a round trip, dearer than the knobs' ticks it would spare.
    if (VisibilityTimer::shownInWindow (*this))
    {
        for (auto* knob : tickedKnobs)
            if (visibleUpTo (*knob, *this))
                knob->animationTick();
        // The mood page's small controls animate on timers of their own; what they ask to repaint (their
        // timers, the pointer coming or going, a drag) goes to the window with the rest of this frame.
        for (auto* control : tickedMoodControls)
            if (visibleUpTo (*control, *this))
                TickPacedRepaints::tickOn (*control);
    }

    // The bar eases and checks for changes only when painted, and it keeps its picture in between.
    if (presetBar.isVisible() && presetBar.needsFrame (bypassGrey))
        presetBar.repaint();

    if (diffusionField.isVisible())
        diffusionField.editorFrame();

    for (auto* button : { &randomButton, &resetButton, &settingsButton })
    {
        if (button->flash <= 0.0f)
            continue;
        button->flash *= 0.92f;
        if (button->flash < 0.01f)
            button->flash = 0.0f;
        button->repaint();
    }
}

std::vector<HoloSlider*> QuarnelleAudioProcessorEditor::animatedKnobs()
{
    std::vector<HoloSlider*> knobs { &inputKnob, &outputKnob, &chopMixKnob };
    auto add = [&knobs] (auto& group)
    {
        for (auto& knob : group)
            knobs.push_back (&knob);
    };
    add (delayKnobs);
    add (laneProxyKnobs);
    add (motionKnobs);
    add (stereoKnobs);
    add (textureKnobs);
    add (harmKnobs);
    add (moodKnobs);
    add (chopTailKnobs);
    add (chopWetKnobs);
    add (moodTailKnobs);
    add (moodMiniProxyKnobs);
    add (chopKnobs);
    return knobs;
}

std::vector<juce::Component*> QuarnelleAudioProcessorEditor::pacedMoodControls()
{
    std::vector<juce::Component*> controls { &moodMixFader, &chopMixFader, &moodToneFader };
    controls.insert (controls.end(), moodMiniCtls.begin(), moodMiniCtls.end());
    for (auto& fader : chopFaders)
        controls.push_back (&fader);
    return controls;
}

// On unfocused ticks too: a plug-in bypassed from the host's own button must turn grey while the user
// looks at another window.
void QuarnelleAudioProcessorEditor::tickBypassGrey()
{
    const bool grey = processor->globalBypassed.load (std::memory_order_relaxed);
    holoLookAndFeel.greyMode = grey;
    if (grey == bypassGrey)
        return;
    bypassGrey = grey;
    // Kept pictures of children hold their old colours until they are invalidated one by one.
    std::function<void (juce::Component&)> repaintAll = [&] (juce::Component& c)
    {
        c.repaint();
        for (auto* child : c.getChildren())
            repaintAll (*child);
    };
    repaintAll (*this);
}

void QuarnelleAudioProcessorEditor::tickBypassVisuals()
{
    if (! callHook (tickHooks.updateBypassVisuals) || page.currentEngine >= 0)
        return;
    const auto target = logo.globalBypassMirror ? 0.0f : 1.0f;
    if (std::abs (logo.activeGlow - target) > 0.0015f)
        repaint();
    else
        repaint (page_navigation::grownLogoArea (logo.logoBounds));
}

void QuarnelleAudioProcessorEditor::tickPowerButtons()
{
    auto follow = [] (HoloPowerButton& button, juce::RangedAudioParameter* bypass)
    {
        const bool on = bypass == nullptr || bypass->getValue() <= 0.5f;
        if (on != button.isOn)
        {
            button.isOn = on;
            button.repaint();
        }
    };

    follow (globalPowerButton, EditorControlHelpers::findParameter (*processor, ParamID::bypass));
    for (size_t e = 0; e < enginePowerButtons.size(); ++e)
        follow (enginePowerButtons[e], EditorControlHelpers::findParameter (*processor, EditorControlTables::engineBypassIds[e]));
}

void QuarnelleAudioProcessorEditor::tickMoodBars()
{
    const int modeIndex = EditorControlHelpers::currentIndex (*processor, ParamID::moodMode, 0);
    const int mode = modeIndex > 0 ? 2 : 1;
    if (probes.lastMoodMode != 0 && probes.lastMoodMode != mode)
        callHook (tickHooks.moodModeChanged, mode);
    probes.lastMoodMode = mode;
    tickWetMode (mode);

    if (modeIndex != moodModeBar.selectedIndex)
    {
        moodModeBar.setSelectedIndex (modeIndex);
        if (page.currentEngine == 4)
            layoutEnginePage (4);
    }

    const int grid = EditorControlHelpers::currentIndex (*processor, ParamID::chopGrid, chopGridBar.selectedIndex);
    if (grid != chopGridBar.selectedIndex)
        chopGridBar.setSelectedIndex (grid);

    // The live seed: the state property is written only when the host saves.
    const int seed = processor->chopUserSeed.load();
    const auto text = editor_tick::seedBarText (seed);
    if (text.getIntValue() != probes.seedBarNumber)
    {
        probes.seedBarNumber = text.getIntValue();
        chopPatternBar.setItems (makePatternStepperItems (juce::String::fromUTF8 ("\xe2\x97\x84"), text,
                                                          juce::String::fromUTF8 ("\xe2\x96\xba")));
        chopPatternBar.setSelectedIndex (1);
    }
}

// MOOD and CHOP each keep a wet mode; the bar and the amount knob's caption show the one in view.
// The lanes are rebound only when a wet mode moves: the lookups stay off the ordinary tick.
void QuarnelleAudioProcessorEditor::tickWetMode (int moodMode)
{
    const int moodWet = juce::jlimit (0, 2, EditorControlHelpers::currentIndex (*processor, ParamID::moodWetMode, 0));
    const int chopWet = juce::jlimit (0, 2, EditorControlHelpers::currentIndex (*processor, ParamID::chopWetMode, 0));
    if (moodWet != probes.boundMoodWetMode || chopWet != probes.boundChopWetMode)
    {
        probes.boundMoodWetMode = moodWet;
        probes.boundChopWetMode = chopWet;
        callHook (tickHooks.wetModesChanged, moodWet, chopWet);
    }

    const int shown = moodMode == 2 ? chopWet : moodWet;
    wetModeBar.setSelectedIndex (shown);
    if (shown != probes.captionWetMode)
    {
        probes.captionWetMode = shown;
        moodKnobLabels[5].setText (wetModeName (shown), juce::dontSendNotification);
    }
}

void QuarnelleAudioProcessorEditor::tickDecaysAndVeil()
{
    const bool veilWasShown = veilOverlay.isVisible();
    if (page.flashAmount > 0.0f)
        page.flashAmount = juce::jmax (0.0f, page.flashAmount - 0.025f);
    if (page.veilAmount > 0.0f)
        page.veilAmount = juce::jmax (0.0f, page.veilAmount - 0.09f);

    if (page.pageActive && page.pageOpen && ! page.arrivalPulseFired)
    {
        page.arrivalPulseFired = true;
        page.veilAmount = 1.0f;
    }

    if (page.veilAmount > 0.0f)
    {
        veilOverlay.setBounds (page.pageBounds.toNearestInt());
        veilOverlay.colour = page_navigation::veilAccent (page.pageEngine);
        veilOverlay.amount = page.veilAmount;
        // While its wash hides the page, what lies beneath is not painted.
        veilOverlay.setOpaque (veilOverlay.wash().isOpaque());
        veilOverlay.setVisible (true);
        veilOverlay.toFront (false);
        veilOverlay.repaint();
    }
    else if (veilOverlay.isVisible())
    {
        veilOverlay.setVisible (false);
    }

    // While the veil is over the delay page, up to the tick it goes, the page keeps its pixels: the
    // veil's repaints blend them rather than draw the page whole again, and the opaque veil's first
    // ticks paint none of it.
    if (auto* kept = dynamic_cast<LayerBackingImage*> (delayTerminal.getCachedComponentImage()))
        kept->setKeeping ((veilOverlay.isVisible() || veilWasShown) && page.pageActive && page.pageOpen && page.pageEngine == 0
                          && switching.pageSwitching == 0 && delayTerminal.isVisible());

    // The opaque veil's second tick, which paints nothing beneath, makes the pictures the first
    // translucent one lays (the landing tick has the engine-off snapshot and the delay page's rim
    // to make).
    if (veilWasShown && veilOverlay.isVisible() && veilOverlay.isOpaque() && backdropCache.bakedScale == 1.0f)
    {
        if (engineOffOverlay.isVisible())
            engineOffOverlay.prepareStill();
        if (page.pageEngine == 0 && delayTerminal.isVisible())
            delayTerminal.prepareStageGlows (1.0f);
    }
}

void QuarnelleAudioProcessorEditor::tickRepaint()
{
    editor_tick::RepaintInputs in;
    in.switching = switching.pageSwitching != 0;
    in.pageReveal = page.pageReveal;
    in.veilAmount = page.veilAmount;
    in.flashAmount = page.flashAmount;
    in.backdropFade = mainPaint.backdropFade;
    in.fadeProgress = pageInFrontFade();
    in.backdropValid = mainPaint.backdropValid;
    // Nothing the editor draws follows the mood tint but what repaintMoodTint repaints: a tint on the
    // move keeps no page from resting.
    const bool tintMoved = moodTint.getARGB() != probes.lastMoodTint;
    in.frameAnimates = page.pageEngine == 4 && ! moodXYVisualizer.isVisible();
    in.frameAccent = page.pageActive ? cardAccentFor (page.pageEngine).getARGB() : 0;

    const bool moversOnly = editor_tick::mainPageRepaintsMoversOnly (page, in);
    // A page at rest is repainted whole again only on the tick it lands and when what the editor draws
    // round it changes (the delay page's base once the flash is over); otherwise only its own widgets
    // repaint.
    const auto restLook = editor_tick::restLook (page, in);
    const bool landing = std::exchange (mainPaint.landingRepaintDue, false);
    // The open browser covers the window over a still picture of it: what moves beneath is not shown,
    // and the first movers' tick after it closes repaints the page whole.
    const bool moversShow = ! presetBrowser.isVisible();
    if (moversOnly)
    {
        if (moversShow)
            repaintMainPageMovers (! mainPaint.repaintedMoversOnly);
    }
    else if (restLook < 0 || landing || (mainPaint.lastRestLook >= 0 && restLook != mainPaint.lastRestLook))
        repaint();
    if (tintMoved)
        repaintMoodTint();
    mainPaint.lastRestLook = restLook;
    mainPaint.repaintedMoversOnly = moversOnly && moversShow;
    probes.lastMoodTint = moodTint.getARGB();
}

//==============================================================================
// After a whole-plug-in preset load or a host's restore: each page's library points at what the
// processor now holds.

void QuarnelleAudioProcessorEditor::refreshEngineLibraries()
{
    diffusionField.presetNameResolved = false;
    textureTerminal.syncPresetIndex();
    followDelayPreset();

    harmonicPanel.userPresetNames = processor->harmonicPresets.getPresetNames();
    harmonicPanel.userPresetsLoaded = true;
    harmonicPanel.userListChanged = true;
    harmonicPanel.currentEntry = findCurrentEntry (harmonicPanel.library, processor->harmPresetName.get());
    harmonicPanel.repaint();

    moodPresetBar.userNames = moodPresetBar.getActivePresetStore().getPresetNames();
    moodPresetBar.userListChanged = true;
    moodPresetBar.repaint();

    mainPaint.backdropValid = false;
    presetBar.repaint();
    repaint();
}
