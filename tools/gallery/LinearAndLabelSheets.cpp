/*
 * Builds two sheets from tables of states. The first shows horizontal gain sliders, one of them
 * inside a bypassed container; the second shows value labels, some with an editor open, above a
 * row of inline text editors. Each loop reads one table row, reserves a captioned cell, has the
 * sheet own a new widget, sets it up and places it in that cell. Look-and-feels are created before
 * the widgets because the sheet destroys its newest objects first.
 */
#include "GalleryWidgets.h"

#include "ui/kit/NumericValueEditor.h"
#include "ui/kit/NumericValueLabel.h"
#include "ui/kit/TerminalPopupLookAndFeel.h"
#include "ui/kit/TextValueEditor.h"

namespace
{
using sheet_margin::left, sheet_margin::top;

// Shows a label the way it looks while the user types into it, without taking keyboard focus.
struct EditingLabel : NumericValueLabel
{
    // Builds the editor with the label's own factory but keeps it here, so the label does not know
    // that it is being edited. Call it after the label has its text and final bounds: the bounds
    // are copied once, and the label's text is replaced.
    void showMockEditor (const juce::String& typed)
    {
        mockEditor.reset (createEditorComponent());
        addAndMakeVisible (*mockEditor);
        mockEditor->setBounds (getLocalBounds());
        mockEditor->setText (typed, false);
        // The text goes in first, because the region is limited to the text present; "350" is
        // selected as 0 to 3.
        mockEditor->setHighlightedRegion ({ 0, typed.length() });
        // The label still paints its own text, as it is not in editing mode, and it would show
        // behind the editor.
        setText ({}, juce::dontSendNotification);
    }

    // The editor is a child of this label, so it goes while the label is still whole.
    ~EditingLabel() override { mockEditor.reset(); }

    std::unique_ptr<juce::TextEditor> mockEditor;
};
} // namespace

std::unique_ptr<GallerySheet> makeLinearSliderSheet()
{
    auto sheet = std::make_unique<GallerySheet> ("Linear gain sliders");
    auto& lnf = sheet->own<HoloLookAndFeel>();
    auto& greyLnf = sheet->own<HoloLookAndFeel>();
    lnf.animationPhase = greyLnf.animationPhase = 0.6f;
    greyLnf.greyMode = true;

    struct State
    {
        const char* caption;
        // Position along the track from 0 to 1, not decibels.
        double value;
        juce::Colour fill;
        bool grey;
    };
    // The grey state must stay at index 5: the container below covers column 2 of row 1 and no
    // other cell.
    const State states[] { { "normal", 0.62, Theme::cyan, false },
                           { "minimum", 0.0, Theme::cyan, false },
                           { "maximum", 1.0, Theme::cyan, false },
                           { "no fill colour: delay accent", 0.45, juce::Colours::transparentBlack, false },
                           { "texture accent", 0.8, Theme::textureAccent, false },
                           { "bypass grey", 0.62, Theme::cyan, true } };

    constexpr int cellWidth = 250, cellHeight = 62;
    sheet->setSize (left * 2 + cellWidth * 3, top + cellHeight * 2 + 12);
    auto& bypassed = addBypassedArea (*sheet, { left + cellWidth * 2, top + cellHeight, cellWidth, cellHeight });

    for (int i = 0; i < 6; ++i)
    {
        const auto& state = states[i];
        const auto area = sheet->addCell ({ left + (i % 3) * cellWidth, top + (i / 3) * cellHeight, cellWidth, cellHeight },
                                          state.caption);
        // The cast gives both branches the same type, so the result refers to the real parent.
        auto& parent = state.grey ? bypassed : static_cast<juce::Component&> (*sheet);

        auto& slider = sheet->own<HoloSlider>();
        slider.hasLockBox = false;
        slider.setSliderStyle (juce::Slider::LinearHorizontal);
        slider.setTextBoxStyle (juce::Slider::TextBoxRight, false, 56, 16);
        slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        slider.setColour (juce::Slider::rotarySliderFillColourId, state.fill);
        slider.setRange (-60.0, 12.0, 0.1);
        slider.setTextValueSuffix (" dB");
        slider.setLookAndFeel (state.grey ? &greyLnf : &lnf);
        // The range is already set, as the conversion depends on it. Without a skew, 0.62 gives
        // -60 + 0.62 * 72 = -15.36, which the 0.1 step rounds to -15.4 dB.
        slider.setValue (slider.proportionOfLengthToValue (state.value), juce::dontSendNotification);
        slider.setBounds (state.grey ? area - bypassed.getPosition() : area);
        parent.addAndMakeVisible (slider);
    }

    return sheet;
}

