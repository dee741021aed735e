/*
 * Drives the texture page through mouse events, wheel turns and ticks, then reads back parameters,
 * page fields and painted pixels. The fixture opens the page and paints it once, because the tests
 * aim at rectangles that the page holds after a paint. Fades and the focus guard advance by ticks,
 * so the tests count ticks instead of waiting. The later tests build their own harness: two
 * compare paints that take kept or ready-made frames with paints that draw them, one looks at
 * frames made ahead of a paint, and the last sends events through a real window. Frame caches are
 * shared, so those tests clear them around their measurements.
 */
#include "helpers/OpenEnginePage.h"
#include "helpers/HostGestureLog.h"
#include "helpers/SamePixels.h"
#include "helpers/SyntheticMouse.h"
#include "processor/ParameterIds.h"
#include "ui/pages/texture/TextureTerminalPanel.h"
#include "ui/render/PanelFrameLayerCache.h"
#include "ui/render/PixelsAhead.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using namespace testing_mouse;

// The texture page open and painted once.
struct TexturePage : OpenEnginePage<TextureTerminalPanel>
{
    // The base class gets a function that picks this page out of the editor. The paint has to
    // follow the opening, since the tests read element, button and value field bounds straight
    // from the page.
    TexturePage() : OpenEnginePage ([] (QuarnelleAudioProcessorEditor& e) -> TextureTerminalPanel& { return e.textureTerminal; })
    {
        open (2);
        paint();
    }

    void wheel (juce::Point<int> p, float dy, juce::ModifierKeys mods = {}) { OpenEnginePage::wheel (p, 0.0f, dy, mods); }
    // Slots used below: 4 is the pitch, 5 the MANUAL bar and 8 the MIX bar. The bounds are those
    // of the latest paint.
    juce::Rectangle<int> element (int i) const { return page.elements[(size_t) i].bounds; }
};
} // namespace

TEST_F (TexturePage, TickFadesFlashesAndStandsStillWithoutFocus)
{
    click (page.presetNameArea.getCentre());
    ASSERT_TRUE (page.library.libraryOpen);
    for (int i = 1; i <= 6; ++i)
    {
        page.tick();
        // The comparison is exact: the fade has to land on 1.0 at the sixth tick, neither earlier
        // nor merely close to it.
        EXPECT_EQ (page.libraryFade == 1.0f, i == 6) << i;
    }
    page.library.setOpen (false);
    for (int i = 0; i < 6; ++i)
        page.tick();
    EXPECT_EQ (page.libraryFade, 0.0f);

    paint();
    click (page.actionButtonAreas[0].getCentre());
    EXPECT_EQ (page.buttonFlash[0], 1.0f);
    for (int i = 1; i <= 13; ++i)
    {
        page.tick();
        // A flash starts at 1 with the click and must reach exactly 0 on the thirteenth tick.
        EXPECT_EQ (page.buttonFlash[0] == 0.0f, i == 13) << i;
    }

    // Unfocused ticks change nothing; after refocus one press within 9 ticks is swallowed.
    const float clock = page.clock;
    h.focused = false;
    // The list is opened while the focus is away, so that there is a fade that could move; five
    // ticks must leave it at 0.
    page.library.setOpen (true);
    for (int i = 0; i < 5; ++i)
        page.tick();
    EXPECT_EQ (page.clock, clock);
    EXPECT_EQ (page.libraryFade, 0.0f);
    page.library.setOpen (false);
    h.focused = true;
    // Eight ticks stay one short of the nine after which the guard drops by itself, so the press
    // below still meets it.
    for (int i = 0; i < 8; ++i)
        page.tick();
    EXPECT_TRUE (page.focusGuard.isRaised());
    const auto manual = element (5);
    set (ParamID::texFlangManual, 10.0f);
    // Bounds are half-open, so getRight() - 1 is the last column that hits. On the 270 pixel bar
    // it stands for 269 / 270, about 99.6, which is why the second press is checked against 99 and
    // not 100.
    click ({ manual.getRight() - 1, manual.getCentreY() });
    EXPECT_FLOAT_EQ (raw (ParamID::texFlangManual), 10.0f);
    // The swallowed press used up the guard, so the same press now sets the value without another
    // tick in between.
    click ({ manual.getRight() - 1, manual.getCentreY() });
    EXPECT_GT (raw (ParamID::texFlangManual), 99.0f);

    // The focus is lost and regained once more, this time without a press, to show that nine ticks
    // alone lower the guard.
    h.focused = false;
    page.tick();
    h.focused = true;
    for (int i = 0; i < 9; ++i)
        page.tick();
    EXPECT_FALSE (page.focusGuard.isRaised());
}

