#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/BypassGrey.h"

QuarnelleAudioProcessorEditor::QuarnelleAudioProcessorEditor (QuarnelleAudioProcessor& p)
    : AudioProcessorEditor (p), processor (p)
{
    installBypassGreyScope (*this, bypassGrey);
    setSize (designWidth, designHeight);
}

QuarnelleAudioProcessorEditor::~QuarnelleAudioProcessorEditor() = default;

void QuarnelleAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff0b0e14));
    g.setColour (juce::Colour (0xffd8e6ff));
    g.setFont (juce::Font (40.0f, juce::Font::bold));
    g.drawText (processor.getName().toUpperCase(), getLocalBounds(), juce::Justification::centred);
}
