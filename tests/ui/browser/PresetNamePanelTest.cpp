/*
 * Checks the panel that asks for a preset's name, alone or with author and description, first by
 * itself and then inside the editor. The fixture calls the panel's mouse and key handlers directly
 * and records what its two callbacks hand on, so a test can tell a confirmed panel from one that
 * was merely closed. Focus and text changes travel as posted messages, so pending messages have to
 * be dispatched before their effect can be checked. The test over the browser uses an editor on
 * the desktop instead, because there the route of a key through the window is what matters.
 */
#include "helpers/EditorHarness.h"
#include "helpers/PresetFolders.h"
#include "helpers/SyntheticMouse.h"
#include "ui/browser/PresetNamePanel.h"
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include <gtest/gtest.h>

namespace
{
// Wires both callbacks to lists: the short form adds its name to "entered", the full form adds
// name, author and description, in that order, to "committed". The lists are not cleared within a
// test, so counts add up over several openings.
class PresetNamePanelTest : public ::testing::Test
{
public:
    PresetNamePanel panel;
    juce::StringArray entered;
    std::vector<juce::StringArray> committed;

    PresetNamePanelTest()
    {
        panel.setBounds (0, 0, 900, 750);
        panel.onNameEntered = [this] (const juce::String& name) { entered.add (name); };
        panel.onFormCommitted = [this] (const juce::String& n, const juce::String& a, const juce::String& d)
        { committed.push_back ({ n, a, d }); };
    }

    // Calls the panel's handler directly, without hit testing: the point is in the panel's own
    // coordinates and would reach the panel even where a field covers it.
    void press (juce::Point<int> p) { panel.mouseDown (testing_mouse::event (panel, p.toFloat(), testing_mouse::left)); }

    // The editors post Return and Escape to themselves.
    void key (juce::TextEditor& field, int keyCode)
    {
        field.keyPressed (juce::KeyPress (keyCode));
        editor_harness::dispatchPendingMessages();
    }

    bool calledBack() const { return ! entered.isEmpty() || ! committed.empty(); }
};
} // namespace

TEST_F (PresetNamePanelTest, BothCardsAreLaidOutAroundTheCentre)
{
    panel.openNameOnly ("Save Preset", "Night Bus");
    EXPECT_TRUE (panel.isVisible());
    // Centred in 900 x 750: x is (900 - 300) / 2 = 300 and y is (750 - 128) / 2 = 311. The field
    // and the buttons keep 18 pixels from the card's sides, so OK ends at 508 + 74 = 582 = 600 -
    // 18.
    EXPECT_EQ (panel.cardArea, juce::Rectangle<int> (300, 311, 300, 128));
    EXPECT_EQ (panel.nameEditor.getBounds(), juce::Rectangle<int> (318, 363, 264, 28));
    EXPECT_EQ (panel.confirmButtonArea, juce::Rectangle<int> (508, 399, 74, 26));
    EXPECT_EQ (panel.cancelButtonArea, juce::Rectangle<int> (424, 399, 74, 26));
    EXPECT_EQ (panel.confirmCaption, "OK");
    EXPECT_TRUE (panel.nameEditor.isVisible());
    EXPECT_FALSE (panel.authorEditor.isVisible());
    EXPECT_FALSE (panel.descriptionEditor.isVisible());
    EXPECT_EQ (panel.nameEditor.getText(), "Night Bus");

    // Opened on top of the short form without closing it first: the same panel has to lay itself
    // out anew and show the two hidden fields.
    panel.openForm ("Save Preset", "Night Bus", "Ann", "soft", "SAVE");
    EXPECT_EQ (panel.cardArea, juce::Rectangle<int> (274, 250, 352, 250));
    EXPECT_EQ (panel.nameEditor.getBounds(), juce::Rectangle<int> (292, 302, 316, 28));
    EXPECT_EQ (panel.authorEditor.getBounds(), juce::Rectangle<int> (292, 350, 316, 28));
    EXPECT_EQ (panel.descriptionEditor.getBounds(), juce::Rectangle<int> (292, 398, 316, 46));
    EXPECT_EQ (panel.confirmButtonArea, juce::Rectangle<int> (534, 460, 74, 26));
    EXPECT_TRUE (panel.authorEditor.isVisible() && panel.descriptionEditor.isVisible());
    EXPECT_EQ (panel.confirmCaption, "SAVE");
    EXPECT_TRUE (panel.descriptionEditor.isMultiLine());
    EXPECT_FALSE (panel.nameEditor.isMultiLine());

    // Probes: the dimmed editor outside the card, the card inside it.
    juce::Image image (juce::Image::ARGB, 900, 750, true);
    {
        // The inner scope ends the drawing context before the pixels are read, so the drawing is
        // complete by then.
        juce::Graphics g (image);
        panel.paint (g);
    }
    // The image starts fully transparent, so the alpha read here is that of the dimming alone:
    // 0x73 is 115 of 255, about 45 %.
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0x73);
    EXPECT_GT (image.getPixelAt (280, 300).getAlpha(), 0xf0);
}