TEST_F (TexturePage, HitRegionsAreHalfOpenWithMixWidenedAndElementNineNever)
{
    EXPECT_EQ (element (0), juce::Rectangle<int> (358, 190, 103, 70));
    EXPECT_EQ (element (8), juce::Rectangle<int> (352, 101, 238, 25));
    EXPECT_EQ (page.elements[9].parameterId, nullptr);
    EXPECT_EQ (page.valueFields[7].bounds, juce::Rectangle<int>());

    // Element 0 covers x 358 to 460 and y 190 to 259, so 461 and 260 miss. MIX is drawn from 352
    // to 589 but answers 8 pixels further on both sides: 352 - 8 = 344 is the first column that
    // hits and 597 the last.
    const struct
    {
        juce::Point<int> p;
        int element;
    } cases[] { { { 358, 190 }, 0 }, { { 460, 259 }, 0 }, { { 461, 200 }, -1 }, { { 400, 260 }, -1 }, { { 344, 110 }, 8 },
                { { 343, 110 }, -1 }, { { 597, 110 }, 8 }, { { 598, 110 }, -1 }, { { 30, 469 }, 5 }, { { 299, 495 }, 5 } };
    for (const auto& c : cases)
        EXPECT_EQ (texture_layout::elementAt (page.elements, c.p), c.element) << c.p.toString();

    // A slot the page never fills stays unreachable, even if something wrote it before a paint.
    page.elements[9] = { { 0, 0, 600, 600 }, ParamID::texMix };
    paint();
    EXPECT_EQ (page.elements[9].parameterId, nullptr);
    // The slot written above covered this point, so a MIX tip here would mean that it had survived
    // the paint.
    EXPECT_EQ (page.hoverTipAt ({ 5, 500 }).first, "TEXTURE ENGINE");
    // 345 is left of the drawn MIX bar but inside its widened region, so tips and presses agree on
    // where the bar is.
    EXPECT_EQ (page.hoverTipAt ({ 345, 110 }).first, "MIX");
    EXPECT_EQ (page.hoverTipAt ({ 99, 290 }).first, "RATE (LEFT REEL)");
    EXPECT_EQ (page.hoverTipAt ({ 180, 200 }).first, "MANUAL (HEAD STACK)");
}

