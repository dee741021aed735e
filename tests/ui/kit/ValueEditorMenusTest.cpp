/*
 * Checks the right-click menus of a value label and two text editors, both by reading the menus
 * they build and by running the actions behind them. The pure menu checks need no window: each
 * test sets text, selection and flags, builds a menu, and reads it through the item helpers. Tests
 * that open menus, edit or use the clipboard first put the control in a desktop window, whose
 * destructor closes what they left open. The clipboard is shared by the whole desktop, so the copy
 * and paste tests overwrite whatever it held.
 */
#include "ui/kit/NumericValueEditor.h"
#include "ui/kit/NumericValueLabel.h"
#include "ui/kit/TerminalPopupLookAndFeel.h"
#include "ui/kit/TextValueEditor.h"

#include "helpers/DesktopWindows.h"
#include "helpers/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace m = testing_mouse;

namespace juce
{
// JUCE's own step of its message loop (juce_events); the tests have no modal loops to run it for them.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
struct Item
{
    int id;
    juce::String text;
    bool enabled, separator;
};

// Flattens the menu into plain copies, so a test can index and count items, which the iterator
// alone does not offer. Separators are kept as entries of their own, so they count towards the
// size and shift the index of what follows.
std::vector<Item> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<Item> items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        items.push_back ({ item.itemID, item.text, item.isEnabled, item.isSeparator });
    }
    return items;
}

// Looks an item up by id and takes the first match. A missing id records a failure and then
// returns false, so an EXPECT_FALSE on an item that is not there still fails the test instead of
// passing by accident.
bool isEnabled (const juce::PopupMenu& menu, int id)
{
    for (const auto& item : itemsOf (menu))
        if (item.id == id)
            return item.enabled;
    ADD_FAILURE() << "no item " << id;
    return false;
}

// Menus, editors and the clipboard need a real window.
struct Window : juce::Component
{
    // The content is only borrowed, so tests declare it before the window and it outlives it. The
    // X error handling is set before addToDesktop, because that call creates the native window.
    // The content's fixed height of 24 is also what the font check further down reckons with.
    explicit Window (juce::Component& content)
    {
        setSize (200, 60);
        content.setBounds (10, 10, 120, 24);
        addAndMakeVisible (content);
        testing_desktop::makeXErrorsNonFatal();
        addToDesktop (0);
        setVisible (true);
    }

    ~Window() override
    {
        // Dismissing comes first, then the queue is drained, and only then does the window leave
        // the desktop. The loop ends at the first empty queue, and the cap of 1000 keeps a queue
        // that refills itself from hanging the test run.
        juce::PopupMenu::dismissAllActiveMenus();
        // A dismissed menu goes with the message loop: a test after this one must not find it still open.
        for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
        {
        }
        removeFromDesktop();
    }
};
} // namespace

TEST (ValueLabelMenu, CopyNeedsTextAndPasteNeedsAnEditableLabel)
{
    NumericValueLabel label;
    auto menu = label.createContextMenu();
    ASSERT_EQ (itemsOf (menu).size(), 2u);
    EXPECT_EQ (itemsOf (menu)[0].text, "Copy");
    EXPECT_EQ (itemsOf (menu)[1].text, "Paste");
    EXPECT_FALSE (isEnabled (menu, NumericValueLabel::copyItem));
    EXPECT_FALSE (isEnabled (menu, NumericValueLabel::pasteItem));

    // Double-click editing alone, with single-click editing off, must be enough to enable Paste.
    label.setText ("-6.0 dB", juce::dontSendNotification);
    label.setEditable (false, true);
    menu = label.createContextMenu();
    EXPECT_TRUE (isEnabled (menu, NumericValueLabel::copyItem));
    EXPECT_TRUE (isEnabled (menu, NumericValueLabel::pasteItem));
}

TEST (ValueLabelMenu, RightClickShowsTheMenuAndActionsDoWhatTheySay)
{
    NumericValueLabel label;
    label.setText ("440 Hz", juce::dontSendNotification);
    label.setEditable (true);
    Window window (label);

    // dismissAllActiveMenus returns whether a menu was open, so it serves as both probe and
    // clean-up: false after a left click, true after a right click.
    label.mouseDown (m::event (label, { 5, 5 }, m::left));
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
    label.mouseDown (m::event (label, { 5, 5 }, m::right));
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());

    // Other text is put on the clipboard first, so finding "440 Hz" afterwards can only come from
    // the copy.
    juce::SystemClipboard::copyTextToClipboard ("something else");
    label.performMenuAction (NumericValueLabel::copyItem);
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), "440 Hz");

    // Paste opens the editor on the current text; the user pastes there.
    label.performMenuAction (NumericValueLabel::pasteItem);
    ASSERT_TRUE (label.isBeingEdited());
    EXPECT_EQ (label.getCurrentTextEditor()->getText(), "440 Hz");
    EXPECT_EQ (label.getText(), "440 Hz");

    // A JUCE menu closed without a choice reports 0, so that id has to be accepted as well. The
    // editor is then closed with its contents discarded.
    label.performMenuAction (0);
    label.hideEditor (true);
}

