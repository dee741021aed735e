#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "ui/browser/PresetBar.h"
#include "ui/browser/PresetBrowser.h"
#include "ui/browser/PresetNamePanel.h"
#include "ui/editor/CardScreenPictures.h"
#include "ui/editor/CardSlabsAhead.h"
#include "ui/editor/EditorChrome.h"
#include "ui/editor/EditorState.h"
#include "ui/editor/EngineCardPainting.h"
#include "ui/editor/FlightFrameAhead.h"
#include "ui/editor/PageFrame.h"
#include "ui/editor/PageNavigation.h"
#include "ui/editor/PageBackdropAhead.h"
#include "ui/editor/UpdateCheck.h"
#include "ui/kit/DNAHelixVisualizer.h"
#include "ui/kit/EditorClock.h"
#include "ui/kit/EngLockButton.h"
#include "ui/kit/HoloArcSlider.h"
#include "ui/kit/HoloIconButton.h"
#include "ui/kit/HoloLookAndFeel.h"
#include "ui/kit/HoloModeSelector.h"
#include "ui/kit/HoloPianoVisualizer.h"
#include "ui/kit/HoloPowerButton.h"
#include "ui/kit/HoloSegmentBar.h"
#include "ui/kit/HoloSizeMenu.h"
#include "ui/kit/HoloSlider.h"
#include "ui/kit/HoloToggleButton.h"
#include "ui/kit/HoloXYPad.h"
#include "ui/kit/NoteDivisionSelector.h"
#include "ui/render/PicturesAhead.h"
#include "ui/kit/PanelFrameHelpers.h"
#include "ui/kit/KeyboardRule.h"
#include "ui/kit/PointerWatch.h"
#include "ui/kit/QnClickShield.h"
#include "ui/kit/RandomizeButton.h"
#include "ui/render/KeptImages.h"
#include "ui/kit/TerminalPopupLookAndFeel.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/kit/WindowFocus.h"
#include "ui/kit/WindowSystemErrors.h"
#include "ui/library/GestureLane.h"
#include "ui/library/GestureRecorder.h"
#include "ui/pages/delay/DelayTerminalUI.h"
#include "ui/pages/delay/DynamicTriggerCRT.h"
#include "ui/pages/diffusion/DiffusionFieldUI.h"
#include "ui/pages/harmonic/HarmScaleNoteBar.h"
#include "ui/pages/harmonic/HarmSeqGrid.h"
#include "ui/pages/harmonic/HarmonicPS2Panel.h"
#include "ui/pages/mood/MoodPresetBar.h"
#include "ui/pages/mood/MoodWidgets.h"
#include "ui/pages/mood/MoodXYVisualizer.h"
#include "ui/pages/texture/TextureNeonPanel.h"
#include "ui/pages/texture/TexturePedal.h"
#include "ui/pages/texture/TexturePedalboardCanvas.h"
#include "ui/pages/texture/TextureTerminalPanel.h"

#include <array>
#include <memory>

class QuarnelleAudioProcessor;
namespace PresetImport
{
struct Result;
}