TEST_F (TexturePage, PressesDragsReelsAndWheel)
{
    const auto bar = element (5); // MANUAL, 270 wide
    const int y = bar.getCentreY();
    set (ParamID::texFlangManual, 30.0f);
    // A press with Shift only anchors the drag and leaves 30 alone. A plain press jumps to the
    // pointer: 135 / 270 = 50 %.
    click ({ bar.getX() + 135, y }, leftShift);
    EXPECT_NEAR (raw (ParamID::texFlangManual), 30.0f, 0.05f);
    click ({ bar.getX() + 135, y });
    EXPECT_NEAR (raw (ParamID::texFlangManual), 50.0f, 0.05f);

    // Shift over the whole width adds 25; a change of Shift mid-drag re-anchors without a jump.
    set (ParamID::texFlangManual, 30.0f);
    // The anchor is 30 at the left end, and 270 of 270 pixels add the full 25, which gives 55.
    press ({ bar.getX(), y }, leftShift);
    drag ({ bar.getRight(), y }, leftShift);
    EXPECT_NEAR (raw (ParamID::texFlangManual), 55.0f, 0.05f);
    // Without Shift the position counts again and not the distance: 54 / 270 = 20 %.
    drag ({ bar.getX() + 54, y }); // absolute again
    EXPECT_NEAR (raw (ParamID::texFlangManual), 20.0f, 0.05f);
    drag ({ bar.getX() + 54, y }, leftShift);
    EXPECT_NEAR (raw (ParamID::texFlangManual), 20.0f, 0.05f);
    // The anchor is now 20, taken where Shift went down. 27 / 270 of the width adds a tenth of 25,
    // hence 22.5.
    drag ({ bar.getX() + 54 + 27, y }, leftShift);
    EXPECT_NEAR (raw (ParamID::texFlangManual), 22.5f, 0.05f);
    release ({ bar.getX() + 81, y });

    for (const bool shift : { false, true })
    {
        set (ParamID::texFlangRate, 10.0f);
        // Reels are dragged vertically and upwards raises the value. The 140 pixels add 25 with
        // Shift, from 10 to 35; without it the drag reaches the top and stays at 100.
        press ({ 99, 290 }, shift ? leftShift : left);
        drag ({ 99, 150 }, shift ? leftShift : left);
        release ({ 99, 150 });
        EXPECT_NEAR (raw (ParamID::texFlangRate), shift ? 35.0f : 100.0f, 0.05f) << shift;
        // -1 means that no reel is held. A release has to restore it, or later drags would go on
        // turning the reel.
        EXPECT_EQ (page.reelDrag, -1);
    }

    set (ParamID::texFlangManual, 30.0f);
    wheel ({ bar.getX() + 5, y }, 1.0f);
    EXPECT_NEAR (raw (ParamID::texFlangManual), 31.0f, 0.05f);
    wheel ({ bar.getX() + 5, y }, -1.0f, juce::ModifierKeys::shiftModifier);
    // A Shift notch is a quarter step, 31 - 0.25 = 30.75. The stored value may be 30.7 or 30.8,
    // which the tolerance of 0.06 allows for.
    EXPECT_NEAR (raw (ParamID::texFlangManual), 30.75f, 0.06f); // on the 0.1 grid
    set (ParamID::texWidenRate, 400.0f / 7.0f);
    const auto pitch = element (4);
    // Pitch moves by a whole semitone per notch. Turning up raises the pitch from -4 to -3 and so
    // lowers the parameter, from 400 / 7 to 300 / 7.
    wheel (pitch.getCentre(), 1.0f);
    EXPECT_NEAR (raw (ParamID::texWidenRate), 300.0f / 7.0f, 1e-3f);

    // A double click resets to the parameter's own default.
    set (ParamID::texFlangManual, 70.0f);
    // The first click already moves the value to the middle of the bar, and the double click that
    // follows must replace that with the default.
    click (bar.getCentre());
    page.mouseDoubleClick (event (page, bar.getCentre().toFloat(), left, 2, bar.getCentre().toFloat()));
    EXPECT_NEAR (raw (ParamID::texFlangManual), 10.4f, 0.01f);
}

TEST_F (TexturePage, ArrowsWrapAndGestureRightPressClearsWhileRecording)
{
    const int n = page.getNumEntries();
    // With an empty list, n - 1 would be -1 and the wrap below would prove nothing.
    ASSERT_GE (n, 1);
    page.selectedEntry = 0;
    click (page.previousButtonArea.getCentre());
    EXPECT_EQ (page.selectedEntry, n - 1);
    click (page.nextButtonArea.getCentre());
    EXPECT_EQ (page.selectedEntry, 0);

    click (page.actionButtonAreas[2].getCentre());
    ASSERT_TRUE (page.recorder.recording);
    // The right press has to do two things at once: stop the running recording and leave no
    // gestures behind.
    click (page.actionButtonAreas[2].getCentre(), right);
    EXPECT_FALSE (page.recorder.recording);
    EXPECT_FALSE (page.gesturesPresent);
}

// One click on a row of the list loads it and leaves the list open, and the list's tip says so; a
// double-click loads and closes it.
TEST_F (TexturePage, TheListTipSaysWhatAClickDoes)
{
    juce::StringArray tips;
    page.onHoverTip = [&tips] (const juce::String& title, const juce::String& text) { tips.add (title + ": " + text); };
    click (page.presetNameArea.getCentre());
    // Six ticks finish the fade, and the paint after them fills the row areas that are read from
    // here on.
    for (int i = 0; i < 6; ++i)
        page.tick();
    paint();
    ASSERT_GE (page.library.painted.areas.rows.size(), 3u);
    // The rows are looked up at the time of the call, so after another paint the same slot gives
    // its new position.
    const auto rowAt = [this] (size_t slot) { return page.library.painted.areas.rows[slot].bounds.getCentre().toInt().translated (-40, 0); };

    page.mouseMove (testing_mouse::event (page, rowAt (1).toFloat()));
    ASSERT_EQ (tips.size(), 1);
    EXPECT_TRUE (tips[0].startsWith ("PRESET LIST: Click a preset to load it")) << tips[0];
    EXPECT_FALSE (tips[0].containsIgnoreCase ("double-click a preset to load")) << tips[0];

    click (rowAt (1));
    // The entry behind a painted row is asked for its name, because a row's place on the screen
    // need not equal its index among the presets.
    EXPECT_EQ (processor.texPresetName.get(), page.getPresetDisplayName (page.library.painted.areas.rows[1].entry));
    EXPECT_TRUE (page.library.libraryOpen);
    // Loading may change the list, so it is painted again before the next row is looked up.
    paint();
    doubleClick (rowAt (2));
    EXPECT_EQ (processor.texPresetName.get(), page.getPresetDisplayName (page.library.painted.areas.rows[2].entry));
    EXPECT_FALSE (page.library.libraryOpen);
}

