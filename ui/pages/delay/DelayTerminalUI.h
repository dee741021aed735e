#pragma once

#include "ui/pages/StandInPanel.h"

#include <array>
#include <atomic>
#include <functional>

class QuarnelleAudioProcessor;

// What the delay page edits and shows, filled by the editor (zeroed first).
struct DelayPanelBindings
{
    juce::RangedAudioParameter* delayTime = nullptr;
    juce::RangedAudioParameter* feedback = nullptr;
    juce::RangedAudioParameter* mix = nullptr;
    juce::RangedAudioParameter* saturation = nullptr;
    juce::RangedAudioParameter* ducking = nullptr;
    juce::RangedAudioParameter* delayMode = nullptr;
    juce::RangedAudioParameter* syncMode = nullptr;
    juce::RangedAudioParameter* noteDivision = nullptr;
    juce::RangedAudioParameter* pingPong = nullptr;
    juce::RangedAudioParameter* driftMode = nullptr;
    juce::RangedAudioParameter* driftRange = nullptr;
    juce::RangedAudioParameter* driftRate = nullptr;
    juce::RangedAudioParameter* driftGravity = nullptr;
    juce::RangedAudioParameter* driftPilot = nullptr;
    juce::RangedAudioParameter* driftStep1 = nullptr;

    // Published by the audio thread: the running delay time, the bend, the ducking gain and the two
    // scope rings' write positions.
    const std::atomic<float>* currentDelayTimeMs = nullptr;
    const std::atomic<float>* pitchBendDisplay = nullptr;
    const std::atomic<float>* duckGain = nullptr;
    const std::atomic<int>* scopeWriteIndex = nullptr;
    const std::atomic<int>* delayScopeWriteIndex = nullptr;

    QuarnelleAudioProcessor* processor = nullptr;
};

// The delay page. Until its own painting lands it is a titled panel; every hook the editor sets and
// every field the editor writes is here already.
class DelayTerminalUI : public StandInPanel,
                        private juce::Timer
{
public:
    DelayTerminalUI();
    ~DelayTerminalUI() override { stopTimer(); }

    std::function<void()> onRandom, onReset, onGesture, onGestureOverdub, onGestureClear;
    std::function<void (bool)> onGesturePlayback;
    std::function<void()> onPreviousPreset, onNextPreset;
    std::function<void (const juce::String&, const juce::String&)> onHoverTip;
    std::function<juce::String()> getPresetName, getPresetCategory;
    std::function<juce::StringArray()> getFactoryPresetNames;
    std::function<int()> getFactoryPresetIndex;
    std::function<void (int)> selectFactoryPreset;
    std::function<juce::StringArray()> getUserPresetNames;
    std::function<void (const juce::String&)> saveUserPreset, loadUserPreset, deleteUserPreset;
    std::function<bool (const juce::String&)> userPresetExists;
    std::function<void (const juce::String&, const juce::String&)> renameUserPreset;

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

    int driftModeIndex = 0;
    int currentUserEntry = -1;
    juce::StringArray userPresetNames;
    bool nameBoxRename = false;
    juce::String nameBoxName;

    void setBindings (const DelayPanelBindings&);
    const DelayPanelBindings& getBindings() const noexcept { return bindings; }
    void setChainOrder (const int (&order)[6]);
    const std::array<int, 6>& getChainOrder() const noexcept { return chainOrder; }
    void showNameDialog (bool rename, const juce::String& name);
    void reloadUserPresets();

    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    void timerCallback() override {}

    DelayPanelBindings bindings;
    std::array<int, 6> chainOrder { 0, 1, 2, 3, 4, 5 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DelayTerminalUI)
};
