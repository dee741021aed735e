// The editor's controls outside the mood page: what each one is, what it edits and what the editor
// sets on it, in the order the constructor adds them. Callback behaviour lives with the callbacks.
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include "dsp/harmonic/ScaleTable.h"
#include "presets/EngineFactoryPresets.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/editor/EditorControlHelpers.h"
#include "ui/editor/EditorControlTables.h"
#include "ui/editor/EditorLayoutMath.h"
#include "ui/editor/EditorLists.h"
#include "ui/editor/TextureValueTexts.h"
#include "ui/kit/ParameterGesture.h"
#include "ui/kit/Theme.h"

using namespace EditorControlHelpers;

// These children are added hidden and wait for something else to show them. JUCE paints children
// in the order they were added, so the canvas lies behind the pedals and must be added before
// them.
void QuarnelleAudioProcessorEditor::addTextureChildren()
{
    addChildComponent (pedalboardCanvas);
    for (auto& pedal : texturePedals)
        addChildComponent (pedal);
    addChildComponent (textureNeonPanel);
    textureNeonPanel.setProcessor (processor);
    addChildComponent (textureTerminal);
    textureTerminal.setProcessor (processor);
    textureTerminal.hoverGlow = [this] { return getHoverGlow(); };
}

void QuarnelleAudioProcessorEditor::addHeaderChildren()
{
    // JUCE then paints the bar without clipping it to its bounds, which saves work but leaves the
    // bar itself to keep its drawing inside them.
    presetBar.setPaintingIsUnclipped (true);
    // Stars twinkle under the bar: a frame that repaints under it lays down its kept drawing instead
    // of setting its text again.
    presetBar.setBufferedToImage (true);
    addAndMakeVisible (presetBar);

    resetButton.caption = "RESET";
    settingsButton.caption = "SETTINGS";
    // The sky's band drifts under them, repainting them on most ticks: they lay their kept drawing
    // (drawn again on hover, a press and its flash).
    for (auto* pill : { &randomButton, &resetButton, &settingsButton })
        pill->setBufferedToImage (true);
    addAndMakeVisible (sizeMenu);
    addAndMakeVisible (randomButton);
    addAndMakeVisible (resetButton);
    // The place in this order matters: the shield lies over the size menu, RANDOM and RESET, but
    // under SETTINGS, which is added after it.
    addAndMakeVisible (clickShield);
    addAndMakeVisible (settingsButton);
    sizeMenu.onScalePicked = [this] (float scale) { setUiScale (scale, true); };
}

void QuarnelleAudioProcessorEditor::addSelectors()
{
    // Only adds them. Their lists, selections and on states are set in addHarmonicChildren, the
    // delay controls' among them.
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
        // The button's index picks the ID, so the table must follow the order of
        // enginePowerButtons and have an entry for each of them.
        const char* id = EditorControlTables::engineBypassIds[e];
        addAndMakeVisible (button);
        // The parameter says "bypassed", so the button shows its opposite, as the click handler
        // below writes it.
        button.setOn (! currentlyOn (*processor, id, false));
        // On is 0, off is 1; each click one host gesture of its own.
        button.onToggle = [parameter = findParameter (*processor, id)] (bool on)
        {
            // The parameter is looked up once, when the editor is built, and kept by the lambda.
            // If none was found, a click leaves the host's parameters alone.
            if (parameter != nullptr)
                ParameterGesture().writeOnce (*parameter, on ? 0.0f : 1.0f);
        };
    }

    for (size_t i = 0; i < texturePedals.size(); ++i)
    {
        // Pedals 0 to 3 start switched on; the later ones keep the state they were built with.
        if (i < 4)
            texturePedals[i].setOn();
        texturePedals[i].setTooltip (EditorControlTables::pedalTooltips[i]);
    }
    // The texture page's own value texts replace the knobs' default text with the callbacks.
    for (size_t i = 0; i < textureKnobs.size(); ++i)
        setTooltipWithValue (textureKnobs[i], EditorControlTables::textureKnobTooltips[i],
                             [knob = (int) i] (double v) { return texture_value_text::format (knob, v); });

    for (auto& lock : engineLockButtons)
        addAndMakeVisible (lock);
}

