#pragma once

#include <juce_graphics/juce_graphics.h>

// The preset name card every engine page draws over itself to ask for a preset name: one look, each
// page passing its own accent and caption. The painters keep no state; the page stores the returned
// rectangles and tests its presses against them.
namespace PresetNameDialog
{
inline constexpr int cardWidth = 320, cardHeight = 172;

// The card centred in a page of that size.
juce::Rectangle<int> cardBounds (int pageWidth, int pageHeight) noexcept;
juce::Rectangle<int> cancelBounds (juce::Rectangle<int> card) noexcept;
juce::Rectangle<int> confirmBounds (juce::Rectangle<int> card) noexcept;

struct Texts
{
    const char* title;
    const char* confirm;
};
// "OVERWRITE?" while the question is shown, else the mode's own words.
Texts textsFor (bool rename, bool overwritePending) noexcept;

// Carets blink in 530 ms halves of the editor clock.
bool caretVisible (double clockSeconds) noexcept;

// How far a typed line wider than its field moves left, so that the caret at its end stays in view.
int typedTextShift (float textWidth, int fieldWidth) noexcept;

struct Rects
{
    juce::Rectangle<int> name; // where the typed name goes; empty while the question is shown
    juce::Rectangle<int> confirm, cancel;
};
} // namespace PresetNameDialog

// The card itself: glow, body, heading ">CAPTION // TITLE" with its block caret, then either the name
// field or the overwrite question about name, and the CANCEL and confirm buttons.
PresetNameDialog::Rects drawPresetNameDialog (juce::Graphics&, juce::Rectangle<int> card, juce::Colour accent,
                                              const juce::String& caption, const juce::String& title,
                                              const juce::String& confirmText, bool overwritePending,
                                              const juce::String& name, double clockSeconds);

void drawPresetDialogButton (juce::Graphics&, juce::Rectangle<int> bounds, const juce::String& text, bool highlighted,
                             juce::Colour colour);

// For a page that takes the keys itself: the typed name in the field with its blinking bar caret; a
// name longer than the field shows its end.
void drawPresetNameTypedText (juce::Graphics&, juce::Rectangle<int> nameBounds, const juce::String& text,
                              juce::Colour caretColour, double clockSeconds);
