/*
 * Tests the diffusion page as a whole: its layout, what presses, drags and double clicks do to the
 * parameters, the hover help, the texts, how much each frame repaints, and the pictures the page
 * keeps between paints. The fixture joins a page to a real processor, and most tests send
 * synthetic mouse events and then read the parameters or the page's fields. The page's clock does
 * not run by itself here, so tests call tick() themselves, twice for each frame they record. The
 * repaint tests hold two rules against each other: a frame must cover every pixel that changed,
 * yet add little to what the resting page repaints.
 */
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "tests/helpers/HostGestureLog.h"
#include "tests/helpers/RepaintLog.h"
#include "tests/helpers/SamePixels.h"
#include "tests/helpers/SyntheticMouse.h"
#include "ui/kit/PanelFrameHelpers.h"
#include "ui/render/PixelsAhead.h"
#include "ui/pages/diffusion/DiffusionFieldUI.h"
#include "ui/pages/diffusion/DiffusionRepaintPlan.h"
#include "ui/pages/diffusion/DiffusionTexts.h"

#include "ui/render/DeviceView.h"

#include <gtest/gtest.h>

namespace
{
// The pixels a repaint covers, its rectangles apart.
juce::int64 pixels (const juce::RectangleList<int>& areas)
{
    juce::int64 n = 0;
    // A RectangleList keeps its rectangles from overlapping as they are added, so the plain sum
    // counts no pixel twice.
    for (const auto& r : areas)
        n += (juce::int64) r.getWidth() * r.getHeight();
    return n;
}

// The page reads the user presets when it is made: its tests start from an empty folder, whatever tests
// before them in this process saved there.
struct EmptyDiffusionPresetFolder
{
    EmptyDiffusionPresetFolder()
    {
        // The folder itself stays. The search covers its top level, and deleteRecursively takes
        // whatever lies inside a subfolder.
        const auto folder = getDiffusionPresetFolder();
        for (const auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            file.deleteRecursively();
    }
};

struct DiffusionPageFixture : ::testing::Test
{
    // Members are constructed in this order: the folder is emptied, then the processor is made,
    // then the page that reads the one and is bound to the other. Moving the page up would break
    // both.
    EmptyDiffusionPresetFolder emptyPresets;
    QuarnelleAudioProcessor processor;
    DiffusionFieldUI page;

    DiffusionPageFixture()
    {
        page.windowFocused = [] { return true; };
        // A fixed seed gives the randomize button the same values on every run.
        page.randomizeSeed = [] { return (juce::int64) 42; };
        page.setBindings (makeDiffusionPanelBindings (processor));
        page.setBounds (0, 0, 740, 600);
    }

