#pragma once

#include "ui/browser/PresetBarMenu.h"
#include "ui/kit/HoloPopupLookAndFeel.h"

#include <array>
#include <cstdint>
#include <functional>

class QuarnelleAudioProcessor;

// The whole-plug-in preset bar of the main page: the current preset's name with a mark while the
// sound differs from it, and arrows to the previous and next preset. It has no timer: its easing
// and its modified check advance once per paint, and its owner asks needsFrame whether to repaint.
class PresetBar : public juce::Component,
                  public juce::SettableTooltipClient
{
public:
    using NameCallback = std::function<void (const juce::String&)>;
    using ChoiceRequest = std::function<void (const juce::String& title, const juce::String& body,
                                              const juce::StringArray& buttons, std::function<void (int)> onResult)>;

    explicit PresetBar (QuarnelleAudioProcessor*);

    std::function<void()> onOpenBrowser, onPresetLoaded;
    std::function<void (const juce::String& title, const juce::String& initial, NameCallback)> requestName;
    // Why the name a name request just handed over was not used; the request's form shows again with it.
    std::function<void (const juce::String& why)> showNameProblem;
    ChoiceRequest requestChoiceDialog;
    // Every parameter to its default as Init does it, one host gesture each; the owner's.
    std::function<void()> resetAllParameters;

    QuarnelleAudioProcessor* processor = nullptr;
    HoloPopupLookAndFeel popupLookAndFeel;
    juce::Rectangle<int> previousArea, nextArea, nameArea;
    int hoveredItem = -1; // 0 previous, 1 next, 2 name
    std::array<float, 3> hoverAmounts {};
    float activeFade = 1.0f;
    std::uint64_t cleanFingerprint = 0;
    bool modified = false;
    int modifiedCheckCountdown = 0;

    std::uint64_t computeParameterHash() const;
    void resetChangeTracking();
    // Whether a paint now would change what the bar shows: an easing still moving, or (looked at
    // every sixth call) the sound having come to differ from the clean point or back.
    bool needsFrame (bool bypassed);
    // What the bar's picture depends on, for a copy kept while the editor draws it itself.
    juce::String lookKey() const;

    void showPresetMenu();
    void showSaveDialog();
    void handleMenuResult (int id, const preset_bar_menu::Menu& listed);

    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    void layout();
    void markClean();
    void loaded (bool ok);
    void initialise();
    void saveAsUserPreset (const juce::String& typedName);
    // True when written (a clean point); says nothing itself.
    bool overwriteUserPreset (const juce::String& name);
    void renameUserPreset (const juce::String& oldName, const juce::String& typedName);
    void tellUser (const juce::String& title, const juce::String& body);
    // In the name form that asked, else as a message.
    void refuseName (const juce::String& title, const juce::String& why);
    void drawArrowButton (juce::Graphics&, juce::Rectangle<int> area, juce::juce_wchar glyph, int item, float u);

    int framePollCountdown = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBar)
};
