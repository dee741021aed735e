// The editor's controls: what each one is, what it edits and what the editor sets on it, in the order
// the constructor adds them. Callback behaviour lives with the callbacks.
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include "dsp/harmonic/ScaleTable.h"
#include "presets/EngineFactoryPresets.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/editor/EditorControlTables.h"
#include "ui/editor/EditorLayoutMath.h"
#include "ui/editor/EditorLists.h"
#include "ui/kit/ParameterGesture.h"
#include "ui/kit/Theme.h"

namespace
{
const juce::Colour moodBright = Theme::moodAccent.brighter (0.45f);
const juce::Colour moodSoft = Theme::moodAccent.brighter (0.3f);

juce::RangedAudioParameter* findParameter (QuarnelleAudioProcessor& p, const char* id)
{
    return id != nullptr ? p.apvts.getParameter (id) : nullptr;
}

// The parameter's current value as an item index (choice and integer parameters).
int currentIndex (QuarnelleAudioProcessor& p, const char* id, int fallback)
{
    if (auto* parameter = findParameter (p, id))
        return juce::roundToInt (parameter->convertFrom0to1 (parameter->getValue()));
    return fallback;
}

bool currentlyOn (QuarnelleAudioProcessor& p, const char* id, bool fallback)
{
    if (auto* parameter = findParameter (p, id))
        return parameter->convertFrom0to1 (parameter->getValue()) > 0.5f;
    return fallback;
}

void markCrt (juce::Component& c)
{
    c.getProperties().set ("moodCRT", true);
}
} // namespace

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

void QuarnelleAudioProcessorEditor::addTextureChildren()
{
    addChildComponent (pedalboardCanvas);
    for (auto& pedal : texturePedals)
        addChildComponent (pedal);
    addChildComponent (textureNeonPanel);
    textureNeonPanel.setProcessor (processor);
    addChildComponent (textureTerminal);
    textureTerminal.setProcessor (processor);
}

void QuarnelleAudioProcessorEditor::addHeaderChildren()
{
    presetBar.setPaintingIsUnclipped (true);
    addAndMakeVisible (presetBar);

    resetButton.caption = "RESET";
    settingsButton.caption = "SETTINGS";
    addAndMakeVisible (sizeMenu);
    addAndMakeVisible (randomButton);
    addAndMakeVisible (resetButton);
    addAndMakeVisible (clickShield);
    addAndMakeVisible (settingsButton);
    sizeMenu.onScalePicked = [this] (float scale) { setUiScale (scale, true); };
}

void QuarnelleAudioProcessorEditor::addSelectors()
{
    for (juce::Component* c : std::initializer_list<juce::Component*> { &delayModeSelector, &syncToggle, &noteDivisionSelector,
                                                                        &captureToggle, &pingPongToggle, &keySelector,
                                                                        &scaleSelector })
        addAndMakeVisible (c);
}

void QuarnelleAudioProcessorEditor::addEngineSwitches()
{
    // Drawn by the header logo, never added.
    globalPowerButton.setOn (! currentlyOn (*processor, ParamID::bypass, false));
    globalPowerButton.setPaintingIsUnclipped (true);

    for (size_t e = 0; e < enginePowerButtons.size(); ++e)
    {
        auto& button = enginePowerButtons[e];
        const char* id = EditorControlTables::engineBypassIds[e];
        addAndMakeVisible (button);
        button.setOn (! currentlyOn (*processor, id, false));
        // On is 0, off is 1; each click one host gesture of its own.
        button.onToggle = [parameter = findParameter (*processor, id)] (bool on)
        {
            if (parameter != nullptr)
                ParameterGesture().writeOnce (*parameter, on ? 0.0f : 1.0f);
        };
    }

    for (size_t i = 0; i < texturePedals.size(); ++i)
    {
        if (i < 4)
            texturePedals[i].setOn();
        texturePedals[i].setTooltip (EditorControlTables::pedalTooltips[i]);
    }
    // The texture page's own value texts replace the knobs' default text with the callbacks.
    for (size_t i = 0; i < textureKnobs.size(); ++i)
        setTooltipWithValue (textureKnobs[i], EditorControlTables::textureKnobTooltips[i], {});

    for (auto& lock : engineLockButtons)
        addAndMakeVisible (lock);
}