// Opening a value and leaving it wrote back the rounded value; PITCH took 0..100 where it shows semitones.
TEST_F (TexturePage, ValueEditorCommitsOnlyChangedNumbersAndPitchInSemitones)
{
    EXPECT_NEAR (raw (ParamID::texFlangManual), 10.4f, 1e-4f);
    const auto manualField = page.valueFields[5].bounds;
    click (manualField.getCentre());
    ASSERT_NE (page.valueEditor, nullptr);
    // The field shows 10 while the parameter holds 10.4. Closing it untouched must not write the
    // 10 back.
    EXPECT_EQ (page.valueEditor->getText(), "10");
    click ({ 5, 700 });
    EXPECT_EQ (page.valueEditor, nullptr);
    EXPECT_NEAR (raw (ParamID::texFlangManual), 10.4f, 1e-4f);

    // "abc" and an empty text keep 10.4, although parsePercentText turns "abc" into 0. The commit
    // therefore has to find out whether there is a number at all before it converts the text.
    const struct
    {
        const char* text;
        float want;
    } typed[] { { "abc", 10.4f }, { "", 10.4f }, { "42 %", 42.0f }, { "150", 100.0f }, { "-5", 0.0f } };
    for (const auto& t : typed)
    {
        page.openValueEditor (5);
        page.valueEditor->setText (t.text);
        page.commitValueEditor();
        EXPECT_NEAR (raw (ParamID::texFlangManual), t.want, 1e-3f) << t.text;
        // Back to 10.4 before the next text, so that a rejected one is seen to keep the value and
        // not the result of the previous text.
        set (ParamID::texFlangManual, 10.4f);
    }

    // 200 / 7 percent is two semitones down, shown as -2. The typed -3 must be read in the same
    // unit: 3 * 100 / 7 = 42.86.
    set (ParamID::texWidenRate, 200.0f / 7.0f);
    page.openValueEditor (4);
    EXPECT_EQ (page.valueEditor->getText(), "-2");
    page.valueEditor->setText ("-3");
    page.commitValueEditor();
    EXPECT_NEAR (raw (ParamID::texWidenRate), 300.0f / 7.0f, 1e-3f);
}

// Each drag step reached the host as a gesture of its own.
TEST_F (TexturePage, EveryDragIsOneHostGesture)
{
    const auto bar = element (5);
    {
        // The log lives in a block of its own, so it is gone before another one is attached to the
        // same parameter.
        HostGestureLog log (param (ParamID::texFlangManual));
        press ({ bar.getX() + 20, bar.getCentreY() });
        for (int x : { 40, 60, 80 })
            drag ({ bar.getX() + x, bar.getCentreY() });
        release ({ bar.getX() + 80, bar.getCentreY() });
        EXPECT_TRUE (log.isOneGesture()) << log.events;
    }
    {
        HostGestureLog log (param (ParamID::texBloomShimmer));
        // This press lands on the right reel, which drives a different parameter from the bar and
        // must still report its whole drag as one gesture.
        press ({ 255, 290 });
        for (int y : { 280, 270, 260 })
            drag ({ 255, y });
        release ({ 255, 260 });
        EXPECT_TRUE (log.isOneGesture()) << log.events;
    }
    {
        HostGestureLog log (param (ParamID::texFlangManual));
        wheel ({ bar.getX() + 5, bar.getCentreY() }, 1.0f);
        wheel ({ bar.getX() + 5, bar.getCentreY() }, 1.0f);
        // A wheel has no release to end a gesture, so each notch is complete in itself with one
        // value inside it.
        EXPECT_EQ (log.events, "(v)(v)");
    }
}

