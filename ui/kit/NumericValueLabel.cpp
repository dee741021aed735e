/*
 * Copies and pastes a label's value from a right-click menu and paints it either as a plain Label
 * or as coloured CRT text. Copy takes the label's whole text, while paste only opens an inline
 * NumericValueEditor. That editor gets its font, colours and menu look from the label each time it
 * is created.
 */
#include "ui/kit/NumericValueLabel.h"

#include "ui/kit/KeyboardRule.h"
#include "ui/kit/NumericValueEditor.h"
#include "ui/kit/PlatformServices.h"
#include "ui/kit/ThemeFonts.h"

void NumericValueLabel::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        return;

    CopyPasteMenu::showFor (*this);
}

juce::PopupMenu NumericValueLabel::createContextMenu() const
{
    return CopyPasteMenu::make (popupLookAndFeel, getText().isNotEmpty(),
                                isEditableOnSingleClick() || isEditableOnDoubleClick());
}

void NumericValueLabel::performMenuAction (int itemId)
{
    // Paste opens the editor; the user pastes into it, where the text can still be checked.
    if (itemId == copyItem)
        getPlatformServices().copyTextToClipboard (getText());
    else if (itemId == pasteItem)
        showEditor();
}

void NumericValueLabel::paint (juce::Graphics& g)
{
    // CRT text is held back while editing, or it would show through the editor's transparent
    // background.
    if (! crtStyle || isBeingEdited())
        juce::Label::paint (g);
    else
        paintCrtText (g);
}

void NumericValueLabel::paintCrtText (juce::Graphics& g)
{
    const auto text = getText();
    if (text.isEmpty())
        return;

    auto k = crtColour;
    // Only the hue follows the provider; saturation and brightness stay those of crtColour.
    if (accentProvider)
        k = juce::Colour (accentProvider().getHue(), crtColour.getSaturation(), crtColour.getBrightness(), 1.0f);

    const auto bounds = getLocalBounds().toFloat();
    g.setFont (getThemeFont (11.0f, true));

    g.setColour (k.withAlpha ((juce::uint8) 0x2e));
    for (auto spread : { 2.0f, 1.0f })
        g.drawText (text, bounds.expanded (spread), juce::Justification::centred, false);

    g.setColour (k);
    g.drawText (text, bounds, juce::Justification::centred, false);
}

juce::TextEditor* NumericValueLabel::createEditorComponent()
{
    auto* valueEditor = new NumericValueEditor();
    valueEditor->setMultiLine (false, true);
    valueEditor->applyFontToAllText (getLookAndFeel().getLabelFont (*this));
    valueEditor->setJustification (getJustificationType());
    // Comes before the colours set below, which the label's own would otherwise overwrite.
    copyAllExplicitColoursTo (*valueEditor);
    valueEditor->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);

    if (crtStyle)
    {
        valueEditor->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        valueEditor->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
        valueEditor->setColour (juce::TextEditor::textColourId, crtColour);
        valueEditor->setColour (juce::CaretComponent::caretColourId, crtColour);
        valueEditor->setJustification (juce::Justification::centred);
        // A label 26 pixels high asks for a font size of 26 * 0.92 / 1.3 = 18.4.
        valueEditor->applyFontToAllText (getThemeFont ((float) getHeight() * 0.92f / 1.3f, false));
    }

    // Turns off TextEditor's built-in menu, which a macOS ctrl-click would still open through the
    // base mouseDown.
    valueEditor->setPopupMenuEnabled (false);
    valueEditor->popupLookAndFeel = popupLookAndFeel;
    return valueEditor;
}

void NumericValueLabel::editorShown (juce::TextEditor* opened)
{
    // Comes before the base call, which notifies the listeners and onEditorShow.
    if (opened != nullptr)
        tellFieldOpened (*opened);
    juce::Label::editorShown (opened);
}
