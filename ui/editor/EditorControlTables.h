#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <vector>

class QuarnelleAudioProcessorEditor;
class HoloSlider;

// The editor's controls as data: which knob edits which parameter with which caption and settings,
// which lane each knob records, and every tooltip text. The constructor walks these tables.
namespace EditorControlTables
{
enum class KnobGroup
{
    main,        // the labelled knobs added together: delay, stereo, harmonic, texture, mood
    tail,        // DAMP and WIDTH of the mood and the chop tail
    motion,      // the delay page's motion knobs
    inputOutput, // INPUT and OUTPUT, linear and hidden
    chop,        // the CHOP knobs, added hidden
    laneOnly     // never shown: they exist as the knobs of gesture lanes
};

struct Knob
{
    KnobGroup group;
    HoloSlider* knob;
    juce::Label* label;
    const char* caption;
    const char* parameterId; // null: no parameter
    juce::Colour accent;     // transparent: styled elsewhere
    bool doubleClickToDefault = false;
    bool lockBox = true;
    bool crt = false;
    bool reticle = false;
    bool unclipped = false;
    bool moodStyle = false;   // wheel on, no velocity mode, no jump to the click
    bool percentText = false; // "%" with no decimals instead of the parameter's text
    bool noTextBox = false;
};

// Every knob of the editor, in the order the constructor adds them.
std::vector<Knob> knobs (QuarnelleAudioProcessorEditor&);

struct LaneKnob
{
    int lane;
    HoloSlider* knob;
    int engineType; // 0 delay, 1 mood, 2 chop, 4 none
};

// The 57 gesture lanes' knobs, lane by lane; what each lane records is GestureLanes::editorLane's.
std::vector<LaneKnob> laneKnobs (QuarnelleAudioProcessorEditor&);

struct Tooltip
{
    juce::Component* target;
    juce::String text;
};

// The tooltips of the texture, mood and chop controls.
std::vector<Tooltip> tooltips (QuarnelleAudioProcessorEditor&);

extern const std::array<const char*, 5> engineBypassIds;
extern const std::array<const char*, 10> textureKnobTooltips;
extern const std::array<juce::String, 7> pedalTooltips;
juce::StringArray wetModeSegmentTooltips();

extern const char* const presetBarTooltip;
extern const char* const sizeMenuTooltip;
extern const char* const randomTooltip;
extern const char* const resetTooltip;

struct ArcRow
{
    const char* id;
    const char* caption;
    const char* unit;
};
extern const std::array<ArcRow, 5> delayArcs;

struct IconRow
{
    const char* id;
    const char* caption;
    float hue;
};
extern const std::array<IconRow, 5> delayIcons;
extern const std::array<const char*, 3> auxArcUnits;
} // namespace EditorControlTables

// The attachment of a slider to the parameter of that ID; empty when the tree has none.
std::unique_ptr<juce::SliderParameterAttachment> makeSliderAttachment (juce::AudioProcessorValueTreeState&,
                                                                       const char* id, juce::Slider&);
// A tooltip that shows the knob's current value on a second line, kept up to date as it turns.
void setTooltipWithValue (juce::Slider& slider, const juce::String& text, std::function<juce::String (double)> formatter);
juce::String tooltipWithValue (const juce::String& text, const juce::String& value);

// The colours of a knob and its caption in an accent.
void styleKnob (juce::Slider& knob, juce::Label& label, juce::Colour accent);