std::unique_ptr<GallerySheet> makeValueLabelSheet()
{
    auto sheet = std::make_unique<GallerySheet> ("Value labels and their editors");
    auto& lnf = sheet->own<HoloLookAndFeel>();
    auto& menus = sheet->own<TerminalPopupLookAndFeel>();
    lnf.popupMenuLookAndFeel = &menus;

    struct State
    {
        const char* caption;
        bool crt, editing;
        // Used for CRT labels alone; the plain rows leave it at the default colour.
        juce::Colour accent;
        const char* text;
    };
    const State states[] { { "plain", false, false, {}, "-6.0 dB" },
                           { "plain, editing", false, true, {}, "-6.0" },
                           { "CRT", true, false, Theme::moodAccent, "350 ms" },
                           { "CRT, pink accent", true, false, Theme::textureAccent, "72 %" },
                           { "CRT, editing", true, true, Theme::moodAccent, "350" },
                           { "CRT, empty", true, false, Theme::moodAccent, "" } };

    constexpr int cellWidth = 150, cellHeight = 64;
    sheet->setSize (left * 2 + cellWidth * 6, top + 2 * cellHeight + 12);

    for (int i = 0; i < 6; ++i)
    {
        const auto& state = states[i];
        const auto area = sheet->addCell ({ left + i * cellWidth, top, cellWidth, cellHeight }, state.caption);

        auto& label = sheet->own<EditingLabel>();
        label.setLookAndFeel (&lnf);
        label.setJustificationType (juce::Justification::centred);
        label.setEditable (true);
        label.setColour (juce::Label::textColourId, Theme::iceText.withAlpha (0.85f));
        label.setColour (juce::TextEditor::textColourId, Theme::iceText);
        label.setColour (juce::TextEditor::backgroundColourId, Theme::panelNavy);
        label.setColour (juce::TextEditor::highlightColourId, Theme::cyan.withAlpha (0.35f));
        label.setColour (juce::TextEditor::outlineColourId, Theme::steelBlue.withAlpha (0.5f));
        label.crtStyle = state.crt;
        label.popupLookAndFeel = &menus;
        // The colour is captured by value because the states table is gone once this function
        // returns, while the label keeps the provider. Plain labels get no provider.
        if (state.crt)
            label.accentProvider = [accent = state.accent] { return accent; };
        label.setText (state.text, juce::dontSendNotification);
        label.setBounds (area.withSizeKeepingCentre (96, 22));
        sheet->addAndMakeVisible (label);

        if (state.editing)
            label.showMockEditor (state.text);
    }

    // The diffusion page's inline preset-name editor.
    struct NameState
    {
        const char* caption;
        bool selected, readOnly;
    };
    const NameState names[] { { "TextValueEditor", false, false },
                              { "TextValueEditor, selected", true, false },
                              { "TextValueEditor, read-only", false, true } };

    for (int i = 0; i < 3; ++i)
    {
        const auto area = sheet->addCell ({ left + i * cellWidth, top + cellHeight, cellWidth, cellHeight },
                                          names[i].caption);
        auto& editor = sheet->own<TextValueEditor>();
        editor.setLookAndFeel (&lnf);
        editor.setColour (juce::TextEditor::textColourId, Theme::iceText);
        editor.setColour (juce::TextEditor::backgroundColourId, Theme::panelNavy);
        editor.setColour (juce::TextEditor::highlightColourId, Theme::cyan.withAlpha (0.35f));
        editor.setColour (juce::TextEditor::outlineColourId, Theme::steelBlue.withAlpha (0.5f));
        // Set before the text: a TextEditor applies its font to text added afterwards.
        editor.setFont (getThemeFont (11.0f, true));
        editor.setReadOnly (names[i].readOnly);
        editor.setText ("Glass Hall", false);
        // Characters 0 to 4, the word Glass; the text must be there first.
        if (names[i].selected)
            editor.setHighlightedRegion ({ 0, 5 });
        editor.setBounds (area.withSizeKeepingCentre (120, 22));
        sheet->addAndMakeVisible (editor);
    }

    return sheet;
}