void QuarnelleAudioProcessorEditor::addHarmonicChildren()
{
    auto& p = *processor;

    delayModeSelector.setSelectedIndex (currentIndex (p, ParamID::delayMode, 0));
    const bool sync = currentlyOn (p, ParamID::syncMode, false);
    syncToggle.isOn = sync;
    noteDivisionSelector.items = getNoteDivisionNames();
    noteDivisionSelector.setSelectedIndex (currentIndex (p, ParamID::noteDivision, 5));
    noteDivisionSelector.active = sync;
    pingPongToggle.isOn = currentlyOn (p, ParamID::pingPong, false);
    captureToggle.accent = juce::Colour (0xff44eeff);
    sizeMenu.currentScale = 1.0f;

    keySelector.setItems (getKeyNames());
    keySelector.setSelectedIndex (currentIndex (p, ParamID::harmKey, 0));
    scaleSelector.setItems (getHarmonicScaleNames());
    scaleSelector.setSelectedIndex (currentIndex (p, ParamID::harmScale, 0));

    harmTextureSelector.setItems (makeHarmTextureNames());
    harmTextureSelector.setSelectedIndex (currentIndex (p, ParamID::harmTexture, 0));
    harmModeSelector.setItems (makeHarmModeNames());
    harmModeSelector.setSelectedIndex (0);
    harmDivisionSelector.setItems (getNoteDivisionNames());
    harmDivisionSelector.setSelectedIndex (5);
    harmSyncToggle.isOn = true;
    harmSeqGrid.colour = Theme::harmonicAccent;
    harmScaleNoteBar.colour = Theme::harmonicAccent;
    harmSeqGrid.setInterceptsMouseClicks (true, false);
    harmScaleNoteBar.setInterceptsMouseClicks (true, false);

    for (juce::Component* c : std::initializer_list<juce::Component*> { &harmTextureSelector, &harmModeSelector,
                                                                        &harmDivisionSelector, &harmSyncToggle,
                                                                        &harmSeqGrid, &harmScaleNoteBar })
        addAndMakeVisible (c);

    p.setHarmonicScaleMask (currentIndex (p, ParamID::harmKey, 0), currentIndex (p, ParamID::harmScale, 0));

    harmonicPanel.setInterceptsMouseClicks (true, true);
    addAndMakeVisible (harmonicPanel);
}

void QuarnelleAudioProcessorEditor::addKnobPairs()
{
    for (const auto& k : EditorControlTables::knobs (*this))
        if (k.group == EditorControlTables::KnobGroup::main)
        {
            setupKnob (*this, *k.knob, *k.label, k.caption);
            if (k.noTextBox)
                k.knob->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        }
}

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
    wetModeBar.setSelectedIndex (currentIndex (p, ParamID::moodWetMode, 0));
    wetModeBar.segmentTooltips = EditorControlTables::wetModeSegmentTooltips();
    loopSourceBar.setItems (makeLoopSourceNames());
    loopSourceBar.setSelectedIndex (0);
    wetFreezeToggle.accent = juce::Colour (0xff44ddff);
    wetFreezeToggle.offStyle = 1;

    for (juce::Component* c : std::initializer_list<juce::Component*> { &loopModeBar, &wetModeBar, &loopSourceBar,
                                                                        &recToggle, &dubToggle, &wetFreezeToggle,
                                                                        &spreadToggle, &clockModeToggle })
        markCrt (*c);

    loopModeBar.accent = wetModeBar.accent = loopSourceBar.accent = moodBright;
    recToggle.accent = spreadToggle.accent = clockModeToggle.accent = moodBright;
    dubToggle.accent = moodSoft;

    for (juce::Component* c : std::initializer_list<juce::Component*> { &loopModeBar, &wetModeBar, &recToggle, &dubToggle,
                                                                        &wetFreezeToggle, &spreadToggle, &clockModeToggle })
        addAndMakeVisible (c);
}

