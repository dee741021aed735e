#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class QuarnelleAudioProcessor;

// Twelve cells C..B that show and toggle the pitch classes the harmonic engine rings, the key's cell
// outlined. Toggling leaves key and scale alone.
class HarmScaleNoteBar : public juce::Component
{
public:
    explicit HarmScaleNoteBar (QuarnelleAudioProcessor*);

    juce::Colour colour { 0xff6666ff };
    std::function<void()> onChange;
    QuarnelleAudioProcessor* processor = nullptr;

    int cellWidth() const noexcept { return getWidth() / 12; }
    // -1 for a bar narrower than 12 px; x left of the first cell gives 0, past the last 11.
    int cellAtX (int x) const noexcept;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HarmScaleNoteBar)
};