TEST_F (PresetNamePanelTest, ConfirmHandsOnTrimmedTextsAndABlankNameStaysOpen)
{
    // Nothing is left of this name after trimming, so confirming does nothing: the panel stays and
    // neither callback runs.
    panel.openNameOnly ("Rename Preset", " \n \t");
    press (panel.confirmButtonArea.getCentre());
    EXPECT_TRUE (panel.isVisible());
    EXPECT_FALSE (calledBack());

    panel.nameEditor.setText ("  Night Bus \n");
    // The author field is hidden in the short form but still takes text. Confirming must report
    // the name alone and leave the full form's callback unused.
    panel.authorEditor.setText ("never passed on");
    press (panel.confirmButtonArea.getCentre());
    EXPECT_FALSE (panel.isVisible());
    EXPECT_EQ (entered, (juce::StringArray { "Night Bus" }));
    EXPECT_TRUE (committed.empty());

    panel.openForm ("Edit Preset", " Pad ", " Ann ", "\n soft pad \n", "RENAME");
    key (panel.authorEditor, juce::KeyPress::returnKey);
    EXPECT_FALSE (panel.isVisible());
    ASSERT_EQ (committed.size(), 1u);
    EXPECT_EQ (committed[0], (juce::StringArray { "Pad", "Ann", "soft pad" }));

    // Opening the short form after the full one keeps the hidden fields' texts until the next full form.
    panel.openNameOnly ("Save Preset", "x");
    // Still with its spaces: trimming applies to the texts handed on, while the field keeps what
    // was put into it.
    EXPECT_EQ (panel.authorEditor.getText(), " Ann ");
    panel.openForm ("Save Preset", "x", "Bo", "", "SAVE");
    EXPECT_EQ (panel.authorEditor.getText(), "Bo");
}

TEST_F (PresetNamePanelTest, ReturnInTheDescriptionIsALineBreak)
{
    panel.openForm ("Save Preset", "Pad", "", "", "SAVE");
    panel.descriptionEditor.setText ("one");
    editor_harness::dispatchPendingMessages(); // as between a typed text and a key
    // Puts the caret behind "one", so the break lands at the end of the text, where confirming
    // trims it away again.
    panel.descriptionEditor.moveCaretToEnd();
    key (panel.descriptionEditor, juce::KeyPress::returnKey);
    EXPECT_TRUE (panel.isVisible());
    EXPECT_TRUE (committed.empty());
    EXPECT_EQ (panel.descriptionEditor.getText(), "one\n");

    key (panel.nameEditor, juce::KeyPress::returnKey);
    ASSERT_EQ (committed.size(), 1u);
    EXPECT_EQ (committed[0][2], "one");
}

TEST_F (PresetNamePanelTest, EscapeCancelAndTheBackdropCloseWithoutACallback)
{
    struct Case
    {
        const char* what;
        std::function<void (PresetNamePanelTest&)> act;
        bool staysOpen;
    };
    // The last press lies on the card but on no field: the name field ends at y = 330 and the
    // author field begins at 350, so 340 falls between them. Only a press outside the card counts
    // as the backdrop.
    const Case cases[] {
        { "escape in the name", [] (PresetNamePanelTest& t) { t.key (t.panel.nameEditor, juce::KeyPress::escapeKey); }, false },
        { "escape in the description", [] (PresetNamePanelTest& t) { t.key (t.panel.descriptionEditor, juce::KeyPress::escapeKey); }, false },
        { "cancel", [] (PresetNamePanelTest& t) { t.press (t.panel.cancelButtonArea.getCentre()); }, false },
        { "backdrop", [] (PresetNamePanelTest& t) { t.press ({ 20, 20 }); }, false },
        { "card between the fields", [] (PresetNamePanelTest& t) { t.press ({ 300, 340 }); }, true },
    };
    for (const auto& c : cases)
    {
        panel.openForm ("Save Preset", "Pad", "Ann", "soft", "SAVE");
        c.act (*this);
        EXPECT_EQ (panel.isVisible(), c.staysOpen) << c.what;
        EXPECT_FALSE (calledBack()) << c.what;
        // Closing leaves the texts in the fields. The next pass does not depend on that, since
        // openForm fills them again.
        EXPECT_EQ (panel.nameEditor.getText(), "Pad") << c.what;
    }
}