void QuarnelleAudioProcessorEditor::addMotionChildren()
{
    for (const auto& k : EditorControlTables::knobs (*this))
        if (k.group == EditorControlTables::KnobGroup::motion)
            setupKnob (*this, *k.knob, *k.label, k.caption);

    motionStyleSelector.setItems (getMotionStyleNames());
    motionStyleSelector.setSelectedIndex (0);
    freezeToggle.accent = juce::Colour (0xff44ddff);
    freezeToggle.offStyle = 1;
    stutterToggle.accent = juce::Colour (0xffffaa33);
    stutterToggle.offStyle = 2;
    washToggle.accent = juce::Colour (0xffff3366);
    washToggle.offStyle = 3;
    delayPresetSelector.showArrows = true;
    initDelayPresetSelection();

    for (juce::Component* c : std::initializer_list<juce::Component*> { &motionStyleSelector, &freezeToggle, &stutterToggle,
                                                                        &washToggle, &delayPresetSelector })
        addAndMakeVisible (c);
}

void QuarnelleAudioProcessorEditor::initDelayPresetSelection()
{
    const auto factory = getDelayFactoryPresetNames();
    delayPresetSelector.setItems (factory);
    delayPresetSelector.setSelectedIndex (0);
    delayPresetName = factory.isEmpty() ? juce::String ("Default") : factory[0];

    const auto current = processor->delayPresetName.get();
    if (current.isEmpty())
        return;

    if (const auto index = factory.indexOf (current); index >= 0)
    {
        delayPresetSelector.setSelectedIndex (index);
        delayPresetName = factory[index];
        delayUserActive = false;
    }
    else if (processor->delayPresets.getPresetNames().contains (current))
    {
        delayPresetName = current;
        delayUserActive = true;
    }
}

void QuarnelleAudioProcessorEditor::addDelayExtras()
{
    auto& p = *processor;
    for (size_t i = 0; i < delayArcSliders.size(); ++i)
    {
        const auto& row = EditorControlTables::delayArcs[i];
        auto& slider = delayArcSliders[i];
        addAndMakeVisible (slider);
        slider.parameter = findParameter (p, row.id);
        slider.caption = row.caption;
        slider.unit = row.unit;
        slider.accent = Theme::delayAccent;
    }
    for (size_t i = 0; i < delayIconButtons.size(); ++i)
    {
        const auto& row = EditorControlTables::delayIcons[i];
        auto& button = delayIconButtons[i];
        addAndMakeVisible (button);
        button.parameter = findParameter (p, row.id);
        button.caption = row.caption;
        button.iconKind = (int) i;
        button.hue = row.hue;
        button.setPaintingIsUnclipped (true);
    }
    for (size_t i = 0; i < auxArcSliders.size(); ++i)
        auxArcSliders[i].unit = EditorControlTables::auxArcUnits[i];

    delayRoutingSelector.setItems (makeDelayRoutingNames());
    delayRoutingSelector.setSelectedIndex (0);
    addAndMakeVisible (delayRoutingSelector);

    dynamicTriggerLabel.setText ("DYNAMIC TRIGGER", juce::dontSendNotification);
    dynamicTriggerLabel.setFont (getThemeFontPlain (9.0f, true));
    dynamicTriggerLabel.setColour (juce::Label::textColourId, Theme::delayAccent.withAlpha (0.5f));
    dynamicTriggerLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (dynamicTriggerLabel);
    addAndMakeVisible (dynIndicator);
    dynamicTriggerCrt.resetSourcePointers();
    addAndMakeVisible (dynamicTriggerCrt);
    dynamicTriggerCrt.setVisible (false);
}

