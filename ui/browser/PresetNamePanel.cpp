#include "ui/browser/PresetNamePanel.h"

#include "ui/kit/ThemeFonts.h"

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

void PresetNamePanel::paint (juce::Graphics& g)
{
    // A dimmed editor under a card holding the form's title and the name.
    g.fillAll (juce::Colour (0xb0000000));
    const auto card = getLocalBounds().toFloat().withSizeKeepingCentre (320.0f, nameOnly ? 172.0f : 300.0f);
    paintStandInPanel (g, card, formTitle.isNotEmpty() ? formTitle.toUpperCase() : title, accent);
    g.setColour (juce::Colour (0xffe6f7ff));
    g.setFont (getThemeFont (11.0f, false));
    g.drawFittedText (name, card.reduced (20.0f, 60.0f).toNearestInt(), juce::Justification::centred, 1);
}
