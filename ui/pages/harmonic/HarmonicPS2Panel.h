#pragma once

#include "ui/kit/ParameterGesture.h"
#include "ui/kit/RefocusGuard.h"
#include "ui/library/EnginePresetLibrary.h"
#include "ui/library/GestureLane.h"
#include "ui/library/PanelGestureRecorder.h"
#include "ui/library/PresetNameBox.h"
#include "ui/pages/harmonic/ColourRingLayer.h"
#include "ui/pages/harmonic/HarmonicBackdropAhead.h"
#include "ui/pages/harmonic/HarmonicLayout.h"
#include "ui/pages/harmonic/KeyDetection.h"
#include "ui/pages/harmonic/KeptTextPictures.h"
#include "ui/pages/harmonic/ResonatorField.h"
#include "ui/pages/harmonic/StillLayer.h"
#include "ui/render/KeptImages.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

class PixelsAhead;
class QuarnelleAudioProcessor;

// The harmonic engine's page. It draws everything itself (rows, resonator field, key, texture,
// vowel section, scale keyboard) and hit-tests against what it last drew; its only child is the
// preset name box's text editor.
class HarmonicPS2Panel : public juce::Component,
                         public juce::TextEditor::Listener,
                         private juce::Timer
{
public:
    static constexpr int numLanes = 13;
    static constexpr int tickMs = 33;
    enum DragTarget
    {
        vowelPad = 20,
        textureVolume = 21,
        vowelMix = 22,
        motionRate = 23,
        widthHandle = 26,
        heightHandle = 27,
        rotationHandle = 28,
        motionSpin = 29
    };

    explicit HarmonicPS2Panel (QuarnelleAudioProcessor*);
    ~HarmonicPS2Panel() override;

    std::function<void (const juce::String&, const juce::String&)> onHoverTip;
    // The editor's hover glow for the page's frame; unset: none.
    std::function<float()> hoverGlow;
    // Told by the editor while an opaque picture (the switched-off engine's) lies over the whole page:
    // ticks then move the page on without repainting what nobody sees, and a repaint from outside
    // (the arrival veil, the picture's prompt) lays the page's kept pixels instead of painting it.
    void setHiddenBeneathOverlay (bool hidden);
    bool isHiddenBeneathOverlay() const noexcept { return hiddenBeneathOverlay; }
    // Where every paint lays opaque pixels (all but a band along its edges), in the page's coordinates.
    juce::Rectangle<int> getOpaqueArea() const;
    // On a window the backdrop is drawn ahead on a worker; off it (tools, tests) always in place.
    bool drawBackdropAhead = true;
    // Whether the last paint laid the worker's picture (which brings the vowel section's still base, the
    // rows' beds and the scale keyboard's keys).
    bool laidBackdropPicture = false;

    // What the page's ticks repaint, in its own coordinates: its bounds and the frame's light past them.
    static juce::Rectangle<int> tickRepaintBounds (int width, int height);
    // Lists with ahead the frame layer a paint of a page of this size under this clip (page
    // coordinates) makes at this outer glow, at this pixel scale and fraction of a device pixel past a
    // whole one (as DevicePixels tells it).
    static void addFrameImagesAhead (PixelsAhead&, int width, int height, juce::Rectangle<int> clip, float outerGlow, float scale = 1.0f,
                                     juce::Point<float> fraction = {});
    // Lists those the landing and the first frames after it take, in a window (page coordinates) at this
    // scale, the page's corner this fraction of a device pixel past a whole one: the landing's, the
    // page's own (its ticks, a repaint over it, the switched-off picture's snapshot at a scale of 1) with
    // its outer glow out and then in.
    static void addLandingFrameImagesAhead (PixelsAhead&, int width, int height, juce::Rectangle<int> window, float scale,
                                            juce::Point<float> fraction);

    // A flight is landing on the page, in a window at this pixel scale, the page's corner this fraction of
    // a device pixel past a whole one: the worker makes the backdrop's still layers for that size, or,
    // nearer the landing, its picture of the moment the page lands (ticks of the editor from now on),
    // shown by the page's first paint. Nothing while the worker is busy.
    void warmForLanding (float scale, juce::Point<float> fraction);
    void drawLandingAhead (float scale, juce::Point<float> fraction, int ticksToLanding);
    // Until the worker drawing the backdrop has no job (tests).
    void waitForBackdropAhead() { backdropAhead.waitUntilIdle(); }

    // One tick's easing of the display values toward the parameters and meters.
    void easeDisplayValues();
    // The generator behind the cubes, the orbs and RANDOM, restarted from a seed (tests and tools).
    void reseed (juce::int64 seed);
    // One 33 ms tick; the timer calls it, tests and tools may too.
    void tick();
    bool windowLacksFocus() const;

    //==============================================================================
    // Preset library and gesture recorder.
    QuarnelleAudioProcessor* processor = nullptr;
    EnginePresetLibrary library { EnginePresetLibrary::harmonic };
    PresetNameBox nameBox { PresetNameBox::harmonic, library };
    std::array<PanelGestureLane, numLanes> lanes {};
    PanelGestureRecorder recorder { PanelGestures::harmonic, lanes.data(), numLanes };
    bool& gestureRecording = recorder.recording;
    bool& gesturesPresent = recorder.hasGestures;
    bool& gesturesPlaying = recorder.playing;
    juce::StringArray& userPresetNames = library.userPresetNames;
    int& currentEntry = library.currentPresetIndex;
    bool userPresetsLoaded = false;
    bool userListChanged = false;

    juce::String getPresetDisplayName (int entry) const { return library.getPresetDisplayName (entry); }
    int getNumPresetEntries() const { return library.getTotalPresetCount(); }
    void reloadUserPresets();
    void ensureUserPresetsLoaded();
    void loadPresetAtIndex (int entry) { library.loadEntry (entry, false); }
    bool isNameBoxOpen() const noexcept { return nameBox.open; }
    void commitNameDialog() { nameBox.commit(); }
    void closeNameDialog() { nameBox.close(); }
    void showRenameDialog (const juce::String& name) { nameBox.show (true, name); }
    void closePopups();

    void saveGestureState() { recorder.saveGestureState(); }
    void loadGestureState() { recorder.loadGestureState(); }
    void clearGestures() { recorder.clearGestures(); }
    void startGestureRecording() { recorder.startGestureRecording(); }
    void stopGestureRecording() { recorder.stopGestureRecording(); }
    void tickGestureRecording() { recorder.tickGestureRecording(); }
    int gestureLaneSlot (int lane) const { return recorder.gestureLaneSlot (lane); }
    juce::RangedAudioParameter* getGestureLaneParameter (int lane) const { return recorder.getGestureLaneParameter (lane); }
    bool laneHasGesture (int lane) const { return lane >= 0 && lane < numLanes && lanes[(size_t) lane].hasGesture; }
    // New values for the 13 lane parameters, one host gesture each; flashes RANDOM and the rows.
    void randomizeParameters();

    //==============================================================================
    // Key setup and detection.
    void toggleKeyDetection();
    // Sets "harmKey" and rebuilds the scale mask; a listening detection stops first.
    void applyPickedKey (int pitchClass);
    void applyPickedScale (int scale);
    // The picker's share of a press inside area; false when nothing was hit.
    bool handleKeyScalePickerClick (juce::Rectangle<int> area, int x, int y);
    // The overlay's share of a press (only while it shows).
    void handleKeySetupClick (int x, int y);
    void confirmKey();
    void paintKeyScalePicker (juce::Graphics&, juce::Rectangle<int> area);
    void paintKeySetupOverlay (juce::Graphics&);
    // The button plus a 14-px hint line below it; clickArea gets the button.
    void paintKeyDetectButton (juce::Graphics&, juce::Rectangle<int> area, float fade, bool highlighted,
                               juce::Rectangle<int>& clickArea);

    float keySetupAmount = 0.0f;
    bool keySetupDismissed = false;
    int keySetupHover = -1;
    key_detection::Detection keyDetect;
    int& keyDetectState = keyDetect.state;
    float& keyDetectElapsed = keyDetect.elapsed;

    //==============================================================================
    // Texture list.
    void placeTextureList();
    // The list's share of a press: a pick, or a press inside taken without effect; false outside.
    bool handleTextureListClick (int x, int y);
    void paintTextureList (juce::Graphics&);

    //==============================================================================
    // Interaction.
    float pageTime = 0.0f;
    // The frame's running light stands at the page clock of the last tick that repainted it past the
    // page: any other paint of the page (a veil's, a hidden page's, a click's) draws it where the
    // pixels past the page still show it.
    float frameLightPhase = 0.0f;
    int dragTarget = 0;
    bool dragging = false;
    float dragBaseValue = 0.0f;
    int dragBaseX = 0;
    bool dragFine = false;
    float knobDragBaseValue = 0.0f;
    int knobDragBaseY = 0;
    float vowelMixDragBaseValue = 1.0f;
    int vowelMixDragBaseY = 0;
    float rowPressTime = 0.0f;
    int hoveredKnob = -1, hoveredMotionShape = -1, hoveredActionButton = -1, hoveredTextureItem = -1;
    int keyPickerHoverItem = -1, lastPickerHover = -1;
    bool keyPickerDetectHover = false;
    bool libraryOpen = false, textureListOpen = false, keyPickerOpen = false;
    float libraryOpenAmount = 0.0f;
    RefocusGuard focusGuard;
    // Each press, drag and reset of a control reaches the host as a gesture; the pad drags two
    // parameters, depth in the second.
    ParameterGesture gesture, padDepthGesture;

    // Hit areas the painters write.
    juce::Rectangle<int> presetNameArea, browseButtonArea, previousPresetArea, nextPresetArea;
    juce::Rectangle<int> keyButtonArea, keyPickerDetectArea;
    int keyPickerRight = 0;
    juce::Rectangle<int> keySetupArea, keySetupPickerArea, keySetupDetectArea, keySetupConfirmArea;
    juce::Rectangle<int> textureSelectorArea, textureVolumeKnobArea, textureListArea, textureOffArea;
    float textureListAnchorX = 0.0f;
    std::array<juce::Rectangle<int>, 8> textureItemAreas {};
    juce::Rectangle<int> motionRowArea;
    std::array<juce::Rectangle<int>, 5> motionShapeAreas {};
    juce::Rectangle<int> motionRateKnobArea, motionSpinKnobArea, vowelMixKnobArea;
    juce::Rectangle<int> motionRateLabelArea, motionSpinLabelArea, vowelMixLabelArea;

    //==============================================================================
    // Display state.
    float smoothedMovement = 0.4f, smoothedDensity = 0.5f, smoothedAmount = 0.0f, smoothedDecay = 0.5f,
          smoothedShimmer = 0.0f, smoothedMix = 0.0f, smoothedDistance = 1.0f;
    float engineLevel = 0.0f;
    std::array<float, 12> pitchClassLevels {}, pitchClassActivity {};
    std::array<float, 12> vowelTrailX {}, vowelTrailY {};
    int vowelTrailIndex = 0;
    bool vowelTrailFilled = false;
    resonator_field::Scene scene;
    // The visualiser's ring cut into 400 equal lengths, for the size it was cut at.
    std::vector<juce::Point<float>> ringPoints;
    juce::Rectangle<float> ringOutlineBounds;
    // The screen's shadow, inside and overlay, as one paint draws them in place.
    void paintResonatorField (juce::Graphics&, const HarmonicBackdropFrame&);
    // The screen's axes, colour ring and bottom fade, over what lies inside it; g already cut to it.
    void paintScreenOverlay (juce::Graphics&, juce::Rectangle<float> V);
    void paintColourRing (juce::Graphics&, juce::Rectangle<float> V);
    juce::Random random;
    std::array<float, 8> rowFlashTimes {};
    std::array<float, 3> actionFlashTimes {};

    //==============================================================================
    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    // The hover help (title, body) for a point, first match of the page's table.
    std::pair<juce::String, juce::String> hoverTipAt (juce::Point<int>) const;
    // The name box opened, asked whether to overwrite, or closed: the tip follows at once.
    void nameBoxChanged();
    void visibilityChanged() override;
    void resized() override;
    void parentHierarchyChanged() override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override {}
    void textEditorEscapeKeyPressed (juce::TextEditor&) override {}
    void textEditorFocusLost (juce::TextEditor&) override {}

    // The parameter a slider row (0..7) edits, and its ID.
    static const char* rowParameterId (int row);
    juce::RangedAudioParameter* rowParameter (int row) const;
    juce::RangedAudioParameter* parameter (const char* id) const;
    float normalised (const char* id, float fallback) const;
    float modulated (const char* id) const;
    // Sets P to v in its own units (snapped), or to a normalised value, as one host gesture (or within
    // the drag's).
    void setParameterValue (const char* id, float value);
    void setParameterNormalised (const char* id, float normalisedValue);
    void resetParameter (const char* id);

private:
    struct FrameCache
    {
        bool loaded = false;
        juce::Image overlayA, overlayB, bezel, tintedBezel;
        float tintedHue = -1.0f;
    } frameCache;
    // The backdrop drawn here, and the one a worker draws ahead while the page is on a window.
    HarmonicBackdrop backdrop;
    HarmonicBackdropAhead backdropAhead;
    struct BackdropStarter : juce::AsyncUpdater
    {
        HarmonicBackdropAhead& ahead;
        explicit BackdropStarter (HarmonicBackdropAhead& a) : ahead (a) {}
        void handleAsyncUpdate() override { ahead.start(); }
    } backdropStarter { backdropAhead };
    ColourRingLayer ringLayer;
    // The page draws more texts each frame than JUCE keeps laid out for everyone.
    KeptTextLayouts texts;
    // The slider rows' captions, their halos and percentages, which pulse in alpha alone.
    KeptTextPictures rowTexts;
    // The vowel section's, which stand but for the value the pad shows.
    KeptTextPictures vowelTexts;
    // The preset bar's, the action buttons' and the key's, which stand.
    KeptTextPictures barTexts, buttonTexts, keyTexts;
    std::vector<ColourRingLayer::Segment> ringColours;
    bool hiddenBeneathOverlay = false;
    // What the name box showed when the tip last followed it: 0 closed, 1 the name, 2 the question.
    int nameBoxShown = 0;
    // The landing's snapshot picture was handed to the worker in this flight.
    bool landingSnapshotDrawn = false;
    // The frame of the picture last laid (the worker's, valid through the paint).
    const HarmonicBackdropFrame* laidPictureFrame = nullptr;

    void timerCallback() override { tick(); }
    void dragWrite (const char* id, float normalisedValue, ParameterGesture&);
    void repaintUnlessUnfocused();
    // The frame's running light reaches a pixel or two past the page, which the page's own repaint does not.
    void repaintLightPastPage();
    harmonic_layout::MotionView motionView() const;
    void startKnobDrag (int target, float base, int y);
    void selectMotionShape (int shape);
    HarmonicBackdropFrame backdropFrame() const;
    // The frame of the page landed in a window at this scale and fraction; none off a window.
    std::optional<HarmonicBackdropFrame> landedFrame (float scale, juce::Point<float> fraction);
    // Whether g draws into the image the page's pixels are kept in while hidden.
    bool paintsKeptPixels (juce::Graphics&) const;
    // Where the page's top left lies in the pixels of a picture for a paint at a scale of 1: its window's
    // on a window at a pixel scale of 1; on one at another, its place in its parent (for a snapshot).
    std::optional<juce::Point<int>> originInWindow() const;
    // The backdrop in place, or the worker's last picture and what the page draws over it; in place,
    // the resonator field only where the clip reaches it.
    void paintBackdrop (juce::Graphics&, const HarmonicBackdropFrame&, bool screenSeen);
    // What of the backdrop the picture leaves at the page's edges, in place through g's clip cut to piece
    // and the page's outline.
    void paintBackdropEdge (juce::Graphics&, const HarmonicBackdropFrame&, juce::Rectangle<int> piece);
    // The worker's picture of the page's device pixels at a scale other than 1, and its edges in place.
    void layScaledBackdropPicture (juce::Graphics&, const HarmonicBackdropFrame&, const juce::Image& picture);
    // Paints a part the worker's picture brings, in place, under the page's rounded outline as the
    // worker draws it: a cut by the bounds alone can leave an edge on them a level apart.
    void paintCutAsPicture (juce::Graphics&, const std::function<void()>& paintPart) const;
    void paintTitle (juce::Graphics&);
    void paintSliderRows (juce::Graphics&, const HarmonicBackdropFrame&);
    void paintPresetBar (juce::Graphics&);
    void paintActionButtons (juce::Graphics&);
    void paintKeyDisplay (juce::Graphics&);
    void paintTextureSelector (juce::Graphics&);
    void paintValueBubble (juce::Graphics&);
    void paintVowelSection (juce::Graphics&, const HarmonicBackdropFrame&);
    void paintScaleKeyboard (juce::Graphics&, const HarmonicBackdropFrame&);
    void drawSmallKnob (juce::Graphics&, juce::Point<float> centre, float radius, float value, bool gestureMark, bool selectorLook);
    void updateTimer (bool shouldRun);
    void stepVowelTrail();
    // A light the pointer moves waits for the next tick, which repaints the whole panel within a frame,
    // rather than painting it once more in between; without ticks it repaints at once.
    void repaintForPointer();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HarmonicPS2Panel)
};