TEST (ValueLabelMenu, EditorOfACrtLabelTakesItsLook)
{
    TerminalPopupLookAndFeel menus;
    NumericValueLabel label;
    label.crtStyle = true;
    label.popupLookAndFeel = &menus;
    label.setEditable (true);
    label.setText ("0.50", juce::dontSendNotification);
    Window window (label);

    label.showEditor();
    auto* editor = dynamic_cast<NumericValueEditor*> (label.getCurrentTextEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->popupLookAndFeel, &menus);
    // JUCE's built-in editor menu has to be off, or a right click could bring it up in place of
    // the editor's own.
    EXPECT_FALSE (editor->isPopupMenuEnabled());
    EXPECT_FALSE (editor->isMultiLine());
    EXPECT_EQ (editor->getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_EQ (editor->findColour (juce::TextEditor::backgroundColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (editor->findColour (juce::TextEditor::textColourId), label.crtColour);
    // The window made the label 24 high, so the expected font height is 24 * 0.92 = 22.08.
    EXPECT_NEAR (editor->getFont().getHeight(), 24.0f * 0.92f, 1.0e-3f);
    label.hideEditor (true);
}

TEST (ValueEditorMenu, CopyNeedsASelectionAndPasteAWritableEditor)
{
    NumericValueEditor editor;
    editor.setText ("12.5");
    auto menu = editor.createContextMenu();
    ASSERT_EQ (itemsOf (menu).size(), 2u);
    EXPECT_FALSE (isEnabled (menu, NumericValueEditor::copyItem));
    EXPECT_TRUE (isEnabled (menu, NumericValueEditor::pasteItem));

    // The end of the range is exclusive: 0 to 2 selects "12" out of "12.5". Read-only blocks Paste
    // but leaves Copy alone, as copying changes nothing.
    editor.setHighlightedRegion ({ 0, 2 });
    editor.setReadOnly (true);
    menu = editor.createContextMenu();
    EXPECT_TRUE (isEnabled (menu, NumericValueEditor::copyItem));
    EXPECT_FALSE (isEnabled (menu, NumericValueEditor::pasteItem));

    // Writable again but disabled, which shows that Paste depends on both flags and not on
    // read-only alone.
    editor.setReadOnly (false);
    editor.setEnabled (false);
    EXPECT_FALSE (isEnabled (editor.createContextMenu(), NumericValueEditor::pasteItem));
}

TEST (ValueEditorMenu, CopyAndPasteGoThroughTheClipboard)
{
    NumericValueEditor editor;
    Window window (editor);
    editor.setText ("12.5");

    editor.setHighlightedRegion ({ 0, 2 });
    editor.performMenuAction (NumericValueEditor::copyItem);
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), "12");

    juce::SystemClipboard::copyTextToClipboard ("7");
    // Moving the caret to the end also drops the selection. With "12" still selected, the paste
    // would replace it and give "7.5" instead of "12.57".
    editor.setCaretPosition (4);
    editor.performMenuAction (NumericValueEditor::pasteItem);
    EXPECT_EQ (editor.getText(), "12.57");

    editor.mouseDown (m::event (editor, { 5, 5 }, m::right));
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
}

TEST (TextValueEditorMenu, OnlyCutCopyPasteAndSelectAll)
{
    TextValueEditor editor;
    editor.setText ("Night Drive");

    juce::PopupMenu menu;
    // The mouse event is null, as when a menu is opened from the keyboard, so the items must not
    // depend on a click position.
    editor.addPopupMenuItems (menu, nullptr);
    const auto items = itemsOf (menu);
    ASSERT_EQ (items.size(), 5u);

    const std::vector<std::pair<int, juce::String>> expected {
        { juce::StandardApplicationCommandIDs::cut, "Cut" },
        { juce::StandardApplicationCommandIDs::copy, "Copy" },
        { juce::StandardApplicationCommandIDs::paste, "Paste" },
        { 0, {} },
        { juce::StandardApplicationCommandIDs::selectAll, "Select All" },
    };
    // Safe to index both lists together, because the size was asserted to be 5 above. The entry
    // with id 0 and no text is the separator.
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (items[i].id, expected[i].first);
        EXPECT_EQ (items[i].text, expected[i].second);
    }
    EXPECT_TRUE (items[3].separator);

    // Nothing selected: no Cut or Copy.
    EXPECT_FALSE (items[0].enabled);
    EXPECT_FALSE (items[1].enabled);
    EXPECT_TRUE (items[2].enabled);
    EXPECT_TRUE (items[4].enabled);
}

TEST (TextValueEditorMenu, EnabledStatesFollowSelectionAndReadOnly)
{
    TextValueEditor editor;
    editor.setText ("Night Drive");
    editor.setHighlightedRegion ({ 0, 5 });
    editor.setReadOnly (true);

    juce::PopupMenu menu;
    editor.addPopupMenuItems (menu, nullptr);
    EXPECT_FALSE (isEnabled (menu, juce::StandardApplicationCommandIDs::cut));
    EXPECT_TRUE (isEnabled (menu, juce::StandardApplicationCommandIDs::copy));
    EXPECT_FALSE (isEnabled (menu, juce::StandardApplicationCommandIDs::paste));

    // With no text at all there is nothing to select, so Select All is disabled too.
    TextValueEditor empty;
    juce::PopupMenu emptyMenu;
    empty.addPopupMenuItems (emptyMenu, nullptr);
    EXPECT_FALSE (isEnabled (emptyMenu, juce::StandardApplicationCommandIDs::selectAll));
}
