#pragma once

#include "ui/kit/StandInPanel.h"

#include <functional>

// The name form over the editor: the short form (name only) or the full one (name, author,
// description). A titled panel until its own painting lands.
class PresetNamePanel : public StandInPanel
{
public:
    PresetNamePanel();

    std::function<void (const juce::String&)> onNameEntered;
    std::function<void (const juce::String& name, const juce::String& author, const juce::String& description)> onFormCommitted;

    juce::String formTitle, name, author, description, confirmCaption;
    bool nameOnly = true;

    void openNameOnly (const juce::String& heading, const juce::String& text);
    void openForm (const juce::String& heading, const juce::String& presetName, const juce::String& presetAuthor,
                   const juce::String& presetDescription, const juce::String& confirm);

    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetNamePanel)
};
