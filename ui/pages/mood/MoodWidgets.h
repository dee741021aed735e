#pragma once

#include "ui/kit/StandInPanel.h"

#include <functional>

class QuarnelleAudioProcessor;

// The mood page's widgets, titled panels until their painting lands. The editor places them
// (it owns the mood layout) and writes their accent, the mood tint, on every tick.

class MoodActionButtons : public StandInPanel,
                          public juce::SettableTooltipClient,
                          private juce::Timer
{
public:
    MoodActionButtons();
    ~MoodActionButtons() override { stopTimer(); }

    std::function<void()> onRandom, onReset, onGesture, onGestureClear;
    std::function<bool()> isRecording, isPlaying, hasGesture;
    std::function<float()> getRecordProgress;
    juce::Colour accentColour { 0xffaef0ff };

    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    void timerCallback() override { repaint(); }
};

class MoodGrainLane : public StandInPanel,
                      public juce::SettableTooltipClient
{
public:
    explicit MoodGrainLane (QuarnelleAudioProcessor*);
    QuarnelleAudioProcessor* processor = nullptr;
    juce::Colour accentColour { 0xffaef0ff };
};

// The small controls of the mood page; each edits its own parameter.
class MoodMiniCtl : public StandInPanel,
                    public juce::SettableTooltipClient
{
public:
    MoodMiniCtl (QuarnelleAudioProcessor*, const juce::String& caption, const char* parameterId);
    QuarnelleAudioProcessor* processor = nullptr;
    const char* parameterId;
    juce::Colour accentColour { 0xffaef0ff };
};

struct MoodShapeCtl : MoodMiniCtl { explicit MoodShapeCtl (QuarnelleAudioProcessor*); };
struct MoodSpreadCtl : MoodMiniCtl { explicit MoodSpreadCtl (QuarnelleAudioProcessor*); };
struct MoodDirCtl : MoodMiniCtl { explicit MoodDirCtl (QuarnelleAudioProcessor*); };
struct MoodPitchCtl : MoodMiniCtl { explicit MoodPitchCtl (QuarnelleAudioProcessor*); };
struct MoodTailTimeCtl : MoodMiniCtl { explicit MoodTailTimeCtl (QuarnelleAudioProcessor*); };
struct MoodTailAmtCtl : MoodMiniCtl { explicit MoodTailAmtCtl (QuarnelleAudioProcessor*); };

// A horizontal fader with its caption on the left; kind 0 a level, 1 a tone.
class MoodStripFader : public StandInPanel,
                       public juce::SettableTooltipClient
{
public:
    MoodStripFader (QuarnelleAudioProcessor*, const char* parameterId, const juce::String& caption, int kind);

    QuarnelleAudioProcessor* processor = nullptr;
    const char* parameterId;
    juce::String caption;
    int kind = 0;
    // 0: from the caption's length.
    int captionColumnWidth = 0;
    bool captionRightAligned = false;
    float captionFontHeight = 9.2f;
    juce::Colour accentColour { 0xffaef0ff };
};

class ChopVoiceModule : public StandInPanel,
                        private juce::Timer
{
public:
    explicit ChopVoiceModule (QuarnelleAudioProcessor*);
    ~ChopVoiceModule() override { stopTimer(); }

    QuarnelleAudioProcessor* processor = nullptr;
    juce::Colour accentColour { 0xffffbe5a };

    void visibilityChanged() override;
    void parentHierarchyChanged() override { visibilityChanged(); }

private:
    void timerCallback() override { repaint(); }
};
