// The MOOD/CHOP page's controls: the widgets the editor builds for it, their looks and tooltips.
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

// Children added later are drawn over earlier ones, so the order here is also the stacking order.
// The action buttons, the visualiser and the preset bar start hidden and need a later setVisible
// (true), while the grain lane and the mini controls show at once.
void QuarnelleAudioProcessorEditor::addMoodChildren()
{
    addAndMakeVisible (moodActionButtons);
    moodActionButtons.setVisible (false);
    addAndMakeVisible (moodXYVisualizer);
    moodXYVisualizer.setVisible (false);
    addChildComponent (moodPresetBar);
    addAndMakeVisible (moodGrainLane);
    for (auto* control : moodMiniCtls)
        addAndMakeVisible (control);
}

// Picks its knobs out of the shared table by group, so a new tail knob needs only a table row. Of
// the faders, only chopMixFader starts hidden.
void QuarnelleAudioProcessorEditor::addMoodTailAndFaders()
{
    for (const auto& k : EditorControlTables::knobs (*this))
        if (k.group == EditorControlTables::KnobGroup::tail)
            setupKnob (*this, *k.knob, *k.label, k.caption);

    addAndMakeVisible (moodMixFader);
    addChildComponent (chopMixFader);
    addAndMakeVisible (moodToneFader);
    for (auto* fader : { &moodMixFader, &chopMixFader, &moodToneFader })
    {
        fader->captionColumnWidth = 46;
        fader->captionRightAligned = true;
        fader->captionFontHeight = 10.2f;
    }
    for (auto& fader : chopFaders)
    {
        addAndMakeVisible (fader);
        fader.captionColumnWidth = 78;
        fader.captionFontHeight = 11.4f;
    }
}

void QuarnelleAudioProcessorEditor::addMoodBarsAndToggles()
{
    auto& p = *processor;

    loopModeBar.setItems ({ "ENV", "TAPE" });
    loopModeBar.setSelectedIndex (0);
    wetModeBar.setItems (makeWetModeNames());
    // The wet mode bar starts from its parameter, whereas the loop mode and loop source bars start
    // at index 0.
    wetModeBar.setSelectedIndex (currentIndex (p, ParamID::moodWetMode, 0));
    wetModeBar.segmentTooltips = EditorControlTables::wetModeSegmentTooltips();
    loopSourceBar.setItems (makeLoopSourceNames());
    loopSourceBar.setSelectedIndex (0);
    wetFreezeToggle.accent = juce::Colour (0xff44ddff);
    wetFreezeToggle.offStyle = 1;

    // The list type is spelled out because the bars and the toggles have different classes, and a
    // plain braced list of their pointers would not deduce a common type.
    for (juce::Component* c : std::initializer_list<juce::Component*> { &loopModeBar, &wetModeBar, &loopSourceBar,
                                                                        &recToggle, &dubToggle, &wetFreezeToggle,
                                                                        &spreadToggle, &clockModeToggle })
        markCrt (*c);

    loopModeBar.accent = wetModeBar.accent = loopSourceBar.accent = moodBright;
    // wetFreezeToggle is left out of the shared tints because it was given its own accent above.
    recToggle.accent = spreadToggle.accent = clockModeToggle.accent = moodBright;
    dubToggle.accent = moodSoft;

    for (juce::Component* c : std::initializer_list<juce::Component*> { &loopModeBar, &wetModeBar, &recToggle, &dubToggle,
                                                                        &wetFreezeToggle, &spreadToggle, &clockModeToggle })
        addAndMakeVisible (c);
}

