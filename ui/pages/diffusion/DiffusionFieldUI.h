#pragma once

#include "ui/render/KeptImages.h"
#include "ui/kit/ParameterGesture.h"
#include "ui/kit/RefocusGuard.h"
#include "ui/kit/TextValueEditor.h"
#include "presets/DiffusionPresetFile.h"
#include "ui/library/DiffusionPresetLibrary.h"
#include "presets/DiffusionUserSlot.h"
#include "ui/library/GestureLane.h"
#include "ui/library/LibraryHitAreas.h"
#include "ui/library/LibraryScrollBar.h"
#include "ui/library/PanelGestureRecorder.h"
#include "ui/pages/diffusion/DiffusionLayout.h"
#include "ui/pages/diffusion/DiffusionStillLayer.h"
#include "ui/pages/diffusion/FieldArtwork.h"
#include "ui/pages/diffusion/FieldComposite.h"
#include "ui/pages/diffusion/FieldScene.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QuarnelleAudioProcessor;
struct DiffusionCharacterGeometry;

// What the diffusion page edits, filled by the editor (zeroed first); any may be missing.
struct DiffusionPanelBindings
{
    juce::RangedAudioParameter *shape = nullptr, *size = nullptr, *decay = nullptr, *damp = nullptr, *mix = nullptr,
                               *preDelay = nullptr, *mode = nullptr, *hold = nullptr, *release = nullptr,
                               *drive = nullptr, *surge = nullptr, *sense = nullptr, *dark = nullptr,
                               *freeze = nullptr, *fieldMix = nullptr, *rain = nullptr, *lofi = nullptr;
    QuarnelleAudioProcessor* processor = nullptr;
};

// Every diffusion parameter of the processor, as the editor binds the page.
DiffusionPanelBindings makeDiffusionPanelBindings (QuarnelleAudioProcessor&);

// The values the page draws, refreshed on its tick.
struct DiffusionPageValues
{
    float shape = 0, size = 0, decay = 0, damp = 0, mix = 0, pre = 0, hold = 0, release = 0, drive = 0, surge = 0,
          sense = 0, dark = 0;
    int mode = 0;
    // No parameter behind these two; the decay bins and the field read them.
    float density = 0.72f, drift = 0.18f;
};

class PixelsAhead;

