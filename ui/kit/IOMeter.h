#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

// A horizontal 22-segment meter with a caption and two readouts, showing one of the processor's peak
// fields. A horizontal drag changes the bound gain parameter (if any); a click on the
// clip lamp at the right end clears the processor's latched clip flag. No clock of its own: the owner
// repaints it.
class IOMeter : public juce::Component
{
public:
    static constexpr int numSegments = 22;
    static constexpr float pixelsForFullRange = 200.0f;
    static constexpr float finePixelsForFullRange = 800.0f;
    // The clip lamp and its click area sit in this strip at the right; the meter uses the rest.
    static constexpr int lampStrip = 10;

    IOMeter (juce::RangedAudioParameter* gain, const juce::String& caption, const std::atomic<float>* level, std::atomic<bool>* clipFlag);
    ~IOMeter() override;

    // Segments lit for a peak value, on a 36 dB scale from -36 dBFS to 0 dBFS.
    static int litSegments (float peak);
    static juce::Colour segmentColour (int segment);
    // The gain readout: "-inf" for a gain at its -60 dB floor, else one decimal and " dB".
    juce::String gainText() const;
    juce::String levelText() const;

    float peakHold = 0.0f, displayDb = -60.0f, clipGlow = 0.0f;
    float dragStartValue = 0.0f, dragStartX = 0.0f;
    bool dragFine = false;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    float meterWidth() const;
    void endGesture();
    void paintSegment (juce::Graphics&, float x, float width, juce::Colour, float glowAlpha, float brighten) const;
    void paintLamp (juce::Graphics&, float w) const;

    juce::RangedAudioParameter* gain;
    juce::String caption;
    const std::atomic<float>* level;
    std::atomic<bool>* clipFlag;
    // The parameter a drag is editing, so the gesture it opened is closed on the same one.
    juce::RangedAudioParameter* gestureParameter = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IOMeter)
};