// Works through the knob table in three passes: set up and hide the chop knobs, attach them to
// their parameters, then apply the look flags. The last pass covers the table's other groups too,
// so a flag set on any row takes effect here.
void QuarnelleAudioProcessorEditor::addChopChildren()
{
    auto& p = *processor;

    for (const auto& k : EditorControlTables::knobs (*this))
        if (k.group == EditorControlTables::KnobGroup::chop)
        {
            setupKnob (*this, *k.knob, *k.label, k.caption);
            // Hidden after setupKnob, so that these calls have the last word on visibility.
            k.knob->setVisible (false);
            k.label->setVisible (false);
        }
    addChildComponent (chopVoiceModule);

    // Finds the first free attachment slot, which relies on the array being filled from the front
    // without gaps. With slots 0 to 11 taken, the first chop knob gets 12 and the next 13. The
    // size test must come before the element is read. Running this method twice would attach the
    // same knobs again in further slots.
    size_t slot = 0;
    while (slot < sliderAttachments.size() && sliderAttachments[slot] != nullptr)
        ++slot;
    // The array must have room for every chop knob: once it is full, the remaining ones get no
    // attachment.
    for (const auto& k : EditorControlTables::knobs (*this))
        if (k.group == EditorControlTables::KnobGroup::chop && slot < sliderAttachments.size())
            sliderAttachments[slot++] = makeSliderAttachment (p.apvts, k.parameterId, *k.knob);

    moodModeBar.setItems ({ "MOOD", "CHOP" });
    moodModeBar.setSelectedIndex (currentIndex (p, ParamID::moodMode, 0));
    chopGridBar.setItems ({ "1/4", "1/8", "1/8T", "1/16" });
    chopGridBar.setSelectedIndex (currentIndex (p, ParamID::chopGrid, 0));
    // The arrows are given as escaped bytes and read through fromUTF8, since juce::String's plain
    // char constructor expects ASCII.
    chopPatternBar.setItems (makePatternStepperItems (juce::String::fromUTF8 ("\xe2\x97\x84"), "1/16",
                                                      juce::String::fromUTF8 ("\xe2\x96\xba")));
    chopPatternBar.setSelectedIndex (1);
    for (auto* bar : { &moodModeBar, &chopGridBar, &chopPatternBar })
    {
        bar->accent = moodBright;
        addChildComponent (bar);
    }
    markCrt (moodModeBar);
    markCrt (chopGridBar);

    for (const auto& k : EditorControlTables::knobs (*this))
    {
        if (k.crt)
            markCrt (*k.knob);
        if (k.reticle)
            k.knob->getProperties().set ("holoReticle", true);
        k.knob->hasLockBox = k.lockBox;
        // Without JUCE's clipping, the knob's own painting has to stay inside its bounds or it
        // will mark its neighbours.
        if (k.unclipped)
            k.knob->setPaintingIsUnclipped (true);
        if (k.moodStyle)
        {
            k.knob->setScrollWheelEnabled (true);
            k.knob->setVelocityBasedMode (false);
            k.knob->setSliderSnapsToMousePosition (false);
            // The false leaves the text box editable, so a value can be typed. It is 12 high, and
            // 55 wide for percent knobs or 72 for the rest.
            k.knob->setTextBoxStyle (juce::Slider::TextBoxBelow, false, k.percentText ? 55 : 72, 12);
            if (k.percentText)
            {
                // The suffix is only text: the value is not multiplied by 100 for display.
                k.knob->setTextValueSuffix ("%");
                k.knob->setNumDecimalPlacesToDisplay (0);
            }
        }
        if (k.group == EditorControlTables::KnobGroup::chop && k.label != nullptr)
            styleKnob (*k.knob, *k.label, moodBright);
    }

    // Knobs and labels are paired by index, so there must be at least as many labels as knobs.
    for (size_t i = 0; i < motionKnobs.size(); ++i)
        styleKnob (motionKnobs[i], motionKnobLabels[i], Theme::delayAccent);

    // In sync the time comes from the note division.
    const bool sync = currentlyOn (p, ParamID::syncMode, false);
    delayKnobs[0].setEnabled (! sync);
    delayKnobs[0].setAlpha (sync ? 0.35f : 1.0f);
}

// The cast gives null for a null target or one that cannot hold a tooltip, and such rows are
// skipped.
void QuarnelleAudioProcessorEditor::setMoodTooltips()
{
    for (const auto& tip : EditorControlTables::tooltips (*this))
        if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (tip.target))
            client->setTooltip (tip.text);
}