void QuarnelleAudioProcessorEditor::addPagesAndPads()
{
    auto& p = *processor;

    DelayPanelBindings delay;
    delay.delayTime = findParameter (p, ParamID::delayTime);
    delay.feedback = findParameter (p, ParamID::feedback);
    delay.mix = findParameter (p, ParamID::mix);
    delay.saturation = findParameter (p, ParamID::saturation);
    delay.ducking = findParameter (p, ParamID::ducking);
    delay.delayMode = findParameter (p, ParamID::delayMode);
    delay.syncMode = findParameter (p, ParamID::syncMode);
    delay.noteDivision = findParameter (p, ParamID::noteDivision);
    delay.pingPong = findParameter (p, ParamID::pingPong);
    delay.driftMode = findParameter (p, ParamID::driftMode);
    delay.driftRange = findParameter (p, ParamID::driftRange);
    delay.driftRate = findParameter (p, ParamID::driftRate);
    delay.driftGravity = findParameter (p, ParamID::driftGravity);
    delay.driftPilot = findParameter (p, ParamID::driftPilot);
    delay.driftStep1 = findParameter (p, ParamID::driftStep1);
    delay.currentDelayTimeMs = &p.currentDelayTimeMs;
    delay.pitchBendDisplay = &p.pitchBendDisplay;
    delay.duckGain = &p.duckGain;
    delay.scopeWriteIndex = &p.scopeWriteIndex;
    delay.delayScopeWriteIndex = &p.delayScopeWriteIndex;
    delay.processor = &p;

    delayTerminal.setOpaque (false);
    addAndMakeVisible (delayTerminal);
    delayTerminal.setBindings (delay);
    delayTerminal.setVisible (false);
    addChildComponent (veilOverlay);

    DiffusionPanelBindings diffusion;
    diffusion.shape = findParameter (p, ParamID::diffShape);
    diffusion.size = findParameter (p, ParamID::diffSize);
    diffusion.decay = findParameter (p, ParamID::diffDecay);
    diffusion.damp = findParameter (p, ParamID::diffDamp);
    diffusion.mix = findParameter (p, ParamID::diffMix);
    diffusion.preDelay = findParameter (p, ParamID::diffPreDelay);
    diffusion.mode = findParameter (p, ParamID::diffMode);
    diffusion.hold = findParameter (p, ParamID::diffHold);
    diffusion.release = findParameter (p, ParamID::diffRelease);
    diffusion.drive = findParameter (p, ParamID::diffDrive);
    diffusion.surge = findParameter (p, ParamID::diffSurge);
    diffusion.sense = findParameter (p, ParamID::diffSense);
    diffusion.dark = findParameter (p, ParamID::diffDark);
    diffusion.freeze = findParameter (p, ParamID::diffFreeze);
    diffusion.fieldMix = findParameter (p, ParamID::diffFieldMix);
    diffusion.rain = findParameter (p, ParamID::diffRain);
    diffusion.lofi = findParameter (p, ParamID::diffLofi);
    diffusion.processor = &p;

    diffusionField.setOpaque (false);
    addAndMakeVisible (diffusionField);
    diffusionField.setBindings (diffusion);
    diffusionField.setVisible (false);

    driftPad.clearParameters();
    driftPad.setAxisLabels ("RANGE", "RATE");
    smearPad.clearParameters();
    smearPad.setAxisLabels ("SPEED", "SMEAR");
    addAndMakeVisible (driftPad);
    addAndMakeVisible (smearPad);
    addAndMakeVisible (dnaHelix);

    for (const auto& k : EditorControlTables::knobs (*this))
        if (k.group == EditorControlTables::KnobGroup::inputOutput)
        {
            setupKnob (*this, *k.knob, *k.label, k.caption);
            k.knob->setSliderStyle (juce::Slider::LinearHorizontal);
            k.knob->setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 11);
            k.knob->setVisible (false);
        }
}

void QuarnelleAudioProcessorEditor::addBrowserChildren()
{
    addChildComponent (presetBrowser);
    addChildComponent (presetNamePanel);
}

void QuarnelleAudioProcessorEditor::makeAttachments()
{
    size_t slot = 0;
    for (const auto& k : EditorControlTables::knobs (*this))
    {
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
            k.knob->updateText();
        }
    }

    for (const auto& k : EditorControlTables::knobs (*this))
        if (k.group != EditorControlTables::KnobGroup::chop && k.group != EditorControlTables::KnobGroup::laneOnly
            && k.label != nullptr && k.accent != juce::Colour())
            styleKnob (*k.knob, *k.label, k.accent);
}

