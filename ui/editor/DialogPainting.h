#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The in-editor dialog's geometry and the glass card it and the settings panel are drawn on.
namespace dialog_painting
{
struct DialogLayout
{
    juce::Rectangle<float> card;
    int buttonWidth = 0;
    juce::Array<juce::Rectangle<int>> buttons;
};

juce::Font buttonFont();

// Buttons share the widest label's width (plus 30, at least 104), 10 apart and centred; the card
// grows with the row up to the editor's width less 60, never with the text.
DialogLayout layoutDialog (const juce::StringArray& labels, bool hasCaption, int width = 900, int height = 750);

void drawGlassCard (juce::Graphics&, juce::Rectangle<float> area, juce::Colour accent);

void paintDialog (juce::Graphics&, const juce::String& caption, const juce::String& title, const juce::String& body,
                  const juce::StringArray& labels, juce::Colour accent, const DialogLayout&, juce::Point<int> mouse);

void paintDropHighlight (juce::Graphics&, const juce::String& caption, int width = 900, int height = 750);
} // namespace dialog_painting
