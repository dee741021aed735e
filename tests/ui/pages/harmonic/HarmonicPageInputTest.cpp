/*
 * Plays mouse input to an open harmonic page and checks what reaches the host parameters, the
 * processor and the page's own popups and tips. The points pressed come from the layout functions
 * or from areas read off the page after it has been painted, so tests paint again once a press has
 * changed what is shown. HostGestureLog records how writes are grouped: "(v)" is one gesture
 * holding one value. Preset tests also write files, which they delete at their end.
 */
#include "helpers/OpenEnginePage.h"
#include "helpers/HostGestureLog.h"
#include "helpers/SyntheticMouse.h"
#include "processor/ParameterIds.h"
#include "ui/pages/harmonic/HarmonicLayout.h"
#include "ui/pages/harmonic/HarmonicPS2Panel.h"

#include <gtest/gtest.h>

namespace
{
using namespace testing_mouse;

// The page open and painted once, its key confirmed.
struct HarmonicInput : OpenEnginePage<HarmonicPS2Panel>
{
    HarmonicInput() : OpenEnginePage ([] (QuarnelleAudioProcessorEditor& e) -> HarmonicPS2Panel& { return e.harmonicPanel; })
    {
        // Set before the page opens, because an unconfirmed key brings up the key setup while the
        // engine runs.
        processor.harmKeyConfirmed = true;
        open (3);
        paint();
    }
};
} // namespace

TEST_F (HarmonicInput, RowPressesJumpAndShiftDragsFinelyAsOneGesture)
{
    const int y = harmonic_layout::rowBarY (0, page.getHeight()) + 4; // AMOUNT
    struct Case
    {
        int x;
        float want;
    } cases[] { { 12, 0.0f }, { 177, 1.0f }, { 185, 1.0f }, { 94, 82.0f / 165.0f } };
    // A plain press jumps to (x - 12) / 165, clamped: 94 gives 82 / 165 and 185 is held at 1.
    for (const auto& c : cases)
    {
        press ({ c.x, y });
        release ({ c.x, y });
        EXPECT_NEAR (param (ParamID::harmAmount).getValue(), c.want, 0.001f) << c.x;
    }

    param (ParamID::harmAmount).setValueNotifyingHost (0.5f);
    // Created after the value is set, so that write is not counted among the drag's events.
    HostGestureLog log (param (ParamID::harmAmount));
    press ({ 40, y }, leftShift);
    EXPECT_NEAR (param (ParamID::harmAmount).getValue(), 0.5f, 0.001f); // no jump with shift
    // Shift makes the drag four times finer: 165 px, the whole travel of a row, adds 0.25 to the
    // 0.5 held at the press.
    drag ({ 40 + 165, y }, leftShift);
    EXPECT_NEAR (param (ParamID::harmAmount).getValue(), 0.75f, 0.002f);
    // Shift let go mid-drag: re-based where the pointer is, then absolute again from there on.
    drag ({ 120, y }, left);
    EXPECT_NEAR (param (ParamID::harmAmount).getValue(), harmonic_layout::rowValueAt (120), 0.002f);
    release ({ 120, y });
    EXPECT_TRUE (log.isOneGesture()) << log.events;
}

TEST_F (HarmonicInput, KnobsTakeOneHundredSixtyPixelsAndClicksAreGesturesEach)
{
    const auto knob = page.motionRateKnobArea.getCentre();
    ASSERT_FALSE (page.motionRateKnobArea.isEmpty());
    param (ParamID::harmVowelMotionRate).setValueNotifyingHost (0.0f);
    HostGestureLog log (param (ParamID::harmVowelMotionRate));
    press (knob);
    // Upwards raises the value by 1 / 160 a pixel from where the press was: 80 px gives 0.5, and
    // 200 px would give 1.25 and is held at 1.
    drag (knob.translated (0, -80));
    EXPECT_NEAR (param (ParamID::harmVowelMotionRate).getValue(), 0.5f, 0.002f);
    drag (knob.translated (0, -200));
    EXPECT_EQ (param (ParamID::harmVowelMotionRate).getValue(), 1.0f);
    release (knob);
    EXPECT_TRUE (log.isOneGesture()) << log.events;

    // A wheel step and a double-click reset are whole gestures of their own.
    log.events.clear();
    wheel (knob, 0.0f, 0.5f);
    doubleClick (knob);
    EXPECT_EQ (log.events, "(v)(v)");
}

