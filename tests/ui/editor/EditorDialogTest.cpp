/*
 * Checks how the editor's dialogs are laid out and how they answer. layoutDialog turns the labels
 * into a card and button rectangles; a click inside a rectangle closes the dialog and passes that
 * button's index to the callback, while Escape or a replacing dialog passes -1. The click shield
 * covers the editor while a dialog is open and stays up afterwards if the settings panel is open.
 */
#include "helpers/EditorHarness.h"
#include "ui/editor/DialogPainting.h"
#include "ui/kit/Juce7Compat.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (EditorDialog, ButtonRowTakesTheWidestLabelAndTheCardCapsAt840)
{
    const auto font = dialog_painting::buttonFont();
    const juce::StringArray three { "Replace", "Keep Both", "Cancel everything at once" };
    // All buttons share one width: the widest label rounded up plus 30 px, but at least 104.
    const int widest = (int) std::ceil (compat::stringWidth (font, three[2])) + 30;

    const auto layout = dialog_painting::layoutDialog (three, false);
    ASSERT_EQ (layout.buttons.size(), 3);
    EXPECT_EQ (layout.buttonWidth, juce::jmax (104, widest));
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (layout.buttons[i].getWidth(), layout.buttonWidth);
        EXPECT_EQ (layout.buttons[i].getHeight(), 32);
    }
    EXPECT_EQ (layout.buttons[1].getX() - layout.buttons[0].getRight(), 10);
    // Left edge plus right edge equals 900 when the row's middle is at x = 450; one pixel is
    // allowed for rounding.
    EXPECT_NEAR (layout.buttons[0].getX() + layout.buttons[2].getRight(), 900, 1); // centred
    // Starting 56 px above the card's bottom, a 32 px button leaves 24 px below it.
    EXPECT_EQ (layout.buttons[0].getY(), (int) layout.card.getBottom() - 56);
    EXPECT_EQ (layout.card.getHeight(), 196.0f);
    EXPECT_EQ (dialog_painting::layoutDialog (three, true).card.getHeight(), 218.0f);

    const auto shortOnes = dialog_painting::layoutDialog ({ "OK" }, false);
    EXPECT_EQ (shortOnes.buttonWidth, 104);
    EXPECT_EQ (shortOnes.card.getWidth(), 430.0f);

    const auto none = dialog_painting::layoutDialog ({}, false);
    EXPECT_EQ (none.buttons.size(), 1);

    juce::StringArray many;
    // Eight buttons of at least 104 px with seven 10 px gaps need 902 px or more, so the cap is
    // reached whatever the font measures.
    for (int i = 0; i < 8; ++i)
        many.add ("A RATHER LONG BUTTON");
    EXPECT_EQ (dialog_painting::layoutDialog (many, false).card.getWidth(), 840.0f);
}

TEST (EditorDialog, ButtonsAnswerPressesAreSwallowedAndEscapeDismisses)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    juce::Array<int> results;
    auto record = [&results] (int r) { results.add (r); };

    // With no dialog open, both handlers return false, which leaves the key or click to others.
    EXPECT_FALSE (e.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (e.handleDialogClick ({ 450, 375 }));

    e.showChoiceDialog ("Preset already exists", "Replace it?", { "Replace", "Keep Both", "Cancel" }, record);
    EXPECT_TRUE (e.clickShield.isVisible());
    // A copy, so the rectangles stay usable whatever happens to the dialog's own list once it is
    // answered.
    const auto buttons = e.dialog.buttonBounds;
    ASSERT_EQ (buttons.size(), 3);

    EXPECT_TRUE (e.handleDialogClick ({ 20, 20 })); // outside every button: swallowed
    EXPECT_TRUE (e.dialog.open);
    for (const auto& key : { juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::spaceKey),
                             juce::KeyPress ('a') })
        EXPECT_FALSE (e.keyPressed (key));
    EXPECT_TRUE (results.isEmpty());

    // The shield's own press reaches the dialog.
    e.clickShield.onClick (buttons[1].getCentre().toFloat());
    EXPECT_EQ (results, juce::Array<int> ({ 1 }));
    EXPECT_FALSE (e.dialog.open);
    h.tick();
    EXPECT_FALSE (e.clickShield.isVisible());

    e.showMessageDialog ("SUPPORT|EMAIL", "Address copied", "Paste it into your mail program.", { "OK" }, 0xff4fc3ff, record);
    EXPECT_TRUE (e.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    // -1 cannot be mistaken for a button, since indices start at 0.
    EXPECT_EQ (results.getLast(), -1);
    EXPECT_FALSE (e.dialog.open);
}

TEST (EditorDialog, ReplacedDialogHearsMinusOneAndTheShieldFollowsThePanel)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    juce::Array<int> first, second;

    // The preset bar asks through the editor.
    ASSERT_TRUE (e.presetBar.requestChoiceDialog != nullptr);
    e.presetBar.requestChoiceDialog ("Preset already exists", "", { "Replace", "Cancel" }, [&first] (int r) { first.add (r); });
    EXPECT_TRUE (e.dialog.open);
    e.showChoiceDialog ("Delete pack", "", { "Delete", "Cancel" }, [&second] (int r) { second.add (r); });
    // Comparing the whole array shows that the replaced dialog was answered exactly once, so its
    // caller is not left waiting.
    EXPECT_EQ (first, juce::Array<int> ({ -1 }));

    // Set by hand to stand for an open panel: the answer must then leave the shield visible, and
    // with the flag cleared below it must hide it.
    e.settingsPanelOpen = true;
    e.handleDialogClick (e.dialog.buttonBounds[0].getCentre().toFloat());
    EXPECT_EQ (second, juce::Array<int> ({ 0 }));
    EXPECT_TRUE (e.clickShield.isVisible());

    // An empty label list still answers with its one blank button.
    e.settingsPanelOpen = false;
    e.showChoiceDialog ("Notice", "", {}, [&second] (int r) { second.add (r); });
    ASSERT_EQ (e.dialog.buttonBounds.size(), 1);
    e.handleDialogClick (e.dialog.buttonBounds[0].getCentre().toFloat());
    EXPECT_EQ (second.getLast(), 0);
    EXPECT_FALSE (e.clickShield.isVisible());
}