// The diffusion engine's page. It draws every control itself and hit-tests against the layout
// computed from its size; its only children are the preset library's text boxes.
class DiffusionFieldUI : public juce::Component,
                         public juce::TextEditor::Listener,
                         private juce::Timer
{
public:
    static constexpr int numUserSlots = DiffusionSlots::count;
    static constexpr int numLanes = 18;
    static constexpr int intervalMs = 16;
    static constexpr juce::int64 animationSeed = 0xE0FA11E5;

    struct DiffMenuLAF : juce::LookAndFeel_V4
    {
        DiffMenuLAF();
        void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
        void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                const juce::Colour* textColour) override;
        void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area,
                                         const juce::String& sectionName) override;
        juce::Font getPopupMenuFont() override;
        void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                        int& idealWidth, int& idealHeight) override;
    };

    DiffusionFieldUI();
    ~DiffusionFieldUI() override;

    // Hover help and messages for the editor's tip bar.
    std::function<void (const juce::String&, const juce::String&)> onTip;
    // The seed of RANDOMIZE's fresh generator; unset draws one from the system.
    std::function<juce::int64()> randomizeSeed;
    // Whether the plug-in window has keyboard focus; unset asks the editor (or the peer).
    std::function<bool()> windowFocused;

    //==============================================================================
    void setBindings (const DiffusionPanelBindings&);
    const DiffusionPanelBindings& getBindings() const noexcept { return bindings; }
    DiffusionFieldLayout computeLayout() const { return computeDiffusionLayout ((float) getWidth(), (float) getHeight()); }
    void refreshDisplayValues();
    float getDisplayValue (const juce::RangedAudioParameter*);
    juce::String getUserSlotName (int slot) const;
    juce::String getPresetSignature() const;
    juce::RangedAudioParameter* getCharacterKnobParameter (int index) const;
    juce::Colour getAccentColour() const { return juce::Colour::fromFloatRGBA (accent[0], accent[1], accent[2], 1.0f); }
    // The parameter fader k (0..5) edits in the current mode.
    juce::RangedAudioParameter* getFaderParameter (int fader) const;
    juce::String getFaderCaption (int fader) const;
    juce::RangedAudioParameter* getStripParameter (int strip) const;
    // One 16 ms tick; the timer calls it, tests and tools may too.
    void tick();
    // In a window the editor's 30 Hz tick paces the page's repaints, so that they go to the window in
    // the same paint as the editor's own (a tip fading in, say) rather than in one of their own half a
    // frame apart; the ticks only mark a frame due. Off, every second tick repaints.
    bool framesFromEditor = false;
    // The editor's tick: repaints what moved if a frame is due.
    void editorFrame();
    // Lists with ahead the rescaled frame images the page's glass is first made from, for a page of this
    // size at pixelScale (its corner `fraction` of a device pixel past a whole one), for a worker to make
    // before the page is first painted.
    static void addGlassImagesAhead (PixelsAhead& ahead, int width, int height, float pixelScale, juce::Point<float> fraction = {});
    // The glass as last made, for tests.
    const juce::Image& getGlassLayer() const noexcept { return glassLayer; }

    // Preset library (entries: 0..19 factory, 20 + slot user, -1 none). Message thread only.
    // reloadUserPresets refills the slots from the folder (also after a drop or an import filed
    // "DiffusionPreset" files there) and finds the current preset again by name.
    void reloadUserPresets();
    void saveUserPresets();
    void loadPresetAtIndex (int entry);
    void stepPreset (int delta);
    void deleteUserSlot (int slot);
    juce::String getPresetDisplayName (int entry) const;
    // What the bar names: the current preset, or "--" with none.
    juce::String barPresetName() const;
    std::vector<int> buildPresetLibraryList() const;
    void revealCurrentPresetInLibrary();
    // A press (or double-click, closeAfterLoad) while the library may be open; true when used.
    bool handlePresetLibraryClick (juce::Point<float>, bool rightButton, bool closeAfterLoad);
    // The name box: a slot to rename, or -1 to save the page's values as a new preset.
    void showNameDialog (int slot);
    void commitNameDialog();
    void closeNameDialog();
    bool isNameBoxOpen() const noexcept { return presetLibrary.nameBox.open; }
    // The values a save stores: the page's displayed ones.
    DiffusionUserSlot capturePageValues();
    void closeValueEntry() { valueEntryOpen = false; }
    void clearGestures() { recorder.clearGestures(); }
    void startGestureRecording() { recorder.startGestureRecording(); }
    void stopGestureRecording() { recorder.stopGestureRecording(); }
    void tickGestureRecording() { recorder.tickGestureRecording(); }
    void cancelMovedGestures() { recorder.cancelMovedGestures(); }
    void saveGestureState() { recorder.saveGestureState(); }
    void loadGestureState() { recorder.loadGestureState(); }
    int gestureLaneSlot (int lane) const { return recorder.gestureLaneSlot (lane); }
    juce::RangedAudioParameter* getGestureLaneParameter (int lane) const;
    bool laneHasGesture (int lane) const { return lane >= 0 && lane < numLanes && lanes[(size_t) lane].hasGesture; }

    // Input (seven overrides) and hover help.
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void updateHoverHelp (juce::Point<float>);
    bool resetFaderAt (juce::Point<float>);

    void paint (juce::Graphics&) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

    //==============================================================================
    // 1-2: bindings and display values.
    QuarnelleAudioProcessor* processor = nullptr;
    DiffusionPageValues pageValues;

    // 3: animation.
    struct Emitter
    {
        struct Front
        {
            float age = 0.0f;
            bool active = false;
        };
        std::array<Front, 3> fronts {};
        float x = 0, y = 0, lastSpawn = 0;
    };
    struct Spark
    {
        float x = 0, offset = 0, life = 0;
    };
    float clock = 0.0f;
    std::array<float, 256> waveform {};
    float level = 0, fastLevel = 0, slowLevel = 0, transientPulse = 0;
    std::array<Emitter, 5> emitters;
    juce::Random random { animationSeed };
    std::array<float, 48> decayBins {};
    float lastBurst = -10.0f;
    std::array<Spark, 24> sparks {};
    int lastEventCount = 0;
    std::array<float, 2> gateMeters {};
    float senseLevel = 0, gateInLevel = 0, gateOutLevel = 0;
    float libraryFade = 0.0f;
    std::array<float, 3> accent { 124.0f / 255.0f, 110.0f / 255.0f, 250.0f / 255.0f };
    bool accentInitialised = false;
    juce::String flashKey;
    float flashAlpha = 0.0f;

    // 4: interaction.
    int dragTarget = 0;
    float dragStartY = 0, dragStartX = 0, dragStartValue = 0;
    bool fineDrag = false;
    int draggedKnob = -1;
    float knobStartValue = 0, knobStartY = 0;
    juce::Point<float> mouse { -1.0f, -1.0f };
    juce::String hoverKey;
    float hoverHold = 0.0f;
    int hoveredHeaderButton = -1, hoveredMode = -1, hoveredStrip = -1, hoveredKnob = -1;
    float randomizePressTime = -10.0f, resetPressTime = -10.0f;
    std::array<float, 3> modePressTimes { -10.0f, -10.0f, -10.0f };
    RefocusGuard focusGuard;
    float wheelRemainder = 0.0f;
    ParameterGesture gesture;

    // 5: rectangles the painters store for the mouse code.
    juce::Rectangle<float> captureLengthArea;
    std::array<juce::Rectangle<float>, 4> captureLengthBoxes {};
    std::array<juce::Rectangle<int>, 4> knobRects {};

    // 6: preset library: slots, current preset, tab, scroll and name box live in presetLibrary.
    DiffusionPresetLibrary presetLibrary { nullptr, getDiffusionPresetFolder() };
    DiffusionUserSlots& userSlots = presetLibrary.slots;
    int& currentFactoryPreset = presetLibrary.current.factoryIndex;
    int& currentUserSlot = presetLibrary.current.userSlot;
    bool& currentIsUser = presetLibrary.current.isUser;
    int seenEntry = -999;
    juce::String baselineSignature;
    bool presetModified = false;
    bool libraryOpen = false;
    int hoverRow = -1;
    int visibleRowCount = 0;
    int listHeight = 152;
    // What the library's painters last drew, for the mouse code.
    LibraryHitAreas libraryAreas;
    LibraryScrollBar libraryScroll;
    bool libraryScrollDragging = false;
    juce::Rectangle<float> barPrevious, barNext, barName;
    std::unique_ptr<TextValueEditor> nameEditor;
    juce::Rectangle<float> nameBoxBounds, nameConfirmButton, nameCancelButton;
    // A failed write or presets left unlisted, told once the tip bar is wired.
    std::pair<juce::String, juce::String> pendingProblemTip;
    bool valueEntryOpen = false;
    juce::Rectangle<float> valueEntryBounds;
    juce::String valueEntryTitle;
    bool presetNameResolved = false;

    // 7: gesture lanes.
    std::array<PanelGestureLane, numLanes> lanes {};
    PanelGestureRecorder recorder { PanelGestures::diffusion, lanes.data(), numLanes };
    bool& gestureRecording = recorder.recording;
    bool& gesturesPresent = recorder.hasGestures;
    bool& gesturesPlaying = recorder.playing;
    float& gestureProgress = recorder.progress;
    bool oddTick = false, frameDue = false;

    // Capture panel.
    float overviewGain = 1.0f;

    // Painting caches.
    juce::Image overlayImage, bezelImage, tintedBezel;
    float tintedHue = -10.0f;
    bool imagesDecoded = false;
    // The page under everything that moves; the GRIT panel's frame and the GATE screen's glass.
    DiffusionStillLayer stillLayer;
    TintedLayerCache gritFrameLayer, gateBodyLayer;
    // Each mode card's body under its moving art and over it, selected and not: a new mode keeps them.
    std::array<KnobLayerCache, 6> modeCardLayers, modeCardInteriors;
    juce::uint32 layerAccent = 0;
    float layerHue = -10.0f;
    // The glass's accent, which follows the still layer's a frame later; the mode the still layer shows;
    // the mode colour the accent glides to and the still layers' hue when that glide began.
    juce::uint32 glassAccent = 0, glideGoal = 0;
    int layerMode = -1;
    float glideFromHue = 0.0f;
    juce::Image croppedBezel;
    juce::Point<int> croppedBezelSource;
    // The bezel's pixels a re-tint recolours, found once per crop.
    struct BezelTintPixel
    {
        int x, y;
        float saturation, brightness;
        juce::uint8 alpha;
    };
    std::vector<BezelTintPixel> bezelTintPixels;
    // The parts of the cropped bezel that are not all clear, in device pixels.
    std::vector<juce::Rectangle<int>> bezelPieces;
    // The glass over everything, remade when the still layer's key changes.
    juce::Image glassLayer;
    KnobLayerCache::Key glassKey;
    // The glass without its accent and where the accent's glow goes, per size and scale.
    AccentTintMask glassTint;
    juce::Point<float> glassFraction;
    juce::Image softEdgeMask;
    std::array<juce::Image, 3> stripScratch;
    int softEdgeW = 0, softEdgeH = 0;
    const juce::Image& getSoftEdgeMask (int width, int height);

    // 8: the field display: its waves, the trail layers and the artwork.
    FieldSceneRenderer fieldScene;
    // Starts the scene's worker on the frame a paint handed it, once that paint is over.
    struct FieldSceneStarter final : juce::AsyncUpdater
    {
        explicit FieldSceneStarter (FieldSceneRenderer& r) : renderer (r) {}
        void handleAsyncUpdate() override { renderer.start(); }
        FieldSceneRenderer& renderer;
    } fieldSceneStarter { fieldScene };
    // Off in tests that want the scene drawn inside the paint even on a window.
    bool useFieldThread = true;
    FieldCrossFade fieldCrossFade;
    // Where "DiffFieldBG.png" and "DiffFieldFront.png" are looked for, once per page.
    juce::File fieldArtFolder = defaultFieldArtFolder();
    // Off only to show the drawn background that stands in when no picture decodes.
    bool storedFieldArt = true;
    static juce::File defaultFieldArtFolder();
    static std::array<juce::Colour, 3> fieldModeColourTable();
    // The background tinted to the mode's colour; invalid while it is being made or without artwork.
    juce::Image getTintedFieldArt (int mode);
    void startFieldArtwork();
    void waitForFieldArtwork();
    const FieldArtJob& getFieldArtJob() const noexcept { return fieldArt; }

    struct FieldFrameValues
    {
        int W = 8, H = 8;
        double t = 0.0;
        float pulse = 1.0f;
        int mode = 0, activeWaves = 0;
    };
    void paintFieldDisplay (juce::Graphics&, juce::Rectangle<float> area);
    void compositeFieldDisplay (juce::Graphics&, juce::Rectangle<float> area, const FieldFrameValues&);

    // GRIT and GATE, and what of the page they show, taken once per paint.
    struct GritFrame
    {
        juce::Colour accent;
        double t = 0.0;
        int hoveredKnob = -1, draggedKnob = -1;
        float gate0 = 0, gate1 = 0, drive = 0, sense = 0, dark = 0, surge = 0, senseLevel = 0, gateIn = 0, gateOut = 0;
        bool surgeGesture = false;
        float senseParameter = 0.5f;
    };
    GritFrame makeGritFrame() const;
    void paintCharacterSection (juce::Graphics&, const DiffusionFieldLayout&);
    void paintGateDisplay (juce::Graphics&, const DiffusionFieldLayout&);