// A sideways or empty wheel event used to count as a step down: it changes nothing now.
TEST_F (HarmonicInput, OnlyAVerticalWheelStepsAnything)
{
    const int rowY = harmonic_layout::rowBarY (2, page.getHeight()) + 4;
    param (ParamID::harmShimmer).setValueNotifyingHost (0.5f);
    const auto shapes = page.motionRowArea.getCentre();
    const auto texture = page.textureSelectorArea.getCentre();
    // The 0.6 is sideways movement and the vertical part is zero, so no control under the pointer
    // may step.
    for (const auto p : { juce::Point<int> (60, rowY), shapes, texture, page.vowelMixKnobArea.getCentre() })
        wheel (p, 0.6f, 0.0f);
    EXPECT_EQ (param (ParamID::harmShimmer).getValue(), 0.5f);
    EXPECT_EQ (raw (ParamID::harmVowelMotion), 0.0f);
    EXPECT_EQ (raw (ParamID::harmTexture), 0.0f);

    // A full turn moves a row by a sixteenth of its range: 0.5 - 0.0625 = 0.4375.
    wheel ({ 60, rowY }, 0.0f, -1.0f);
    EXPECT_NEAR (param (ParamID::harmShimmer).getValue(), 0.4375f, 0.002f);
    // On lists, up goes to the previous entry and down to the next, both wrapping: motion goes 0
    // to 4 and back to 0, texture from 0 to its last entry, 8.
    wheel (shapes, 0.0f, 1.0f);
    EXPECT_EQ (raw (ParamID::harmVowelMotion), 4.0f); // up from OFF wraps to RANDOM
    wheel (shapes, 0.0f, -1.0f);
    EXPECT_EQ (raw (ParamID::harmVowelMotion), 0.0f);
    wheel (texture, 0.0f, 1.0f);
    EXPECT_EQ (raw (ParamID::harmTexture), 8.0f);
}

TEST_F (HarmonicInput, MotionShapesPrimeTheirPathButOffTouchesNothingElse)
{
    // Start values unlike those the shape sets, so the checks show that the press replaced them:
    // width 90 becomes 40 and depth ends at 50.
    param (ParamID::harmVowelMotionWidth).setValueNotifyingHost (0.9f);
    param (ParamID::harmVowelDepth).setValueNotifyingHost (0.02f);
    press (page.motionShapeAreas[1].getCentre());
    EXPECT_EQ (raw (ParamID::harmVowelMotion), 1.0f);
    EXPECT_EQ (raw (ParamID::harmVowelMotionWidth), 40.0f);
    EXPECT_EQ (raw (ParamID::harmVowelMotionHeight), 70.0f);
    EXPECT_EQ (raw (ParamID::harmVowelMotionAngle), 0.0f);
    EXPECT_EQ (raw (ParamID::harmVowelDepth), 50.0f);
    EXPECT_TRUE (processor.vowelMotionResetRequest.load());

    // Lowered by hand, since the first press raised it; otherwise the last check could not tell
    // whether OFF asks for a reset.
    processor.vowelMotionResetRequest = false;
    param (ParamID::harmVowelMotionWidth).setValueNotifyingHost (0.9f);
    paint();
    press (page.motionShapeAreas[0].getCentre());
    EXPECT_EQ (raw (ParamID::harmVowelMotion), 0.0f);
    EXPECT_NEAR (raw (ParamID::harmVowelMotionWidth), 90.0f, 0.01f);
    EXPECT_FALSE (processor.vowelMotionResetRequest.load());
}

