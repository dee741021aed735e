// The small text editor over a value text: typed values reach the parameter only when the text was
// changed and holds a number.
#include "ui/pages/texture/TextureTerminalPanel.h"

#include "processor/ParameterIds.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/pages/texture/TextureTexts.h"

namespace
{
constexpr int pitchField = 4;
bool isBloomField (int field) { return field == 10 || field == 11; }
} // namespace

void TextureTerminalPanel::openValueEditor (int field)
{
    if (field < 0 || field >= texture_layout::numElements || processor == nullptr)
        return;
    const char* id = valueFields[(size_t) field].parameterId;
    if (id == nullptr)
        return;
    if (valueEditor != nullptr)
        commitValueEditor();

    valueEditorField = field;
    valueEditor = std::make_unique<juce::TextEditor> (juce::String(), (juce::juce_wchar) 0);
    auto& ed = *valueEditor;
    ed.setLookAndFeel (&valueMenuLookAndFeel);
    const auto r = valueFields[(size_t) field].bounds;
    if (isBloomField (field))
        ed.setBounds (r.getX() + r.getWidth() / 2 - 42, r.getY() + r.getHeight() / 2 - 13, 84, 26);
    else
        ed.setBounds (r.getX() - 2, r.getY() - 1, juce::jmax (r.getWidth() + 4, 0), juce::jmax (r.getHeight() + 2, 0));
    ed.setMultiLine (false, true);
    ed.setJustification (juce::Justification::centred);
    ed.setFont (getTerminalThemeFont (isBloomField (field) ? 15.0f : 11.0f, true));
    ed.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff02080a));
    ed.setColour (juce::TextEditor::textColourId, textColour);
    ed.setColour (juce::TextEditor::highlightColourId, textColour.withAlpha ((juce::uint8) 0x59));
    ed.setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (0xff000000));
    ed.setColour (juce::TextEditor::outlineColourId, textColour.withAlpha ((juce::uint8) 0x99));
    ed.setColour (juce::TextEditor::focusedOutlineColourId, textColour);
    ed.setColour (juce::CaretComponent::caretColourId, textColour);

    // PITCH is shown and typed in semitones, as its row prints it.
    const float raw = rawValue (id);
    valueEditorStartText = field == pitchField ? juce::String (-texture_texts::pitchSteps (raw))
                                               : juce::String (juce::roundToInt (raw));
    ed.setText (valueEditorStartText, false);
    ed.selectAll();
    ed.addListener (this);
    valueEditorClicks.presses = 0;
    valueEditorClicks.onOpeningDoubleClick = [this, id]
    {
        // Closed first: the typed text, if any, is dropped rather than written over the reset.
        closeValueEditor();
        resetToDefault (id);
    };
    ed.addMouseListener (&valueEditorClicks, true);
    addAndMakeVisible (ed);
    // Off screen (a page drawn for a picture) there is no keyboard to take.
    if (ed.isShowing())
        ed.grabKeyboardFocus();
}

void TextureTerminalPanel::commitValueEditor()
{
    if (valueEditor == nullptr || valueEditorField < 0)
    {
        closeValueEditor();
        return;
    }
    const auto text = valueEditor->getText();
    const char* id = valueFields[(size_t) valueEditorField].parameterId;
    // An untouched text would write back its own rounding; text without a number means nothing.
    if (text != valueEditorStartText && id != nullptr)
    {
        const auto percent = valueEditorField == pitchField
                                 ? texture_texts::pitchPercentFromText (text)
                                 : (texture_texts::leadingNumber (text) ? std::optional<float> (texture_texts::parsePercentText (text))
                                                                         : std::nullopt);
        if (percent)
            setParameterPercent (id, *percent);
    }
    closeValueEditor();
}

void TextureTerminalPanel::closeValueEditor()
{
    if (auto ed = std::move (valueEditor))
    {
        ed->removeListener (this);
        ed->removeMouseListener (&valueEditorClicks);
        removeChildComponent (ed.get());
        ed->setLookAndFeel (nullptr);
    }
    valueEditorField = -1;
}

void TextureTerminalPanel::textEditorFocusLost (juce::TextEditor&)
{
    // The editor reports focus loss from a posted message, where it may be deleted.
    commitValueEditor();
}

void TextureTerminalPanel::ValueEditorClicks::mouseDoubleClick (const juce::MouseEvent&)
{
    // Only the double-click whose first press opened the editor; later ones select text as usual.
    if (presses == 1 && onOpeningDoubleClick)
        onOpeningDoubleClick();
}