private:
    struct SlotCacheEntry
    {
        const juce::RangedAudioParameter* parameter;
        int slot;
    };

    bool isFocused() const;
    void setParameter (juce::RangedAudioParameter*, float value);
    void reanchorDrag (const juce::RangedAudioParameter&, bool fine, juce::Point<float>);
    void dragFader (int fader, juce::RangedAudioParameter*, bool fine, juce::Point<float>);
    void dragStrip (juce::Rectangle<float> strip, juce::RangedAudioParameter*, bool fine, juce::Point<float>);
    void pressRandomize();
    void pressReset();
    void selectMode (int mode);
    void timerCallback() override { tick(); }
    void stepAnimations();
    void repaintMovingParts();
    void glideAccent();
    // Moves the still layers' and the glass's accents and mode along for this frame; true when either changed.
    bool stepStillLayers();
    juce::String lastHeaderState;
    // What the pointer lights, as the painters show it. A light changes once, when the pointer comes or
    // goes: that frame repaints the sections it shows in, and while the pointer rests they take their turns.
    struct HoverLook
    {
        int mode = -1, strip = -1, knob = -1, captureLength = -1;
        bool freeze = false, barPrevious = false, barNext = false, barName = false;
        juce::String key;
        // What of it shows in a group's cell (the preset bar's lights show with the header).
        HoverLook litIn (int group) const;
        bool operator== (const HoverLook&) const;
        bool operator!= (const HoverLook& other) const { return ! (*this == other); }
    };
    HoverLook hoverLook() const;
    HoverLook lastHoverLook;
    // What a look's lights in a group repaint, the faders at these values.
    juce::RectangleList<int> litArea (const HoverLook& lit, int group, const DiffusionFieldLayout&,
                                      const std::array<float, 6>& faderValues) const;
    // Frames drawn in turn; values seen on the last frame; paints that skipped a section that eases
    // in paint, which catches up when it next paints.
    int repaintFrame = 0;
    std::array<float, 7> lastMovedValues {};
    std::array<float, 6> lastFaderValues {};
    bool accentGliding = false;
    int characterPaintsSkipped = 0, capturePaintsSkipped = 0;
    void stepFreezeSparks();

    // Painting, by part.
    void paintStaticLayer (juce::Graphics&, const DiffusionFieldLayout&, juce::Colour accent, int mode, bool text);
    void paintModeCardShadows (juce::Graphics&, const DiffusionFieldLayout&, int mode);
    void paintModeCardHalo (juce::Graphics&, const DiffusionFieldLayout&);
    void drawHeaderButton (juce::Graphics&, juce::Rectangle<float>, const juce::String&, int index);
    void paintGestureButton (juce::Graphics&, juce::Rectangle<float>);
    void paintFaders (juce::Graphics&, const DiffusionFieldLayout&);
    void paintFaderBubble (juce::Graphics&, const DiffusionFieldLayout&);
    // The fader whose value bubble shows (the one the pointer is on, or was on a moment ago), and where
    // its bubble lies at a value.
    int bubbleFader() const;
    juce::Rectangle<float> faderBubbleArea (const DiffusionFieldLayout&, int fader, float value) const;
    void paintFreezeButton (juce::Graphics&, juce::Rectangle<float>);
    void drawFieldStrip (juce::Graphics&, juce::Rectangle<float>, float value, const juce::String&, int index);
    void drawStripContent (juce::Graphics&, juce::Rectangle<float>, float value, float fillWidth, int index);
    void paintModeCards (juce::Graphics&, const DiffusionFieldLayout&);
    void drawModeCardArt (juce::Graphics&, int mode, juce::Rectangle<float>, juce::Colour, bool selected);
    void paintModeCardUnder (juce::Graphics&, juce::Rectangle<float>, juce::Colour, bool selected);
    void paintModeCardOver (juce::Graphics&, int mode, juce::Rectangle<float>, juce::Colour, bool selected);
    // Draws a kept layer whose `interior` is opaque: copied there from an RGB twin, blended elsewhere.
    static void drawLayerWithOpaqueInterior (juce::Graphics&, KnobLayerCache& blended, KnobLayerCache& copied, KnobLayerCache::Layer,
                                             const KnobLayerCache::Key&, juce::Rectangle<int> area, juce::Rectangle<int> interior,
                                             const std::function<void (juce::Graphics&)>& paintLayer);
    void drawGlassLayer (juce::Graphics&, const DiffusionFieldLayout&, KnobLayerCache::Key);
    juce::Image makeGlassLayer (const DiffusionFieldLayout&, float scale, juce::Point<float> fraction);
    void paintCapturePanel (juce::Graphics&, juce::Rectangle<float>);
    void paintPresetBar (juce::Graphics&, juce::Rectangle<float>);
    void paintCharacterAndGate (juce::Graphics&, const DiffusionFieldLayout&);
    // Which parts of a still picture a paint draws: all, all but the text in accent colours, or only that
    // text (see TintedLayerCache).
    enum class StillParts { all, allButAccentText, accentText };
    void paintCharacterFrame (juce::Graphics&, const DiffusionCharacterGeometry&, juce::Colour accent, StillParts = StillParts::all);
    static void paintGritVisuals (juce::Graphics&, const DiffusionCharacterGeometry&, const GritFrame&);
    static void paintSurgePad (juce::Graphics&, const DiffusionCharacterGeometry&, const GritFrame&);
    static float surgeEnergy (const GritFrame&);
    static void paintGritTexts (juce::Graphics&, const DiffusionCharacterGeometry&, const GritFrame&);
    static void drawCornerDot (juce::Graphics&, float x, float y, juce::Colour accent);
    void stepSenseLevel();
    bool stepGateLevels (juce::Rectangle<float> display);
    static void paintGateVisuals (juce::Graphics&, juce::Rectangle<float> display, const GritFrame&);
    static void paintGateBody (juce::Graphics&, juce::Rectangle<float> display, juce::Colour accent);
    static void paintGateScreen (juce::Graphics&, juce::Rectangle<float> display, const GritFrame&);
    static void paintGateTexts (juce::Graphics&, juce::Rectangle<float> display, const GritFrame&);

    struct ScaledFieldPicture
    {
        juce::Image image, source;
        // Where every pixel is opaque (page units), and the same pixels without alpha: copied there
        // rather than blended.
        juce::Rectangle<int> solid;
        juce::Image opaque;
        juce::Rectangle<int> destination, visible;
        float scale = 0.0f;
        // Made on the window's pixels, the visible area's corner this fraction of one past a whole one:
        // its pixels start at `laid` and are opaque within `laidSolid` (both in device pixels).
        bool onDevice = false;
        juce::Point<float> fraction;
        juce::Rectangle<int> laid, laidSolid;
    };
    void paintDrawnFieldBackground (juce::Graphics&, juce::Rectangle<float> area, const FieldFrameValues&);
    // Scales the picture for the cache when anything it was made from changed; false when nothing shows.
    bool prepareFieldPicture (ScaledFieldPicture&, const juce::Image&, juce::Rectangle<int> destination,
                              juce::Rectangle<int> visible, float scale, std::optional<juce::Point<float>> deviceFraction = {});
    void drawFieldPicture (juce::Graphics&, ScaledFieldPicture&, const juce::Image&, juce::Rectangle<int> destination,
                           juce::Rectangle<int> visible, float scale, bool fullOpacity = true);
    void paintPresetLibrary (juce::Graphics&, juce::Rectangle<float> bar);
    // Where the library is drawn below the bar at this openness; empty while it is not drawn.
    juce::Rectangle<int> libraryBounds (juce::Rectangle<float> bar, float openness) const;
    void paintNameDialog (juce::Graphics&);
    bool libraryMouseDown (const juce::MouseEvent&);
    bool libraryMouseWheel (juce::Point<float>, const juce::MouseWheelDetails&);
    void updateLibraryHover (juce::Point<float>);
    void showLibraryProblem();
    void drawDiffusionFader (juce::Graphics&, juce::Rectangle<float>, float value, const juce::String&, int index);
    // A section's outline and the dark boxes its title and number sit in; then, apart, their text, which
    // is no blend of its pictures in black and white (see TintedLayerCache).
    static void drawSectionFrame (juce::Graphics&, juce::Rectangle<float>, const juce::String& title, const juce::String& number,
                                  juce::Colour accent);
    static void drawSectionTexts (juce::Graphics&, juce::Rectangle<float>, const juce::String& title, const juce::String& number,
                                  juce::Colour accent);
    void resolvePresetName();

    DiffusionPanelBindings bindings;
    std::vector<SlotCacheEntry> slotCache;
    DiffMenuLAF menuLookAndFeel;

    std::array<juce::Image, 3> tintedFieldArt;
    std::array<ScaledFieldPicture, 3> fieldPictures;
    ScaledFieldPicture foregroundPicture;
    // Last, so that its thread stops before anything it might touch goes.
    FieldArtJob fieldArt;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DiffusionFieldUI)
};