TEST_F (HarmonicInput, PadDoubleClickCentresTheVowel)
{
    const int padY = harmonic_layout::padTop (page.getHeight()) + 30;
    // x 100 is far left of the pad's middle, so a position of 50 can only come from the reset, not
    // from the pointer.
    doubleClick ({ 100, padY });
    EXPECT_EQ (raw (ParamID::harmVowelPos), 50.0f);
    EXPECT_EQ (raw (ParamID::harmVowelDepth), 0.0f);
}

TEST_F (HarmonicInput, KeyboardTogglesNotesAndGapsAreDead)
{
    const int w = page.getWidth(), height = page.getHeight();
    // This mask leaves C and D on, which the gap press must not change. The key signature is set
    // to 5 as a marker: editing a note by hand turns it into -1, while a dead press keeps it.
    processor.setHarmonicScaleMask (0, 0);
    processor.resonatorKeySignature = 5;
    const auto csharp = harmonic_layout::keyboardBlackKey (0, w, height);
    press ({ (int) csharp.getCentreX(), height - 80 });
    EXPECT_TRUE (processor.harmScaleToggles[1].load());
    EXPECT_EQ (processor.resonatorKeySignature.load(), -1);

    processor.resonatorKeySignature = 5;
    const float W = (float) (w - 28) / 7.0f;
    press ({ (int) (W + 13.0f), height - 30 }); // the gap between C and D
    EXPECT_EQ (processor.resonatorKeySignature.load(), 5);
    EXPECT_TRUE (processor.harmScaleToggles[0].load());
    EXPECT_TRUE (processor.harmScaleToggles[2].load());
}

TEST_F (HarmonicInput, PopupsAreExclusiveAndTheFirstPressAfterRefocusIsSwallowed)
{
    press (page.keyButtonArea.getCentre());
    EXPECT_TRUE (page.keyPickerOpen);
    paint();
    // One press does both jobs: it closes the open popup and opens the one under the pointer.
    press (page.textureSelectorArea.getCentre());
    EXPECT_FALSE (page.keyPickerOpen);
    EXPECT_TRUE (page.textureListOpen);
    paint();
    press (page.presetNameArea.getCentre());
    EXPECT_TRUE (page.library.libraryOpen);
    EXPECT_FALSE (page.textureListOpen);
    press ({ 60, 600 }); // outside the list: closes it, nothing else
    EXPECT_FALSE (page.library.libraryOpen);

    // The page learns of focus in its ticks, so each change needs one: the first tick sees the
    // focus lost, the second sees it return. After that a single press is used up, and the next
    // one at x 12 sets the mix to 0.
    h.focused = false;
    page.tick();
    h.focused = true;
    page.tick();
    const int y = harmonic_layout::rowBarY (7, page.getHeight()) + 4;
    const float mix = param (ParamID::harmMix).getValue();
    press ({ 12, y });
    EXPECT_EQ (param (ParamID::harmMix).getValue(), mix);
    press ({ 12, y });
    EXPECT_EQ (param (ParamID::harmMix).getValue(), 0.0f);
}

