// The name panel's two forms, their fields and keys, and what confirming hands on.
#include "ui/browser/PresetNamePanel.h"

#include "ui/kit/ThemeFonts.h"

namespace
{
// Field tops count from the card's top and must stay clear of the buttons, which start 40 px above
// its bottom. The full form's fields end at 194 with buttons at 210, the short one's at 80 with
// buttons at 88.
constexpr int fullCardWidth = 352, fullCardHeight = 250;
constexpr int shortCardWidth = 300, shortCardHeight = 128;
constexpr int fieldInset = 18;
constexpr int fieldHeight = 28, descriptionHeight = 46;
constexpr int nameFieldTop = 52, authorFieldTop = 100, descriptionFieldTop = 148;
constexpr int buttonWidth = 74, buttonHeight = 26, buttonPitch = 84;
constexpr int problemLineHeight = 16;

// Must run before text is set, since the font applies only to text added later.
void styleTextEditor (juce::TextEditor& editor, bool multiLine)
{
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x0dffffff));
    editor.setColour (juce::TextEditor::textColourId, juce::Colour (0xf2ffffff));
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x29ffffff));
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0x999fe0ff));
    editor.setColour (juce::TextEditor::highlightColourId, juce::Colour (0x38ffffff));
    editor.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xe69fe0ff));
    editor.setFont (getThemeFont (10.0f, false));
    editor.setIndents (0, multiLine ? 8 : 0);
    editor.setMultiLine (multiLine, multiLine);
    // In the description Return starts a new line; in the other fields it reaches onReturnKey and
    // confirms.
    editor.setReturnKeyStartsNewLine (multiLine);
    editor.setJustification (multiLine ? juce::Justification::centredTop : juce::Justification::centred);
}
} // namespace

PresetNamePanel::PresetNamePanel()
{
    for (auto* editor : { &nameEditor, &authorEditor, &descriptionEditor })
    {
        styleTextEditor (*editor, editor == &descriptionEditor);
        editor->onEscapeKey = [this] { setVisible (false); };
        // Added hidden; show() reveals the fields the form needs.
        addChildComponent (*editor);
    }
    nameEditor.onReturnKey = [this] { confirm(); };
    authorEditor.onReturnKey = [this] { confirm(); };
    nameEditor.onTextChange = [this]
    {
        if (problem.isEmpty())
            return;
        // Only the text goes. problemLine stays set, so the card does not change height while the
        // user types.
        problem.clear();
        repaint();
    };
}

void PresetNamePanel::show()
{
    setVisible (true);
    toFront (true);
    // Called directly because the form or problem line can change the card while the panel's own
    // size stays the same.
    resized();
    repaint();
    nameEditor.setVisible (true);
    authorEditor.setVisible (! nameOnly);
    descriptionEditor.setVisible (! nameOnly);

    // Posted, so the focus lands once the panel and its fields are on screen.
    juce::MessageManager::callAsync ([panel = juce::Component::SafePointer<PresetNamePanel> (this)]
                                     {
                                         // The panel may be deleted before the message runs.
                                         if (panel == nullptr)
                                             return;
                                         panel->nameEditor.grabKeyboardFocus();
                                         panel->nameEditor.selectAll();
                                     });
}

void PresetNamePanel::openNameOnly (const juce::String& heading, const juce::String& text)
{
    problem.clear();
    problemLine = false;
    // Must be set before show(), which picks the fields and card size by it.
    nameOnly = true;
    formTitle = heading;
    confirmCaption = "OK";
    nameEditor.setText (text, false);
    show();
}

// The confirm parameter is the button's caption and hides the method of that name here.
void PresetNamePanel::openForm (const juce::String& heading, const juce::String& presetName, const juce::String& presetAuthor,
                                const juce::String& presetDescription, const juce::String& confirm)
{
    problem.clear();
    problemLine = false;
    nameOnly = false;
    formTitle = heading;
    confirmCaption = confirm;
    nameEditor.setText (presetName, false);
    authorEditor.setText (presetAuthor, false);
    descriptionEditor.setText (presetDescription, false);
    show();
}

void PresetNamePanel::confirm()
{
    const auto name = nameEditor.getText().trim();
    if (name.isEmpty())
        return;
    // Hidden first, so onHidden runs before the callback, and a callback that calls refuse() gets
    // the panel shown again.
    setVisible (false);
    if (nameOnly)
    {
        if (onNameEntered)
            onNameEntered (name);
    }
    else if (onFormCommitted)
        onFormCommitted (name, authorEditor.getText().trim(), descriptionEditor.getText().trim());
}

// Leaves the fields' text alone, so a reopened form still holds what was entered.
void PresetNamePanel::refuse (const juce::String& why)
{
    problem = why;
    problemLine = true;
    if (isVisible())
    {
        resized();
        repaint();
    }
    else
    {
        show();
    }
}

void PresetNamePanel::resized()
{
    const auto cardWidth = nameOnly ? shortCardWidth : fullCardWidth;
    const auto baseHeight = nameOnly ? shortCardHeight : fullCardHeight;
    // The problem line grows the card downwards: the name field stays where the user was typing.
    const auto extra = problemLine ? problemLineHeight : 0;
    // Centred by the base height: in 800 by 600 the full card sits at 224, 175 and grows from 250
    // to 266 px without moving up.
    cardArea = { getWidth() / 2 - cardWidth / 2, getHeight() / 2 - baseHeight / 2, cardWidth, baseHeight + extra };

    const auto x = cardArea.getX() + fieldInset, w = cardWidth - 2 * fieldInset, y = cardArea.getY();
    nameEditor.setBounds (x, y + nameFieldTop, w, fieldHeight);
    authorEditor.setBounds (x, y + authorFieldTop + extra, w, fieldHeight);
    descriptionEditor.setBounds (x, y + descriptionFieldTop + extra, w, descriptionHeight);

    // Tied to the card's bottom, so the buttons move down with the problem line. Cancel sits 10 px
    // to the left.
    confirmButtonArea = { cardArea.getRight() - 92, cardArea.getBottom() - 40, buttonWidth, buttonHeight };
    cancelButtonArea = confirmButtonArea.translated (-buttonPitch, 0);
}

void PresetNamePanel::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    if (confirmButtonArea.contains (p))
        confirm();
    else if (cancelButtonArea.contains (p) || ! cardArea.contains (p))
        setVisible (false);
}

// Escape, cancel, a click outside the card and confirming all hide the panel, so onHidden is
// called from this one place.
void PresetNamePanel::visibilityChanged()
{
    if (isVisible())
        return;
    if (onHidden)
        onHidden();
}
