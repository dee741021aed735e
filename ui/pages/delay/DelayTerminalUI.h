#pragma once

#include "ui/kit/HoloPopupLookAndFeel.h"
#include "ui/kit/ParameterGesture.h"
#include "ui/kit/RefocusGuard.h"
#include "ui/library/EnginePresetLibrary.h"
#include "ui/library/PresetNameBox.h"
#include "ui/pages/delay/DelayChainModel.h"
#include "ui/pages/delay/DelayKeptLayer.h"
#include "ui/pages/delay/DelayPanelBindings.h"
#include "ui/pages/delay/FeedbackEqEditing.h"
#include "ui/pages/delay/FeedbackEqSpectrum.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PixelsAhead;

// The delay engine's page. It has no child widgets: it paints every control itself in a design space
// 670 units wide (drawn 32 units higher than the pointer coordinates) and hit-tests presses against
// the same numbers. The chain order, stage bypass and stage locks are the processor's: the page
// adopts them on every tick while no tile is dragged and writes them only on a user change.
class DelayTerminalUI : public juce::Component,
                        private juce::Timer
{
public:
    DelayTerminalUI();
    ~DelayTerminalUI() override;

    //==============================================================================
    // Set by the editor; the page calls each only when it is set.
    std::function<void()> onRandomize, onReset, onGestureToggle, onPreviousPreset, onNextPreset;
    std::function<void (bool)> onGesturePlaybackChanged;
    std::function<void()> onGestureOverdub, onGestureClear;
    std::function<void (const juce::String&, const juce::String&)> onTip;
    std::function<juce::String()> getCurrentPresetName, getCurrentPresetBank;
    std::function<juce::StringArray()> getFactoryPresetNames;
    std::function<int()> getCurrentPresetIndex;
    std::function<void (int)> loadFactoryPreset;
    std::function<void()> forgetCurrentPreset; // the preset that played was deleted: none is current
    std::function<juce::StringArray()> getUserPresetNames;
    // Save and rename answer whether the file was written: a name already on disk says nothing of that.
    std::function<bool (const juce::String&)> saveUserPreset;
    std::function<void (const juce::String&)> loadUserPreset;
    std::function<PresetRemoval (const juce::String&)> deleteUserPreset;
    std::function<bool (const juce::String&)> userPresetExists;
    std::function<bool (const juce::String&, const juce::String&)> renameUserPreset;

    // Written by the editor tick, drawn by the page.
    struct GestureStatus
    {
        bool recording = false;
        float recordProgress = 0.0f;
        bool gesturesPresent = false;
        bool playing = false;
        std::array<bool, 8> laneMarks {};
        bool driftMark = false;
    } gestureStatus;

    // Hiding any engine page clears these.
    struct PopupState
    {
        bool menuOpen = false;
        bool nameEditing = false;
        juce::String pendingName, pendingOldName;
    } popupState;

    // The page's preset library and its name box; both reach the engine only through the callbacks above.
    EnginePresetLibrary library { EnginePresetLibrary::delay };
    PresetNameBox nameBox { PresetNameBox::delay, library };
    juce::StringArray& userPresetNames = library.userPresetNames;
    void showNameDialog (bool rename, const juce::String& name);
    void commitNameDialog() { nameBox.commit(); }
    void closeNameDialog() { nameBox.close(); }
    void reloadUserPresets() { library.reloadUserPresets(); }
    void revealCurrentPresetInLibrary() { library.revealCurrentPresetInLibrary(); }
    // Opens the overlay on the current preset, as a press on the preset name does.
    void openPresetLibrary();
    // The preset box hands over to the overlay, below the box: the last thing the page paints.
    void paintPresetLibrary (juce::Graphics&, juce::Rectangle<float> presetBox);

    //==============================================================================
    void setBindings (const DelayPanelBindings&);
    const DelayPanelBindings& getBindings() const noexcept { return bindings; }
    void setChainOrder (const int (&order)[6]);
    const delay_chain::Order& getChainOrder() const noexcept { return chainOrder; }

    // The value a playing gesture drives while its slot is overridden, else the parameter's own (0..1).
    float getDisplayValue (juce::RangedAudioParameter*);
    float getDisplayPlainValue (juce::RangedAudioParameter*);
    int getChoiceIndex (juce::RangedAudioParameter*) const;
    void setChoiceIndex (juce::RangedAudioParameter*, int index);

    int getBendMode() const noexcept { return bendMode; }
    float getBendRange() const noexcept { return bendRange; }
    float getBendRate() const noexcept { return bendRate; }
    float getBendSnap() const noexcept { return bendSnap; }
    float getBendTiming() const noexcept { return bendTiming; }
    float getBendMix() const noexcept { return bendMix; }
    void setBendRange (float);
    void setBendRate (float);
    void setBendSnap (float);
    void setBendTiming (float);

    // One 33 ms tick; the page's timer runs it, tools and tests call it directly.
    void tick();

    // What the tile drawing reads, for tests and tools.
    struct TileView
    {
        bool positionsValid = false;
        std::array<juce::Point<float>, 6> corner {};
        int draggedTile = -1;
        int soloStage = -1;
        std::array<bool, 6> bypass {}, locked {};
    };
    TileView getTileView() const;
    bool isDivisionMenuOpen() const noexcept { return divisionMenuOpen; }
    bool isFocusGuarded() const noexcept { return focusGuard.isRaised(); }
    float getPageClock() const noexcept { return pageClock; }
    const FeedbackEqEditState& getEqState() const noexcept { return eq; }
    int getDuckingWrites() const noexcept { return duckingWrites; }

    // The hover help's line as the page keeps it.
    struct TipSpan
    {
        juce::String word;
        juce::Colour colour;
    };
    const juce::String& getTipText() const noexcept { return tipText; }
    float getTipAge() const noexcept { return tipAge; }
    const std::vector<TipSpan>& getTipSpans() const noexcept { return tipSpans; }
    int getHoveredModeTile() const noexcept { return hoveredModeTile; }
    HoloPopupLookAndFeel& getPopupLookAndFeel() noexcept { return popupLookAndFeel; }

    // Paints up to rows more rows of the page's still layer for its present size at pixelScale (all
    // that remain when rows <= 0), so that a page about to show can make it ahead, a part per frame.
    // True once the layer is whole.
    bool prepareStillLayer (float pixelScale, int rows);
    // Paints up to bands more of the four bands of the frame's rim past the page, as its next paint at
    // pixelScale would make them (all that remain when bands <= 0), so that a flight can spread them.
    void prepareRim (float pixelScale, int bands);
    // Makes the stage's glows and their copies at the page's sub-pixel offset, as its next paint at
    // pixelScale would: for a tick when nothing shows the page.
    void prepareStageGlows (float pixelScale);
    // Lists with ahead the pure pixel work of the still layer of a page of this size at pixelScale (the
    // screen's ground, the frame's tinted and rescaled images, the EQ's backdrop), for a worker to make
    // before the layer is first drawn.
    static void addStillLayerAhead (PixelsAhead& ahead, int width, int height, float pixelScale);
    // Lists with ahead the layer of the frame's still parts the rim is made from at pixelScale, for a
    // page of this size; at a pixel scale of 1 the rim is made in bands and nothing is listed.
    static void addRimAhead (PixelsAhead& ahead, int width, int height, float pixelScale);
    // Hands the pictures worker the still layers and the rim, once each is whole, to bake again at the
    // fraction of a device pixel the page's corner lands on (pageFraction, as DevicePixels tells it) at
    // pixelScale: the page's next paint there takes them instead of baking them itself.
    void shiftLayersAhead (float pixelScale, juce::Point<float> pageFraction);
    const juce::Image& getStillLayer() const noexcept { return stillLayer; }

    // A still sprite baked again at the sub-pixel offset the page sits at, so that a frame copies it
    // where it would otherwise resample it, to the same pixels where the sprite's rim is clear (a glow;
    // an opaque rim rounds its part-covered edge rows differently).
    struct ShiftedSprite
    {
        juce::Image image;
        juce::Point<float> fraction { -1.0f, -1.0f };
        // Handed to the pictures worker to bake at this fraction, under this number.
        juce::Point<float> aheadFraction { -1.0f, -1.0f };
        juce::uint32 aheadNumber = 0;
    };
    // Lays a still layer of the whole page (its pixels at pixel scale ps, its corner at g's origin), so
    // shifted, on g's device pixels through its clip's rectangles, copied where it is opaque (RGB);
    // false, drawing nothing, where g is not at pixel scale ps.
    static bool layPageLayer (juce::Graphics&, const juce::Image& layer, ShiftedSprite&, float ps);

    //==============================================================================
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    void timerCallback() override { tick(); }

    // Ticks
    bool windowHasFocus() const;
    void adoptProcessorChain();
    void layoutTiles();
    // The tick's steps that go on without focus: the processor's state shown, and what has started moving.
    void followStateAndMotion();
    void repaintMovedSections();
    juce::Rectangle<int> stageReachNow (float s) const;
    float tileSweepGlow (int block, int sweep) const;

    // Input
    float scale() const noexcept { return (float) getWidth() / 670.0f; }
    juce::Point<float> designPoint (const juce::MouseEvent&) const;
    bool inZone (juce::Point<float> p, float x1, float x2, float y1, float y2) const;
    void writeParameter (juce::RangedAudioParameter*, float normalised, bool partOfDrag);
    void resetToDefault (juce::RangedAudioParameter*);
    juce::RangedAudioParameter* dragParameter (int kind) const;
    void pressTile (int slot, const juce::ModifierKeys&);
    void dropTile();
    void writeBypassToProcessor();
    void showDivisionMenu();
    bool syncOn() const;

    // Painting
    void drawTerminalBox (juce::Graphics&, float x, float y, float w, float h, const juce::String& title,
                          const juce::String& subtitle, float s, float corner);
    void drawScreenTexture (juce::Graphics&, juce::Rectangle<float>, float s, double time);
    void drawStage (juce::Graphics&, float s, float t);
    void drawModeSelect (juce::Graphics&, float s, float t);
    void drawWetDry (juce::Graphics&, float s, float t);
    void drawScanEffects (juce::Graphics&, float s, float t);
    void drawDelayTimeSection (juce::Graphics&, float s);
    void drawChainTile (juce::Graphics&, juce::Rectangle<float> tile, int block, const juce::String& title, int sweep);
    void drawStandInFrames (juce::Graphics&, float s);

    // Readouts, pitch bend and preset box (what moves; their frames sit in the still layer).
    void drawSaturation (juce::Graphics&, float s, float t);
    void drawDucking (juce::Graphics&, float s, float t);
    void drawPitchBendStill (juce::Graphics&, float s);
    void drawPitchBend (juce::Graphics&, float s, float t);
    void drawPresetBox (juce::Graphics&, float s, float t);

    // Feedback EQ: the still part (panel, graph bed, grid, bezel, title) and what moves.
    void paintFeedbackEqStill (juce::Graphics&, float s);
    void paintFeedbackEq (juce::Graphics&, float s);
    void drawEqSelectedBand (juce::Graphics&, float s);
    void commitEqEdit (const EqPointerOutcome&);
    // baseDrawn: the layer already holds the screen's ground (made ahead).
    void paintStaticLayer (juce::Graphics&, float s, bool baseDrawn = false);
    static void addFeedbackEqImagesAhead (PixelsAhead&, float s);
    void paintFrameLayer (juce::Graphics&, float s);

    void drawSprite (juce::Graphics&, const juce::Image& sprite, ShiftedSprite&, juce::Point<float> origin,
                     juce::Point<float> topLeft, float ps) const;
    // Where a point of the page falls between device pixels; false where a transform is on the way.
    bool deviceFraction (juce::Point<float> at, float ps, juce::Point<float>& fraction) const;
    static void shiftSprite (const juce::Image& sprite, ShiftedSprite&, juce::Point<float> fraction);
    // The picture of the frame's rim past a page of W x H at pixelScale: the page's corner at (mx, my)
    // in it, rw x rh pixels.
    struct RimPlace
    {
        float mx, my;
        int rw, rh;
    };
    static RimPlace rimPlace (int W, int H, float pixelScale);
    // The sprite baked at the fraction, as shiftSprite makes it (any thread).
    static juce::Image bakeShifted (const juce::Image& sprite, juce::Point<float> fraction);
    static void shiftAhead (const juce::Image& sprite, ShiftedSprite&, juce::Point<float> fraction);
    static std::optional<juce::Image> takeShiftedAhead (const juce::Image& sprite, ShiftedSprite&, juce::Point<float> fraction);
    const juce::Image& glowSprite (size_t index, juce::Colour, float radius, float s, float ps);

    //==============================================================================
    void connectLibrary();
    RefocusGuard focusGuard;

    // Drawing caches.
    juce::Image stillLayer, stillScreen;
    // At another interface size, both as shifted onto the page's device pixels.
    ShiftedSprite stillLayerShifted, stillScreenShifted;
    int stillRowsDone = 0;
    juce::Path screenPath;
    juce::RectangleList<int> screenCross;
    std::array<juce::Image, 3> glowSprites;
    juce::Image vignetteSprite;
    DelayKeptLayer modeStill;
    std::array<DelayKeptLayer, 6> tileLayers;
    std::array<ShiftedSprite, 3> glowShifted;
    ShiftedSprite vignetteShifted, glareShifted, rimShifted, eqRowShifted;
    std::array<ShiftedSprite, 4> rimBandsShifted;
    std::array<juce::Rectangle<int>, 4> rimBands;
    std::array<ShiftedSprite, 2> bendTitleShifted;
    juce::Image rimSprite;
    int rimBandsMade = 0;
    bool frameImagesLoaded = false;
    juce::Image frameOverlayA, frameOverlayB, frameBezel, frameTintedBezel;
    float frameTintedHue = -1.0f;

    std::array<float, 3> buttonFlash {};
    int bendMode = 0;
    float bendRange = 0.5f, bendRate = 0.25f, bendSnap = 0.4f, bendTiming = 0.5f, bendMix = 1.0f;

    HoloPopupLookAndFeel popupLookAndFeel;
    DelayPanelBindings bindings;
    ParameterGesture gesture;

    float pageClock = 0.0f;
    int dragKind = 0;
    float dragStartY = 0.0f, dragStartValue = 0.0f, dragStartX = 0.0f;
    bool fineDrag = false;

    struct SlotCacheEntry
    {
        const juce::RangedAudioParameter* parameter;
        int slot;
    };
    std::vector<SlotCacheEntry> slotCache;

    bool divisionMenuOpen = false;
    bool& libraryOpen = library.libraryOpen;
    float& libraryOpenness = library.libraryOpenness;

    std::array<float, 120> duckingHistory {};
    int duckingWrites = 0;
    std::array<float, 80> bendHistory {};
    int bendWrites = 0;

    float tipAge = 0.0f;
    juce::String tipText, lastTipText;
    std::vector<TipSpan> tipSpans;

    // Readouts.
    std::array<float, 128> satScopeFast {}, satScopeMid {}, satScopeSlow {};
    bool satScopePrimed = false;
    float bendVeil = 0.0f;
    std::array<juce::Image, 2> bendTitleSprites; // off, on

    // Feedback EQ.
    FeedbackEqEditState eq;
    std::unique_ptr<FeedbackEqSpectrum> eqSpectrum;
    FeedbackEqSpectrum::Points eqBlurredLevel {}, eqBlurredPeak {};
    juce::Image eqBezelImage, eqGlareSprite, eqRowSprite;
    juce::String eqRowKey;
    std::array<float, 6 * EditorFields::numEqBands + 2> eqCurveKey {};
    std::array<juce::Image, 2> eqCurveSprites;
    std::array<ShiftedSprite, 2> eqCurveShifted;
    bool eqBezelTried = false;
    float tilePhase = 0.0f;
    // Frames drawn in turn; paints that skipped a smoothing section, which catches up when it next paints.
    int repaintFrame = 0;
    int satPaintsSkipped = 0, bendPaintsSkipped = 0;

    delay_chain::Order chainOrder = delay_chain::pageDefaultOrder;
    std::array<bool, 6> stageBypass {}, stageLock {}, savedBypass {};
    int draggedTile = -1;
    int hoveredModeTile = -1;
    juce::Point<float> tileDragPoint;
    std::array<float, 6> tileX {}, tileY {};
    bool tilePositionsValid = false;
    int soloStage = -1;

    // Mode cross-fade.
    int shownMode = -1, fadingMode = -1;
    double modeChangeMs = 0.0;
    std::vector<juce::Rectangle<float>> textureRects;
    juce::Rectangle<float> modeSelectBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DelayTerminalUI)
};