// Sets the starting state of the delay selectors, their toggles and the size menu as well as the
// harmonic controls, so a change to either page's start state belongs here.
void QuarnelleAudioProcessorEditor::addHarmonicChildren()
{
    auto& p = *processor;

    delayModeSelector.setSelectedIndex (currentIndex (p, ParamID::delayMode, 0));
    // Read once and used for both the toggle and the division selector, so the two cannot start
    // out disagreeing.
    const bool sync = currentlyOn (p, ParamID::syncMode, false);
    syncToggle.isOn = sync;
    noteDivisionSelector.items = getNoteDivisionNames();
    noteDivisionSelector.setSelectedIndex (currentIndex (p, ParamID::noteDivision, 5));
    noteDivisionSelector.active = sync;
    pingPongToggle.isOn = currentlyOn (p, ParamID::pingPong, false);
    captureToggle.accent = juce::Colour (0xff44eeff);
    sizeMenu.currentScale = 1.0f;

    // The list is filled before the index is set, here and for the selectors below, so that the
    // index refers to an entry that exists.
    keySelector.setItems (getKeyNames());
    keySelector.setSelectedIndex (currentIndex (p, ParamID::harmKey, 0));
    scaleSelector.setItems (getHarmonicScaleNames());
    scaleSelector.setSelectedIndex (currentIndex (p, ParamID::harmScale, 0));

    harmTextureSelector.setItems (makeHarmTextureNames());
    harmTextureSelector.setSelectedIndex (currentIndex (p, ParamID::harmTexture, 0));
    harmModeSelector.setItems (makeHarmModeNames());
    // Unlike the texture above, the mode is not read from a parameter: it starts at the first
    // entry each time the editor is built, and its callback writes none either.
    harmModeSelector.setSelectedIndex (0);
    harmDivisionSelector.setItems (getNoteDivisionNames());
    harmDivisionSelector.setSelectedIndex (5);
    harmSyncToggle.isOn = true;
    harmSeqGrid.colour = Theme::harmonicAccent;
    harmScaleNoteBar.colour = Theme::harmonicAccent;
    // The grid and the note bar take clicks themselves and let none through to children;
    // harmonicPanel below allows both.
    harmSeqGrid.setInterceptsMouseClicks (true, false);
    harmScaleNoteBar.setInterceptsMouseClicks (true, false);

    for (juce::Component* c : std::initializer_list<juce::Component*> { &harmTextureSelector, &harmModeSelector,
                                                                        &harmDivisionSelector, &harmSyncToggle,
                                                                        &harmSeqGrid, &harmScaleNoteBar })
        addAndMakeVisible (c);

    // Opening the window is no change of key or scale: the toggles a session restored stay.
    p.followHarmonicKeyAndScale();

    harmonicPanel.setInterceptsMouseClicks (true, true);
    // Zero means no fixed seed, and the panel keeps its own. Any other value is handed over, so
    // that runs with the same seed can be repeated.
    if (seams.randomSeed != 0)
        harmonicPanel.reseed (seams.randomSeed);
    harmonicPanel.hoverGlow = [this] { return getHoverGlow(); };
    addAndMakeVisible (harmonicPanel);
}

void QuarnelleAudioProcessorEditor::addMotionChildren()
{
    // The table lists the knobs of several groups, and each group is set up where its page needs
    // it: motion here, inputOutput in addPagesAndPads. A row with another group is passed over.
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

// The selector must hold this list in this order: stepDelayPreset and selectDelayFactoryPreset use
// its selected index directly as a place in getDelayFactoryPresetNames and as the number of the
// preset to apply.
void QuarnelleAudioProcessorEditor::initDelayPresetSelection()
{
    // Which one is selected follows the processor (followDelayPreset).
    delayPresetSelector.setItems (getDelayFactoryPresetNames());
}

void QuarnelleAudioProcessorEditor::addDelayExtras()
{
    auto& p = *processor;
    // Slider and table row share the index, so the row order decides which slider edits which
    // parameter. The table needs a row for each slider.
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
        // The icon is chosen by position, not by a field of the row. Moving a row in the table
        // gives its parameter another icon number.
        button.iconKind = (int) i;
        button.hue = row.hue;
        button.setPaintingIsUnclipped (true);
    }
    // These sliders get only their units here; they are neither added to the editor nor tied to a
    // parameter in this method.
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
    // No parameters are bound: the display starts with three null pointers.
    dynamicTriggerCrt.setParameters (nullptr, nullptr, nullptr);
    addAndMakeVisible (dynamicTriggerCrt);
    // Adding made it visible, so it is hidden again at once and stays so until something shows it.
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
    // From here on the bindings hold addresses of the processor's own members, not copies of their
    // values. Whoever reads through them sees later changes and must not outlive the processor.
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
    // Added after the delay terminal and before the diffusion field, so it paints over the first
    // and under the second.
    addChildComponent (veilOverlay);

    const auto diffusion = makeDiffusionPanelBindings (p);

    addAndMakeVisible (diffusionField);
    diffusionField.setBindings (diffusion);
    diffusionField.setVisible (false);
    diffusionField.framesFromEditor = ! seams.manualTick;
    // With a non-zero seed each request gets the same number, which makes a randomise repeatable.
    // Zero leaves randomizeSeed as the field set it up.
    if (seams.randomSeed != 0)
        diffusionField.randomizeSeed = [seed = seams.randomSeed] { return seed; };

    // Both pads are left without parameters and only get their axis names, so the labels here do
    // not come from a binding.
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
            // The style, text box and visibility are set after setupKnob, so nothing it chooses
            // for them can win. The false below leaves the text box editable, 60 wide and 11 high.
            k.knob->setSliderStyle (juce::Slider::LinearHorizontal);
            k.knob->setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 11);
            k.knob->setVisible (false);
        }
}

// The name panel is added after the browser and so lies over it; it has to, because the browser
// asks for names and forms while it is open.
void QuarnelleAudioProcessorEditor::addBrowserChildren()
{
    addChildComponent (presetBrowser);
    addChildComponent (presetNamePanel);
}

void QuarnelleAudioProcessorEditor::addChromeChildren()
{
    // These texts feed the tip bar: updateHoverTipAt reads them through juce::TooltipClient and
    // splits each into a title and a body.
    presetBar.setTooltip (EditorControlTables::presetBarTooltip);
    sizeMenu.setTooltip (EditorControlTables::sizeMenuTooltip);
    randomButton.setTooltip (EditorControlTables::randomTooltip);
    resetButton.setTooltip (EditorControlTables::resetTooltip);

    // Added before the resize grip, the master strip and the tip bar, so those three stay in front
    // of the overlay when it is shown.
    addChildComponent (engineOffOverlay);
    addAndMakeVisible (resizeGrip);
    addAndMakeVisible (masterStrip);
    addAndMakeVisible (tipBar);
}
