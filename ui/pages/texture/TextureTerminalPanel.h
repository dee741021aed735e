#pragma once

#include "ui/kit/ParameterGesture.h"
#include "ui/kit/RefocusGuard.h"
#include "ui/kit/TextureValueMenuLnF.h"
#include "ui/library/EnginePresetLibrary.h"
#include "ui/library/GestureLane.h"
#include "ui/library/PanelGestureRecorder.h"
#include "ui/library/PresetNameBox.h"
#include "ui/pages/texture/TerminalLayout.h"
#include "ui/pages/texture/TerminalPictureAhead.h"

#include <array>
#include <functional>
#include <memory>

class PixelsAhead;
class QuarnelleAudioProcessor;

// The texture engine's page in the terminal style. It draws everything itself and hit-tests against
// what it last drew; its only children are the value editor and the name box's text editor.
class TextureTerminalPanel : public juce::Component,
                             public juce::Timer,
                             private juce::TextEditor::Listener
{
public:
    static constexpr int numLanes = TerminalPaintValues::numLanes;
    static constexpr int tickMs = 33;

    TextureTerminalPanel();
    ~TextureTerminalPanel() override;

    std::function<void()> onReset, onRandomize;
    std::function<void (const juce::String&, const juce::String&)> onHoverTip;
    // The editor's hover glow for the page's frame; unset: none.
    std::function<float()> hoverGlow;

    void setProcessor (QuarnelleAudioProcessor*);

    //==============================================================================
    // Preset library and gesture recorder.
    QuarnelleAudioProcessor* processor = nullptr;
    EnginePresetLibrary library { EnginePresetLibrary::texture };
    PresetNameBox nameBox { PresetNameBox::texture, library };
    std::array<PanelGestureLane, numLanes> lanes {};
    PanelGestureRecorder recorder { PanelGestures::texture, lanes.data(), numLanes };
    bool& gesturesPresent = recorder.hasGestures;
    bool& gesturesPlaying = recorder.playing;
    int& selectedEntry = library.currentPresetIndex;
    bool userPresetsLoaded = false;

    // Points the library at the processor's current texture preset (entry 0 when none matches).
    void syncPresetIndex();
    void reloadUserPresets();
    int getNumEntries() const { return library.getTotalPresetCount(); }
    juce::String getPresetDisplayName (int entry) const { return library.getPresetDisplayName (entry); }
    void loadPresetAtIndex (int entry) { library.loadEntry (entry, false); }
    void commitNameDialog() { nameBox.commit(); }
    void closeNameDialog() { nameBox.close(); }

    void saveGestureState() { recorder.saveGestureState(); }
    void loadGestureState() { recorder.loadGestureState(); }
    void clearGestures() { recorder.clearGestures(); }
    void startGestureRecording() { recorder.startGestureRecording(); }
    void stopGestureRecording() { recorder.stopGestureRecording(); }
    int gestureLaneSlot (int lane) const { return recorder.gestureLaneSlot (lane); }
    juce::RangedAudioParameter* getGestureLaneParameter (int lane) const { return recorder.getGestureLaneParameter (lane); }
    bool hasGestureForParameter (const char* id) const;

    //==============================================================================
    // Page state.
    const juce::Colour textColour { 0xffffb9e2 };
    float clock = 0.0f;
    std::array<float, 3> buttonFlash {};
    float libraryFade = 0.0f;
    RefocusGuard focusGuard;
    int grabbedElement = -1;
    int reelDrag = -1, reelHover = -1;
    float reelDragStartY = 0.0f, reelDragStartValue = 0.0f;
    int anchorX = 0, anchorY = 0;
    float anchorValue = 0.0f;
    bool anchorShift = false;
    texture_layout::Registry elements {}, valueFields {};
    std::array<juce::Rectangle<int>, 3> actionButtonAreas {};
    juce::Rectangle<int> previousButtonArea, nextButtonArea, presetNameArea;
    std::unique_ptr<juce::TextEditor> valueEditor;
    int valueEditorField = -1;
    juce::String valueEditorStartText;

    // Off: every paint blends the whole picture and draws the frame through the frame cache, as the
    // copied picture and the kept frame stand in for (tests compare the two).
    bool takeShortcuts = true;

    // One 33 ms tick; the timer calls it, tests and tools may too.
    void tick();
    // The one road of a click, a wheel step, a reset or a typed value: a whole host gesture.
    void setParameterPercent (const char* id, float percent);
    // Raw value 0..100 of a parameter, 0 without one.
    float rawValue (const char* id) const;
    float modulated (const char* id) const;
    juce::RangedAudioParameter* parameter (const char* id) const;

    // Has the worker draw the page as it is now, so that the showing to come starts with a picture
    // rather than draw one in its first paint (the card flight asks before it lands).
    void drawPictureAhead();
    // The picture's header, drawn once per size, made now rather than in the first picture's making.
    void prepareHeader() { startHeader (juce::jmax (getWidth(), 1), juce::jmax (getHeight(), 1)); }
    // Makes the frame a whole-page paint at this outer glow lays, so that the showing to come finds it.
    void keepFrameAhead (float outerGlow);

    // Hover help for a point (title, text).
    std::pair<juce::String, juce::String> hoverTipAt (juce::Point<int>) const;

    // Lists with ahead the frame layer a first paint of a page of this size makes at this outer glow,
    // under a clip of these bounds at this pixel scale.
    static void addFrameImagesAhead (PixelsAhead&, int width, int height, juce::Rectangle<int> clip, float outerGlow,
                                     float pixelScale = 1.0f);

    void openValueEditor (int field);
    void commitValueEditor();
    void closeValueEditor();
    // A double-click's reset of a value text or bar: a whole host gesture of its own.
    void resetToDefault (const char* id);

    //==============================================================================
    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void timerCallback() override { tick(); }

private:
    // A light the pointer moves waits for the next tick, which repaints the whole panel within a frame,
    // rather than painting it once more in between; without ticks it repaints at once.
    void repaintForPointer();
    struct FrameCache
    {
        bool loaded = false;
        juce::Image overlayA, overlayB, bezel, tintedBezel;
        float tintedHue = -1.0f;
    } frameCache;
    struct KeptFrame
    {
        juce::Image image;
        float glow = -1.0f;
        std::uint64_t lastUsed = 0;
    };
    std::array<KeptFrame, 2> keptFrames;
    std::uint64_t framePaints = 0;
    void drawFrame (juce::Graphics&, float outerGlow);
    void paintFrame (juce::Graphics&, float outerGlow);
    KeptFrame& keptFrameFor (float outerGlow);
    juce::Image headerImage;
    TerminalPictureAhead ahead;
    // Where the last paint laid the picture: the place a picture handed over is resampled for.
    device_laid::Place paintPlace;
    // Starts the worker on the picture a paint handed it, once that paint is over.
    struct AheadStarter final : juce::AsyncUpdater
    {
        explicit AheadStarter (TerminalPictureAhead& a) : pictures (a) {}
        void handleAsyncUpdate() override { pictures.start(); }
        TerminalPictureAhead& pictures;
    } aheadStarter { ahead };
    TextureValueMenuLnF valueMenuLookAndFeel;
    // The press that opens the value editor is often the first of a double-click, whose second press
    // lands in the editor: that double-click still resets the value, as on a bar.
    struct ValueEditorClicks final : juce::MouseListener
    {
        std::function<void()> onOpeningDoubleClick;
        int presses = 0;
        void mouseDown (const juce::MouseEvent&) override { ++presses; }
        void mouseDoubleClick (const juce::MouseEvent&) override;
    } valueEditorClicks;
    // A drag of a bar, reel or head is one host gesture from press to release.
    ParameterGesture dragGesture;

    void dragWrite (const char* id, float percent);
    void sendTip (const juce::String& title, const juce::String& text) const;

    // Painting. What one picture reads, its shapes drawn from it alone (on the worker or here).
    using PaintValues = TerminalPaintValues;
    PaintValues readPaintValues() const;
    // The hit regions of what the paint draws (message thread, at every paint).
    void placeHitRegions();
    void startHeader (int w, int h);
    void paintHeader (juce::Graphics&, float w, float h) const;
    // Texts are drawn on the message thread into a layer of their own, laid over the shapes.
    void paintTexts (juce::Graphics&, const PaintValues&);
    // The picture a paint shows: drawn here, or by the worker a frame ahead.
    const juce::Image& pagePicture (const PaintValues&, int w, int h);
    TerminalPictureAhead::Job pictureJob (const PaintValues&, int w, int h);
    void handOver (TerminalPictureAhead::Job&&);

    void textEditorReturnKeyPressed (juce::TextEditor&) override { commitValueEditor(); }
    void textEditorEscapeKeyPressed (juce::TextEditor&) override { closeValueEditor(); }
    void textEditorFocusLost (juce::TextEditor&) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextureTerminalPanel)
};