TEST_F (PresetNamePanelTest, TheFocusMessageOutlivesNoPanel)
{
    auto gone = std::make_unique<PresetNamePanel>();
    gone->setBounds (0, 0, 900, 750);
    gone->openNameOnly ("Save Preset", "Pad");
    // The panel is destroyed while the message it posted on opening is still waiting.
    gone.reset();
    // At least one message must have been waiting, or the test would not have covered delivery
    // after the panel's end.
    EXPECT_GE (editor_harness::dispatchPendingMessages(), 1);

    // In the editor, the posted message selects the name, ready to be typed over.
    editor_harness::EditorHarness h;
    auto& shown = h.editor().presetNamePanel;
    shown.openNameOnly ("Save Preset", "Night Bus");
    EXPECT_TRUE (shown.nameEditor.getHighlightedText().isEmpty());
    editor_harness::dispatchPendingMessages();
    EXPECT_EQ (shown.nameEditor.getHighlightedText(), "Night Bus");
}

// Over the browser the panel's field holds the keys; however the panel closes, Escape must reach the
// browser again, and a question the panel's answer raised takes the first Escape.
TEST (PresetNamePanelOverTheBrowser, EscapeClosesTheBrowserAfterThePanel)
{
    // Done before the editor is built, so the saves below start without a "Night Bus" from an
    // earlier run, which would raise the question about a name in use.
    PresetFolders::resetRoot();
    editor_harness::EditorHarness::Options options;
    // Keyboard focus and getPeer() need a real window, which an editor off the desktop does not
    // have.
    options.onDesktop = true;
    editor_harness::EditorHarness h (options);
    auto& e = h.editor();
    auto& browser = e.presetBrowser;
    auto& panel = e.presetNamePanel;
    // Goes through the window and not to a chosen component, so the key lands wherever the focus
    // is. That is what shows whether the browser got the focus back.
    const auto escape = [&e]
    {
        e.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
        editor_harness::dispatchPendingMessages();
    };
    const auto pressPanel = [&panel] (juce::Point<int> p) { panel.mouseDown (testing_mouse::event (panel, p.toFloat(), testing_mouse::left)); };
    const auto openSave = [&browser]
    { browser.mouseDown (testing_mouse::event (browser, browser.saveButtonArea.getCentre().toFloat(), testing_mouse::left)); };
    // Hands the browser the result of its preset menu directly, so no menu has to be opened.
    const auto openRename = [&browser] { browser.handlePresetMenuResult (PresetStoreNames::userFolder, "Night Bus", PresetBrowser::presetRename); };

    struct Case
    {
        const char* what;
        std::function<void()> open, close;
    };
    // The order matters: "saved" creates the "Night Bus" that "renamed" then turns into "Night Bus
    // 2", and that file is checked after the loop and used again for the name already taken.
    const Case cases[] {
        { "escape in the name", openSave, escape },
        { "cancel", openSave, [&] { pressPanel (panel.cancelButtonArea.getCentre()); } },
        { "backdrop", openSave, [&] { pressPanel ({ 20, 20 }); } },
        { "saved", openSave, [&] { panel.nameEditor.setText ("Night Bus"); pressPanel (panel.confirmButtonArea.getCentre()); } },
        { "renamed", openRename, [&] { panel.nameEditor.setText ("Night Bus 2"); pressPanel (panel.confirmButtonArea.getCentre()); } },
    };
    for (const auto& c : cases)
    {
        browser.open();
        c.open();
        editor_harness::dispatchPendingMessages();
        // The field must hold the focus first, otherwise a working Escape afterwards would not
        // show that closing the panel gave the focus back.
        ASSERT_TRUE (panel.nameEditor.hasKeyboardFocus (false)) << c.what;
        c.close();
        editor_harness::dispatchPendingMessages();
        EXPECT_FALSE (panel.isVisible()) << c.what;
        EXPECT_TRUE (browser.isVisible()) << c.what;
        escape();
        EXPECT_FALSE (browser.isVisible()) << c.what;
    }
    EXPECT_TRUE (PresetFolders::root().getChildFile (PresetStoreNames::userFolder).getChildFile ("Night Bus 2.qnpreset").existsAsFile());

    // Saving under a name in use asks first: Escape answers the question, the next one closes the browser.
    browser.open();
    openSave();
    editor_harness::dispatchPendingMessages();
    panel.nameEditor.setText ("Night Bus 2");
    pressPanel (panel.confirmButtonArea.getCentre());
    // "Night Bus 2" exists since the rename above, so confirming raises the question instead of
    // saving at once.
    ASSERT_TRUE (e.dialog.open);
    escape();
    EXPECT_FALSE (e.dialog.open);
    EXPECT_TRUE (browser.isVisible());
    escape();
    EXPECT_FALSE (browser.isVisible());
}

