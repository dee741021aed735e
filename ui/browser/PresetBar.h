#pragma once

#include "ui/kit/StandInPanel.h"

#include <cstdint>
#include <functional>

class QuarnelleAudioProcessor;

// The whole-plug-in preset bar of the main page. A titled bar until its painting lands; its hooks,
// change tracking and dialog requests are here already.
class PresetBar : public StandInPanel,
                  public juce::SettableTooltipClient
{
public:
    using NameCallback = std::function<void (const juce::String&)>;
    using ChoiceRequest = std::function<void (const juce::String& title, const juce::String& body,
                                              const juce::StringArray& buttons, std::function<void (int)> onResult)>;

    explicit PresetBar (QuarnelleAudioProcessor*);

    std::function<void()> onOpenBrowser, onPresetLoaded;
    std::function<void (const juce::String& title, const juce::String& initial, NameCallback)> requestName;
    ChoiceRequest requestChoiceDialog;

    QuarnelleAudioProcessor* processor = nullptr;
    std::uint64_t cleanFingerprint = 0;
    bool modified = false;

    // A fingerprint of every parameter value.
    std::uint64_t computeParameterHash() const;
    void resetChangeTracking();
    void onRenameDialogResult (int) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBar)
};
