/*
 * Paints a preset name dialog into images in memory and checks where its parts land. The painter
 * returns the rectangles of the name field and the buttons, which are compared with fixed numbers,
 * and a few pixels are sampled for opacity. Titles, caret blinking and the shift of long text are
 * plain functions and are tested without an image, while the typed text is painted alone and its
 * pixels are counted.
 */
#include "ui/library/PresetNameDialogPainting.h"

#include <gtest/gtest.h>

namespace
{
// The Graphics ends with this function, so drawing is finished before a caller reads pixels. The
// card is placed from the image size.
PresetNameDialog::Rects paintDialogInto (juce::Image& image, bool pending, double seconds = 0.0)
{
    juce::Graphics g (image);
    const auto card = PresetNameDialog::cardBounds (image.getWidth(), image.getHeight());
    return drawPresetNameDialog (g, card, juce::Colour (0xffff8c3a), "Delay", "save_preset", "SAVE", pending, "Pad",
                                 seconds);
}
} // namespace

TEST (PresetNameDialogPainting, CardAndButtonsSitWherePressesAreTested)
{
    // The card is centred in whole units: (670 - 320) / 2 = 175, and (525 - 172) / 2 = 176.5 is
    // cut to 176.
    EXPECT_EQ (PresetNameDialog::cardBounds (670, 525), juce::Rectangle<int> (175, 176, 320, 172));
    EXPECT_EQ (PresetNameDialog::cardBounds (321, 173), juce::Rectangle<int> (0, 0, 320, 172));

    juce::Image image (juce::Image::ARGB, 400, 300, true);
    const auto rects = paintDialogInto (image, false);
    const juce::Rectangle<int> card { 40, 64, 320, 172 };
    EXPECT_EQ (rects.name, juce::Rectangle<int> (82, 128, 254, 34));
    // The returned rectangles are in image coordinates, not relative to the card. Cancel ends at
    // 150 + 90 = 240, 12 before confirm, and confirm ends at 342, 18 inside the card's right edge
    // at 360.
    EXPECT_EQ (rects.cancel, juce::Rectangle<int> (150, 192, 90, 30));
    EXPECT_EQ (rects.confirm, juce::Rectangle<int> (252, 192, 90, 30));
    EXPECT_TRUE (card.contains (rects.cancel) && card.contains (rects.confirm));
    // The card is opaque in its middle, the glow faint outside it.
    EXPECT_GE (image.getPixelAt (card.getCentreX(), card.getY() + 40).getAlpha(), 0xf0);
    EXPECT_LT (image.getPixelAt (card.getX() - 20, card.getCentreY()).getAlpha(), 0x40);
}

TEST (PresetNameDialogPainting, TheQuestionHasNoNameFieldAndTheStateTextsFollowTheMode)
{
    juce::Image image (juce::Image::ARGB, 400, 300, true);
    // With the question on show the name rectangle is empty, so no press can fall inside it.
    EXPECT_TRUE (paintDialogInto (image, true).name.isEmpty());

    const struct
    {
        bool rename, pending;
        const char *title, *confirm;
    } cases[] = {
        { false, false, "SAVE_PRESET", "SAVE" },
        { true, false, "RENAME_PRESET", "RENAME" },
        { false, true, "OVERWRITE?", "OVERWRITE" },
        { true, true, "OVERWRITE?", "OVERWRITE" },
    };
    for (const auto& c : cases)
    {
        // A pending overwrite takes precedence over the mode: saving and renaming then share the
        // same title and button.
        const auto texts = PresetNameDialog::textsFor (c.rename, c.pending);
        EXPECT_STREQ (texts.title, c.title);
        EXPECT_STREQ (texts.confirm, c.confirm);
    }
}

TEST (PresetNameDialogPainting, CaretsBlinkInHalvesOf530Milliseconds)
{
    // The caret shows for 0.53 seconds and hides for as long. 0.530 is already in the hidden half,
    // and 1.060 starts the next round.
    const std::pair<double, bool> cases[] = { { 0.0, true }, { 0.529, true }, { 0.530, false },
                                              { 1.059, false }, { 1.060, true }, { -3.0, true } };
    for (const auto& [seconds, visible] : cases)
        EXPECT_EQ (PresetNameDialog::caretVisible (seconds), visible) << seconds;
}

// A typed name wider than its field shows its end, the caret with it, and nothing outside the field.
TEST (PresetNameDialogPainting, TypedTextKeepsItsCaretInTheField)
{
    const juce::Rectangle<int> field { 82, 128, 254, 34 };
    // An opaque, pure colour, so that a caret pixel can be found by exact comparison.
    const juce::Colour caret (0xff00ff00);
    for (const auto& typed : { juce::String ("Pad"), juce::String::repeatedString ("W", 28), juce::String::repeatedString ("M", 28) })
    {
        SCOPED_TRACE (typed);
        // The image starts fully transparent, so a pixel with any alpha was drawn by the call
        // under test.
        juce::Image image (juce::Image::ARGB, 420, 300, true);
        {
            juce::Graphics g (image);
            drawPresetNameTypedText (g, field, typed, caret, 0.0);
        }
        int caretPixels = 0, outside = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto p = image.getPixelAt (x, y);
                if (p.getAlpha() == 0)
                    continue;
                outside += field.contains (x, y) ? 0 : 1;
                caretPixels += p == caret ? 1 : 0;
            }
        EXPECT_GT (caretPixels, 0);
        EXPECT_EQ (outside, 0);
    }
    EXPECT_EQ (PresetNameDialog::typedTextShift (100.0f, 254), 0);
    // Text of 300.2 overruns the field by 46.2, and the shift is a whole 53, 6.8 more than the
    // overrun; text of 100 fits and does not move.
    EXPECT_EQ (PresetNameDialog::typedTextShift (300.2f, 254), 53);
}