// A refused name brings the form back as it was left, with the reason on a line of its own under the
// name: the card grows downwards only, so the field being typed in stays put, and keeps the line
// until the next opening even once typing took the reason away.
TEST_F (PresetNamePanelTest, ARefusalReopensTheFormOnItsTextsAndSaysWhy)
{
    // Replaces the fixture's callback. The refusal is made from inside it, while the panel is
    // still handling the confirmation, so the panel must not end up closed once the callback
    // returns. Only the name is recorded here.
    panel.onFormCommitted = [this] (const juce::String& n, const juce::String&, const juce::String&)
    {
        committed.push_back ({ n });
        panel.refuse ("That name can't be used for a file");
    };
    // ".." is not blank, so the panel itself lets it through and the refusal comes from the
    // callback alone.
    panel.openForm ("Save Preset", "..", "Ann", "soft", "SAVE");
    const auto nameBounds = panel.nameEditor.getBounds();
    const auto confirmArea = panel.confirmButtonArea;
    press (panel.confirmButtonArea.getCentre());

    ASSERT_EQ (committed.size(), 1u);
    EXPECT_TRUE (panel.isVisible());
    EXPECT_FALSE (panel.nameOnly);
    EXPECT_EQ (panel.problem, "That name can't be used for a file");
    EXPECT_EQ (panel.nameEditor.getText(), "..");
    EXPECT_EQ (panel.authorEditor.getText(), "Ann");
    EXPECT_EQ (panel.descriptionEditor.getText(), "soft");
    // 16 pixels taller with the top still at 250; centring the new height would have moved it to
    // (750 - 266) / 2 = 242. What lies below the name moves down by the same 16: the author field
    // from 350 to 366.
    EXPECT_EQ (panel.cardArea, juce::Rectangle<int> (274, 250, 352, 266));
    EXPECT_EQ (panel.nameEditor.getBounds(), nameBounds);
    EXPECT_EQ (panel.authorEditor.getY(), 366);
    EXPECT_EQ (panel.confirmButtonArea, confirmArea.translated (0, 16));
    EXPECT_TRUE (panel.authorEditor.isVisible() && panel.descriptionEditor.isVisible());

    // The reason is drawn in the line under the name, in the dialogs' warning red.
    juce::Image image (juce::Image::ARGB, 900, 750, true);
    {
        juce::Graphics g (image);
        panel.paint (g);
    }
    // Counts strongly red pixels in the twelve rows that begin 3 below the name field. The limit
    // on green leaves out white and light grey text, and a count is used because the soft edges of
    // letters have no exact colour.
    int red = 0;
    for (int x = nameBounds.getX(); x < nameBounds.getRight(); ++x)
        for (int y = nameBounds.getBottom() + 3; y < nameBounds.getBottom() + 15; ++y)
            red += image.getPixelAt (x, y).getRed() > 0xc0 && image.getPixelAt (x, y).getGreen() < 0x90 ? 1 : 0;
    EXPECT_GT (red, 20);

    panel.nameEditor.insertTextAtCaret ("x");
    // The field reports its change through a posted message, so the reason is still there until
    // this runs.
    editor_harness::dispatchPendingMessages();
    EXPECT_TRUE (panel.problem.isEmpty());
    EXPECT_EQ (panel.cardArea.getHeight(), 266);

    panel.openNameOnly ("Rename Preset", "Night Bus");
    EXPECT_TRUE (panel.problem.isEmpty());
    // The next opening starts from the plain layout: no reason, and no extra line left over from
    // the refusal.
    EXPECT_EQ (panel.cardArea, juce::Rectangle<int> (300, 311, 300, 128));
}