// The plug-in's one editor window. Every page, widget and overlay is a member built once and shown
// or hidden, never re-created. Its work is split by concern over the QuarnelleAudioProcessorEditor_*.cpp
// files; the state it keeps is in plain records (EditorState.h) and its arithmetic in free functions.
class QuarnelleAudioProcessorEditor : public juce::AudioProcessorEditor,
                                      public juce::FileDragAndDropTarget,
                                      public EditorClockSource,
                                      public OpenedFieldListener,
                                      private juce::FocusChangeListener,
                                      private juce::Timer
{
    // The last editor of the process lets the shared resources go only once every other member is
    // gone (children still paint with the typefaces and look-and-feels while they die), so this is
    // the first member and dies last.
    struct SharedResourcesUse
    {
        SharedResourcesUse();
        ~SharedResourcesUse();
    };
    SharedResourcesUse sharedResourcesUse;
    // For the editor's whole life, a window that dies under one of JUCE's requests about it cannot end
    // the host (see WindowErrorTrap).
    WindowErrorTrap windowErrorTrap;
    EditorSeams seams;
    ThemeTypefaces::Holder themeTypefaces;
    ScaledImageCache::Holder scaledImageCache;
    DecodedImageCache::Holder decodedImages;
    // The pages' frame images, decoded on a worker ahead of the first page opening.
    ImageDecodeAhead frameImagesAhead { seams.decodeImageAhead };
    // An opening page's backdrop, blurred and enlarged on a worker (on a window only).
    PageBackdropAhead backdropAhead { seams.backdropAheadGate };
    bool backdropToWorker = false;
    // The pages' one-time pixel work (tinted and rescaled frame images, the delay page's ground), made on a
    // worker once the frame images are decoded, or from a page's opening.
    PixelsAhead::Holder pixelsAhead;
    bool pageImagesListed = false;
    // The flight whose page has been made ready for its landing from its first tick.
    int landingPreparedFlight = -1;
    // And the flight for which the delay page's still layer has been made.
    int landingStillMadeFlight = -1;

public:
    static constexpr int designWidth = 900;
    static constexpr int designHeight = 750;
    static constexpr int numEngines = 5;
    static constexpr int numLanes = 57;
    static constexpr int numAttachmentSlots = 55;

    // The page classes, under the names the editor's code knows them by.
    using DelayTerminalUI = ::DelayTerminalUI;
    using DynamicTriggerCRT = ::DynamicTriggerCRT;
    using DiffusionFieldUI = ::DiffusionFieldUI;
    using HoloIconButton = ::HoloIconButton;
    using MasterStrip = ::MasterStrip;
    using TipBar = ::TipBar;
    using EngineOffOverlay = ::EngineOffOverlay;
    using ResizeGrip = ::ResizeGrip;
    using DynIndicator = ::DynIndicator;

    explicit QuarnelleAudioProcessorEditor (QuarnelleAudioProcessor&, EditorSeams seams = {});
    ~QuarnelleAudioProcessorEditor() override;

    // Component
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void focusOfChildComponentChanged (FocusChangeType) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

    // FileDragAndDropTarget
    bool isInterestedInFileDrag (const juce::StringArray&) override;
    void fileDragEnter (const juce::StringArray&, int, int) override;
    void fileDragExit (const juce::StringArray&) override;
    void filesDropped (const juce::StringArray&, int, int) override;
    // After a drop's copies: rescan, browser, libraries, the load of a lone whole-plug-in preset and
    // the report.
    void finishPresetImport (const PresetImport::Result&);
    // A report in the tip bar that the hover help leaves alone for a while.
    void showStatusReport (const juce::String& title, const juce::String& body);

    //==============================================================================
    // Layout and interface scale.
    void layoutEnginePage (int engine);
    void applyMoodTint();
    // What a change of the mood tint alone changes in the editor's own drawing.
    void repaintMoodTint();
    bool moodHaloShows() const;
    void setUiScale (float scale, bool save);
    // A host's display scale; the interface scale applies on top of it.
    void setScaleFactor (float newScale) override;
    void setupKnob (juce::Component& parent, HoloSlider& knob, juce::Label& caption, const juce::String& text);
    // Corner-grip resize; the mouse handlers call these. A press outside the corners returns false.
    bool beginCornerResize (juce::Point<float> designPosition, juce::Point<int> screenPosition);
    void dragCornerResize (juce::Point<int> screenPosition);
    void endCornerResize();

    // Page visibility; navigation opens and closes pages through these.
    void setEnginePageVisible (int engine, bool show);
    void hideAllEnginePages();
    // Opens a page at once, without the zoom, and closes it likewise.
    void showEnginePageNow (int engine);
    void closeEnginePageNow();
    // Navigation: the card row, the page zoom and the switch slide.
    int hitTestCard (juce::Point<float>) const;
    juce::Rectangle<int> getCardBounds (int slot) const;
    juce::Path makeCardHitPath (int slot, juce::Rectangle<int>) const;
    void openEnginePage (int engine);
    void closeEnginePage();
    void switchEnginePage (int delta);
    void resetPageTransform (int engine);
    void pushCardOrderToProcessor();
    // What the mouse overrides do, on a design-unit point and the event's modifiers.
    void pointerMoved (juce::Point<float>);
    void pointerExited();
    void pointerPressed (juce::Point<float>, juce::ModifierKeys, juce::Point<int> screenPosition = {});
    void pointerDragged (juce::Point<float>);
    void pointerReleased();
    void pointerDoubleClicked (juce::Point<float>, juce::ModifierKeys);
    // The delay page's editor-level widgets, taken out of the editor while its page shows.
    std::vector<juce::Component*> detachedDelayWidgets();
    NavigationHooks navigationHooks;
    // The in-editor dialog: a message (with a caption, taking keyboard focus) or a choice. The result is
    // the button's index, or -1 for Escape or when another dialog replaces it.
    void showMessageDialog (const juce::String& caption, const juce::String& title, const juce::String& body,
                            const juce::StringArray& buttons, juce::uint32 accent, std::function<void (int)> onResult);
    void showChoiceDialog (const juce::String& title, const juce::String& body, const juce::StringArray& buttons,
                           std::function<void (int)> onResult);
    void paintDialog (juce::Graphics&);
    void paintSettingsPanel (juce::Graphics&);
    void paintSwitchSlide (juce::Graphics&);
    // The main page: sky, logo, preset bar, floor glows and the card grid.
    void paintMainPage (juce::Graphics&);
    // Bakes the blurred main page behind an open page (mainPaint.cardLeftOut is left out), or shows
    // again a kept one that shows the same.
    void renderPageBackdrop();
    void paintEnginePageFrame (juce::Graphics&);
    // The mood engine's screen, the card face below 400 px wide and the full screen from there.
    void paintMoodEngineScreen (juce::Graphics&, juce::Rectangle<int> area, juce::Colour accent);
    // An engine's card colour after bypass, solo and the whole-plug-in fade.
    juce::Colour cardAccentFor (int engine);
    void openSettingsPanel();
    void closeSettingsPanel();
    // Once per editor, on the first opening of the settings panel.
    void startUpdateCheck();
    // Stands in for the request when set (screens and tests that want no reply at all).
    std::function<void()> updateCheckHook;
    std::unique_ptr<UpdateCheck> updateCheck;
    // The update server's answer, on the message thread; an empty version changes nothing.
    void applyUpdateReply (const juce::String& version, const juce::String& url, bool newerThanThis);
    // The in-editor dialog and the settings panel are offered each press first; true when used.
    bool handleDialogClick (juce::Point<float>);
    bool handleSettingsPanelClick (juce::Point<float>);
    // Every widget the MOOD/CHOP page is built from.
    std::vector<juce::Component*> moodPageWidgets();

    // Engine actions. Locks and solo live in the editor only.
    void toggleSolo (int engine);
    void toggleMute (int engine);
    void applyEngineLock (int engine, bool locked);
    void holdLockedEngines();
    void randomizeAll();
    void resetAll();
    void randomizeTexture();
    void resetTexture();
    void randomizeMood();
    void resetMood();
    std::array<bool, 5> engineLocked {};
    std::vector<HoloSlider*> engineKnobs (int engine);
    // Whether an editor lane of that type (0 delay, 1 MOOD, 2 CHOP) holds a gesture.
    bool anyLaneHolds (int type) const;
    GestureRecorderHooks gestureHooks;

    // The engine-off overlay, once per focused tick; a page switch resets it.
    void updateEngineOffOverlay();
    void primeMoodPad();
    static constexpr int moodPadPrimedFrames = 10;
    void resetEngineOffOverlay();
    // The engine pages scale their hover glow by it.
    float getHoverGlow() const;
    // How far the glow of the page in front has faded in (0.35 s after it came to the front).
    float pageInFrontFade() const;

    // The delay page's preset pair, as the callbacks keep it.
    bool loadDelayUserPreset (const juce::String& name);
    // The pair, the selector and the library's cache from the processor and its tree: when the
    // editor opens and after every load of a whole state.
    void followDelayPreset();
    void stepDelayPreset (int delta);
    void selectDelayFactoryPreset (int index);

    // One editor tick: what the 33 ms timer runs. Tools and tests call it directly.
    void tick();
    EditorTickHooks tickHooks;
    // After a whole-plug-in preset load (from the preset bar and the browser) and a host's restore.
    void refreshEngineLibraries();
    // The shield over everything shows while the settings panel or a dialog is up.
    void syncClickShield();
    // The tip bar's text for what is under the mouse.
    void updateHoverTip();
    void updateHoverTipAt (juce::Point<float> mouse);
    // A tip pushed by a page or the master strip; a null source keeps the previous one.
    void setPanelTip (const juce::String& title, const juce::String& body, juce::Component* source);
    double nowMs() const;
    bool isWindowFocused() const override;
    // Whether a transition that has started (a card's flight either way, a switch's slide, the arrival
    // veil and flash, the backdrop's fade, the engine-off overlay's fade) is still on its way: unfocused
    // ticks carry it to its end.
    bool transitionUnderWay() const;
    double animationClockSeconds() const override;
    bool isAnimationClockFrozen() const override { return clockFreeze.frozen; }

    //==============================================================================
    // 1-3: settings panel and the shield over everything while it or a dialog is open.
    bool settingsPanelOpen = false;
    QnClickShield clickShield;
    SettingsPanelState settingsPanel;
    // 4-5
    AnimationClockFreeze clockFreeze;
    DialogState dialog;
    // 6-8
    QuarnelleAudioProcessor* processor = nullptr;
    HoloLookAndFeel holoLookAndFeel;
    TerminalPopupLookAndFeel terminalPopupLookAndFeel;
    // 9-12
    BackdropCache backdropCache;
    MainPagePaintState mainPaint;
    float uiScale = 1.0f, pendingUiScale = 1.0f;
    bool uiScalePending = false;
    float hostScale = 1.0f;
    ResizeState resizing;
    BackdropAnimation backdrop;
    // 13-14
    HoloPianoVisualizer pianoVisualizer;
    PresetBar presetBar;
    PresetBrowser presetBrowser;
    PresetNamePanel presetNamePanel;
    // 15-16: whole-plug-in controls and header buttons.
    HoloPowerButton globalPowerButton;
    HoloSlider inputKnob, outputKnob;
    juce::Label inputKnobLabel, outputKnobLabel;
    HoloSizeMenu sizeMenu;
    RandomizeButton randomButton, resetButton, settingsButton;
    // 17: delay page extras.
    std::array<HoloIconButton, 5> delayIconButtons;
    std::array<HoloArcSlider, 5> delayArcSliders;
    HoloXYPad driftPad, smearPad;
    DNAHelixVisualizer dnaHelix;
    std::array<HoloArcSlider, 3> auxArcSliders;
    HoloModeSelector delayRoutingSelector;
    juce::Label dynamicTriggerLabel;
    DynIndicator dynIndicator;
    DynamicTriggerCRT dynamicTriggerCrt;
    // 18
    DelayTerminalUI delayTerminal;
    DiffusionFieldUI diffusionField;
    // 19: delay controls.
    std::array<HoloSlider, 5> delayKnobs;
    std::array<HoloSlider, 13> laneProxyKnobs;
    std::array<juce::Label, 5> delayKnobLabels;
    HoloModeSelector delayModeSelector;
    HoloToggleButton syncToggle { "FREE", "SYNC" };
    NoteDivisionSelector noteDivisionSelector;
    HoloToggleButton captureToggle { "OFF", "CAPTURE" };
    HoloToggleButton pingPongToggle { "OFF", "P.PONG" };
    HoloModeSelector motionStyleSelector;
    std::array<HoloSlider, 5> motionKnobs;
    std::array<juce::Label, 5> motionKnobLabels;
    HoloToggleButton freezeToggle { "FREEZE", "FREEZE" };
    HoloToggleButton stutterToggle { "STUTTER", "STUTTER" };
    HoloToggleButton washToggle { "WASH", "WASH" };
    HoloModeSelector delayPresetSelector;
    juce::String delayPresetName;
    bool delayUserActive = false;
    std::array<HoloSlider, 3> stereoKnobs;
    std::array<juce::Label, 3> stereoKnobLabels;
    // 20: texture.
    std::array<HoloSlider, 10> textureKnobs;
    std::array<juce::Label, 10> textureKnobLabels;
    TexturePedalboardCanvas pedalboardCanvas;
    TextureNeonPanel textureNeonPanel;
    TextureTerminalPanel textureTerminal;
    std::array<TexturePedal, 7> texturePedals { { { "SWELL", "STAGE 1", 0 },
                                                  { "WARP", "STAGE 2", 0 },
                                                  { "DARKNESS", "STAGE 3 - CORE", 1 },
                                                  { "CHARACTER", "STAGE 4", 0 },
                                                  { "DROP", "STAGE 5", 0 },
                                                  { "AMBIENCE", "STAGE 6", 0 },
                                                  { "MIX", "MASTER", 2 } } };
    // 21: harmonic. Knobs: AMOUNT, HARM MIX, THICKEN, MOVEMENT, COLOR, DECAY, BRIGHTNESS, DETUNE,
    // SHIMMER, SPREAD.
    std::array<HoloSlider, 10> harmKnobs;
    std::array<juce::Label, 10> harmKnobLabels;
    HoloModeSelector keySelector, scaleSelector, harmTextureSelector, harmModeSelector, harmDivisionSelector;
    HoloToggleButton harmSyncToggle { "FREE", "SYNC" };
    HarmSeqGrid harmSeqGrid;
    HarmScaleNoteBar harmScaleNoteBar;
    HarmonicPS2Panel harmonicPanel;
    // 22: mood and chop.
    MoodActionButtons moodActionButtons;
    MoodPresetBar moodPresetBar;
    MoodXYVisualizer moodXYVisualizer;
    MoodGrainLane moodGrainLane;
    MoodShapeCtl moodShapeCtl;
    MoodSpreadCtl moodSpreadCtl;
    MoodDirCtl moodDirCtl;
    MoodPitchCtl moodPitchCtl;
    MoodTailTimeCtl moodTailTimeCtl;
    MoodTailAmtCtl moodTailAmtCtl;
    std::array<MoodMiniCtl*, 6> moodMiniCtls { &moodShapeCtl, &moodSpreadCtl, &moodDirCtl,
                                               &moodPitchCtl, &moodTailTimeCtl, &moodTailAmtCtl };
    MoodStripFader moodMixFader, chopMixFader, moodToneFader;
    std::array<MoodStripFader, 6> chopFaders;
    // CLOCK, MIX, LENGTH, MODIFY, TIME, REVERB, TONE, FADE.
    std::array<HoloSlider, 8> moodKnobs;
    std::array<juce::Label, 8> moodKnobLabels;
    HoloSlider chopMixKnob;
    std::array<HoloSlider, 2> chopTailKnobs; // DAMP, WIDTH
    std::array<juce::Label, 2> chopTailKnobLabels;
    std::array<HoloSlider, 2> chopWetKnobs;
    std::array<HoloSlider, 2> moodTailKnobs; // DAMP, WIDTH
    std::array<juce::Label, 2> moodTailKnobLabels;
    std::array<HoloSlider, 3> moodMiniProxyKnobs;
    HoloSegmentBar loopModeBar;
    HoloToggleButton recToggle { "REC", "PLAY" };
    HoloToggleButton dubToggle { "DUB OFF", "DUB ON" };
    HoloSegmentBar wetModeBar;
    HoloToggleButton wetFreezeToggle { "FREEZE", "FROZEN" };
    HoloSegmentBar loopSourceBar;
    HoloToggleButton spreadToggle { "SPREAD", "SPREAD" };
    HoloToggleButton clockModeToggle { "STEPPED", "SMOOTH" };
    HoloSegmentBar moodModeBar;
    std::array<HoloSlider, 7> chopKnobs;
    std::array<juce::Label, 7> chopKnobLabels;
    ChopVoiceModule chopVoiceModule;
    HoloSegmentBar chopGridBar;
    HoloSegmentBar chopPatternBar;
    // 23: declared after every slider they bind, so they go first.
    std::array<std::unique_ptr<juce::SliderParameterAttachment>, numAttachmentSlots> sliderAttachments;
    // 24
    std::array<HoloPowerButton, 5> enginePowerButtons;
    RandomizeState randomizeState;
    std::array<EngLockButton, 5> engineLockButtons;
    // 25-26
    MasterStrip masterStrip;
    EngineOffOverlay engineOffOverlay;
    EngineOffState engineOff;
    ResizeGrip resizeGrip;
    TipBar tipBar;
    DropAndTipState dropAndTips;
    TipBarHold tipHold;
    // 27-31: main page, navigation, logo, page switch.
    AmbientState ambient;
    // The main page's seeded random source (stars, shooting stars, the card screens' ambient state).
    juce::Random mainPageRandom;
    engine_card::TextMasks cardTextMasks;
    // The card screens drawn ahead on a worker of the editor's own, on a window only.
    card_screens::ScreensAhead cardScreensAhead;
    // Tests: drawn ahead off a window too.
    bool cardScreensAheadOffWindow = false;
    PageFrameCache pageFrameCache;
    // A flight's next frame drawn on a worker (on a window only), and what inline frames keep.
    FlightFrameAhead flightAhead;
    // Tests: drawn ahead off a window too.
    bool flightAheadOffWindow = false;
    // Tests: a card opened off a window leaves the frame images to the worker, as on a window.
    bool frameImagesAheadOffWindow = false;
    // Tests: an opening page's backdrop finished on its worker off a window too.
    bool backdropAheadOffWindow = false;
    // What the first flight would make in fresh memory, made on a worker once the editor has painted
    // (where the flight's frames are drawn ahead).
    FlightStorageAhead flightStorageAhead;
    bool flightStorageOrdered = false;
    flight_frame::Scratch flightScratch;
    // A flight's moment as the editor stands.
    flight_frame::Moment flightMoment();
    CardState cards;
    // Slabs of easing cards drawn on a worker for the coming tick (on a window only), and what starts
    // the worker once a paint is over.
    CardSlabsAhead slabsAhead;
    struct SlabsAheadStarter final : juce::AsyncUpdater
    {
        explicit SlabsAheadStarter (CardSlabsAhead& s) : slabs (s) {}
        void handleAsyncUpdate() override { slabs.start(); }
        CardSlabsAhead& slabs;
    } slabsAheadStarter { slabsAhead };
    PageState page;
    VeilOverlay veilOverlay;
    LogoState logo;
    SwitchState switching;
    // 32-33
    std::array<GestureLaneBinding, numLanes> gestureLaneBindings;
    std::array<GestureLane, numLanes> gestureLanes {};
    GestureRecorderState recorder;
    ProbeState probes;
    // The lanes' takes, playback, clearing and text; the pages' GESTURE controls and RESET call it.
    GestureRecorder gestureRecorder { *processor, gestureLanes, gestureLaneBindings, recorder, [this] { return nowMs(); } };
    // The motion knobs' and XY pads' captions for a motion style.
    void applyMotionStyleCaptions (int styleIndex);

    // The mood tint the last tick spread, and whether its shades were written yet.
    juce::Colour moodTint { 0xff4488ff };
    bool moodTintApplied = false;
    // Ticks a moving tint waits before the next is taken.
    int moodTintTicksToWait = 0;
    bool keyboardFocusGrabbed = false;
    // Whether the window holds the keyboard focus, as JUCE's focus events left it.
    WindowFocusFollower windowFocus;
    // Who holds the keys, kept through the window system's and menus' moves of the focus.
    KeyboardRule keyboardRule { *this, { [this] { return keyHolder(); }, [this] { return windowFocus.isFocused(); } } };
    KeyHolder keyHolder();
    // The pointer as the window's mouse events left it, for the tick's and paint's hover looks.
    PointerWatch pointerWatch { *this };
    void fieldOpened (juce::TextEditor& field) override { keyboardRule.fieldOpened (field); }

    // This editor's own bypass look; its whole tree is painted with it in themeBypassGrey.
    bool bypassGrey = false;

    // Open editors in this process.
    static int getInstanceCount() noexcept;

private:
    void globalFocusChanged (juce::Component*) override;
    void followKeyboardFocus();
    void timerCallback() override { tick(); }
    // Tools and tests tick the editor themselves (EditorSeams::manualTick).
    void startTicking();

    void connectEngineActions();
    void connectOverlays();
    void setEngineBypass (int engine, bool bypassed);
    void wireEditorCallbacks();
    void wireDelayPageCallbacks();
    void nameDelayPreset (const juce::String& name, bool user);
    juce::Image takeEngineOffSnapshot (int engine);

    // Construction, by concern.
    void seedBackdrop();
    void wireMainPage();
    void paintPageChrome (juce::Graphics&);
    // The page backdrop shows alone: no fade from the one before is under way.
    bool backdropStandsAlone() const;
    void paintCardGrid (juce::Graphics&);
    // Hands the worker the slabs the coming tick will draw anew while the card row eases.
    void orderSlabsAhead (float pixelScale);
    // Invalidates only what moves on the resting main page (cards, stars, lights, a slice of the bands).
    void repaintMainPageMovers (bool whole);
    // Repaints an area of the resting page and notes it in mainPaint.moverRegion.
    void repaintMover (juce::Rectangle<int> area);
    juce::Rectangle<int> mainPageCardsArea();
    // During a card flight: the floor glow and the cards left on the grid, from a layer made once per flight.
    void paintFlightGrid (juce::Graphics&);
    // A flight's whole frame at a pixel scale of 1, put together in an image (see flight_compositing).
    bool flightSceneFits (juce::Graphics&);
    void paintFlightScene (juce::Graphics&);
    bool paintFlightSky (juce::Graphics&, float t);
    // What a flight's frames keep, brought up to date as a frame's painting would.
    void updateFlightSky (float t);
    void updateFlightGrid (bool unpacked);
    juce::Rectangle<int> flightGridArea();
    void orderFlightStorage();
    void takeFlightStorage();
    void updateFlightPresetBar();
    void unpackFlightStills();
    // The pictures a flight's frame is laid from (the flying card's face that shows then only);
    // keepFlightStill first brings them up to date. False when the frame does not lie over the
    // flight's still layers (see flight_frame::laysStills).
    void flightStillFor (const flight_frame::Moment&, flight_frame::Still&);
    bool keepFlightStill (const flight_frame::Moment&, flight_frame::Still&);
    // What the page frame's painting draws from.
    page_frame::Inputs pageFrameInputs (float pixelScale);
    // Under an open page whose surroundings hold still, at a pixel scale of 1: the editor's drawing from
    // one picture (see flight_pictures::LandedPicture). False when it does not apply.
    bool paintUnderLandedPage (juce::Graphics&);
    // The picture under the page as it will be once landed, made anew when its key changed, up to rows
    // more of its rows (all when rows <= 0).
    void updateLandedPicture (int rows = 0);
    // While a card flies open, what the page's first frame would make all at once is made ahead, a part
    // per tick: the page laid out in its box, the delay page's still layer, the picture under the page.
    void prepareLandingPage();
    // Whether the frame images are still on their way, so that a flight neither prepares nor lands its page.
    bool frameImagesComing() const;
    std::vector<juce::Rectangle<int>> moverAreas;
    void paintCardAt (juce::Graphics&, int slot, juce::Rectangle<int>, bool dimmed, float opacity);
    void paintEngineScreen (juce::Graphics&, int engine, juce::Rectangle<int>, juce::Colour);
    // A grid card's screen: from the picture drawn ahead for it where there is one.
    void paintCardScreen (juce::Graphics&, int slot, bool dimmed, int engine, juce::Rectangle<int>, juce::Colour);
    card_screens::ScreenInputs cardScreenInputs (juce::Graphics&);
    // Where the next tick will lay a grid card's screen.
    juce::Rectangle<int> nextCardScreenArea (int slot, int engine, bool dimmed, juce::Colour accent, float pixelScale);
    CardState nextCards;
    float nextCardsFor = -1.0f;
    page_navigation::PointerPace pointerPace;
    const CardState& rowAfterThisTick();
    bool engineShownOff (int engine);
    void addTextureChildren();
    void addHeaderChildren();
    void addDelayHeaderControls();
    void addEngineSwitches();
    void addSelectors();
    void addHarmonicChildren();
    void addKnobPairs();
    void addMoodChildren();
    void addMoodTailAndFaders();
    void addMoodBarsAndToggles();
    void addMotionChildren();
    void addDelayExtras();
    void addPagesAndPads();
    void addBrowserChildren();
    void makeAttachments();
    void addChopChildren();
    void addChromeChildren();
    void setMoodTooltips();
    void bindLaneKnobs();
    void wireGestureRecorder();
    void initDelayPresetSelection();
    void readStartupScale();
    void readDelayPresetProperties();

    // Tick steps.
    void tickClockFreeze();
    void tickPendingScale();
    void tickCardOrder();
    void openDialog (const juce::String& caption, const juce::String& title, const juce::String& body,
                     const juce::StringArray& buttons, juce::Colour accent, std::function<void (int)> onResult);
    void closeDialog (int result);
    void wireDialogCallers();
    void wireChromeCallbacks();
    void tickProbes();
    void tickStalledAudio();
    void tickBypassGrey();
    void tickPageInFront();
    void tickStateRestore();
    void reloadPanelGestureLanes();
    void tickSoloCheck();
    void tickBackdropMask();
    void tickAnimatedWidgets();
    void tickBypassVisuals();
    void tickPowerButtons();
    void tickMoodBars();
    void tickWetMode (int moodMode);
    void tickDecaysAndVeil();
    void tickRepaint();
    std::array<bool, 5> bypassedEngines();
    void renderBackdropFor (int engine);
    // Lays the backdrop the worker finished for the opening page, if it is in.
    void takeBackdropAhead();
    void tickFrameImagesAhead();
    void listPageImagesAhead (int engine);
    // Every frame image in the cache now, what is left decoded here.
    void finishFrameImages (int engine);
    std::vector<HoloSlider*> animatedKnobs();
    std::vector<HoloSlider*> tickedKnobs;
    std::vector<juce::Component*> pacedMoodControls();
    std::vector<juce::Component*> tickedMoodControls;
    void tickCardAnimation();
    void tickPageZoom();
    void tickPageSwitch();
    juce::Image snapshotPageArea();
    bool isEngineOffFor (int engine) const;
    void setDelayWidgetsAttached (bool attached);
    void tickFocused();
    void feedPedalboardLevels();
    void tickTransitions();

    void layoutMoodPage (juce::Rectangle<int> box);
    // Asks the pad to make ahead what the mood page's layout at landing will have it make.
    void prepareMoodPadAhead();
    void hideAllMoodWidgets();

public:
    EditorSeams& getSeams() noexcept { return seams; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuarnelleAudioProcessorEditor)
};
