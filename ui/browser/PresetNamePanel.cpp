#include "ui/browser/PresetNamePanel.h"

PresetNamePanel::PresetNamePanel() : StandInPanel ("PRESET NAME", juce::Colour (0xff9ee4ff)) {}

void PresetNamePanel::openNameOnly (const juce::String& heading, const juce::String& text)
{
    formTitle = heading;
    name = text;
    nameOnly = true;
    confirmCaption = "OK";
    setVisible (true);
    toFront (true);
}

void PresetNamePanel::openForm (const juce::String& heading, const juce::String& presetName, const juce::String& presetAuthor,
                                const juce::String& presetDescription, const juce::String& confirm)
{
    formTitle = heading;
    name = presetName;
    author = presetAuthor;
    description = presetDescription;
    confirmCaption = confirm;
    nameOnly = false;
    setVisible (true);
    toFront (true);
}
