#pragma once

#include "ui/kit/RefocusGuard.h"
#include "ui/pages/texture/TexturePedalValues.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

class QuarnelleAudioProcessor;

// The knob value field: Return and focus loss hand over the typed text, Escape closes it unapplied.
class PedalValueLabel : public juce::Label
{
public:
    std::function<void (const juce::String& typed)> onCommit;
    std::function<void()> onClose;

    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void editorAboutToBeHidden (juce::TextEditor*) override;

private:
    bool escaped = false;
};

// The texture engine's pedalboard page: six knobs sliding along rays from a hub, each the value of a
// texture parameter, with a master strip (mix, trim, A / B compare, engine switch, preset stepper).
class TextureNeonPanel : public juce::Component,
                         private juce::Timer
{
public:
    TextureNeonPanel();
    ~TextureNeonPanel() override { stopTimer(); }

    struct PedalSlot
    {
        juce::String paramId, title, unit;
        float axisX = 0.0f, axisY = 0.0f;
        float startDistance = 0.0f, endDistance = 0.0f;
        float knobRadius = 0.0f;
        bool isCore = false;
        float knobX = 0.0f, knobY = 0.0f, axisAngle = 0.0f;
    };

    struct Ripple
    {
        float radius = 1.0e9f;
        float strength = 0.0f;
    };

    static constexpr int numSlots = pedal_values::numSlots;
    static constexpr int numSnapshotValues = 8;

    QuarnelleAudioProcessor* processor = nullptr;
    void setProcessor (QuarnelleAudioProcessor* p) noexcept { processor = p; }

    std::array<PedalSlot, numSlots> slots;
    float inputLevel = 0.0f;

    // Geometry of the last paint, so that input hits what is on screen; every paint places it first.
    void placeGeometry();
    juce::Point<float> boardCentre;
    juce::Rectangle<int> mixSliderBounds, trimSliderBounds, compareAButton, compareBButton, bypassButton, engageButton,
        presetPrevButton, presetNameBox, presetNextButton;

    int dragMode = 0; // 0 none, 1 knob, 2 master mix, 3 master trim
    int dragPedal = -1;
    float dragStartValue = 0.0f;
    int hoverPedal = -1, tooltipPedal = -1;
    float tooltipDelay = 0.0f;
    int cursorMode = 0;

    PedalValueLabel valueEditor;
    int editingPedal = -1;

    float animTime = 0.0f, smoothedLevel = 0.0f, onsetFollower = 0.0f;
    std::array<float, numSlots> pedalHighlight {}, pedalFlash {}, lastPlainValue {};
    std::array<std::array<float, 3>, numSlots> pedalPhases {};
    std::array<Ripple, numSlots> ripples;
    int nextRipple = 0, rippleCooldown = 0;

    const std::array<juce::String, numSnapshotValues> snapshotIds;
    std::array<std::array<float, numSnapshotValues>, 2> snapshots {};
    std::array<bool, 2> snapshotStored {};
    int activeSnapshot = 0;
    bool snapshotSeeded = false;

    RefocusGuard focusGuard;
    // The flicker dither's frame counter, this panel's own.
    unsigned int ditherFrame = 0;

    int pedalAt (juce::Point<float>) const;
    float getPlainValue (const juce::String& id) const;
    float getNormalisedValue (const juce::String& id) const;
    void setPedalValue (int slot, float normalised);
    void setNormalised (const juce::String& id, float normalised);
    juce::String pedalValueText (int slot, float plainValue) const { return pedal_values::pedalText (slot, plainValue); }
    juce::String masterValueText (const juce::String& id, float plainValue) const { return pedal_values::masterText (id, plainValue); }
    void storeSnapshot (int which);
    void recallSnapshot (int which);
    void openValueEditor (int slot);
    void commitValueEditor (const juce::String& typed);
    void closeValueEditor();
    void triggerRipple (float level);
    juce::String getPedalTooltipText (int slot) const { return pedal_values::helpText (slot); }
    // One 33 ms step of the page's animation, flashes, first snapshot and help delay.
    void tick();

    void paint (juce::Graphics&) override;
    void resized() override {}
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    juce::MouseCursor getMouseCursor() override;

private:
    void timerCallback() override { tick(); }
    juce::RangedAudioParameter* parameter (const juce::String& id) const;
    void setFromSlider (const juce::String& id, juce::Rectangle<int> slider, float mouseX);

    void paintBackground (juce::Graphics&);
    void paintFaceplate (juce::Graphics&);
    void paintPedalField (juce::Graphics&);
    void paintMasterSection (juce::Graphics&);
    void drawFooter (juce::Graphics&);
    void drawScreenOverlay (juce::Graphics&);
    void drawPedalTooltip (juce::Graphics&, int slot);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextureNeonPanel)
};