TEST_F (HarmonicInput, HoverHelpFollowsTheTable)
{
    const int height = page.getHeight();
    // Places can overlap, so the order of the lookup matters; a point that no control claims, such
    // as { 5, 30 }, gets the page's own title.
    struct Case
    {
        juce::Point<int> at;
        const char* title;
    } cases[] {
        { { 60, harmonic_layout::rowBarY (5, height) }, "DISTANCE" },
        { page.keyButtonArea.getCentre(), "KEY" },
        { page.textureSelectorArea.getCentre(), "TEXTURE" },
        { { 400, 200 }, "VISUALIZER" },
        { { 5, 30 }, "HARMONIC ENGINE" },
        { { 5, 300 }, "GLIDE" }, // the rows reach the page's edge and come first
        { { 100, harmonic_layout::padTop (height) + 30 }, "VOWEL PAD" },
        { { 100, height - 40 }, "SCALE NOTES" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (page.hoverTipAt (c.at).first, juce::String (c.title)) << c.at.toString();
}

// The name box's tip names what its confirm button does: a rename is no save.
TEST_F (HarmonicInput, TheNameBoxTipFollowsItsMode)
{
    ASSERT_TRUE (processor.harmonicPresets.savePreset ("Mine"));
    // The page keeps its own list of user presets, which has to be read again after a save made
    // behind its back.
    page.reloadUserPresets();
    struct Case
    {
        bool rename;
        const char* title;
        const char* button;
    };
    for (const auto& c : { Case { false, "SAVE PRESET", "click SAVE" }, Case { true, "RENAME PRESET", "click RENAME" } })
    {
        page.nameBox.show (c.rename, "Mine");
        ASSERT_TRUE (page.isNameBoxOpen()) << c.title;
        // The same point gives VISUALIZER when no box is open, so an open box takes over the tip
        // wherever the pointer is.
        const auto tip = page.hoverTipAt ({ 400, 200 });
        EXPECT_EQ (tip.first, c.title);
        EXPECT_TRUE (tip.second.contains (c.button)) << tip.second;
        EXPECT_TRUE (tip.second.contains ("CANCEL")) << tip.second;
        page.closeNameDialog();
    }
    processor.harmonicPresets.getPresetFile ("Mine").deleteFile();
}

// While the box asks whether to overwrite, the tip tells what the question is about, and it does so at
// once: the pointer rests where it clicked, or the name was confirmed with Return, and sends no move.
TEST_F (HarmonicInput, TheOverwriteQuestionHasItsOwnTipAtOnce)
{
    for (const auto* name : { "Mine", "Other" })
        ASSERT_TRUE (processor.harmonicPresets.savePreset (name));
    page.reloadUserPresets();
    juce::StringArray titles, bodies;
    page.onHoverTip = [&] (const juce::String& title, const juce::String& body)
    {
        titles.add (title);
        bodies.add (body);
    };
    struct Case
    {
        bool rename;
        const char* typed;
        const char* replacedWith;
    };
    // Both names exist: saving as "Mine" meets itself, and renaming "Mine" to "Other" meets a
    // different preset. The two questions differ in what would replace the old file.
    for (const auto& c : { Case { false, "Mine", "these settings" }, Case { true, "Other", "the preset you are renaming" } })
    {
        page.nameBox.show (c.rename, "Mine");
        ASSERT_NE (page.nameBox.textEditor, nullptr);
        page.nameBox.textEditor->setText (c.typed);
        // Emptied just before the commit, so the one tip counted below is the one the commit
        // itself sends, with no mouse event in between.
        titles.clear();
        bodies.clear();
        page.commitNameDialog();
        ASSERT_TRUE (page.nameBox.overwritePending) << c.typed;

        ASSERT_EQ (titles.size(), 1) << c.typed;
        EXPECT_EQ (titles[0], "OVERWRITE PRESET");
        EXPECT_TRUE (bodies[0].startsWith ("\"" + juce::String (c.typed) + "\" already exists.")) << bodies[0];
        EXPECT_TRUE (bodies[0].contains ("Click OVERWRITE to replace it with " + juce::String (c.replacedWith))) << bodies[0];
        EXPECT_TRUE (bodies[0].contains ("CANCEL")) << bodies[0];
        // Hovering later must give the same words as the tip already sent, or the text would
        // change at the first mouse move.
        const auto hovered = page.hoverTipAt ({ 400, 200 });
        EXPECT_EQ (hovered.first, titles[0]);
        EXPECT_EQ (hovered.second, bodies[0]);

        // Closed, the tip leaves the box behind though the pointer has not moved.
        page.closeNameDialog();
        ASSERT_EQ (titles.size(), 2) << c.typed;
        for (const auto* boxTitle : { "SAVE PRESET", "RENAME PRESET", "OVERWRITE PRESET" })
            EXPECT_NE (titles[1], boxTitle);
    }
    for (const auto* name : { "Mine", "Other" })
        processor.harmonicPresets.getPresetFile (name).deleteFile();
}
