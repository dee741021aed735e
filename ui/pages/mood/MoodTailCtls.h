#pragma once

#include "ui/kit/PictureAhead.h"
#include "ui/pages/mood/MoodMiniCtl.h"
#include "ui/pages/mood/TailPictures.h"

#include <optional>

// The two tail controls: their caption, parameter, reading, tip and picture follow the wet mode, and
// in CHOP mode they edit the chop engine's tail. Their pictures move at every frame: in a window they
// are drawn ahead on a worker.
class MoodTailCtl : public MoodMiniCtl
{
public:
    using MoodMiniCtl::MoodMiniCtl;

    void drawVisual (juce::Graphics&, juce::Rectangle<float>) override;
    void visibilityChanged() override;

    // What the picture shows now (but where it lies); nothing to draw without a processor.
    virtual std::optional<TailLook> currentLook() = 0;

    PictureAhead<TailLook>& pictureAhead() noexcept { return ahead; }
    // A value or tint that moved since the last paint is drawn on the worker before the coming paint
    // wants it.
    void prepareAhead();

protected:
    bool drawVisualAhead (juce::Graphics&, juce::Rectangle<int> area) override;
    // The frame's timer takes the look its paint shows: a value dragged on between the two would have the
    // picture drawn in place.
    void beforeFramePaint() override;

private:
    PictureAhead<TailLook> ahead { drawTailPicture };
    void handOver (bool hold);
};

class MoodTailTimeCtl : public MoodTailCtl
{
public:
    explicit MoodTailTimeCtl (QuarnelleAudioProcessor*);

    std::optional<TailLook> currentLook() override;
    juce::String getValueText() override;
    juce::String getCaption() override;
    bool hasSync() override;
    bool isSynced() override;
    void toggleSync() override;
    const char* getParamId() override;
    juce::String getTooltip() override;
    int divisionIndex();
};

// In the pitch wet mode it steps through the seven playback speeds.
class MoodTailAmtCtl : public MoodTailCtl
{
public:
    explicit MoodTailAmtCtl (QuarnelleAudioProcessor*);

    std::optional<TailLook> currentLook() override;
    juce::String getValueText() override;
    juce::String getCaption() override;
    const char* getParamId() override;
    juce::String getTooltip() override;
    void nudgeValue (int steps) override;
    void mouseDrag (const juce::MouseEvent&) override;
};