// The picture copied inside the page's corners and the frame the page keeps over its bounds give the
// pixels of the whole blend and the frame cache, whatever the clip; an outer glow reaching past the
// page is still drawn there.
TEST (TextureTerminalPanel, ShortcutsLayThePlainPaintsPixels)
{
    editor_harness::EditorHarness h;
    h.editor().showEnginePageNow (2);
    auto& panel = h.editor().textureTerminal;
    // Small, so that the paints stay quick.
    panel.setBounds (0, 0, 320, 300);
    // The image is larger than the page on all sides, which leaves room to see what is drawn
    // outside the page's bounds.
    constexpr int width = 520, height = 420;
    const struct
    {
        float glow;
        juce::Rectangle<int> clip;
    } cases[] {
        { 0.0f, { -100, -80, width, height } }, { 0.4f, { 0, 0, 320, 300 } }, { 1.0f, { 40, 200, 120, 90 } },
    };
    // Each case is painted twice on the same background, first without the shortcuts and then with
    // them. The clips cover the whole image, exactly the page, and a part of its lower half.
    for (const auto& c : cases)
    {
        panel.hoverGlow = [&c] { return c.glow; };
        juce::Image images[2];
        for (int shortcuts = 0; shortcuts < 2; ++shortcuts)
        {
            panel.takeShortcuts = shortcuts == 1;
            images[shortcuts] = juce::Image (juce::Image::RGB, width, height, false);
            juce::Graphics g (images[shortcuts]);
            g.fillAll (juce::Colour (0xff203040));
            // The origin moves before the clip is set, so the clip is in page coordinates: x =
            // -100 and y = -80 is the image's top left corner.
            g.setOrigin ({ 100, 80 });
            g.reduceClipRegion (c.clip);
            panel.paint (g);
        }
        const juce::Image::BitmapData a (images[0], juce::Image::BitmapData::readOnly), b (images[1], juce::Image::BitmapData::readOnly);
        int differingRows = 0;
        for (int y = 0; y < height; ++y)
            differingRows += std::memcmp (a.getLinePointer (y), b.getLinePointer (y), (size_t) (width * a.pixelStride)) != 0 ? 1 : 0;
        EXPECT_EQ (differingRows, 0) << "glow " << c.glow << " clip " << c.clip.toString();
    }
}

TEST (TextureFrameAhead, TheLayerListedIsTheOneAPaintTakesWithTheSamePixels)
{
    editor_harness::EditorHarness h;
    const PixelsAhead::Holder pixels;
    h.editor().showEnginePageNow (2);
    auto& panel = h.editor().textureTerminal;
    // Unkept, every paint draws its frame: the second finds the layer listed. An outer glow shows the most.
    panel.takeShortcuts = false;
    panel.hoverGlow = [] { return 1.0f; };
    // The page painted alone, and the window painted whole (as a landing repaints it) at another size.
    struct Case
    {
        float scale;
        bool window;
    };
    for (const auto c : { Case { 1.0f, false }, Case { 1.5f, true } })
    {
        std::array<juce::Image, 2> painted;
        for (size_t madeAhead = 0; madeAhead < 2; ++madeAhead)
        {
            // Both stores are emptied before each paint. Otherwise the second paint could reuse
            // the frame of the first and never need the one made ahead.
            PanelFrameLayerCache::getInstance()->clear();
            pixels->clear();
            if (madeAhead == 1)
            {
                // The clip is given relative to the page, so for a whole window the editor's
                // bounds are shifted by the page's position. Size, clip, glow and scale describe
                // the paint that follows; the layer is found by them.
                const auto clip = c.window ? h.editor().getLocalBounds() - panel.getPosition() : panel.getLocalBounds();
                TextureTerminalPanel::addFrameImagesAhead (*pixels, panel.getWidth(), panel.getHeight(), clip, 1.0f, c.scale);
                pixels->waitForAll();
                ASSERT_EQ (pixels->drawingsWaiting(), 1u);
            }
            painted[madeAhead] = c.window ? h.paint (c.scale) : panel.createComponentSnapshot (panel.getLocalBounds(), true, c.scale);
            // The count falling from 1 to 0 shows that the paint took the waiting layer, not just
            // that it gave the same pixels.
            EXPECT_EQ (pixels->drawingsWaiting(), 0u) << "at scale " << c.scale;
        }
        EXPECT_TRUE (sameImagePixels (painted[0], painted[1])) << "at scale " << c.scale;
    }
    PanelFrameLayerCache::getInstance()->clear();
    pixels->clear();
}