void QuarnelleAudioProcessorEditor::addChopChildren()
{
    auto& p = *processor;

    for (const auto& k : EditorControlTables::knobs (*this))
        if (k.group == EditorControlTables::KnobGroup::chop)
        {
            setupKnob (*this, *k.knob, *k.label, k.caption);
            k.knob->setVisible (false);
            k.label->setVisible (false);
        }
    addChildComponent (chopVoiceModule);

    size_t slot = 0;
    while (slot < sliderAttachments.size() && sliderAttachments[slot] != nullptr)
        ++slot;
    for (const auto& k : EditorControlTables::knobs (*this))
        if (k.group == EditorControlTables::KnobGroup::chop && slot < sliderAttachments.size())
            sliderAttachments[slot++] = makeSliderAttachment (p.apvts, k.parameterId, *k.knob);

    moodModeBar.setItems ({ "MOOD", "CHOP" });
    moodModeBar.setSelectedIndex (currentIndex (p, ParamID::moodMode, 0));
    chopGridBar.setItems ({ "1/4", "1/8", "1/8T", "1/16" });
    chopGridBar.setSelectedIndex (currentIndex (p, ParamID::chopGrid, 0));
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
        if (k.unclipped)
            k.knob->setPaintingIsUnclipped (true);
        if (k.moodStyle)
        {
            k.knob->setScrollWheelEnabled (true);
            k.knob->setVelocityBasedMode (false);
            k.knob->setSliderSnapsToMousePosition (false);
            k.knob->setTextBoxStyle (juce::Slider::TextBoxBelow, false, k.percentText ? 55 : 72, 12);
            if (k.percentText)
            {
                k.knob->setTextValueSuffix ("%");
                k.knob->setNumDecimalPlacesToDisplay (0);
            }
        }
        if (k.group == EditorControlTables::KnobGroup::chop && k.label != nullptr)
            styleKnob (*k.knob, *k.label, moodBright);
    }

    for (size_t i = 0; i < motionKnobs.size(); ++i)
        styleKnob (motionKnobs[i], motionKnobLabels[i], Theme::delayAccent);

    // In sync the time comes from the note division.
    const bool sync = currentlyOn (p, ParamID::syncMode, false);
    delayKnobs[0].setEnabled (! sync);
    delayKnobs[0].setAlpha (sync ? 0.35f : 1.0f);
}

void QuarnelleAudioProcessorEditor::addChromeChildren()
{
    presetBar.setTooltip (EditorControlTables::presetBarTooltip);
    sizeMenu.setTooltip (EditorControlTables::sizeMenuTooltip);
    randomButton.setTooltip (EditorControlTables::randomTooltip);
    resetButton.setTooltip (EditorControlTables::resetTooltip);

    addChildComponent (engineOffOverlay);
    addAndMakeVisible (resizeGrip);
    addAndMakeVisible (masterStrip);
    addAndMakeVisible (tipBar);
}

void QuarnelleAudioProcessorEditor::setMoodTooltips()
{
    for (const auto& tip : EditorControlTables::tooltips (*this))
        if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (tip.target))
            client->setTooltip (tip.text);
}

void QuarnelleAudioProcessorEditor::bindLaneKnobs()
{
    // Lane by lane; for the knob two lanes share, the later lane's index stays.
    for (const auto& lane : EditorControlTables::laneKnobs (*this))
    {
        auto& binding = gestureLaneBindings[(size_t) lane.lane];
        binding.knob = lane.knob;
        binding.parameterId = lane.parameterId != nullptr ? juce::String (lane.parameterId) : juce::String();
        binding.engineType = lane.engineType;
        binding.slot = lane.slot >= 0 ? lane.slot
                                      : (lane.parameterId != nullptr ? processor->getSlotIndex (lane.parameterId) : -1);
        lane.knob->gestureLane = lane.lane;
    }
}
