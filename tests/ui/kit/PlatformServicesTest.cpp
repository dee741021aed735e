/*
 * Swaps a recording object in for the application's platform services, sends copy, paste, reveal,
 * browser and file-dialog requests through it, and checks what it kept. The swap lasts as long as
 * the inner block. The checks after that block need it to have ended, as they look for the first
 * object again.
 */
#include "helpers/RecordingPlatformServices.h"
#include "ui/kit/NumericValueEditor.h"
#include "ui/kit/NumericValueLabel.h"

#include <gtest/gtest.h>

// With the stand-in installed, nothing reaches the desktop and every request can be checked.
TEST (PlatformServices, StandInTakesEveryRequestAndTheRealOneReturns)
{
    auto* real = &getPlatformServices();
    {
        // Declared before the object that installs it, so it is destroyed after it and stays alive
        // for as long as it is installed.
        RecordingPlatformServices fake;
        ScopedPlatformServices installed (fake);
        ASSERT_EQ (&getPlatformServices(), &fake);

        NumericValueLabel label;
        label.setText ("440 Hz", juce::dontSendNotification);
        label.performMenuAction (NumericValueLabel::copyItem);
        EXPECT_EQ (fake.clipboard, "440 Hz");

        NumericValueEditor editor;
        fake.clipboard = "12.5";
        editor.performMenuAction (NumericValueEditor::pasteItem);
        EXPECT_EQ (editor.getText(), "12.5");

        getPlatformServices().revealToUser (juce::File ("/presets/Delay"));
        EXPECT_EQ (fake.revealed, juce::Array<juce::File> { juce::File ("/presets/Delay") });
        fake.browserAvailable = false;
        EXPECT_FALSE (getPlatformServices().openUrl (juce::URL ("https://example.invalid/download")));
        EXPECT_EQ (fake.openedUrls, juce::StringArray { "https://example.invalid/download" });

        // A dialog answers later; Cancel gives no files.
        juce::Array<juce::File> chosen { juce::File ("/unset") };
        int answers = 0;
        getPlatformServices().chooseFiles ({ "Import Delay presets", {}, "*.qnpreset" },
                                           [&] (const juce::Array<juce::File>& files) { chosen = files; ++answers; });
        ASSERT_EQ (fake.dialogs.size(), 1u);
        EXPECT_EQ (fake.dialogs[0].request.patterns, "*.qnpreset");
        EXPECT_EQ (answers, 0);
        fake.answerDialog();
        EXPECT_EQ (answers, 1);
        // The list began with one file, so finding it empty shows that the callback ran and
        // replaced it.
        EXPECT_TRUE (chosen.isEmpty());
    }
    EXPECT_EQ (&getPlatformServices(), real);
}