    float value (const char* id) { return processor.apvts.getParameter (id)->getValue(); }
    void set (const char* id, float v) { processor.apvts.getParameter (id)->setValueNotifyingHost (v); }
    // The page keeps its own copy of the mode. Refreshing it here lets the next press or hover see
    // the new mode without waiting for a tick.
    void setMode (int mode)
    {
        auto* p = processor.apvts.getParameter (ParamID::diffMode);
        p->setValueNotifyingHost (p->convertTo0to1 ((float) mode));
        page.refreshDisplayValues();
    }
    void press (juce::Point<float> at, juce::ModifierKeys mods = testing_mouse::left)
    {
        page.mouseDown (testing_mouse::event (page, at, mods));
    }
};
} // namespace

TEST (DiffusionLayoutTest, ProportionsWithPixelMinimums)
{
    // At 300 pixels the margin's share, 0.012 of the width, would be 3.6, so the minimum of 8
    // holds. The field gets what is left: 300 less 150 for the faders less three margins of 8 is
    // 126.
    const auto narrow = computeDiffusionLayout (300.0f, 400.0f);
    EXPECT_FLOAT_EQ (narrow.header.getX(), 8.0f);
    EXPECT_FLOAT_EQ (narrow.header.getHeight(), 22.0f);
    EXPECT_FLOAT_EQ (narrow.fadersSection.getWidth(), 150.0f);
    EXPECT_FLOAT_EQ (narrow.fieldSection.getWidth(), 126.0f);
    EXPECT_FLOAT_EQ (narrow.presetBar.getWidth(), 140.0f);

    const auto wide = computeDiffusionLayout (2400.0f, 900.0f);
    EXPECT_FLOAT_EQ (wide.presetBar.getWidth(), 430.0f);

    for (auto size : { juce::Point<float> (740.0f, 600.0f), juce::Point<float> (1110.0f, 900.0f) })
    {
        const auto L = computeDiffusionLayout (size.x, size.y);
        // The margin is 8.88 at 740 and 13.32 at 1110. The gap between the cards, the gate's
        // height and its 13 pixel offset keep their size at both.
        const auto m = juce::jmax (8.0f, 0.012f * size.x);
        EXPECT_NEAR (L.modeButton[1].getX() - L.modeButton[0].getRight(), 10.0f, 1e-3f);
        EXPECT_NEAR (L.modeButton[2].getRight(), L.characterSection.getRight() - 0.8f * m, 1e-3f);
        EXPECT_FLOAT_EQ (L.gateDisplay.getHeight(), 50.0f);
        EXPECT_NEAR (L.gateDisplay.getY(), L.gritSection.getY() + 13.0f, 1e-3f);
        EXPECT_NEAR (L.gritSection.getBottom(), L.characterSection.getBottom() - 0.8f * m, 1e-3f);
    }
}

TEST_F (DiffusionPageFixture, SlotNamesAndSignature)
{
    // Names count from one while slots count from zero. A slot outside 0 to 63 gives an empty
    // name.
    const std::pair<int, const char*> names[] = { { 0, "USR 01" }, { 9, "USR 10" }, { 63, "USR 64" }, { 64, "" }, { -1, "" } };
    for (auto& [slot, name] : names)
        EXPECT_EQ (page.getUserSlotName (slot), juce::String (name)) << slot;

    const auto before = page.getPresetSignature();
    // The length lost by removing the commas is their number: seven commas part eight fields.
    EXPECT_EQ (before.length() - before.removeCharacters (",").length(), 7);
    // Shape is not part of the signature while size is, so an equal signature does not mean that
    // all parameters are equal.
    set (ParamID::diffShape, 0.9f);
    EXPECT_EQ (page.getPresetSignature(), before);
    set (ParamID::diffSize, 0.9f);
    EXPECT_NE (page.getPresetSignature(), before);
}

TEST_F (DiffusionPageFixture, FadersThreeAndFiveFollowTheMode)
{
    const auto L = page.computeLayout();
    const struct
    {
        int mode;
        const char *third, *fifth;
    } rows[] = { { 0, ParamID::diffPreDelay, ParamID::diffDamp }, { 1, ParamID::diffRelease, ParamID::diffHold },
                 { 2, ParamID::diffRelease, ParamID::diffHold } };
    for (auto& row : rows)
    {
        setMode (row.mode);
        for (auto [fader, id] : { std::pair (2, row.third), std::pair (4, row.fifth) })
        {
            const auto& track = L.faderTrack[(size_t) fader];
            // The top of a track is 1 and the bottom 0, so a quarter of the way down sets 0.75.
            press ({ track.getCentreX(), track.getY() + track.getHeight() * 0.25f });
            EXPECT_NEAR (value (id), 0.75f, 0.01f) << row.mode << " " << id;
            // Ends the drag, so that the next press starts on a fader of its own.
            page.mouseUp (testing_mouse::event (page, {}));
        }
    }
}

TEST_F (DiffusionPageFixture, ShiftDragsATenthAndReanchors)
{
    const auto L = page.computeLayout();
    const auto& track = L.faderTrack[0];
    set (ParamID::diffShape, 0.5f);
    const juce::Point<float> start (track.getCentreX(), track.getY() + 5.0f);
    // A press with shift leaves the value alone, while a plain press takes the value under the
    // pointer.
    press (start, testing_mouse::leftShift);
    EXPECT_FLOAT_EQ (value (ParamID::diffShape), 0.5f);
    // One whole track height upward would add 1.0. With shift it adds a tenth of that: 0.5 becomes
    // 0.6.
    page.mouseDrag (testing_mouse::event (page, start.translated (0, -track.getHeight()), testing_mouse::leftShift));
    EXPECT_NEAR (value (ParamID::diffShape), 0.6f, 0.01f);
    page.mouseUp (testing_mouse::event (page, {}));

    // Shift pressed mid-drag: no jump.
    press (start);
    const auto jumped = value (ParamID::diffShape);
    // The event that first brings shift sets a new anchor and applies none of its own movement.
    // Even at a tenth, 10 pixels on a track of at most 600 would exceed the tolerance of 0.001.
    page.mouseDrag (testing_mouse::event (page, start.translated (0, 10.0f), testing_mouse::leftShift));
    EXPECT_NEAR (value (ParamID::diffShape), jumped, 0.001f);
}

TEST_F (DiffusionPageFixture, RandomizeResetFreezeAndCaptureLength)
{
    for (int mode = 0; mode < 3; ++mode)
    {
        setMode (mode);
        const auto L = page.computeLayout();
        std::map<juce::String, float> before;
        // The values of all the processor's parameters are kept, not just the page's, so a change
        // to a parameter that belongs elsewhere counts too.
        for (auto* p : processor.getParameters())
            if (auto* r = dynamic_cast<juce::RangedAudioParameter*> (p))
                before[r->paramID] = r->getValue();
        press (L.randomizeButton.getCentre());
        int changed = 0;
        for (auto* p : processor.getParameters())
            if (auto* r = dynamic_cast<juce::RangedAudioParameter*> (p))
                changed += r->getValue() != before[r->paramID] ? 1 : 0;
        // In each mode randomizing may move six parameters at most, and it must leave the
        // pre-delay in its lower half.
        EXPECT_LE (changed, 6);
        EXPECT_LE (value (ParamID::diffPreDelay), 0.5f);
    }

    const auto L = page.computeLayout();
    set (ParamID::diffDecay, 0.9f);
    press (L.resetButton.getCentre());
    EXPECT_FLOAT_EQ (value (ParamID::diffDecay), processor.apvts.getParameter (ParamID::diffDecay)->getDefaultValue());

    set (ParamID::diffFreeze, 1.0f);
    // State 2 is a capture in progress. Pressing the button then both asks the processor to clear
    // and switches the parameter off.
    processor.freezeState.store (2);
    press (L.freezeButton.getCentre());
    EXPECT_TRUE (processor.freezeClearRequest.load());
    EXPECT_EQ (value (ParamID::diffFreeze), 0.0f);

    juce::Image image (juce::Image::ARGB, 740, 600, true);
    juce::Graphics g (image);
    // Painting places the capture length boxes; before it there is nothing to press.
    page.paint (g);
    for (int k = 0; k < 4; ++k)
    {
        press (page.captureLengthBoxes[(size_t) k].getCentre());
        EXPECT_EQ ((int) processor.apvts.getRawParameterValue (ParamID::diffFreezeLen)->load(), k);
    }

    // An open name box takes the press first: the length under it stays.
    page.showNameDialog (-1);
    press (page.captureLengthBoxes[0].getCentre());
    EXPECT_FALSE (page.isNameBoxOpen());
    // The loop above ended on index 3. Had the press gone through to box 0, the length would be 0.
    EXPECT_EQ ((int) processor.apvts.getRawParameterValue (ParamID::diffFreezeLen)->load(), 3);
}

TEST_F (DiffusionPageFixture, FirstClickAfterFocusLossIsSwallowed)
{
    bool focused = false;
    page.windowFocused = [&focused] { return focused; };
    // The page notices the loss of focus on a tick. Without this one the press below would count
    // as an ordinary press.
    page.tick();
    focused = true;
    const auto L = page.computeLayout();
    const auto before = page.pageValues.mode;
    // The card pressed is the one after the current mode, with 2 followed by 0, so a press that
    // got through would change the mode.
    press (L.modeButton[(size_t) (before + 1) % 3].getCentre());
    EXPECT_EQ (page.pageValues.mode, before);
    press (L.modeButton[(size_t) (before + 1) % 3].getCentre());
    EXPECT_EQ (page.pageValues.mode, (before + 1) % 3);
}

TEST_F (DiffusionPageFixture, HoverHelpByModeAndHold)
{
    std::vector<juce::String> titles;
    page.onTip = [&titles] (const juce::String& title, const juce::String&) { titles.push_back (title); };
    const auto L = page.computeLayout();
    const struct
    {
        int mode, fader;
        const char* title;
    } rows[] = { { 0, 2, "PRE" }, { 1, 2, "RATE" }, { 2, 2, "REGEN" }, { 0, 4, "DAMP" }, { 1, 4, "DRAMA" }, { 2, 4, "CHAOS" } };
    for (auto& row : rows)
    {
        setMode (row.mode);
        page.updateHoverHelp (L.faderTrack[(size_t) row.fader].getCentre());
        EXPECT_EQ (titles.back(), juce::String (row.title));
    }
    // This point near the lower left corner lies on no control, so the page's general tip takes
    // over.
    page.updateHoverHelp ({ 1.0f, 590.0f });
    EXPECT_EQ (titles.back(), "DIFFUSION ENGINE");

    page.updateHoverHelp (L.faderTrack[0].getCentre());
    page.mouseExit (testing_mouse::event (page, {}));
    // The help outlasts the pointer for a while: it is still there after 45 ticks and gone after
    // 55, so crossing a gap between controls does not make it flicker.
    for (int i = 0; i < 45; ++i)
        page.tick();
    EXPECT_EQ (page.hoverKey, "shape");
    for (int i = 0; i < 10; ++i)
        page.tick();
    EXPECT_TRUE (page.hoverKey.isEmpty());
}

TEST (DiffusionTextsTest, ReadoutsAndFreezeLabels)
{
    EXPECT_EQ (DiffusionTexts::faderBubbleText ("PRE", 0.5f), "PRE  50ms");
    EXPECT_EQ (DiffusionTexts::faderBubbleText ("RATE", 0.5f), "RATE  50%");
    EXPECT_EQ (DiffusionTexts::faderBubbleText ("DECAY", 1.0f), "DECAY  6.5s");
    // The text does not hold the value to 1: 1.5 reads as 150.
    EXPECT_EQ (DiffusionTexts::faderValueText ("MIX", 1.5f), "150");
    // The percentage is cut, not rounded, so an unfinished capture does not read 100%.
    EXPECT_EQ (DiffusionTexts::freezeSubLabel (2, 0.999f), "99%");
    EXPECT_EQ (DiffusionTexts::captureStatus (2, 0.999f), "CAPTURING 99%");
    const char* labels[] = { "FREEZE", "LISTENING", "CAPTURING", "\xe2\x97\x89 LOOPING" };
    // The labels contain UTF-8 bytes, which a juce::String built from a plain char pointer would
    // not decode; hence the CharPointer_UTF8.
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ (DiffusionTexts::freezeLabel (s), juce::String (juce::CharPointer_UTF8 (labels[s])));
    EXPECT_EQ (DiffusionTexts::captureStatus (1, 0.0f), juce::String (juce::CharPointer_UTF8 ("ARMED \xe2\x80\xa2 PLAY")));
    EXPECT_EQ (DiffusionTexts::captureStatus (3, 1.0f), juce::String (juce::CharPointer_UTF8 ("\xe2\x97\x89 FROZEN")));

    // The raw length is the bar index: 3 lights "8"; anything outside 0..3 is held to it.
    for (auto [raw, box] : { std::pair (0.0f, 0), std::pair (3.0f, 3), std::pair (2.7f, 2), std::pair (7.0f, 3), std::pair (-2.0f, 0) })
        EXPECT_EQ (DiffusionTexts::captureLengthBox (raw), box) << raw;
}

// A control under the pointer lights up on the frame the pointer comes and goes out on the frame it
// leaves; while the pointer rests the sections take their turns as with it away, rather than all
// repainting on every frame.
TEST_F (DiffusionPageFixture, APointerRestingOnAControlRepaintsNoMoreThanAPointerAway)
{
    // A hidden component ignores repaint requests, so nothing would be recorded without this.
    page.setVisible (true);
    const auto L = page.computeLayout();
    // The repainted area of each frame, summed over the frames.
    const auto frames = [this] (int count)
    {
        juce::int64 pixels = 0;
        juce::RectangleList<int> all;
        for (int f = 0; f < count; ++f)
        {
            // Two ticks make one frame, since the page's timer runs twice as fast as the host
            // draws.
            const auto frame = testing_repaint::record (page, [this] { page.tick(); page.tick(); });
            EXPECT_FALSE (frame.whole);
            for (const auto& r : frame.areas)
                pixels += (juce::int64) r.getWidth() * r.getHeight();
            all.add (frame.areas);
        }
        return std::make_pair (pixels, all);
    };
    // The first frames still repaint what showing the page set off. They are dropped so that the
    // measurement starts from rest.
    frames (8);
    const auto away = frames (6).first;

    // The lit rectangle takes in the glow round a control, 5 pixels for a card and 11 for the
    // freeze button, because a glow left out of the repaint would stay on screen.
    const struct
    {
        const char* what;
        juce::Point<float> at;
        juce::Rectangle<float> lit;
    } controls[] = { { "mode card", L.modeButton[0].getCentre(), L.modeButton[0].expanded (5.0f) },
                     { "fader", L.faderTrack[1].getCentre(), L.faderTrack[1] },
                     { "strip", L.strip (1).getCentre(), L.strip (1) },
                     { "freeze", L.freezeButton.getCentre(), L.freezeButton.expanded (11.0f) } };
    for (const auto& control : controls)
    {
        page.mouseMove (testing_mouse::event (page, control.at));
        // The frame in which the light changes is checked by itself and kept out of the sum. The
        // six frames after it are as many as were measured with the pointer away, so the two sums
        // can be compared.
        EXPECT_TRUE (frames (1).second.containsRectangle (control.lit.getSmallestIntegerContainer())) << control.what;
        EXPECT_LE (frames (6).first, away) << control.what;
        page.mouseMove (testing_mouse::event (page, { 1.0f, 590.0f }));
        EXPECT_TRUE (frames (1).second.containsRectangle (control.lit.getSmallestIntegerContainer())) << control.what;
    }
}

// A fader dragged with its value bubble showing repaints, frame by frame, its own column on top of what
// the page repaints with the pointer resting, not every section: every pixel a step of the drag changes
// lies in the next frame's repaint, and what it adds stays well under the faders' whole section.
TEST_F (DiffusionPageFixture, ADraggedFaderRepaintsItsOwnColumnAndWhatItChanges)
{
    page.setVisible (true);
    const auto L = page.computeLayout();
    const auto frame = [this] { return testing_repaint::record (page, [this] { page.tick(); page.tick(); }); };
    const auto& track = L.faderTrack[1];
    // Turns a value into the point on the track that sets it, the reverse of what the page does
    // with a press.
    const auto at = [&track] (float v) { return juce::Point<float> (track.getCentreX(), track.getBottom() - v * track.getHeight()); };

    page.mouseMove (testing_mouse::event (page, at (0.5f)));
    press (at (0.5f));
    for (int f = 0; f < 8; ++f)
        frame();
    juce::int64 resting = 0, dragged = 0;
    // The baseline is measured with the button held and the bubble showing, so that the difference
    // further down is the cost of the movement alone.
    for (int f = 0; f < 6; ++f)
        resting += pixels (frame().areas);

    // Six values for the six baseline frames. They jump up and down over most of the track, so
    // both the place the handle leaves and the place it reaches have to be repainted.
    for (const auto v : { 0.2f, 0.9f, 0.35f, 0.6f, 0.05f, 0.75f })
    {
        SCOPED_TRACE (v);
        const auto before = page.createComponentSnapshot (page.getLocalBounds());
        page.mouseDrag (testing_mouse::event (page, at (v), testing_mouse::left, 1, at (0.5f)));
        EXPECT_NEAR (value (ParamID::diffSize), v, 0.02f);
        // No tick lies between the two snapshots, so whatever differs was changed by the drag
        // itself.
        const auto after = page.createComponentSnapshot (page.getLocalBounds());
        const auto next = frame();
        EXPECT_FALSE (next.whole);
        dragged += pixels (next.areas);
        // Counts the pixels that changed but lie outside the next frame's repaint; on screen they
        // would keep the old picture.
        int missed = 0;
        for (int y = 0; y < after.getHeight(); ++y)
            for (int x = 0; x < after.getWidth(); ++x)
                if (before.getPixelAt (x, y) != after.getPixelAt (x, y) && ! next.areas.containsPoint ({ x, y }))
                    ++missed;
        EXPECT_EQ (missed, 0);
    }
    page.mouseUp (testing_mouse::event (page, at (0.75f)));
    // Over the six steps dragging may add less than half of what repainting the faders' whole
    // section each time would cost.
    EXPECT_LT (dragged - resting, 6 * pixels (diffusion_repaint::groupArea (diffusion_repaint::faders, L)) / 2);
}

// A light that comes or goes with the pointer shows on the next frame: every pixel it changes lies in
// that frame's repaint. It repaints the control it lights, not the section the control is in, which
// takes its turn as when the pointer rests.
TEST_F (DiffusionPageFixture, ALightComingOrGoingRepaintsTheControlItLights)
{
    page.setVisible (true);
    const auto L = page.computeLayout();
    const auto frame = [this] { return testing_repaint::record (page, [this] { page.tick(); page.tick(); }).areas; };
    for (int f = 0; f < 8; ++f)
        frame();
    juce::int64 resting = 0;
    // One frame for each group, so that every section has had its turn once and the sum covers a
    // full round.
    for (int f = 0; f < diffusion_repaint::numGroups; ++f)
        resting += pixels (frame());

    const juce::Point<float> away { 1.0f, 590.0f };
    const auto knob = [this] (int k) { return page.knobRects[(size_t) k].toFloat().getCentre(); };
    // Each control is listed with the section it lies in, whose area sets the limit for what its
    // light may add.
    const struct
    {
        const char* what;
        juce::Point<float> at;
        int group;
    } controls[] = { { "fader", L.faderTrack[1].getCentre(), diffusion_repaint::faders },
                     { "last fader", L.faderTrack[5].getCentre(), diffusion_repaint::faders },
                     { "strip", L.strip (2).getCentre(), diffusion_repaint::freeze },
                     { "freeze", L.freezeButton.getCentre(), diffusion_repaint::freeze },
                     { "capture length", page.captureLengthBoxes[3].getCentre(), diffusion_repaint::freeze },
                     { "mode card", L.modeButton[0].getCentre(), diffusion_repaint::character },
                     { "selected mode card", L.modeButton[2].getCentre(), diffusion_repaint::character },
                     { "drive", knob (0), diffusion_repaint::character },
                     { "surge", knob (1), diffusion_repaint::character },
                     { "sense", knob (2), diffusion_repaint::character } };
    // Each control is entered and then left. The snapshot before leaving is therefore the lit one,
    // and the same checks cover both directions.
    for (const auto& control : controls)
        for (const auto to : { control.at, away })
        {
            SCOPED_TRACE (juce::String (control.what) + (to == away ? " left" : " lit"));
            const auto before = page.createComponentSnapshot (page.getLocalBounds());
            page.mouseMove (testing_mouse::event (page, to));
            const auto after = page.createComponentSnapshot (page.getLocalBounds());
            const auto next = frame();
            int changed = 0, missed = 0;
            for (int y = 0; y < after.getHeight(); ++y)
                for (int x = 0; x < after.getWidth(); ++x)
                    if (before.getPixelAt (x, y) != after.getPixelAt (x, y))
                    {
                        ++changed;
                        missed += next.containsPoint ({ x, y }) ? 0 : 1;
                    }
            // Without this a control that does not light up at all would pass, as it would have no
            // pixel to miss.
            EXPECT_GT (changed, 0);
            EXPECT_EQ (missed, 0);
            // The frame already taken counts as the first of the round, so the loop starts at 1
            // and the sum spans as many frames as the baseline.
            auto turn = pixels (next);
            for (int f = 1; f < diffusion_repaint::numGroups; ++f)
                turn += pixels (frame());
            // What is left after the resting round is the light's own cost. A third of the
            // section's area is enough for the control but not for the section.
            EXPECT_LT (turn - resting, pixels (diffusion_repaint::groupArea (control.group, L)) / 3);
        }
}

TEST_F (DiffusionPageFixture, KnobDragsAreOneGestureOver150Pixels)
{
    // The rectangle is set by hand, so the test depends on no paint or layout; its centre is (420,
    // 420).
    page.knobRects[0] = { 400, 400, 40, 40 };
    // The whole range takes 150 pixels, or 600 with shift: a knob slows to a quarter where a fader
    // slows to a tenth. Half the travel, 75 or 300 pixels, must give 0.5.
    for (auto [mods, travel] : { std::pair (testing_mouse::left, 150.0f), std::pair (testing_mouse::leftShift, 600.0f) })
    {
        set (ParamID::diffDrive, 0.0f);
        // Made after the value is set to 0, so that this change does not count as part of the
        // drag.
        HostGestureLog log (*processor.apvts.getParameter (ParamID::diffDrive));
        press ({ 420, 420 }, mods);
        page.mouseDrag (testing_mouse::event (page, { 420, 420 - travel * 0.5f }, mods));
        EXPECT_NEAR (value (ParamID::diffDrive), 0.5f, 0.01f);
        // With shift the pointer ends at y -180, above the page; the drag goes on there.
        page.mouseDrag (testing_mouse::event (page, { 420, 420 - travel }, mods));
        EXPECT_NEAR (value (ParamID::diffDrive), 1.0f, 0.01f);
        page.mouseUp (testing_mouse::event (page, { 420, 420 - travel }));
        EXPECT_TRUE (log.isOneGesture()) << log.events;
    }
}

TEST_F (DiffusionPageFixture, ResetFlashAndSparks)
{
    // In mode 1 the third fader sets the release, which the double click below puts back to about
    // 0.2.
    setMode (1);
    set (ParamID::diffRelease, 0.9f);
    const auto L = page.computeLayout();
    page.mouseDoubleClick (testing_mouse::event (page, L.faderTrack[2].getCentre()));
    EXPECT_NEAR (value (ParamID::diffRelease), 0.2f, 0.01f);
    // The key names the fader's place and not its parameter: it stays "pre" although the release
    // was reset.
    EXPECT_EQ (page.flashKey, "pre");

    auto liveSparks = [this] { return std::count_if (page.sparks.begin(), page.sparks.end(), [] (auto& s) { return s.life > 0.0f; }); };
    // Sparks appear while looping (3) and not while capturing (2). Five events in one tick give
    // three sparks, and the single event after them adds one to the three still alive, so the page
    // counts what is new since its last tick and not the running total.
    for (auto [state, events, expected] : { std::tuple (2, 5, 0), std::tuple (3, 5, 3), std::tuple (3, 1, 4) })
    {
        processor.freezeState.store (state);
        processor.diffusionEventCount.fetch_add (events);
        page.tick();
        EXPECT_EQ (liveSparks(), expected) << state << " " << events;
    }
}

TEST_F (DiffusionPageFixture, CapturePanelGainAndSoftEdgeMask)
{
    processor.freezeState.store (3);
    for (auto& v : processor.freezeOverview)
        v.store (0.0f);
    juce::Image image (juce::Image::ARGB, 740, 600, true);
    // The gain moves a little with each paint. Silence would ask for an endless gain, so it
    // settles at its limit of 6.
    for (int i = 0; i < 80; ++i)
    {
        juce::Graphics g (image);
        page.paint (g);
    }
    EXPECT_NEAR (page.overviewGain, 6.0f, 0.01f);

    const auto& mask = page.getSoftEdgeMask (100, 20);
    // The edge is fully transparent and the middle fully opaque, so what is drawn through the mask
    // fades out towards its rim.
    EXPECT_EQ (mask.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (mask.getPixelAt (50, 10).getAlpha(), 255);
    const auto before = mask.getPixelData();
    // An empty size builds no new image: the same pixel data shows that the mask already held was
    // handed back.
    EXPECT_EQ (page.getSoftEdgeMask (0, 20).getPixelData(), before);
}

// A mode card's body is kept as layers under and over its art: after a new mode or size the page
// shows the cards as a fresh page does.
TEST_F (DiffusionPageFixture, ModeCardLayersFollowTheSelectionAndTheSize)
{
    const auto paintedCards = [] (DiffusionFieldUI& p)
    {
        juce::Image image (juce::Image::RGB, p.getWidth(), p.getHeight(), true);
        juce::Graphics g (image);
        p.paint (g);
        return image;
    };
    const auto sameCards = [] (DiffusionFieldUI& p, const juce::Image& a, const juce::Image& b)
    {
        int apart = 0;
        for (const auto& card : p.computeLayout().modeButton)
        {
            // Clear of the rounded corners, where the page's still layer shows through.
            const auto inside = card.reduced (10.0f).toNearestInt();
            for (int y = inside.getY(); y < inside.getBottom(); ++y)
                for (int x = inside.getX(); x < inside.getRight(); ++x)
                    apart += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        }
        return apart == 0;
    };

    // The steps change the mode alone, then the size alone, then the mode at the new size, so
    // layers kept under the wrong mode or the wrong size would show.
    const struct
    {
        int mode, width, height;
    } steps[] = { { 1, 740, 600 }, { 2, 740, 600 }, { 2, 1110, 900 }, { 1, 1110, 900 }, { 2, 1110, 900 } };
    auto before = paintedCards (page);
    for (const auto& step : steps)
    {
        setMode (step.mode);
        page.setSize (step.width, step.height);
        const auto shown = paintedCards (page);

        // A new page has no layers from earlier steps, so its picture is what the used page has to
        // match.
        DiffusionFieldUI fresh;
        fresh.setBindings (makeDiffusionPanelBindings (processor));
        fresh.setBounds (page.getBounds());
        fresh.refreshDisplayValues();
        // The glass over the cards and the still layer under them follow the accent's glide, which
        // only ticks move: the fresh page takes the page's.
        fresh.accent = page.accent;
        fresh.accentInitialised = true;
        fresh.layerAccent = page.layerAccent;
        fresh.glassAccent = page.glassAccent;
        fresh.layerHue = page.layerHue;
        fresh.layerMode = page.layerMode;
        const auto expected = paintedCards (fresh);
        EXPECT_TRUE (sameCards (page, shown, expected)) << step.mode << " " << step.width;
        // Pictures of different sizes cannot be compared pixel by pixel, so the step that changes
        // the size is left out here.
        if (before.getBounds() == shown.getBounds())
        {
            // The cards must also differ from the step before; otherwise cards that show no
            // selection at all would pass the comparison above.
            EXPECT_FALSE (sameCards (page, before, shown)) << step.mode << " " << step.width;
        }
        before = shown;
    }
}

TEST_F (DiffusionPageFixture, GlassMadeFromPicturesMadeAheadIsTheGlassMadeInline)
{
    // As an open editor does, so the page and the listing share the decoded frame images.
    DecodedImageCache::Holder decoded;
    PixelsAhead::Holder pixels;
    // At scale 1, and in windows at other sizes where the page's corner falls between device pixels.
    const std::pair<float, juce::Point<int>> places[] { { 1.0f, {} }, { 1.25f, { 54, 56 } }, { 1.1f, { 54, 56 } } };
    for (const auto& [scale, corner] : places)
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt (800 * scale), juce::roundToInt (660 * scale), true);
        // The names from the structured binding are copied into the lambda because C++17 does not
        // let it capture them directly.
        const auto paintPage = [&, scale = scale, corner = corner]
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.setOrigin (corner);
            page.paint (g);
        };
        page.setSize (740, 600);
        paintPage();
        // A juce::Image shares its pixels when it is assigned, so a real copy is needed to outlast
        // the layer being made again.
        const auto inlineGlass = page.getGlassLayer().createCopy();

        // Another size drops the glass; back at this one it is made again, from what was listed.
        page.setSize (700, 600);
        paintPage();
        page.setSize (740, 600);
        // The size, the scale and the corner's fraction must be those of the paint that follows,
        // or the pictures listed here would not fit it.
        DiffusionFieldUI::addGlassImagesAhead (*pixels, 740, 600, scale, devicePixelFraction (corner.toFloat() * scale));
        pixels->waitForAll();
        // Both pictures must be ready and unused at this point. The count of zero after the paint
        // then proves that the page took them and did not draw its own.
        ASSERT_EQ (pixels->drawingsWaiting(), 2u) << scale;
        paintPage();
        EXPECT_EQ (pixels->drawingsWaiting(), 0u) << scale;

        ASSERT_EQ (page.getGlassLayer().getBounds(), inlineGlass.getBounds()) << scale;
        EXPECT_TRUE (sameImagePixels (page.getGlassLayer(), inlineGlass)) << scale;
    }
    pixels->clear();
}
