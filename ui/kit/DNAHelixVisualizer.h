#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

struct EditorFields;
namespace juce
{
class RangedAudioParameter;
}

// A rotating double helix whose brightness, thickness, speed and colours follow the delay engine's
// output level and the delay mix. No clock of its own: every paint advances it one step.
class DNAHelixVisualizer : public juce::Component
{
public:
    // mix: the delay's mix, which the helix follows (none for a resting one).
    DNAHelixVisualizer (const EditorFields*, const juce::RangedAudioParameter* mix);

    float level = 0.0f, mix = 0.0f, scanPosition = 0.0f, phase = 0.0f, speed = 1.8f;

    // Colour along the helix (t in 0..1) for a smoothed mix value.
    static juce::Colour helixColour (float t, float mix);

    // One animation step from the processor's fields.
    void advance();
    void paint (juce::Graphics&) override;

private:
    void paintBackdrop (juce::Graphics&, float w, float h, float energy) const;
    void paintRungs (juce::Graphics&, float w, float length, float energy) const;

    const EditorFields* fields;
    const juce::RangedAudioParameter* mixParameter;
    juce::Path strands[2];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DNAHelixVisualizer)
};