TEST (TextureTerminalPanel, AFrameKeptAheadIsTheOneAWholePagePaintLays)
{
    editor_harness::EditorHarness h;
    h.editor().showEnginePageNow (2);
    auto& panel = h.editor().textureTerminal;
    auto* layers = PanelFrameLayerCache::getInstance();
    const auto paint = [&panel]
    {
        // As the window takes it: an opaque image.
        juce::Image image (juce::Image::RGB, panel.getWidth(), panel.getHeight(), false);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff203040));
        panel.paint (g);
        return image;
    };
    for (const float glow : { 0.0f, 1.0f })
        panel.keepFrameAhead (glow);
    // The glows are painted in the opposite order to that in which they were kept, so both frames
    // must still be there at the end.
    for (const float glow : { 1.0f, 0.0f })
    {
        panel.hoverGlow = [glow] { return glow; };
        panel.takeShortcuts = true;
        // Emptied just before the paint, so a size of 0 afterwards shows that no frame layer was
        // made by it.
        layers->clear();
        const auto laid = paint();
        // Neither frame was drawn again.
        EXPECT_EQ (layers->size(), 0u) << "glow " << glow;
        // Drawn anew, the frame at rest gives the same pixels.
        panel.takeShortcuts = false;
        if (glow == 1.0f)
        {
            EXPECT_TRUE (sameImagePixels (laid, paint()));
        }
    }
    layers->clear();
}

// In a window the second press of a double-click on a value text lands in the editor that its first
// press opened; the double-click still resets, and a lone click still opens the editor.
TEST (TexturePageInAWindow, DoubleClickOnAValueTextResetsIt)
{
    editor_harness::EditorHarness::Options options;
    // The window is needed for its peer: the events below go in through it and JUCE decides which
    // component gets them, whereas the fixture calls the page itself.
    options.onDesktop = true;
    editor_harness::EditorHarness h (options);
    auto& page = h.editor().textureTerminal;
    h.tick();
    h.editor().showEnginePageNow (2);
    h.tick();
    {
        // The picture is thrown away. The paint is there to fill the value fields, whose position
        // is read next.
        juce::Image image (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
        juce::Graphics g (image);
        page.paint (g);
    }
    auto& manual = *h.processor().apvts.getParameter (ParamID::texFlangManual);
    const auto raw = [&h] { return h.processor().apvts.getRawParameterValue (ParamID::texFlangManual)->load(); };
    const auto at = h.host().getLocalPoint (&page, page.valueFields[5].bounds.getCentre()).toFloat();
    // The times are handed over with the events, so the pause between two clicks is the one given
    // here however slowly the test runs.
    auto ms = juce::Time::currentTimeMillis();
    const auto click = [&] (int pauseMs)
    {
        ms += pauseMs;
        h.host().getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, left, 0.0f, 0.0f, ms);
        h.host().getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {}, 0.0f, 0.0f, ms + 30);
        // Work that a press has posted to the message queue must be done before the result is
        // looked at.
        editor_harness::dispatchPendingMessages();
    };

    // 70 is far from the default of 10.4, so a reset cannot be mistaken for an unchanged value.
    manual.setValueNotifyingHost (manual.convertTo0to1 (70.0f));
    click (0);
    ASSERT_NE (page.valueEditor, nullptr);
    click (90);
    EXPECT_NEAR (raw(), 10.4f, 0.01f);
    EXPECT_EQ (page.valueEditor, nullptr);

    // Alone, a click opens the editor and leaves the value; a later double-click in it edits text.
    manual.setValueNotifyingHost (manual.convertTo0to1 (70.0f));
    // Two seconds keep this click from pairing with the one before, so it counts as a lone click.
    click (2000);
    ASSERT_NE (page.valueEditor, nullptr);
    click (2000);
    click (90);
    EXPECT_NE (page.valueEditor, nullptr);
    EXPECT_NEAR (raw(), 70.0f, 0.01f);
}
