#pragma once

#include "ui/library/GestureLane.h"
#include "ui/pages/StandInPanel.h"

#include <array>
#include <functional>

class QuarnelleAudioProcessor;

// What the diffusion page edits, filled by the editor (zeroed first); any may be missing.
struct DiffusionPanelBindings
{
    juce::RangedAudioParameter *shape = nullptr, *size = nullptr, *decay = nullptr, *damp = nullptr, *mix = nullptr,
                               *preDelay = nullptr, *mode = nullptr, *hold = nullptr, *release = nullptr,
                               *drive = nullptr, *surge = nullptr, *sense = nullptr, *dark = nullptr,
                               *freeze = nullptr, *fieldMix = nullptr, *rain = nullptr, *lofi = nullptr;
    QuarnelleAudioProcessor* processor = nullptr;
};

// The values the page draws, refreshed on its tick.
struct DiffusionPageValues
{
    float shape = 0, size = 0, decay = 0, damp = 0, mix = 0, pre = 0, hold = 0, release = 0, drive = 0, surge = 0,
          sense = 0, dark = 0;
    int mode = 0;
    float density = 0.54f, drift = 0.22f;
};

// One of the page's 64 user slots; an empty slot holds these values.
struct DiffusionUserSlot
{
    float shape = 0.5f, size = 0.5f, pre = 0.0f, decay = 0.5f, damp = 0.5f, mix = 0.5f, density = 0.5f, drift = 0.2f;
    int mode = 0;
    float hold = 0.5f, release = 0.3f, drive = 0.0f, surge = 0.0f, sense = 0.5f, dark = 0.0f, field = 0.0f,
          rain = 0.0f, lofi = 0.0f;
    juce::String name;
};

// The diffusion page. A titled panel until its own painting lands; its members, library state,
// name box and gesture lanes are here already.
class DiffusionFieldUI : public StandInPanel,
                         public juce::TextEditor::Listener,
                         private juce::Timer
{
public:
    static constexpr int numUserSlots = 64;
    static constexpr int numLanes = 18;
    static constexpr int intervalMs = 16;

    // The page's own menu look.
    struct DiffMenuLAF : juce::LookAndFeel_V4
    {
    };

    // The page's layout record: the preset bar the library is placed from, and the SAVE button.
    struct Layout
    {
        juce::Rectangle<float> presetBar, saveButton;
    };

    DiffusionFieldUI();
    ~DiffusionFieldUI() override { stopTimer(); }

    std::function<void (const juce::String&, const juce::String&)> onHoverTip;

    std::array<DiffusionUserSlot, numUserSlots> userSlots;
    // Library, current preset and name box.
    bool libraryOpen = false;
    float libraryOpenProgress = 0.0f;
    int libraryTab = 0;
    int libraryScroll = 0;
    int libraryHoverRow = -1;
    int currentFactoryPreset = 0;
    int currentUserSlot = -1;
    bool currentIsUser = false;
    bool presetNamePickedUp = false;
    bool nameBoxOpen = false;
    int nameBoxSlot = -1;
    // Gesture lanes.
    std::array<PanelGestureLane, numLanes> lanes {};
    bool gesturesPresent = false;
    bool gesturesPlaying = false;
    bool lanesLoaded = false;
    // Value entry.
    bool valueEntryOpen = false;
    int valueEntryKnob = -1;

    QuarnelleAudioProcessor* processor = nullptr;
    DiffusionPageValues pageValues;
    float hue = 0.79f, saturation = 0.7f, brightness = 1.0f;
    juce::Colour accentColour { juce::Colour::fromHSV (0.79f, 0.7f, 1.0f, 1.0f) };
    juce::Point<float> lastMouse;

    void setBindings (const DiffusionPanelBindings&);
    const DiffusionPanelBindings& getBindings() const noexcept { return bindings; }
    void refreshPageValues();
    float getDisplayValue (const juce::RangedAudioParameter*) const;
    juce::String getUserSlotName (int slot) const;
    Layout computeLayout() const;
    void reloadUserPresets() {}
    void clearGestures();
    // The lanes' slots and parameters come with the page's lane table; none in the stand-in.
    int gestureLaneSlot (int) const { return -1; }
    juce::RangedAudioParameter* getGestureLaneParameter (int) const { return nullptr; }

    void visibilityChanged() override;
    void textEditorTextChanged (juce::TextEditor&) override {}

private:
    void timerCallback() override;

    DiffusionPanelBindings bindings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DiffusionFieldUI)
};
