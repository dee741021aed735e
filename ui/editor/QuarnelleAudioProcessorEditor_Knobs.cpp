// The editor's knobs: their common set-up and colours, their attachments and double-click values,
// and the gesture lane each one records.
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include "dsp/harmonic/ScaleTable.h"
#include "presets/EngineFactoryPresets.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/editor/EditorControlHelpers.h"
#include "ui/editor/EditorControlTables.h"
#include "ui/editor/EditorLayoutMath.h"
#include "ui/editor/EditorLists.h"
#include "ui/kit/ParameterGesture.h"
#include "ui/kit/Theme.h"

using namespace EditorControlHelpers;

// Looks the parameter up by id and returns null when the state has none, so a caller must allow
// for an empty pointer. The attachment listens to the slider by reference and has to be destroyed
// before it.
std::unique_ptr<juce::SliderParameterAttachment> makeSliderAttachment (juce::AudioProcessorValueTreeState& state,
                                                                       const char* id, juce::Slider& slider)
{
    if (auto* parameter = state.getParameter (id))
        return std::make_unique<juce::SliderParameterAttachment> (*parameter, slider, state.undoManager);
    return {};
}

juce::String tooltipWithValue (const juce::String& text, const juce::String& value)
{
    return text + "\nCurrently: " + value;
}

// Builds the tooltip from the slider's present value, once at once and again on each change. It
// takes over the slider's single onValueChange, so a handler set earlier is lost. Without a
// formatter the slider's own value text is used.
void setTooltipWithValue (juce::Slider& slider, const juce::String& text, std::function<juce::String (double)> formatter)
{
    auto refresh = [&slider, text, formatter]
    { slider.setTooltip (tooltipWithValue (text, formatter ? formatter (slider.getValue()) : slider.getTextFromValue (slider.getValue()))); };
    slider.onValueChange = refresh;
    refresh();
}

void styleKnob (juce::Slider& knob, juce::Label& label, juce::Colour accent)
{
    const auto colours = knobColoursFor (accent);
    knob.setColour (juce::Slider::rotarySliderFillColourId, colours.fill);
    knob.setColour (juce::Slider::textBoxTextColourId, colours.valueText);
    label.setColour (juce::Label::textColourId, colours.caption);
}

void QuarnelleAudioProcessorEditor::setupKnob (juce::Component& parent, HoloSlider& knob, juce::Label& caption,
                                               const juce::String& text)
{
    parent.addAndMakeVisible (knob);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 55, 12);
    knob.setPopupDisplayEnabled (false, false, &parent, 2000);

    parent.addAndMakeVisible (caption);
    caption.setText (text, juce::dontSendNotification);
    caption.setJustificationType (juce::Justification::centred);
    caption.setFont (getThemeFont (10.0f, true));
    caption.setColour (juce::Label::textColourId, Theme::iceText);
}

void QuarnelleAudioProcessorEditor::addKnobPairs()
{
    for (const auto& k : EditorControlTables::knobs (*this))
        if (k.group == EditorControlTables::KnobGroup::main)
        {
            setupKnob (*this, *k.knob, *k.label, k.caption);
            // Has to follow setupKnob, which gives each knob a text box below it.
            if (k.noTextBox)
                k.knob->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        }
}

// Works in three passes because a JUCE slider attachment installs its own text functions and
// double-click value when it is made. The second pass has to run after the first, or the
// attachments would overwrite the settings made there.
void QuarnelleAudioProcessorEditor::makeAttachments()
{
    // Counts attachments made, not table rows: if row 0 has no parameter and rows 1 and 2 do, they
    // take slots 0 and 1.
    size_t slot = 0;
    for (const auto& k : EditorControlTables::knobs (*this))
    {
        // Chop knobs get no attachment in this pass, yet the next pass still gives them their
        // double-click value and percent text.
        if (k.parameterId == nullptr || k.group == EditorControlTables::KnobGroup::chop)
            continue;
        jassert (slot < sliderAttachments.size());
        sliderAttachments[slot++] = makeSliderAttachment (processor->apvts, k.parameterId, *k.knob);
    }

    for (const auto& k : EditorControlTables::knobs (*this))
    {
        if (k.parameterId == nullptr)
            continue;
        if (k.doubleClickToDefault)
            if (auto* parameter = findParameter (*processor, k.parameterId))
                k.knob->setDoubleClickReturnValue (true, parameter->convertFrom0to1 (parameter->getDefaultValue()),
                                                   juce::ModifierKeys::altModifier);
        // These show their own "%" text, not the parameter's.
        if (k.percentText)
        {
            k.knob->textFromValueFunction = nullptr;
            k.knob->valueFromTextFunction = nullptr;
            // Clearing the functions does not change the text already on show; this redraws it.
            k.knob->updateText();
        }
    }

    // A default-constructed colour in the table means no accent, and such a knob keeps the colours
    // it has.
    for (const auto& k : EditorControlTables::knobs (*this))
        if (k.group != EditorControlTables::KnobGroup::chop && k.group != EditorControlTables::KnobGroup::laneOnly
            && k.label != nullptr && k.accent != juce::Colour())
            styleKnob (*k.knob, *k.label, k.accent);
}

// Ties lanes and knobs in both directions: the binding at the lane's index points to the knob, and
// the knob stores a lane index. Two lanes sharing a knob both keep a full binding, though the knob
// can name only one.
void QuarnelleAudioProcessorEditor::bindLaneKnobs()
{
    // Lane by lane; for the knob two lanes share, the later lane's index stays.
    for (const auto& lane : EditorControlTables::laneKnobs (*this))
    {
        const auto target = GestureLanes::editorLane (lane.lane);
        auto& binding = gestureLaneBindings[(size_t) lane.lane];
        binding.knob = lane.knob;
        // A lane without a parameter is stored with an empty id, not a null pointer.
        binding.parameterId = target.parameterId != nullptr ? juce::String (target.parameterId) : juce::String();
        binding.engineType = lane.engineType;
        binding.slot = processor->getGestureLaneSlot (target);
        lane.knob->gestureLane = lane.lane;
    }
}
